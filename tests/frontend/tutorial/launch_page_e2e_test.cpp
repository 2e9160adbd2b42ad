#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// A new player's first round: the ball waits on the ship, and a page says
// which buttons and keys launch it and pause the game, once: the player's
// next game starts without it.

namespace {

constexpr int32_t kScanSpace = 57;

CTutorialPageWindow* FindPage(CJWindow* parent)
{
    for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (auto* page = dynamic_cast<CTutorialPageWindow*>(child))
            return page;
        if (CTutorialPageWindow* page = FindPage(child))
            return page;
    }
    return nullptr;
}

bool HoldsTheBall(const CGameController& controller)
{
    const CPlayerShipAI* ship = controller.GetPlayfield()->GetShipAI();
    return controller.GetState() == CGameController::STATE_PLAYING && ship != nullptr && ship->GetHeldBall() != nullptr;
}

void TapKey(CGameSessionDriver& session, int32_t scanCode)
{
    InjectKey(scanCode, true);
    ASSERT_TRUE(session.Pass());
    InjectKey(scanCode, false);
    ASSERT_TRUE(session.Pass());
}

// Space ends the laying of the bricks a second into it, as a player's key
// does.
void EndTheLaying(CGameSessionDriver& session)
{
    for (int32_t pass = 0; pass < 60; pass++)
        ASSERT_TRUE(session.Pass());
    TapKey(session, kScanSpace);
}

} // namespace

TEST(LaunchPage, ANewPlayersFirstRoundSaysHowToLaunchAndPauseOnce)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("hold.txt", "wait-until state 1 600\nwait 100000\n");
    ASSERT_TRUE(session.Start(session.Folder() + "hold.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(session.RunUntil(600, [&] { return controller->IsInMainMenuState(); }));

    ASSERT_TRUE(controller->StartNewGame(1, 0));
    EndTheLaying(session);
    ASSERT_TRUE(session.RunUntil(600, [&] { return FindPage(GetScreenWindow()) != nullptr; }))
        << "no page in the first round";
    const CTutorialPageWindow* page = FindPage(GetScreenWindow());
    EXPECT_TRUE(HoldsTheBall(*controller)) << "the page came before the ball was served";
    const std::string text = page->GetPageText()->GetText().GetText();
    for (const char* words : {"Mouse Button 1", "Space", "launch", "Mouse Button 2", "Pause", "pause"})
        EXPECT_NE(text.find(words), std::string::npos) << "no \"" << words << "\" in \"" << text << "\"";
    // Any key closes the page once it may be closed; the ball still waits.
    ASSERT_TRUE(session.RunUntil(600, [&] { return FindPage(GetScreenWindow())->GetContinueDelay() <= 0.0f; }));
    TapKey(session, kScanSpace);
    ASSERT_TRUE(session.RunUntil(600, [&] { return FindPage(GetScreenWindow()) == nullptr; }));
    EXPECT_TRUE(HoldsTheBall(*controller));

    // The same player's next game: the ball waits, and no page comes.
    ASSERT_TRUE(controller->StartNewGame(1, 0));
    EndTheLaying(session);
    ASSERT_TRUE(session.RunUntil(600, [&] { return HoldsTheBall(*controller); }));
    EXPECT_FALSE(session.RunUntil(300, [&] { return FindPage(GetScreenWindow()) != nullptr; }))
        << "the page came again";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
