#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/platform/input/input_injection.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

constexpr int32_t kScanEscape = 1;
constexpr int32_t kScanSpace = 57;
// Above the ball, clear of it: the count-down stands there.
constexpr int32_t kAround = 60;
constexpr int32_t kClearOfTheBall = 10;

void Keep(CGameController& controller, CFrame& copy)
{
    CFrame& frame = *controller.GetDirtyRectFrame();
    copy.Create(static_cast<uint32_t>(frame.GetWidth()), static_cast<uint32_t>(frame.GetHeight()),
                frame.GetBitsPerPixel());
    copy.BlitAt(&frame, 0, 0, &GetBlitNormal());
}

// The smallest rectangle holding the pixels of the area that differ
// between the pictures; empty when none does.
CRect DifferingArea(const CFrame& a, const CFrame& b, const CRect& area)
{
    CRect found{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, a.GetHeight()); y++)
        for (int32_t x = std::max(area.left, 0); x < std::min(area.right, a.GetWidth()); x++)
            if (a.GetPixelValue(x, y) != b.GetPixelValue(x, y))
                found = CRect{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                              std::max(found.bottom, y + 1)};
    return found.left == INT32_MAX ? CRect{} : found;
}

// The rectangle of the white pixels (the number's) inside the area.
CRect WhiteArea(const CFrame& frame, const CRect& area)
{
    CRect found{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = area.top; y < area.bottom; y++)
        for (int32_t x = area.left; x < area.right; x++)
            if (frame.GetPixelValue(x, y) == 0xFFFF)
                found = CRect{std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                              std::max(found.bottom, y + 1)};
    return found.left == INT32_MAX ? CRect{} : found;
}

} // namespace

// After a pause the seconds left before play goes on stand in a bubble
// above each ball: the bubble is centred over the ball, clear of it, and
// the number is centred in the bubble.
TEST(ResumeCountDown, TheBubbleIsCentredOverTheBallWithItsNumberInTheMiddle)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    CPlayfield& playfield = *controller.GetPlayfield();
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, 0));
    ASSERT_TRUE(held.Driver().RunUntil(
        1200, [&] { return !playfield.IsLayingBricks() && playfield.m_pBallsInPlay->Count() > 0; }));
    held.Passes(10);
    // A new player's first round opens with the page on launching.
    ASSERT_TRUE(IsTutorialPageOpen());
    DismissTutorialPages();
    held.Passes(2);
    ASSERT_GT(playfield.m_pBallsInPlay->Count(), 0);
    // The ball launched: a moving ball waits out the count-down.
    InjectKey(kScanSpace, true);
    held.Passes(2);
    InjectKey(kScanSpace, false);
    held.Passes(4);

    // Paused long enough for the count-down, then Escape goes on playing.
    InjectKey(kScanEscape, true);
    InjectKey(kScanEscape, false);
    held.Passes(200);
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr);
    InjectKey(kScanEscape, true);
    InjectKey(kScanEscape, false);
    ASSERT_TRUE(held.Driver().RunUntil(
        120, [&] { return CPauseMenu::GetOpenMenu() == nullptr && playfield.m_ResumeGuard > 0.0f; }));
    held.Passes(2);
    ASSERT_GT(playfield.m_ResumeGuard, 0.5f) << "no count-down after the pause";
    const CSprite& ball = *playfield.m_pBallsInPlay->GetHead();
    const int32_t x = static_cast<int32_t>(ball.m_Position.x);
    const int32_t y = static_cast<int32_t>(ball.m_Position.y);
    CFrame counting;
    Keep(controller, counting);
    ASSERT_TRUE(held.Driver().RunUntil(300, [&] { return playfield.m_ResumeGuard <= 0.0f; }));
    held.Passes(2);
    CFrame after;
    Keep(controller, after);

    const CRect bubble =
        DifferingArea(counting, after, CRect{x - kAround, y - kAround, x + kAround, y - kClearOfTheBall});
    ASSERT_GT(bubble.right - bubble.left, 10) << "no count-down drawn above the ball";
    EXPECT_LE(std::abs((bubble.left + bubble.right) / 2 - x), 1) << bubble.left << ".." << bubble.right;
    EXPECT_LT(bubble.bottom, y - kClearOfTheBall) << "the bubble reaches down over the ball";
    const CRect number = WhiteArea(counting, bubble);
    ASSERT_GT(number.right - number.left, 2) << "no number in the bubble";
    EXPECT_LE(std::abs((number.left + number.right) / 2 - (bubble.left + bubble.right) / 2), 2);
    EXPECT_LE(std::abs((number.top + number.bottom) / 2 - (bubble.top + bubble.bottom) / 2), 3)
        << "number rows " << number.top << ".." << number.bottom << ", bubble " << bubble.top << ".."
        << bubble.bottom;
}
