#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/program/main_window.h"
#include "engine/core/program/outside_programs.h"
#include "engine/platform/display/window_events.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

void EndGameThenExit()
{
    ASSERT_NE(CPauseMenu::GetOpenMenu(), nullptr);
    CPauseMenu::GetOpenMenu()->EndGame();
    CloseMainMenu();
    PostCloseToMainWindow();
}

void PressTheCloseBox()
{
    PostWindowClose(GetMainWindow());
}

} // namespace

// The soak closes the window with its close box in any state (its "window
// close"). In the middle of a game the close box keeps the game for later,
// as the pause menu's "Suspend Game" does: the next start finds it
// suspended, not in the high scores, where the way out through the menus,
// the pause menu's "End Game" and then the main menu's "Exit", ends it into
// the statistics and the high scores.
TEST(WindowEvents, TheCloseBoxDuringAGameSuspendsItWhereEndGameAndExitEndIt)
{
    const struct
    {
        const char* way;
        void (*leave)();
        uint32_t gamesKept;
        bool suspended;
    } ways[] = {
        {"End Game, then Exit", EndGameThenExit, 1, false},
        {"the close box", PressTheCloseBox, 0, true},
    };
    for (const auto& w : ways)
    {
        SCOPED_TRACE(w.way);
        const uint32_t points = 4321;
        std::string records;
        {
            // The records saved at the program's end, as the program saves
            // them at its exit, into the session's own folder.
            SetRecordsSavedAtExit(true);
            CHeldMenuSession held(120);
            CGameSessionDriver& session = held.Driver();
            CGameController& controller = held.Controller();
            GetStats().ApplyPlayerRules();
            CloseMainMenu();
            ASSERT_TRUE(controller.StartNewGame(1, 0));
            held.Passes(30);
            controller.GetPlayfield()->AddScore(static_cast<int32_t>(points));
            ASSERT_TRUE(OpenPauseMenu());
            held.Passes(5);
            w.leave();
            EXPECT_EQ(session.RunToEnd(60), 0);
            session.ShutDown();
            SetRecordsSavedAtExit(false);
            records = session.ReadFile("Stats.dat");
        }
        ASSERT_FALSE(records.empty());
        CHeldMenuSession next(
            10, [&](const std::string& folder) { std::ofstream(folder + "Stats.dat", std::ios::binary) << records; });
        const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
        EXPECT_EQ(record.m_CareerTotals.m_GamesFinished, w.gamesKept);
        ASSERT_EQ(record.m_AllGamesPlayedCount, w.gamesKept);
        if (w.gamesKept > 0)
        {
            EXPECT_EQ(record.m_AllGamesPlayed[0]->m_PointsScored, points);
        }
        EXPECT_EQ(record.m_pSuspendedGame != nullptr, w.suspended);
        next.Driver().ShutDown();
    }
}

// Leaving the window and coming back, minimised or not, stops the program
// while it is away and lets it go on once it is back: the soak's window
// events never leave it asleep. A window moved or sized goes on too.
TEST(WindowEvents, TheProgramGoesOnAfterEachWindowEventOfTheSoak)
{
    ScopedTempFolder folder;
    folder.WriteFile("window.txt", "wait-until state 1\n"
                                   "window focus\n"
                                   "wait 2\n"
                                   "expect state 1\n"
                                   "window minimise\n"
                                   "wait 2\n"
                                   "window move 40 30\n"
                                   "window size 1024 768\n"
                                   "wait 2\n"
                                   "expect state 1\n"
                                   "click-window \"Exit\"\n"
                                   "wait 600\n"
                                   "# Not reached: Exit ended the program.\n"
                                   "expect state 99\n");
    EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "window.txt", folder.Path()), 0)
        << folder.ReadFile("autopilot.errors");
}
