/*
 * Checks the controller's pure rules with plain values and no running session: each test feeds
 * fixed inputs to a free function and compares the result, so the tables record the exact
 * thresholds.
 */
#include <gtest/gtest.h>

#include "game/frontend/controller/controller_rules.h"

// Class 0 shares level 2 with classes 6 and 7, so the mapping does not simply rise with the class.
TEST(ControllerRules, DefaultDetailLevelFollowsTheProcessorSpeedClass)
{
    const struct
    {
        int32_t speedClass;
        int32_t level;
    } cases[] = {{0, 2}, {1, 1}, {3, 1}, {5, 1}, {6, 2}, {7, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDefaultBackgroundDetailLevel(c.speedClass), c.level) << c.speedClass;
}

// The settings file is the player's to edit; the layers know 0, 1 and 2.
TEST(ControllerRules, StoredDetailLevelsAreClampedToTheKnownOnes)
{
    const struct
    {
        int32_t stored;
        int32_t level;
    } cases[] = {{7, 2}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {INT32_MIN, 0}, {INT32_MAX, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampBackgroundDetailLevel(c.stored), c.level) << c.stored;
}

TEST(ControllerRules, MusicLevelFollowsTheShownSpeedAndWhatIsInPlay)
{
    const struct
    {
        int32_t shown;
        bool accessory;
        uint32_t balls;
        bool window;
        // With accessory and window both false and one ball, 69 gives 2, 70 and 120 give 1, and
        // 121 gives 0; the last row shows an open window outranking the rest.
        uint32_t level;
    } cases[] = {
        {0, false, 1, false, 1},  {1, false, 1, false, 2},   {69, false, 1, false, 2}, {70, false, 1, false, 1},
        {120, false, 1, false, 1}, {121, false, 1, false, 0}, {30, true, 1, false, 0},  {30, false, 2, false, 0},
        {121, true, 3, true, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseMusicLevelFor(c.shown, c.accessory, c.balls, c.window), c.level)
            << c.shown << " " << c.accessory << " " << c.balls << " " << c.window;
}

TEST(ControllerRules, ShownSpeedIsTheScoreBoardsTruncatedNumber)
{
    EXPECT_EQ(GetShownBallSpeed(0.0f), 0);
    // This pair straddles a step: truncation keeps 285.5 at 69.
    EXPECT_EQ(GetShownBallSpeed(285.6f), 70);
    EXPECT_EQ(GetShownBallSpeed(285.5f), 69);
}

TEST(ControllerRules, UnionOfAnEmptyRectangleIsTheOther)
{
    CRect pending{0, 0, 0, 0};
    // A plain minimum would leave left at 0, so the empty rectangle must be replaced, not merged.
    UnionRect(pending, CRect{10, 20, 30, 40});
    EXPECT_EQ(pending.left, 10);
    EXPECT_EQ(pending.bottom, 40);
    UnionRect(pending, CRect{5, 25, 20, 60});
    EXPECT_EQ(pending.left, 5);
    EXPECT_EQ(pending.top, 20);
    EXPECT_EQ(pending.right, 30);
    EXPECT_EQ(pending.bottom, 60);
}
