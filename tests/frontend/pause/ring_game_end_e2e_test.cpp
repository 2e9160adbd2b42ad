#include <gtest/gtest.h>

#include <cstdint>

#include "engine/app/input/mouse_state.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/display/display_device.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "game/bricks/goals/brick_coin.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/held_menu_session.h"
#include "tests/support/sessions/input_codes.h"

namespace {

// The picture's top band: sky, with none of the figures written under it
// nor any window over it.
constexpr int32_t kBandBottom = 70;
// The standard set's second round, with a row of five coins.
constexpr uint32_t kRoundWithTheLastRing = 1;
// The ball reaches coins put in its way in half as many.
constexpr int32_t kPassesToReachTheCoins = 10;
// Two turns of the longest flip chain and more.
constexpr int32_t kFramesLookedAt = 8;

// The picture the last present showed.
DisplayPicture Shown()
{
    DisplayPicture picture = {};
    EXPECT_TRUE(GetDisplayDevice().GetLastPresented(picture));
    return picture;
}

uint32_t ShownPixel(const DisplayPicture& picture, int32_t x, int32_t y)
{
    return reinterpret_cast<const uint16_t*>(picture.pixels + static_cast<size_t>(y) * picture.pitch)[x];
}

// The shown picture is the whole picture the game drew for it, pixel for
// pixel (the present's marker at (0, 0) left out).
testing::AssertionResult ShownIsWhatTheGameDrew(const DisplayPicture& shown, const CFrame& drawn)
{
    if (shown.width != drawn.GetWidth() || shown.height != drawn.GetHeight() || shown.bitsPerPixel != 16)
        return testing::AssertionFailure() << "a shown picture of " << shown.width << " x " << shown.height;
    for (int32_t y = 0; y < shown.height; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
            if (ShownPixel(shown, x, y) != ReadPixel(drawn, x, y))
                return testing::AssertionFailure()
                       << (testing::Message() << "pixel (" << x << ", " << y << ") shows 0x" << std::hex
                                              << ShownPixel(shown, x, y) << ", drawn 0x" << ReadPixel(drawn, x, y));
    return testing::AssertionSuccess();
}

// How many pixels of the top band show the completion picture's own.
int32_t BandPixelsOfPicture(const DisplayPicture& shown, const CFrame& picture)
{
    int32_t same = 0;
    for (int32_t y = 0; y < kBandBottom; y++)
        for (int32_t x = (y == 0 ? 1 : 0); x < shown.width; x++)
            same += ShownPixel(shown, x, y) == ReadPixel(picture, x, y);
    return same;
}

// Every coin of the round still to find, put in the ball's way a few steps
// ahead of it.
void PutCoinsInTheBallsWay(CPlayfield& playfield)
{
    const CSprite* ball = playfield.m_pBallsInPlay->GetHead();
    if (ball == nullptr)
        return;
    const float steps = kPassesToReachTheCoins / 2;
    const Vector2 ahead{ball->m_Position.x + ball->m_Velocity.x * steps,
                        ball->m_Position.y + ball->m_Velocity.y * steps};
    for (CSprite* brick = playfield.m_pBricks->GetHead(); brick != nullptr; brick = brick->GetNext())
    {
        const CBrickCoin* coin = FirstBehaviourAs<CBrickCoin>(brick);
        if (coin != nullptr && !coin->IsCollected() && !brick->IsDead())
        {
            // Standing there: not moved in the ball's step.
            brick->SetPreviousPosition(ahead);
            brick->SetPosition(ahead);
        }
    }
}

} // namespace

// The last ring of the standard set is found in a guest's game whose
// records lack it alone: the pause menu opens over the ring game's picture,
// which stands still behind it in every frame; after "Continue" every frame
// shows the round the game draws, whole, with nothing of the picture left.
TEST(RingGameEnd, ThePictureStandsBehindThePauseMenuAndTheRoundComesBackWhole)
{
    CHeldMenuSession held(120);
    CGameController& controller = held.Controller();
    CPlayfield& playfield = *controller.GetPlayfield();
    GetStats().ApplyPlayerRules();
    CloseMainMenu();
    ASSERT_TRUE(controller.StartNewGame(1, kRoundWithTheLastRing));
    ASSERT_TRUE(held.Driver().RunUntil(
        1200, [&] { return !playfield.IsLayingBricks() && playfield.m_pBallsInPlay->Count() > 0; }));
    held.Passes(10);
    DismissTutorialPages();
    held.Passes(2);
    InjectKey(kSpaceScan, true);
    held.Passes(2);
    InjectKey(kSpaceScan, false);
    // Every ring of the set found before, but for this round's last.
    CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    for (uint32_t round = 0; round < GetCurrentRoundSet()->GetRoundCount(); round++)
        record.RecordRingsFound(round, round == kRoundWithTheLastRing ? 4 : 5);

    int32_t passes = 0;
    ASSERT_TRUE(held.Driver().RunUntil(600, [&] {
        if (passes++ % kPassesToReachTheCoins == 0)
            PutCoinsInTheBallsWay(playfield);
        return CPauseMenu::GetOpenMenu() != nullptr;
    })) << "the ring game did not end";
    ASSERT_TRUE(record.AllRingsFound(kRoundWithTheLastRing));
    CPauseMenu* menu = CPauseMenu::GetOpenMenu();
    CFrame* picture = FindNamedFrame("Completed Ring Game");
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(GetScreenFrame()->GetFadeBrightness(), 1.0f);
    const CDirtyRectFrame& drawn = *controller.GetDirtyRectFrame();
    const int32_t bandPixels = kBandBottom * picture->GetWidth() - 1;

    // The menu has faded in; the pointer rests on the picture's foot.
    InjectPointerMove(700, 560);
    held.Passes(20);
    for (int32_t frame = 0; frame < kFramesLookedAt; frame++)
    {
        SCOPED_TRACE(testing::Message() << "behind the menu, frame " << frame);
        ASSERT_TRUE(held.Driver().Pass());
        ASSERT_EQ(CPauseMenu::GetOpenMenu(), menu);
        const DisplayPicture shown = Shown();
        EXPECT_TRUE(ShownIsWhatTheGameDrew(shown, drawn));
        EXPECT_EQ(BandPixelsOfPicture(shown, *picture), bandPixels);
    }

    // "Continue", clicked.
    const CRect& button = menu->GetContinueButton()->GetScreenRect();
    InjectPointerMove((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    InjectButton(CMouseState::LEFT_BUTTON, true, 1);
    InjectButton(CMouseState::LEFT_BUTTON, false, 1);
    ASSERT_TRUE(held.Driver().RunUntil(60, [] { return CPauseMenu::GetOpenMenu() == nullptr; }));
    // From the frame the menu went in.
    for (int32_t frame = 0; frame < kFramesLookedAt; frame++)
    {
        SCOPED_TRACE(testing::Message() << "after Continue, frame " << frame);
        ASSERT_TRUE(frame == 0 || held.Driver().Pass());
        const DisplayPicture shown = Shown();
        EXPECT_TRUE(ShownIsWhatTheGameDrew(shown, drawn));
        EXPECT_LT(BandPixelsOfPicture(shown, *picture), bandPixels / 2);
    }
}
