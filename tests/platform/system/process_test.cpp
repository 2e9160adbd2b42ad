/*
 * Covers splitting a command line into arguments, starting programs and watching them end, and
 * handing documents to the desktop's opener. The programs are real child processes, so the tests
 * wait for a result with a time limit instead of expecting it at once. The opener tests put their
 * own xdg-open script, or none, on PATH and read the file it writes beside itself. PATH belongs to
 * the whole process and is put back before any assertion can leave the test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/system/process.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/process_wait.h"

namespace fs = std::filesystem;

struct SplitCase
{
    const char* commandLine;
    std::vector<std::string> arguments;
};

class CommandLineSplitting : public testing::TestWithParam<SplitCase>
{
};

TEST_P(CommandLineSplitting, FollowsTheQuotingRules)
{
    EXPECT_EQ(SplitCommandLine(GetParam().commandLine), GetParam().arguments) << GetParam().commandLine;
}

// Blanks separate arguments outside double quotes, and a quoted part joins the text around it.
// Backslashes count as escapes only before a double quote: two of them become one and the quote
// still opens, while elsewhere they stay as written. A doubled quote inside quotes gives one quote
// character, an empty pair gives an empty argument, and single quotes are ordinary characters.
INSTANTIATE_TEST_SUITE_P(
    Rules, CommandLineSplitting,
    testing::Values(SplitCase{"", {}}, SplitCase{"  prog  a   b ", {"prog", "a", "b"}},
                    SplitCase{"\"C:\\Program Files\\x.exe\" \"one arg\"", {"C:\\Program Files\\x.exe", "one arg"}},
                    SplitCase{"p a\"b c\"d", {"p", "ab cd"}}, SplitCase{"p \\\"q\\\"", {"p", "\"q\""}},
                    SplitCase{"p a\\\\\"b c\"", {"p", "a\\b c"}}, SplitCase{"p a\\b\\\\c", {"p", "a\\b\\\\c"}},
                    SplitCase{"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}}, SplitCase{"p \"\"", {"p", ""}},
                    SplitCase{"p 'exit 3'", {"p", "'exit", "3'"}}));

TEST(Process, AShortProgramIsSeenAsFinished)
{
    ProcessId process = 0;
    // Exit code 3 shows that a program which ends with an error still counts as started and then
    // as finished.
    ASSERT_TRUE(StartProcess("\"/bin/sh\" -c \"exit 3\"", "", &process));
    EXPECT_TRUE(WaitUntilFinished(process));
    EXPECT_FALSE(IsProcessRunning(process));
}

// The child reads a line from a pipe that only the test writes to, so it
// cannot end before the test lets it, however slow or fast the machine.
TEST(Process, ARunningProgramIsSeenAsRunning)
{
    ScopedTempFolder temp;
    const std::string pipePath = temp.Path() + "go.fifo";
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    // Held open for reading too, so neither side's open waits for the other.
    const int pipe = open(pipePath.c_str(), O_RDWR);
    ASSERT_GE(pipe, 0);

    ProcessId process = 0;
    // The pipe is named without its folder, so the child finds it only because it starts in the
    // temporary folder.
    ASSERT_TRUE(StartProcess("sh -c \"read line < go.fifo\"", temp.Path(), &process));
    EXPECT_TRUE(IsProcessRunning(process));

    // The newline completes the line the child's read waits for, which lets it end.
    ASSERT_EQ(write(pipe, "go\n", 3), 3);
    EXPECT_TRUE(WaitUntilFinished(process));
    EXPECT_FALSE(IsProcessRunning(process));
    close(pipe);
}

TEST(Process, RunsInTheGivenFolderAndFailsForMissingPrograms)
{
    ScopedTempFolder temp;
    temp.WriteFile("Work/.keep", "");
    ProcessId process = 0;
    // The folder was made as "Work" and is asked for as "work": the start must find it whatever
    // the case of its letters.
    ASSERT_TRUE(StartProcess("/bin/sh -c \"pwd > where.txt\"", temp.Path() + "work", &process));
    ASSERT_TRUE(WaitUntilFinished(process));
    EXPECT_EQ(temp.ReadFile("Work/where.txt"), fs::canonical(temp.Path() + "Work").string() + "\n");

    // A program that does not exist must be reported by the start itself, as must an empty command
    // line.
    EXPECT_FALSE(StartProcess("\"Utilities/ImageMagick/convert.exe\" a.tga a.jpg", "", &process));
    EXPECT_FALSE(StartProcess("", "", &process));
}

TEST(Process, DocumentsGoToTheDesktopOpener)
{
    ScopedTempFolder temp;
    // PATH holds only this folder, so the script uses shell built-ins alone.
    temp.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened.txt\"\n");
    fs::permissions(temp.Path() + "bin/xdg-open", fs::perms::owner_all);
    temp.WriteFile("readme.htm", "<html></html>");
    std::string savedPath = std::getenv("PATH");
    setenv("PATH", (temp.Path() + "bin").c_str(), 1);

    EXPECT_FALSE(OpenWithDesktop(temp.Path() + "missing.htm"));
    // The file on disk is "readme.htm". The opener must be given that real name, as the last check
    // shows, since a desktop program would not find the upper-case one.
    bool opened = OpenWithDesktop(temp.Path() + "README.HTM");
    // Restored before the assertion, because a failed ASSERT returns at once and would leave later
    // tests with the changed PATH.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // The opener may still be running when OpenWithDesktop returns, so its output is polled every
    // 10 ms for up to 2 seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (temp.ReadFile("bin/opened.txt").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(temp.ReadFile("bin/opened.txt"), temp.Path() + "readme.htm");
}

namespace
{
// Children of this process that have ended and were never waited for.
int CountZombieChildren()
{
    int zombies = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc"))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Skips entries of /proc that are not processes, and processes that ended after they were
        // listed.
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        // For "12 (a) b) Z 7 ..." the text after the last parenthesis is " Z 7 ...", which gives
        // state Z and parent 7.
        rest >> state >> parent;
        if (state == 'Z' && parent == getpid())
            zombies++;
    }
    return zombies;
}
}

TEST(Process, OpeningDocumentsLeavesNoZombies)
{
    ScopedTempFolder temp;
    temp.WriteFile("bin/xdg-open", "#!/bin/sh\nprintf 'x' >> \"${0%/*}/opened.txt\"\n");
    fs::permissions(temp.Path() + "bin/xdg-open", fs::perms::owner_all);
    temp.WriteFile("readme.htm", "<html></html>");
    std::string savedPath = std::getenv("PATH");
    setenv("PATH", (temp.Path() + "bin").c_str(), 1);
    // Counted first so that children left by earlier tests do not matter; only an increase fails.
    const int before = CountZombieChildren();
    bool opened = true;
    // The call stands before "&& opened" so that all three openings run even if one fails.
    for (int i = 0; i < 3; i++)
        opened = OpenWithDesktop(temp.Path() + "readme.htm") && opened;
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Each run of the script appends one "x", so "xxx" means all three have written.
    while (temp.ReadFile("bin/opened.txt") != "xxx" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(temp.ReadFile("bin/opened.txt"), "xxx");
    EXPECT_EQ(CountZombieChildren(), before);
}

TEST(Process, OpeningWithoutAnOpenerFails)
{
    ScopedTempFolder temp;
    temp.WriteFile("readme.htm", "<html></html>");
    std::string savedPath = std::getenv("PATH");
    // The folder "empty" is never created, so the search along PATH finds no xdg-open.
    setenv("PATH", (temp.Path() + "empty").c_str(), 1);
    const bool opened = OpenWithDesktop(temp.Path() + "readme.htm");
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(opened);
}
