#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/sessions/player_details_steps.h"
#include "tests/support/ui/holds_the_keys.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/ui/window_in_front.h"

// The question of "Delete Player" stands over the statistics window, which
// stands over the main menu. A press beside the question, where the main
// menu's buttons lie under the statistics, reaches nothing: no window
// behind comes to the front over the statistics and the question, which
// keeps the keys. Through the real input path from the main menu's "High
// Scores", with Ada listed.

TEST(PressBesideABox, APressBesideTheQuestionBringsNoWindowBehindToTheFront)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    ASSERT_NE(StartAtTheMainMenuWithAda(session), nullptr);
    CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
    ASSERT_NE(statistics, nullptr) << "\"High Scores\" opened no statistics";
    CPlayersPage* players = statistics->GetPlayersPage();
    const CPoint ada = RowStartingWith(*players->GetListBox(), "Ada\t");
    ASSERT_GE(ada.x, 0) << "the players' list shows no row of Ada";
    ClickAt(session, ada, kLeftButton);
    RunPasses(session, 60);
    ClickAt(session, CentreOf(players->GetDeleteButton()), kLeftButton);
    RunPasses(session, 5);
    CJMessageBox* question = FrontMessageBox(statistics);
    ASSERT_NE(question, nullptr) << "\"Delete Player\" asked nothing";
    ASSERT_EQ(WhatHidesTheWindow(question), "");

    for (uint32_t button : {kLeftButton, kRightButton})
    {
        SCOPED_TRACE(button == kLeftButton ? "the left button" : "the right button");
        RunPasses(session, 60);
        ClickAt(session, CPoint{100, 560}, button);
        RunPasses(session, 2);
        const CJWindow* front = GetScreenWindow()->GetFrontChild();
        EXPECT_EQ(front, static_cast<const CJWindow*>(statistics))
            << "the press beside the question brought a window behind the statistics ("
            << (front != nullptr ? typeid(*front).name() : "none") << ") to the front, over them";
        const std::string hides = WhatHidesTheWindow(question);
        EXPECT_EQ(hides, "") << "after the press beside it the question stands behind " << hides;
        EXPECT_TRUE(HoldsTheKeys(question)) << "the press beside the question took its keys";
    }
    Tap(session, 0, kEscapeScan);
    EXPECT_EQ(FrontMessageBox(statistics), nullptr) << "Escape left the question";
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
