/*
 * Checks how a sprite part turns its progress into a frame, and how a sprite made of parts draws,
 * casts its shadow and reports its bounds. The part tests drive CSpritePart alone over generated
 * sequences: progress from 0 to 1 spans the frames, and an advance moves it by a step that depends
 * on the sequence's rate and length. The sprite tests draw into a recording frame and compare the
 * calls it collected, so both order and place count. Editor hooks are global, so the tests that
 * change them set them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/sequences/sequence.h"
#include "engine/object/editor_hooks.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/playfield/sprite_fixtures.h"

namespace {

TEST(SpritePart, FrameFollowsTheProgress)
{
    std::unique_ptr<CSequence> ten(MakeSolidSequence(10, 2, 2, 1));
    // The frame is progress times count, cut to a whole number and held to the last frame at the
    // top: 0.95 * 10 = 9.5 gives 9, and both 1.0 and 7.0 give 9. Below zero nothing is held: -0.5
    // gives -5, which has no image. A product too low for 32 bits is expected as INT32_MIN.
    const struct
    {
        double progress;
        int32_t frame;
        bool image;
    } cases[] = {{0.95, 9, true},
                 {1.0, 9, true},
                 {0.05, 0, true},
                 {7.0, 9, true},
                 {0.5, 5, true},
                 {-0.5, -5, false},
                 {-1.0e300, INT32_MIN, false}};
    for (const auto& c : cases)
    {
        CSpritePart part(ten.get());
        part.SetProgress(c.progress);
        EXPECT_EQ(part.GetFrameIndex(), c.frame) << c.progress;
        EXPECT_EQ(part.GetImage() != nullptr, c.image) << c.progress;
    }
}

TEST(SpritePart, AdvanceOnceEndsInTheTwelfthStepOfFourFramesAtTwentyPerSecond)
{
    std::unique_ptr<CSequence> four(MakeSolidSequence(4, 2, 2, 1, 20.0f));
    CSpritePart part(four.get());
    // At 60 steps a second, 20 frames a second over 4 frames make 20 / 60 / 4 = 1/12 of the
    // progress a step, so eleven steps stay short of the end.
    for (int step = 1; step <= 11; step++)
    {
        EXPECT_FALSE(part.AdvanceOnce()) << step;
        EXPECT_NEAR(part.GetProgress(), step / 12.0, 1e-12) << step;
    }
    for (int step = 12; step <= 14; step++)
    {
        EXPECT_TRUE(part.AdvanceOnce()) << step;
        // An exact comparison, unlike the one above: at the end the progress rests on 1.0 itself,
        // and later steps neither move it nor change the answer.
        EXPECT_EQ(part.GetProgress(), 1.0);
        EXPECT_EQ(part.GetFrameIndex(), 3);
    }
}

TEST(SpritePart, AdvanceLoopingWrapsPastTheEnd)
{
    // 10 frames at 30 per second: 0.05 a step.
    std::unique_ptr<CSequence> ten(MakeSolidSequence(10, 2, 2, 1, 30.0f));
    // Only what lies past the end wraps: 0.99 + 0.05 = 1.04 becomes 0.04, and 2.96 + 0.05 = 3.01
    // becomes 0.01. A sum that lands on a whole number, as 0.95 and 1.95 do, stays at 1.0 and
    // shows the last frame instead of jumping to the first.
    const struct
    {
        double start;
        double progress;
        int32_t frame;
    } cases[] = {{0.99, 0.04, 0}, {0.95, 1.0, 9}, {0.5, 0.55, 5}, {1.95, 1.0, 9}, {2.96, 0.01, 0}};
    for (const auto& c : cases)
    {
        CSpritePart part(ten.get());
        part.SetProgress(c.start);
        part.AdvanceLooping();
        EXPECT_NEAR(part.GetProgress(), c.progress, 1e-9) << c.start;
        EXPECT_EQ(part.GetFrameIndex(), c.frame) << c.start;
    }
}

// A rate so large that subtracting 1 no longer changes the progress would
// never leave a loop of subtractions; one fmod wraps it at once.
TEST(SpritePart, HugeRatesAndPartsWithoutFramesReturnAtOnce)
{
    std::unique_ptr<CSequence> huge(MakeSolidSequence(2, 2, 2, 1, 1e28f));
    CSpritePart fast(huge.get());
    fast.AdvanceLooping();
    EXPECT_GE(fast.GetProgress(), 0.0);
    EXPECT_LE(fast.GetProgress(), 1.0);
    EXPECT_TRUE(fast.GetImage() != nullptr);

    std::unique_ptr<CSequence> empty(MakeSolidSequence(0, 2, 2, 1, 30.0f));
    // With no frames or no sequence there is no length to divide a step by. AdvanceOnce then
    // reports the end straight away, so a caller waiting for it is not held up, and the progress
    // stays at 0.
    for (CSequence* sequence : {empty.get(), static_cast<CSequence*>(nullptr)})
    {
        CSpritePart part(sequence);
        for (int i = 0; i < 1000; i++)
        {
            part.AdvanceLooping();
            EXPECT_TRUE(part.AdvanceOnce());
        }
        EXPECT_EQ(part.GetProgress(), 0.0);
        EXPECT_EQ(part.GetImage(), nullptr);
    }
}

TEST(SpritePart, SetSequenceStartsAnUnsetProgressAtZero)
{
    std::unique_ptr<CSequence> four(MakeSolidSequence(4, 2, 2, 1));
    CSpritePart part(nullptr);
    part.SetProgress(CSpritePart::UNSET_PROGRESS);
    part.SetSequence(four.get());
    EXPECT_EQ(part.GetProgress(), 0.0);
    EXPECT_EQ(part.GetFrameIndex(), 0);
    // A progress that is already set survives a new sequence: 0.6 * 4 = 2.4 still shows frame 2.
    part.SetProgress(0.6);
    part.SetSequence(four.get());
    EXPECT_EQ(part.GetFrameIndex(), 2);
}

TEST(SpritePart, RandomizedPartsShowTheirFirstFrameWhileTheEditorBuilds)
{
    std::unique_ptr<CSequence> many(MakeSolidSequence(64, 2, 2, 1));
    CEditorHooks& hooks = GetEditorHooks();
    hooks.LevelEditorBuilding = true;
    for (int i = 0; i < 20; i++)
    {
        CSpritePart part(many.get());
        // Frame 32 of 64 would show from here, so finding frame 0 proves that the call resets the
        // progress and does not merely leave it alone.
        part.SetProgress(0.5);
        part.RandomizeProgress();
        EXPECT_EQ(part.GetFrameIndex(), 0);
    }
    hooks.LevelEditorBuilding = false;
    // A random progress may rightly fall in the first frame, so one part proves nothing; it is
    // enough that one of the twenty shows another frame.
    bool moved = false;
    for (int i = 0; i < 20; i++)
    {
        CSpritePart part(many.get());
        part.RandomizeProgress();
        EXPECT_GE(part.GetProgress(), 0.0);
        EXPECT_LT(part.GetProgress(), 1.0);
        moved = moved || part.GetFrameIndex() != 0;
    }
    EXPECT_TRUE(moved);
}

TEST(GameSprite, PreviousPositionIsUnsetUntilTheFirstUpdate)
{
    CGameSprite sprite;
    sprite.SetPosition(Vector2{5.0f, 6.0f});
    EXPECT_EQ(sprite.GetPreviousPosition().x, UNSET_POSITION);
    EXPECT_EQ(sprite.GetPreviousPosition().y, UNSET_POSITION);
    // A velocity lets the checks tell the position held before the update, x = 5, from one already
    // moved.
    sprite.m_Velocity = Vector2{1.0f, 0.0f};
    sprite.Update();
    EXPECT_EQ(sprite.GetPreviousPosition().x, 5.0f);
    EXPECT_EQ(sprite.GetPreviousPosition().y, 6.0f);
    sprite.SetPreviousPosition(Vector2{1.0f, 2.0f});
    EXPECT_EQ(sprite.GetPreviousPosition().x, 1.0f);
}

class GameSpriteParts : public testing::Test
{
protected:
    GameSpriteParts()
        : m_Small(MakeSolidSequence(2, 4, 4, 10))
        , m_Large(MakeSolidSequence(1, 10, 6, 20))
    {
        m_Sprite.AddPart(m_Small.get());
        m_Sprite.AddPart(m_Large.get());
        // Fractions that round to the whole offsets 7 and -4.
        m_Sprite.GetPart(1)->SetOffset(7.4f, -3.6f);
        m_Sprite.SetPosition(Vector2{100.0f, 50.0f});
    }

    // The parts keep plain pointers to these sequences. Declared before the sprite, the sequences
    // are destroyed after it.
    std::unique_ptr<CSequence> m_Small;
    std::unique_ptr<CSequence> m_Large;
    CGameSprite m_Sprite;
};

TEST_F(GameSpriteParts, PartsDrawInOrderAtTheirIntegerOffsets)
{
    CRecordingFrame target;
    m_Sprite.Draw(&target);
    ASSERT_EQ(target.calls.size(), 2u);
    // Parts are centred on the position plus their offset. The 4 by 4 part starts at 100 - 2 = 98
    // and 50 - 2 = 48, the 10 by 6 one at 107 - 5 and 46 - 3.
    EXPECT_EQ(target.calls[0].x0, 98.0f);
    EXPECT_EQ(target.calls[0].y0, 48.0f);
    EXPECT_EQ(target.calls[1].x0, 107.0f - 5.0f);
    EXPECT_EQ(target.calls[1].y0, 46.0f - 3.0f);
    EXPECT_EQ(m_Sprite.GetPartCount(), 2);
    EXPECT_EQ(m_Sprite.GetPartOffset(1).x, 7);
    EXPECT_EQ(m_Sprite.GetPartOffset(1).y, -4);
    EXPECT_EQ(m_Sprite.GetImage(), m_Small->GetFrame(0));
    EXPECT_EQ(m_Sprite.GetPartImage(1), m_Large->GetFrame(0));
    EXPECT_EQ(m_Sprite.GetPartImage(2), nullptr);
}

TEST_F(GameSpriteParts, AHiddenPartIsNeitherDrawnShadowedNorBounded)
{
    CRect bounds;
    // The bounds are relative to the sprite and leave part offsets out: the larger part gives
    // -5..5 and -3..3, where its offset of 7 would have made 2..12.
    m_Sprite.GetBounds(bounds);
    EXPECT_EQ(bounds.left, -5);
    EXPECT_EQ(bounds.top, -3);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_EQ(bounds.bottom, 3);

    // Replaces the whole flag set, so the part stays collidable but is no longer visible. One draw
    // and one shadow of the remaining part then make two calls.
    m_Sprite.GetPart(1)->m_Flags = PART_COLLIDABLE;
    CRecordingFrame target;
    m_Sprite.Draw(&target);
    m_Sprite.DrawShadow(&target);
    ASSERT_EQ(target.calls.size(), 2u);
    EXPECT_EQ(target.calls[1].x0, 98.0f + 10.0f);
    m_Sprite.GetBounds(bounds);
    EXPECT_EQ(bounds.left, -2);
    EXPECT_EQ(bounds.right, 2);
    EXPECT_TRUE(m_Sprite.TestPartFlags(1, PART_COLLIDABLE));
    // The test asks for every flag passed, so one missing bit makes it false.
    EXPECT_FALSE(m_Sprite.TestPartFlags(1, PART_VISIBLE | PART_COLLIDABLE));
}

TEST_F(GameSpriteParts, HooksFollowTheDrawsAndTheEditorMarksOnlyWhileItIsOpen)
{
    // A lambda without captures can reach a static local, but not the log itself.
    static std::vector<std::string>* s_pLog = nullptr;
    std::vector<std::string> log;
    s_pLog = &log;
    m_Sprite.AddAI(new CLoggingAI(&log, "ai"));
    CEditorHooks& hooks = GetEditorHooks();
    CEditorHooks saved = hooks;
    hooks.DrawEditorMarks = [](CFrameInterface*, CSprite*) { s_pLog->push_back("marks"); };
    CRecordingFrame target;
    m_Sprite.Draw(&target);
    hooks.IsLevelEditorOpen = [] { return true; };
    m_Sprite.Draw(&target);
    m_Sprite.DrawShadow(&target);
    m_Sprite.SetNoShadow(true);
    m_Sprite.DrawShadow(&target);
    // Restored before the expectations, so that no result of theirs can leave the changed hooks to
    // other tests.
    hooks = saved;
    EXPECT_EQ(log, (std::vector<std::string>{"ai:attach", "ai:draw", "ai:draw", "marks", "ai:shadow"}));
    // Two draws and one shadow of two parts each make 6; the shadow asked for after SetNoShadow
    // adds none.
    EXPECT_EQ(target.calls.size(), 6u);
}

TEST(GameSprite, WithoutPartsNothingIsDrawnAndTheBoundsAreZero)
{
    CGameSprite sprite;
    CRecordingFrame target;
    sprite.Draw(&target);
    // Starts at 1 so that edges left unwritten would show; the OR of the four is 0 only when each
    // of them is.
    CRect bounds{1, 1, 1, 1};
    sprite.GetBounds(bounds);
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(bounds.left | bounds.top | bounds.right | bounds.bottom, 0);
    EXPECT_EQ(sprite.GetImage(), nullptr);
    EXPECT_EQ(sprite.GetPartCount(), 0);
}

} // namespace
