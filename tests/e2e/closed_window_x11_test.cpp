#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server.h"
#include "tests/support/x_server/x_server_screen.h"
#include "tests/support/x_server/x_window_manager.h"

// The shipped program on a real X server with a window manager: a guest's
// game that has scored, closed with Alt+F4 as a person closes a window, is
// suspended for the next "Play Game", not ended into the high scores.

namespace {

// The guest's game scored, then the program waits to be closed; the empty
// frame log "playing.txt" tells the test when.
const std::string kScoredGame = std::string("wait-until state 1 600\nmove 5 5\nwait 30\n") + kGuestGameScript +
                                "tutorials dismiss\n"
                                "wait-until no-window 300\n"
                                "follow-ball on\n"
                                "wait-until score > 0 6000\n"
                                "follow-ball off\n"
                                "wait 10\n"
                                "crc-log \"playing.txt\"\n"
                                "crc-log off\n"
                                "wait 100000\n";

} // namespace

TEST(ClosedWindowOnX, AltF4SuspendsTheGameAndKeepsItOutOfTheHighScores)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool") || !HasTool("openbox"))
        GTEST_SKIP() << "Xvfb, xdotool or openbox is not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    std::ofstream(temp.Path() + "close.txt") << kScoredGame;
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "close.txt");
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
    ScopedWindowManager manager(server.Display());
    ASSERT_TRUE(manager.IsReady()) << "the window manager did not take the screen";
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(server, folder);
    ASSERT_GT(program, 0);
    const bool playing = AwaitFile(folder + "playing.txt", program);
    EXPECT_TRUE(playing) << "the game did not start";
    if (playing)
    {
        EXPECT_TRUE(SendXInput(server.Display(), "key alt+F4")) << "xdotool failed";
    }
    int status = -1;
    waitpid(program, &status, 0);
    const std::string errors = ReadBytes(folder + "program.errors");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << errors;
    EXPECT_EQ(errors, "");

    CStats records;
    ReadRecordsInFolder(folder, records);
    ASSERT_GT(records.GetPlayerCount(), 0u);
    const CPlayerStatsForRoundSet& guest = *records.GetCurrentRoundSetStats();
    EXPECT_EQ(guest.m_AllGamesPlayedCount, 0u) << "the game went into the high scores";
    ASSERT_NE(guest.m_pSuspendedGame, nullptr) << "the game was not suspended";
    EXPECT_EQ(guest.m_pSuspendedGame->m_EndingRoundNumber, 0u);
}
