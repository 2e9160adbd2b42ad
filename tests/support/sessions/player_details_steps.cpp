/*
 * Drives the running program with clicks from its main menu to the player dialogs and the
 * statistics window, looking for each window in the screen's tree after some passes have run. A
 * step that does not find its window or row returns null at once, so callers check the result
 * before using it. EditPlayerFromTheMenu builds on OpenStatisticsFromTheMainMenu, and both routes
 * to a player's details end in ShownDetailsDialog.
 */
#include "tests/support/sessions/player_details_steps.h"

#include <gtest/gtest.h>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/list_row_point.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"

CPlayerStats* StartAtTheMainMenuWithAda(CGameSessionDriver& session)
{
    // A script that keeps the program running while the test drives it.
    session.AddFile("session.txt", "wait 5000\nquit\n");
    // If the start fails, the wait for the menu state is skipped and the same failure is reported.
    if (!session.Start(session.Folder() + "session.txt") ||
        !session.RunUntil(300, [&] { return session.GetController()->GetState() == CGameController::STATE_MAIN_MENU; }))
    {
        ADD_FAILURE() << "the program did not reach its main menu";
        return nullptr;
    }
    RunPasses(session, 30);
    CPlayerStats* ada = new CPlayerStats;
    ada->m_Name = "Ada";
    GetStats().AddPlayer(ada);
    return ada;
}

CPlayerDetailsDialog* ShownDetailsDialog(CJWindow* window)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        // A hidden or dying window is passed over with its whole subtree, so a dialog that was
        // closed but not yet destroyed is not returned.
        if (!child->IsVisible() || child->IsDying())
            continue;
        if (CPlayerDetailsDialog* details = dynamic_cast<CPlayerDetailsDialog*>(child))
            return details;
        // The search goes depth first: a child's descendants are tried before its next sibling.
        if (CPlayerDetailsDialog* details = ShownDetailsDialog(child))
            return details;
    }
    return nullptr;
}

CPlayerDetailsDialog* NewPlayerFromTheMenu(CGameSessionDriver& session)
{
    CMainMenu* menu = GetOpenMainMenu();
    if (menu == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(menu->GetPlayGameButton()), kLeftButton);
    RunPasses(session, 10);
    // The cast yields null both for a missing window and for one of another type, so one test
    // covers both.
    auto* select = dynamic_cast<CSelectPlayerDialog*>(FindShownWindow(GetScreenWindow(), "Select Player"));
    if (select == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(select->GetNewPlayerButton()), kLeftButton);
    RunPasses(session, 5);
    return ShownDetailsDialog(GetScreenWindow());
}

CStatisticsWindow* ShownStatistics()
{
    return dynamic_cast<CStatisticsWindow*>(FindShownWindow(GetScreenWindow(), "Statistics"));
}

CStatisticsWindow* OpenStatisticsFromTheMainMenu(CGameSessionDriver& session)
{
    CJWindow* scores = FindShownWindow(GetScreenWindow(), HighScoresCaption().GetText());
    if (scores == nullptr)
        return nullptr;
    ClickAt(session, CentreOf(scores), kLeftButton);
    RunPasses(session, 10);
    return ShownStatistics();
}

CPlayerDetailsDialog* EditPlayerFromTheMenu(CGameSessionDriver& session, const std::string& name)
{
    CStatisticsWindow* statistics = OpenStatisticsFromTheMainMenu(session);
    if (statistics == nullptr)
        return nullptr;
    CPlayersPage* players = statistics->GetPlayersPage();
    // The tab marks the end of the name: "Ada" alone would also match a row for "Adam". A negative
    // x means that no row matched.
    const CPoint row = RowStartingWith(*players->GetListBox(), name + "\t");
    if (row.x < 0)
        return nullptr;
    ClickAt(session, row, kLeftButton);
    ClickAt(session, CentreOf(players->GetEditButton()), kLeftButton);
    RunPasses(session, 5);
    return ShownDetailsDialog(GetScreenWindow());
}
