/*
 * Runs a table of four dialogs through real game sessions, one fresh session for each row. A row
 * holds the route that opens its dialog, a function that returns the dialog once it shows, the
 * caption expected on the framed button, the text to type and a check to run after Enter. The test
 * compares the framed captions in the first picture, then types, taps Enter and expects an empty
 * string from the check. The checks read shared program state such as the stats, the style sheet
 * library and the screen window, so they run before the session shuts down.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/input/input_injection.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/round_sets/new_round_set_dialog.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/controls/confirm_discard_dialog.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/framed_default.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"

// The dialogs whose Enter pressed a button no frame showed, opened in the
// real program as a person opens them: as each shows, the button Enter
// presses stands framed and no other button alike, and Enter, pressed
// then, does what that button does.

namespace {

// Bounds the wait on a scripted route: a dialog that never shows leaves the pointer null, and the
// test fails there instead of running on.
constexpr int32_t kPassesToOpen = 2000;
const char* const kAtTheMenu = "wait-until state 1 600\nwait 30\n";
// Goes after the opening steps so that the script does not reach its quit while the test is still
// typing and looking.
const char* const kKeepsRunning = "wait 100000\nquit\n";

// With inTheEditor set, opening goes unused and shown is called once, so it must open the dialog
// itself. Otherwise shown is called repeatedly and only looks.
struct CEnterRoad
{
    const char* dialog;
    // The script that opens the dialog from the main menu.
    std::string opening;
    // Whether the dialog is the editor's: the script opens the editor first.
    bool inTheEditor;
    // The dialog as it shows, null until it does.
    std::function<CJDialog*(CGameSessionDriver&)> shown;
    // The caption of the button Enter presses.
    const char* framed;
    // What the person types before Enter.
    const char* typed;
    // Empty when what Enter did is what the framed button does.
    std::function<std::string()> didWhatTheButtonDoes;
};

// The name must match the text typed by the New Player row, and the dialog must be gone as well: a
// saved player behind an open dialog still fails.
std::string NewPlayerWasSaved()
{
    for (uint32_t i = 0; i < GetStats().GetPlayerCount(); i++)
        if (std::string(GetStats().GetPlayer(i)->m_Name.GetText()) == "Bea")
            return FindShownOfKind<CPlayerDetailsDialog>(GetScreenWindow()) == nullptr ? "" : "the dialog stayed";
    return "no player \"Bea\" was saved";
}

std::string RoundSetWasMade()
{
    if (!IsRoundSetNameListed("Mine"))
        return "no set \"Mine\" is listed";
    return FindShownOfKind<NewRoundSetDialog>(GetScreenWindow()) == nullptr ? "" : "the dialog stayed";
}

std::string StyleSheetWasMade()
{
    // A negative index from Find counts as not found.
    if (GetBrickStyleSheetLibrary().Find("Bea Sheet", -1) < 0)
        return "no style sheet \"Bea Sheet\" was made";
    return FindShownOfKind<CFileNameDialog>(GetScreenWindow()) == nullptr ? "" : "the dialog stayed";
}

// "No" refuses to lose the changes, so the question must go while the controls window under it
// stays open.
std::string ChangesWereKept()
{
    if (FindShownOfKind<ConfirmDiscardDialog>(GetScreenWindow()) != nullptr)
        return "the question stayed";
    return CConfigControlWindow::GetOpenWindow() != nullptr ? "" : "the controls window closed, the change lost";
}

} // namespace

TEST(EnterFrame, TheButtonEnterPressesIsFramedAsTheDialogOpensAndEnterPressesIt)
{
    // Enter on Select Player leads to New Game Options, whose "Change" opens the set list. Each
    // wait-until holds the next step back until its window is there.
    const std::string toTheSets = "click-window \"Play Game\"\nwait-until window \"Select Player\" 120\nwait 5\n"
                                  "key Enter\nwait-until window \"New Game Options\" 120\nwait 5\n"
                                  "click-window \"Change\"\nwait-until window \"Select Round Set\" 120\nwait 5\n";
    // The last row clicks Timeout and presses X before CANCEL, so that there is a change to lose.
    const CEnterRoad roads[] = {
        {"New Player",
         "click-window \"Play Game\"\nwait-until window \"Select Player\" 120\nwait 5\nclick-window \"New Player\"\n",
         false, [](CGameSessionDriver&) { return FindShownOfKind<CPlayerDetailsDialog>(GetScreenWindow()); }, "Save", "Bea",
         NewPlayerWasSaved},
        {"New Round Set", toTheSets + "click-window \"New\"\n", false,
         [](CGameSessionDriver&) { return FindShownOfKind<NewRoundSetDialog>(GetScreenWindow()); }, "Save", "Mine",
         RoundSetWasMade},
        {"Create new BrickStyleSheet", "", true,
         [](CGameSessionDriver& session) { return NewFromListBrowser(session, &GetBrickStyleSheetLibrary()); }, "Save",
         "Bea Sheet", StyleSheetWasMade},
        {"Do you really want to lose your changes?",
         "click-window \"Options\"\nwait-until window \"Options\" 60\nwait 5\n"
         "click-window \"Configure Controls\"\nwait-until window \"Controls Configuration\" 60\nwait 5\n"
         "click-window \"Timeout\"\nwait 5\nkey X\nwait 10\nclick-window \" CANCEL \"\n",
         false, [](CGameSessionDriver&) { return FindShownOfKind<ConfirmDiscardDialog>(GetScreenWindow()); }, "No", "",
         ChangesWereKept},
    };
    for (const CEnterRoad& road : roads)
    {
        SCOPED_TRACE(road.dialog);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        CJDialog* dialog = nullptr;
        if (road.inTheEditor)
        {
            StartEditorAtRoundOne(session, kKeepsRunning);
            dialog = road.shown(session);
        }
        else
        {
            session.AddFile("road.txt", kAtTheMenu + road.opening + kKeepsRunning);
            ASSERT_TRUE(session.Start(session.Folder() + "road.txt"));
            // Stops on the first pass that finds the dialog, which may not have been drawn yet.
            session.RunUntil(kPassesToOpen, [&] { return (dialog = road.shown(session)) != nullptr; });
        }
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
        // The first picture drawn with it.
        RunPasses(session, 1);
        const CFrameInterface& picture = *session.GetController()->GetDirtyRectFrame();
        const CJButton* enter = ButtonOf(dialog, road.framed);
        ASSERT_NE(enter, nullptr);
        // Comparing the whole text catches both a missing frame and a second framed button, whose
        // caption would be added.
        EXPECT_EQ(FramedCaptions(picture, *dialog), QuotedCaption(*enter))
            << "as the dialog opens, the button Enter presses is not the one framed (and alone)";

        if (*road.typed != 0)
            InjectText(road.typed);
        // Lets the dialog take in the typed name before Enter arrives.
        RunPasses(session, 2);
        Tap(session, 0, kEnterScan);
        RunPasses(session, 5);
        EXPECT_EQ(road.didWhatTheButtonDoes(), "") << "after Enter";
        session.ShutDown();
        // Checked after shutdown, so that a message box raised while closing counts too.
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}
