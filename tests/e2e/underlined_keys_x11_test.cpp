#include <gtest/gtest.h>

#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/core/strings/utf8_text.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/autopilot/game_state_query.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/process/child_test_run.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/x_server/editor_bricks_on_x.h"
#include "tests/support/x_server/program_on_x.h"
#include "tests/support/x_server/x_server_fixture.h"

// A person in Moscow types on a Russian layout, a US one beside it: the
// key under a letter a button underlines, or the editor's menu names in
// brackets, types a Cyrillic letter ("к" under "R"), and acts as that
// button all the same, as it does on the US layout; what the person types
// into a box stays Cyrillic. The program runs on a real X server of its
// own, worked with the real pointer and keyboard, the layouts set by
// setxkbmap while the program runs, the Russian one in use; run whole, each
// test runs in a process of its own, for a second program on a second X
// server in one process gets none of its input
// (tests/each_test_alone_main.cpp says why). Keys are sent by their X key
// codes, their places on the keyboard, so that the layout alone decides
// what they type.

namespace {

// The first layout is the one in use (xdotool sends its keys in it).
constexpr const char* kRussianBesideUs = "-layout ru,us";
// A brick of the first round's top row, where a person clicks to work on
// the field.
constexpr CPoint kBrickToWorkOn{431, 112};

class UnderlinedKeysOnX : public XServerTest
{
protected:
    UnderlinedKeysOnX()
        : XServerTest({"xdotool", "setxkbmap"})
    {
    }

    // The program on the server, the person's keyboard on its Russian layout.
    static bool OnRussian(CProgramOnX& program) { return program.SetLayout(kRussianBesideUs); }

    // The key a person presses for the letter on a US keyboard.
    static bool PressLetter(CProgramOnX& program, char letter)
    {
        return program.Key(std::to_string(UsKeyCodeOf(letter)));
    }
};

// "Ада", as the Russian layout types it: Shift and the keys under "F", "L"
// and "F".
constexpr const char* kCyrillicName = "\xD0\x90\xD0\xB4\xD0\xB0";
constexpr const char* kCyrillicNameKeys = "keydown 50 key 41 keyup 50 key 46 key 41";

} // namespace

// The controls window's question after a change and CANCEL: the key under
// "Y" (the layout's "н") answers "Yes", the change is lost and the window
// closes.
TEST_F(UnderlinedKeysOnX, TheKeyUnderYAnswersYesToLosingTheControlsChanges)
{
    if (RanAloneInAChildProcess())
        return;
    ShowThisProcessOnTheServer();
    CProgramOnX program(*this);
    ASSERT_TRUE(program.Started()) << "the main menu did not come up";
    ASSERT_TRUE(program.Key("F1") && program.Await([] { return IsShownOnScreen("Controls Configuration"); }));
    ASSERT_TRUE(program.ClickOnShown("Timeout") && program.Key("x") && program.ClickOnShown(" CANCEL "));
    ASSERT_TRUE(program.Await([] { return IsShownOnScreen("Do you really want to lose your changes?"); }))
        << "CANCEL after a change asked nothing";

    ASSERT_TRUE(OnRussian(program));
    EXPECT_TRUE(PressLetter(program, 'Y'));
    EXPECT_TRUE(program.Await([] { return !IsShownOnScreen("Controls Configuration"); }))
        << "the key under \"Y\" on a Russian layout did not answer \"Yes\": the question "
        << (IsShownOnScreen("Do you really want to lose your changes?") ? "stays" : "went, the window stays");
}

