#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each script reaches its place, leaves the file "there" and holds still
// until the display goes away under it.
const char* const kAtTheMenu = "wait-until state 1 600\n"
                               "wait 30\n"
                               "screenshot \"there\"\n"
                               "wait-until file \"never\" 36000\n";

const char* const kInAGame = "wait-until state 1 600\n"
                             "wait 30\n"
                             "click-window \"Play Game\"\n"
                             "wait-until window \"Select Player\" 120\n"
                             "wait 5\n"
                             "click-window \"New Player\"\n"
                             "wait-until window \"Name:\" 120\n"
                             "type \"Ada\"\n"
                             "key Enter\n"
                             "wait-until window \"Ada\" 120\n"
                             "wait 5\n"
                             "click-window \"Ada\"\n"
                             "wait-until window \"New Game Options\" 120\n"
                             "wait 5\n"
                             "click-window \"1\"\n"
                             "wait-until state 0 120\n"
                             "tutorials dismiss\n"
                             "follow-ball on\n"
                             "wait-until score > 0 6000\n"
                             "screenshot \"there\"\n"
                             "wait-until file \"never\" 36000\n";

const char* const kInTheEditor = "wait-until state 1 600\n"
                                 "wait 30\n"
                                 "click-window \"Level Editor\"\n"
                                 "wait-until window \"Editor\" 600\n"
                                 "wait 30\n"
                                 "screenshot \"there\"\n"
                                 "wait-until file \"never\" 36000\n";

std::string ReadText(const std::string& path)
{
    return fs::exists(path) ? ReadBytes(path) : std::string();
}

// The points of the game in progress as the records hold them; -1 when
// they hold none.
int32_t CurrentGamePoints(const std::string& records)
{
    const size_t game = records.find("\tCurrent Game=CGameStats\r\n");
    const std::string field = "\t\tPoints Scored=";
    const size_t points = game == std::string::npos ? game : records.find(field, game);
    return points == std::string::npos ? -1 : std::atoi(records.c_str() + points + field.size());
}

// The process and every process below it, children first.
void KillTree(pid_t process)
{
    std::ifstream children("/proc/" + std::to_string(process) + "/task/" + std::to_string(process) + "/children");
    pid_t child = 0;
    while (children >> child)
        KillTree(child);
    kill(process, SIGKILL);
}

// Waits for the shell running the program to end, up to the given time; a
// program still running then is killed with its shell, and answers -1.
int WaitForEnd(pid_t shell, std::chrono::seconds limit)
{
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(shell, &status, WNOHANG) == shell)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    KillTree(shell);
    waitpid(shell, &status, 0);
    return -1;
}

using DisplayLossOnX = XServerTest;

} // namespace

// The X server ends under a running game (a session closed, a server that
// crashed, a remote display cut off): the program ends as a closed window
// ends it, saving what it can, instead of spinning a core for ever on the
// dead connection. Wherever it stands: at the menu, in a game, in the
// editor.
TEST_F(DisplayLossOnX, TheProgramEndsAndSavesWhenItsDisplayGoesAway)
{
    const struct
    {
        const char* place;
        const char* script;
        bool inGame;
    } cases[] = {
        {"at the menu", kAtTheMenu, false},
        {"in a game", kInAGame, true},
        {"in the editor", kInTheEditor, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.place);
        ScopedTempFolder temp;
        temp.WriteFile("script.txt", c.script);
        ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "script.txt");
        const std::string folder = runs.NewProgramFolder();
        // Each case ends its server.
        ASSERT_TRUE(StartServer("800x600x24"));
        const pid_t program = runs.StartOnServer(Server(), folder);
        ASSERT_GT(program, 0);
        for (int32_t tick = 0; tick < 6000 && !fs::exists(folder + "there"); tick++)
        {
            int status = 0;
            ASSERT_NE(waitpid(program, &status, WNOHANG), program)
                << "ended before it got there, status " << status << "\n" << ReadText(folder + "program.errors");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(fs::exists(folder + "there")) << ReadText(folder + "program.errors");

        Server().Stop();
        const int status = WaitForEnd(program, std::chrono::seconds(60));
        const std::string errors = ReadText(folder + "program.errors");
        ASSERT_NE(status, -1) << "still running a minute after its display went away\n" << errors;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << "\n" << errors;
        EXPECT_NE(errors.find("went away: the game saves what it can and ends."), std::string::npos) << errors;
        // Only the save at the end writes the start counted, and the points
        // of the game in progress.
        const std::string records = ReadText(folder + "Stats.dat");
        EXPECT_NE(records.find("\r\n\tProgram Launches Since Version Check=2\r\n"), std::string::npos) << records;
        if (c.inGame)
        {
            EXPECT_GT(CurrentGamePoints(records), 0) << records;
        }
    }
}
