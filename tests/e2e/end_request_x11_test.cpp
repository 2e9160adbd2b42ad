#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/small_disk.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server.h"
#include "tests/support/x_server/x_server_screen.h"

// The shipped program on a real X server, asked to end by the system (a
// logout's SIGTERM, a closed terminal's SIGHUP) with nobody at the screen:
// it keeps what it can as a close does, says on its error output what it
// could not, ends, and leaves no process behind.

namespace {

// The program ends within this many seconds of the request, or never will:
// the time is a bound on a wait that otherwise has none, not a measure.
constexpr int kSecondsToEnd = 30;

// The program's process once it ended, its wait status; -1 when it still
// ran after kSecondsToEnd.
int AwaitEnd(pid_t program)
{
    for (int tick = 0; tick < kSecondsToEnd * 10; tick++)
    {
        int status = 0;
        if (waitpid(program, &status, WNOHANG) == program)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

// Whether a process of the program's group (the program and what it
// started) still lives; each is killed as it is found, so that the test
// leaves none.
bool GroupLeftProcesses(pid_t group)
{
    if (kill(-group, 0) != 0 && errno == ESRCH)
        return false;
    kill(-group, SIGKILL);
    return true;
}

// The script: the main menu, then the file "menu" written outside the
// program folder, then a wait longer than any test.
std::string AtTheMainMenu(const std::string& marker)
{
    return "wait-until state 1 600\nwait 30\ncrc-log \"" + marker + "\"\ncrc-log off\nwait 1000000\n";
}

// The editor opened on round 01 of the standard set, a Steel brick placed
// at an empty point with the right button, then the file "placed".
std::string BrickPlacedInTheEditor(const std::string& marker)
{
    return "wait-until state 1 600\nwait 30\nkey F6\nwait 30\ntutorials dismiss\nwait 120\nmove 300 250\n"
           "wait 2\nclick-window \"Steel\"\nwait 2\nclick 100 400 right\nwait 10\ncrc-log \"" +
           marker + "\"\ncrc-log off\nwait 1000000\n";
}

int BrickCount(const std::string& round, const std::string& kind)
{
    int count = 0;
    for (size_t at = round.find(kind); at != std::string::npos; at = round.find(kind, at + 1))
        count++;
    return count;
}

} // namespace

// Every folder of the person's read-only, the records' save at the end
// fails: the program says so on its error output, shows no box that would
// wait for a click nobody at the screen can give, ends, and no process of
// it (a box's among them) stays.
TEST(EndRequestOnX, SigtermWithReadOnlyFoldersEndsTheProgramAndLeavesNoProcess)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    CSmallDisk disk(FolderBytes(GeneratedContentFolder()) * 5 / 4 + (48u << 20));
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    const std::string marker = temp.Path() + "menu";
    std::ofstream(temp.Path() + "menu.txt") << AtTheMainMenu(marker);
    PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "menu.txt"); // the program and its data, in "generated"
    ScriptedProgramRuns runs(temp.Path() + "generated", temp.Path() + "menu.txt", disk.Path());
    runs.ShowMessageBoxes();
    const std::string folder = runs.NewProgramFolder();
    ASSERT_TRUE(disk.MakeReadOnly()) << "the disk of the person's folders could not be made read-only";
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";

    const std::string errorsFile = temp.Path() + "program.errors";
    const pid_t program = runs.StartOnServer(server, folder, errorsFile);
    ASSERT_GT(program, 0);
    ASSERT_TRUE(AwaitFile(marker, program)) << "the main menu did not come: " << ReadBytes(errorsFile);
    kill(program, SIGTERM);
    const int status = AwaitEnd(program);
    const bool processesLeft = GroupLeftProcesses(program);
    if (status == -1)
        waitpid(program, nullptr, 0);
    const std::string errors = ReadBytes(errorsFile);
    EXPECT_NE(status, -1) << "the program still ran " << kSecondsToEnd
                          << " s after SIGTERM, a box waiting for a click: " << errors;
    EXPECT_FALSE(processesLeft) << "a process of the program (a box's) stayed after it ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << ": " << errors;
    EXPECT_NE(errors.find("The player records could not be saved in"), std::string::npos)
        << "the error output does not tell that the records were not saved: " << errors;
    EXPECT_NE(errors.find("Read-only file system"), std::string::npos) << errors;
}

// A hang-up keeps the work as SIGTERM does: the brick just placed in the
// editor is in the round's file.
TEST(EndRequestOnX, SighupInTheEditorSavesTheBricksPlaced)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install_dependencies.sh installs them)";
    ScopedTempFolder temp;
    const std::string marker = temp.Path() + "placed";
    std::ofstream(temp.Path() + "edit.txt") << BrickPlacedInTheEditor(marker);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "edit.txt");
    const std::string folder = runs.NewProgramFolder();
    const std::string roundFile = folder + "Data/Resources/Rounds/Standard/Round 01.Vantrell";
    const int steelBefore = BrickCount(ReadBytes(roundFile), "Brick=CBrickNearlyIndestructible\r\n");
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";

    const pid_t program = runs.StartOnServer(server, folder);
    ASSERT_GT(program, 0);
    ASSERT_TRUE(AwaitFile(marker, program)) << "the brick was not placed: " << ReadBytes(folder + "program.errors");
    kill(program, SIGHUP);
    const int status = AwaitEnd(program);
    const bool processesLeft = GroupLeftProcesses(program);
    if (status == -1)
        waitpid(program, nullptr, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the hang-up ended the program with wait status " << status
        << (WIFSIGNALED(status) ? " (killed by the signal, its work unsaved)" : "");
    EXPECT_FALSE(processesLeft);
    EXPECT_EQ(BrickCount(ReadBytes(roundFile), "Brick=CBrickNearlyIndestructible\r\n"), steelBefore + 1)
        << "the Steel brick placed before the hang-up is not in the round's file";
}