// The level editor over the first round, its field clicked: the key under
// "M" (the layout's "ь") opens the round's window, as "Edit Level
// Properties (M)" says.
TEST_F(UnderlinedKeysOnX, TheKeyUnderMOpensTheRoundsWindowInTheEditor)
{
    if (RanAloneInAChildProcess())
        return;
    ShowThisProcessOnTheServer();
    CProgramOnX program(*this, kOpenTheEditorScript);
    ASSERT_TRUE(program.Started()) << "the main menu did not come up";
    ASSERT_TRUE(AwaitTheEditorSettled(program)) << "the editor did not open";
    ASSERT_TRUE(program.ClickAt(kBrickToWorkOn));
    ASSERT_TRUE(program.Await([] { return GetLevelEditor()->GetSelection().GetFirst() != nullptr; }))
        << "the click selected no brick";

    ASSERT_TRUE(OnRussian(program));
    EXPECT_TRUE(PressLetter(program, 'M'));
    EXPECT_TRUE(program.Await([] { return IsShownOnScreen("Round 01 : CBrickLayout"); }))
        << "the key under \"M\" on a Russian layout did not open the round's window";
}

// A new player named in Cyrillic plays, suspends the game from the pause
// menu and takes it up again, by the keys under the letters the main menu,
// the pause menu, its question and "Resume Play" underline.
TEST_F(UnderlinedKeysOnX, ASuspendedGameIsResumedByTheKeysUnderTheUnderlinedLetters)
{
    if (RanAloneInAChildProcess())
        return;
    ShowThisProcessOnTheServer();
    CProgramOnX program(*this, "tutorials dismiss\n");
    ASSERT_TRUE(program.Started()) << "the main menu did not come up";
    ASSERT_TRUE(OnRussian(program));

    EXPECT_TRUE(PressLetter(program, 'P'));
    ASSERT_TRUE(program.Await([] { return IsShownOnScreen("Select Player"); }))
        << "the key under \"P\" on a Russian layout did not press \"Play Game\"";
    ASSERT_TRUE(program.ClickOnShown("New Player") && program.Await([] { return IsShownOnScreen("Name:"); }));
    EXPECT_TRUE(program.Send(kCyrillicNameKeys));
    CJEditBox* name = FindShownOfKind<CJEditBox>(FindShownWindow(GetScreenWindow(), "New Player"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ShownAsUtf8(name->GetText()), kCyrillicName)
        << "the name box holds other letters than the Russian layout typed";
    ASSERT_TRUE(program.ClickOnShown("Save") && program.Await([] { return IsShownOnScreen("Select Player"); }));
    ASSERT_TRUE(program.Key("Return") && program.Await([] { return IsShownOnScreen("New Game Options"); }));
    ASSERT_TRUE(program.ClickOnShown("1"));
    ASSERT_TRUE(program.Await([] { return QueryGameState().state == CGameController::STATE_PLAYING; }))
        << "no game started";
    program.Passes(120);
    ASSERT_TRUE(program.Key("Escape") && program.Await([] { return IsShownOnScreen("Pause"); }));

    EXPECT_TRUE(PressLetter(program, 'S'));
    ASSERT_TRUE(program.Await([] { return IsShownOnScreen("Suspend Game Confirmation"); }))
        << "the key under \"S\" on a Russian layout did not press the pause menu's \"Suspend Game\"";
    EXPECT_TRUE(PressLetter(program, 'S'));
    ASSERT_TRUE(program.Await([] { return IsShownOnScreen("Game Suspended"); }))
        << "the key under \"S\" on a Russian layout did not press the question's \"Suspend Game\"";
    ASSERT_TRUE(program.Key("Return") &&
                program.Await([] { return QueryGameState().state == CGameController::STATE_MAIN_MENU; }));
    ASSERT_TRUE(program.ClickOnShown("Play Game") && program.Await([] { return IsShownOnScreen("Select Player"); }));
    ASSERT_TRUE(program.ClickOn(FindShownReading(GetScreenWindow(), kCyrillicName)) && program.Await([] {
        return IsShownOnScreen("Resume Game");
    })) << "the player named in Cyrillic has no suspended game";

    EXPECT_TRUE(PressLetter(program, 'R'));
    EXPECT_TRUE(program.Await([] {
        return QueryGameState().state == CGameController::STATE_PLAYING && !IsShownOnScreen("Resume Game");
    })) << "the key under \"R\" on a Russian layout did not press \"Resume Play\"";
}
