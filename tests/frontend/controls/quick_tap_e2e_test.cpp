#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/app/game_base.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/sdl_input_events.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr int32_t kMaxPasses = 6000;
// Long enough to see that the ball does not leave by itself.
constexpr int32_t kQuietPasses = 30;

// A tap as a touchpad sends it: the press and its release reach the
// program in the same pump, so the button is up again when the update
// reads it.
void PushTap(Uint8 button)
{
    PushSdlEvent(SdlButtonEvent(true, button, 1));
    PushSdlEvent(SdlButtonEvent(false, button, 1));
}

// The round is in play, its bricks laid, the ball waiting on the ship and
// nothing in front of the playfield.
const CSprite* WaitingBall(const CGameController& controller)
{
    const CPlayfield* playfield = controller.GetPlayfield();
    if (!controller.IsPlaying() || playfield == nullptr || playfield->IsLayingBricks() ||
        playfield->m_ResumeGuard > 0.0f || GetGameObject()->GetScreenWindow()->GetFrontChild() != nullptr)
        return nullptr;
    const CPlayerShipAI* ship = playfield->GetShipAI();
    return ship != nullptr ? ship->GetHeldBall() : nullptr;
}

} // namespace

// Shoot (the left button) and Timeout (the right one, or the Pause key) act
// on a tap in play: the waiting ball stays on the ship until the left tap
// launches it, then a tap of the key pauses the game, and once play goes on
// a right tap pauses it again.
TEST(QuickTapSession, ATapWithinOnePumpLaunchesTheBallAndPauses)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("quick_tap_session.txt", ReadFixtureFile("autopilot/quick_tap_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "quick_tap_session.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    ASSERT_TRUE(session.RunUntil(kMaxPasses, [&] { return WaitingBall(*controller) != nullptr; }))
        << "no ball waited on the ship";
    // The guest's first round opens with the page on launching: it goes
    // without a key, which would reach the ship as it closes the page.
    ASSERT_TRUE(session.RunUntil(kMaxPasses, [] { return IsTutorialPageOpen(); }));
    DismissTutorialPages();
    ASSERT_TRUE(session.RunUntil(kMaxPasses, [] { return !IsTutorialPageOpen(); }));
    for (int32_t quiet = 0; quiet < kQuietPasses; quiet++)
        ASSERT_TRUE(session.Pass());
    const CSprite* ball = WaitingBall(*controller);
    ASSERT_NE(ball, nullptr) << "the ball left without a press";

    PushTap(SDL_BUTTON_LEFT);
    ASSERT_TRUE(session.Pass());
    EXPECT_EQ(controller->GetPlayfield()->GetShipAI()->GetHeldBall(), nullptr) << "the left tap was lost";
    EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);

    PushSdlKeyTap(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
    ASSERT_TRUE(session.Pass());
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr) << "the key's tap was lost";
    PushSdlKeyTap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    ASSERT_TRUE(session.RunUntil(kQuietPasses, [] { return CPauseMenu::GetOpenMenu() == nullptr; }))
        << "Escape left the pause menu open";

    PushTap(SDL_BUTTON_RIGHT);
    ASSERT_TRUE(session.Pass());
    EXPECT_NE(CPauseMenu::GetOpenMenu(), nullptr) << "the right tap was lost";

    std::ofstream(session.Folder() + "tapped").put('\n');
    EXPECT_EQ(session.RunToEnd(kMaxPasses), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
