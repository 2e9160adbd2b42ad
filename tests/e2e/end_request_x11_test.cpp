#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The processes of the group that still live (zombies, which a container's
// first process may never reap, count as gone).
std::vector<pid_t> LivingProcessesOf(pid_t group)
{
    std::vector<pid_t> living;
    for (const auto& entry : std::filesystem::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (command) state ppid pgrp ...": the command may hold spaces.
        const std::string stat = ReadBytes(entry.path().string() + "/stat");
        const size_t afterCommand = stat.rfind(')');
        if (afterCommand == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(afterCommand + 1));
        char state = 0;
        pid_t parent = 0;
        pid_t processGroup = 0;
        fields >> state >> parent >> processGroup;
        if (processGroup == group && state != 'Z')
            living.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return living;
}

// Whether a process of the program's group (the program and what it
// started) still lives a few seconds after the program ended, time for a
// process the kernel kills with its parent to go; each is killed then, so
// that the test leaves none.
bool GroupLeftProcesses(pid_t group)
{
    for (int tick = 0; tick < 50; tick++)
    {
        if (LivingProcessesOf(group).empty())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (pid_t process : LivingProcessesOf(group))
        kill(process, SIGKILL);
    return true;
}

// Whether the program's own process has a child: the process the system's
// box runs in (the only one it starts).
bool HasChildProcess(pid_t program)
{
    const std::string children =
        ReadBytes("/proc/" + std::to_string(program) + "/task/" + std::to_string(program) + "/children");
    return children.find_first_not_of(" \n") != std::string::npos;
}

// Waits until the box of that caption stands: told on the error output,
// its process started. False when the program ended or the time ran out.
bool AwaitBoxProcess(pid_t program, const std::string& errorsFile, const std::string& caption)
{
    for (int tick = 0; tick < kSecondsToEnd * 10; tick++)
    {
        if (ReadBytes(errorsFile).find(caption) != std::string::npos && HasChildProcess(program))
            return true;
        if (kill(program, 0) != 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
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

// The program on an X server, every folder of the person's read-only: the
// settings' first save fails as the game starts, and their box stands,
// waiting for a click, in a process of its own.
class ReadOnlyFoldersOnX : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasTool("Xvfb") || !HasTool("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install_dependencies.sh installs them)";
        m_Disk = std::make_unique<CSmallDisk>(FolderBytes(GeneratedContentFolder()) * 5 / 4 + (48u << 20));
        if (!m_Disk->IsMounted())
            GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
        std::ofstream(m_Temp.Path() + "wait.txt") << "wait 1000000\n";
        PrepareScriptedRuns(m_Temp, VP_PROGRAM_PATH, "wait.txt"); // the program and its data, in "generated"
        ScriptedProgramRuns runs(m_Temp.Path() + "generated", m_Temp.Path() + "wait.txt", m_Disk->Path());
        runs.ShowMessageBoxes();
        const std::string folder = runs.NewProgramFolder();
        ASSERT_TRUE(m_Disk->MakeReadOnly()) << "the disk of the person's folders could not be made read-only";
        m_Server = std::make_unique<ScopedXServer>("800x600x24");
        ASSERT_FALSE(m_Server->Display().empty()) << "the X server did not start";
        m_Program = runs.StartOnServer(*m_Server, folder, ErrorsFile());
        ASSERT_GT(m_Program, 0);
        ASSERT_TRUE(AwaitBoxProcess(m_Program, ErrorsFile(), "Settings Not Saved"))
            << "the settings' box did not stand: " << ReadBytes(ErrorsFile());
    }

    void TearDown() override
    {
        if (m_Program > 0 && GroupLeftProcesses(m_Program))
            waitpid(m_Program, nullptr, 0);
    }

    std::string ErrorsFile() const { return m_Temp.Path() + "program.errors"; }

    // Sends the signal; answers the program's wait status (-1 when it still
    // ran after kSecondsToEnd) and whether a process of it stayed.
    std::pair<int, bool> Signal(int signal)
    {
        kill(m_Program, signal);
        const int status = AwaitEnd(m_Program);
        const bool processesLeft = GroupLeftProcesses(m_Program);
        if (status == -1)
            waitpid(m_Program, nullptr, 0);
        m_Program = -1;
        return {status, processesLeft};
    }

    ScopedTempFolder m_Temp;
    std::unique_ptr<CSmallDisk> m_Disk;
    std::unique_ptr<ScopedXServer> m_Server;
    pid_t m_Program = -1;
};

// A logout's SIGTERM while the box stands: the box goes, the settings'
// save at the end fails too: the program says so on its error output,
// shows no box that would wait for a click nobody at the screen can give,
// ends, and no process of it (the box's among them) stays.
TEST_F(ReadOnlyFoldersOnX, SigtermEndsTheProgramAndItsBoxAndSaysWhatWasNotSaved)
{
    const auto [status, processesLeft] = Signal(SIGTERM);
    const std::string errors = ReadBytes(ErrorsFile());
    EXPECT_NE(status, -1) << "the program still ran " << kSecondsToEnd
                          << " s after SIGTERM, a box waiting for a click: " << errors;
    EXPECT_FALSE(processesLeft) << "a process of the program (a box's) stayed after it ended";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << ": " << errors;
    EXPECT_NE(errors.find("The settings changed since they were last saved are lost when the game ends."),
              std::string::npos)
        << "the error output does not tell that the settings were not saved: " << errors;
}

// Killed outright (SIGKILL), the program takes its box's process with it.
TEST_F(ReadOnlyFoldersOnX, SigkillLeavesNoBoxProcessBehind)
{
    const auto [status, processesLeft] = Signal(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    EXPECT_FALSE(processesLeft) << "the box's process stayed, orphaned, after the program was killed";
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
