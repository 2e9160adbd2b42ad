#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/platform/input/input_injection.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/records/game_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/timeout_binding.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// The boxes that ask before a game is put aside or ended answer each
// letter their captions mark as a click on that button does, typed
// without Alt, whatever key the player bound to the game's controls:
// "Keep &Playing" answers P as "&Suspend Game" answers S.

namespace {

// Set-1 scan codes of the keys typed.
constexpr int32_t kAScan = 30;
constexpr int32_t kEScan = 18;
constexpr int32_t kPScan = 25;
constexpr int32_t kSScan = 31;

constexpr const char* kSuspendTitle = "Suspend Game Confirmation";
constexpr const char* kEndTitle = "End Game Confirmation";

// The real program at its main menu.
void StartAtTheMenu(CGameSessionDriver& session)
{
    session.AddFile("session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "session.txt"));
    ASSERT_TRUE(
        session.RunUntil(300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
    RunPasses(session, 10);
}

// A game of round 1 with points scored, so that "Abort Game" asks.
void StartScoredGame(CGameSessionDriver& session)
{
    StartRoundOneFromTheMenu(session);
    RunPasses(session, 2);
    DismissTutorialPages();
    RunPasses(session, 2);
    GetStats().GetCurrentGame().m_PointsScored = 500;
}

// The controls window's "Reset To Default Controls", then OK.
void ResetControls(CGameSessionDriver& session)
{
    Tap(session, 0, kF1Scan);
    RunPasses(session, 5);
    CConfigControlWindow* window = CConfigControlWindow::GetOpenWindow();
    ASSERT_NE(window, nullptr) << "no controls window";
    ClickAt(session, CentreOf(window->GetResetButton()), kLeftButton);
    RunPasses(session, 5);
    ClickAt(session, CentreOf(window->GetOkButton()), kLeftButton);
    RunPasses(session, 5);
    ASSERT_EQ(CConfigControlWindow::GetOpenWindow(), nullptr) << "OK left the controls window open";
}

std::string FrontBoxTitle()
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    return box != nullptr ? box->GetText().GetText() : "";
}

// The pause menu's letter typed, the box it opens shown.
void AskInThePauseMenu(CGameSessionDriver& session, int32_t letter)
{
    if (CPauseMenu::GetOpenMenu() == nullptr)
    {
        Tap(session, 0, kEscapeScan);
        RunPasses(session, 10);
    }
    Tap(session, 0, letter);
    RunPasses(session, 2);
}

void AskToSuspend(CGameSessionDriver& session)
{
    AskInThePauseMenu(session, kSScan);
}

void AskToAbort(CGameSessionDriver& session)
{
    AskInThePauseMenu(session, kAScan);
}

// "#" during a player's game asks before the last commercial ends it; a
// pause menu open goes first, as "Continue" closes it.
void AskForTheCommercial(CGameSessionDriver& session)
{
    if (CPauseMenu::GetOpenMenu() != nullptr)
    {
        Tap(session, 0, kEscapeScan);
        ASSERT_TRUE(session.RunUntil(60, [] { return CPauseMenu::GetOpenMenu() == nullptr; }));
    }
    InjectText("#");
    RunPasses(session, 2);
}

// How the program stands once the box answered.
bool PausedStill()
{
    return FrontMessageBox(GetScreenWindow()) == nullptr && CPauseMenu::GetOpenMenu() != nullptr &&
           !GetPlayfield()->m_GameOver;
}

bool PlayingOn()
{
    return FrontMessageBox(GetScreenWindow()) == nullptr && CPauseMenu::GetOpenMenu() == nullptr &&
           GetGameController()->IsPlaying() && !GetPlayfield()->m_GameOver;
}

bool Suspended()
{
    return FrontBoxTitle() == "Game Suspended" && GetGameController()->GetState() == CGameController::STATE_MAIN_MENU;
}

bool Ended()
{
    return CPauseMenu::GetOpenMenu() == nullptr && GetPlayfield()->m_GameOver;
}

bool CommercialPlays()
{
    return CDemoRecorder::Get().IsPlaying() && GetPlayfield()->m_GameOver;
}

struct CTimeoutBinding
{
    const char* what;
    bool reset;
    // The key that pauses the game then.
    int32_t pauseKey;
};

// A box asked for, a key typed in it, and how the program stands once the
// box answered.
struct CBoxLetter
{
    const char* what;
    void (*ask)(CGameSessionDriver& session);
    const char* title;
    int32_t key;
    bool (*answered)();
};

} // namespace

// P bound to "Timeout" in the controls window pauses the game, and in each
// box that asks before the game ends P answers as its button does: in the
// boxes the pause menu's S and A open, "Keep Playing" closes the box and
// the menu stays; in the one "#" opens, "Play Commercial" plays it. So
// again once "Reset To Default Controls" gave Timeout back its own key.
TEST(ConfirmationLetters, PAnswersAsItsButtonWhateverTimeoutIsBoundTo)
{
    const CTimeoutBinding bindings[] = {{"P bound to Timeout", false, kPScan},
                                        {"after Reset To Default Controls", true, kEscapeScan}};
    // The commercial, which ends the game, last.
    const CBoxLetter boxes[] = {{"Suspend Game", AskToSuspend, kSuspendTitle, kPScan, PausedStill},
                                {"Abort Game", AskToAbort, kEndTitle, kPScan, PausedStill},
                                {"the commercial", AskForTheCommercial, kEndTitle, kPScan, CommercialPlays}};
    for (const CTimeoutBinding& binding : bindings)
    {
        SCOPED_TRACE(binding.what);
        ScopedMessageBoxCapture systemBoxes;
        CGameSessionDriver session;
        StartAtTheMenu(session);
        BindTimeoutInTheControlsWindow(session, kPScan);
        if (binding.reset)
            ResetControls(session);
        StartScoredGame(session);
        Tap(session, 0, binding.pauseKey);
        RunPasses(session, 10);
        ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr) << "the game did not pause";
        for (const CBoxLetter& box : boxes)
        {
            SCOPED_TRACE(box.what);
            box.ask(session);
            ASSERT_EQ(FrontBoxTitle(), box.title);
            Tap(session, 0, box.key);
            EXPECT_TRUE(session.RunUntil(120, box.answered)) << "the box shows \"" << FrontBoxTitle() << "\"";
        }
        session.ShutDown();
        EXPECT_TRUE(systemBoxes.Boxes().empty());
    }
}

// Every box of a game's end and each letter it marks, and Escape: the
// box answers as its button does.
TEST(ConfirmationLetters, EachMarkedLetterOfABoxActsAsItsButton)
{
    const CBoxLetter letters[] = {
        {"Suspend Game, S", AskToSuspend, kSuspendTitle, kSScan, Suspended},
        {"Suspend Game, Escape", AskToSuspend, kSuspendTitle, kEscapeScan, PausedStill},
        {"Abort Game, S", AskToAbort, kEndTitle, kSScan, Suspended},
        {"Abort Game, E", AskToAbort, kEndTitle, kEScan, Ended},
        {"Abort Game, Escape", AskToAbort, kEndTitle, kEscapeScan, PausedStill},
        {"the commercial, C", AskForTheCommercial, kEndTitle, kCScan, PlayingOn},
        {"the commercial, P", AskForTheCommercial, kEndTitle, kPScan, CommercialPlays},
    };
    for (const CBoxLetter& letter : letters)
    {
        SCOPED_TRACE(letter.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        StartAtTheMenu(session);
        StartScoredGame(session);
        letter.ask(session);
        ASSERT_EQ(FrontBoxTitle(), letter.title);
        Tap(session, 0, letter.key);
        EXPECT_TRUE(session.RunUntil(120, letter.answered)) << "the box shows \"" << FrontBoxTitle() << "\"";
        session.ShutDown();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A letter typed at the pause menu is a letter, never a request for the
// menu's default button ("Continue"): "ú", and the characters that
// share its low byte, leave the game paused.
TEST(ConfirmationLetters, ALetterTypedAtThePauseMenuLeavesItOpen)
{
    const char* const letters[] = {"\xC3\xBA", "\xC7\xBA", "\xF0\x9F\x93\xBA"};
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartAtTheMenu(session);
    StartScoredGame(session);
    for (const char* letter : letters)
    {
        if (CPauseMenu::GetOpenMenu() == nullptr)
        {
            Tap(session, 0, kEscapeScan);
            RunPasses(session, 10);
        }
        ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr) << "the game did not pause";
        InjectText(letter);
        RunPasses(session, 10);
        EXPECT_TRUE(PausedStill()) << "typing \"" << letter
                                   << "\" at the pause menu closed it as its default button would";
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
