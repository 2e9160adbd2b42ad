#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/window/level_editor_window.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/playfield/round/playfield.h"
#include "game/records/game_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/wrapped_text.h"

namespace {

// The captions of the box's buttons but its close box, in alphabetical
// order.
std::vector<std::string> AnswersOf(CJMessageBox* box)
{
    std::vector<std::string> captions;
    for (CJWindow* child = box->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (dynamic_cast<CJButton*>(child) != nullptr && child != box->GetCloseBox())
            captions.push_back(child->GetText().GetText());
    }
    std::sort(captions.begin(), captions.end());
    return captions;
}

// A game of round 1 played from the menus, or the editor's test play of
// round 1 (F6), each with points scored so far.
struct CAbortedGame
{
    const char* what;
    bool testPlay;
    const char* question;
    std::vector<std::string> answers;
};

void StartPlaying(CGameSessionDriver& session, bool testPlay)
{
    if (testPlay)
    {
        StartEditorAtRoundOne(session, ReadFixtureFile("autopilot/editor_session.txt"));
        Tap(session, 0, kF6Scan);
    }
    else
    {
        session.AddFile("session.txt", ReadFixtureFile("autopilot/editor_session.txt"));
        ASSERT_TRUE(session.Start(session.Folder() + "session.txt"));
        ASSERT_TRUE(session.RunUntil(
            300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }));
        StartRoundOneFromTheMenu(session);
    }
    RunPasses(session, 2);
    DismissTutorialPages();
    RunPasses(session, 2);
    ASSERT_EQ(GetPlayfield()->m_EditorTestPlay, testPlay);
    GetStats().GetCurrentGame().m_PointsScored = 500;
}

} // namespace

// Abort Game, with points scored, asks what its buttons answer: a game may
// be suspended, and the question offers it; the editor's test play cannot
// be, and its question offers to end it and go back to the editor.
TEST(AbortQuestion, TheQuestionMatchesTheButtons)
{
    const CAbortedGame games[] = {
        {"a game",
         false,
         "Would you like to suspend this game so it can be continued later?",
         {"End Game", "Keep Playing", "Suspend Game"}},
        {"the editor's test play",
         true,
         "Would you like to end this test play and go back to the editor?",
         {"End Game", "Keep Playing"}},
    };
    for (const CAbortedGame& game : games)
    {
        SCOPED_TRACE(game.what);
        ScopedMessageBoxCapture boxes;
        CGameSessionDriver session;
        StartPlaying(session, game.testPlay);
        Tap(session, 0, kEscapeScan);
        RunPasses(session, 10);
        CPauseMenu* menu = CPauseMenu::GetOpenMenu();
        ASSERT_NE(menu, nullptr);
        ClickAt(session, CentreOf(menu->GetAbortButton()), kLeftButton);
        RunPasses(session, 2);
        CJMessageBox* box = FrontMessageBox(GetScreenWindow());
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->GetText().GetText(), "End Game Confirmation");
        EXPECT_PRED2(ReadsAsWrapped, MessageBoxText(box), game.question);
        EXPECT_EQ(AnswersOf(box), game.answers);

        // "End Game" ends it: the test play goes back to the editor.
        CJWindow* end = FindShownWindow(box, "End Game");
        ASSERT_NE(end, nullptr);
        ClickAt(session, CentreOf(end), kLeftButton);
        RunPasses(session, 10);
        EXPECT_EQ(CPauseMenu::GetOpenMenu(), nullptr);
        if (game.testPlay)
            EXPECT_TRUE(IsLevelEditorOpen());
        else
            EXPECT_TRUE(GetPlayfield()->m_GameOver);
        session.ShutDown();
    }
}
