#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

constexpr const char* kScreenSwitchScript = "autopilot/screen_switch_x11.txt";

// What a shell line prints.
std::string ShellOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            text += buffer;
        pclose(pipe);
    }
    return text;
}

// The program's window as the X server has it: "WIDTHxHEIGHT".
std::string ProgramWindowSize(const std::string& display)
{
    const std::string shell =
        ShellOutput("DISPLAY=" + display + " xdotool search --name 'Vantrell Pellucine' getwindowgeometry --shell");
    const size_t width = shell.find("WIDTH=");
    const size_t height = shell.find("HEIGHT=");
    if (width == std::string::npos || height == std::string::npos)
        return std::string();
    return shell.substr(width + 6, shell.find('\n', width) - width - 6) + "x" +
           shell.substr(height + 7, shell.find('\n', height) - height - 7);
}

// Alt+Enter as xdotool sends it: Alt down, Enter down and up, Alt up, with
// no hold; the program's window has the keyboard while the pointer is over
// it.
constexpr const char* kAltEnter = "mousemove --sync 100 100 key alt+Return";

// A server larger than the game's screen.
class ScreenSwitchOnX : public XServerTest
{
protected:
    ScreenSwitchOnX()
        : XServerTest({"xdotool"}, "1024x768x24")
    {
    }
};

} // namespace

// The shipped program on an X server larger than its screen: a quick
// Alt+Enter at the main menu makes the full screen a window of the game's
// size, a second one the full screen again, and neither presses the menu's
// focused button ("Play Game"), which the script checks.
TEST_F(ScreenSwitchOnX, AQuickAltEnterSwitchesTheScreenAndPressesNoButton)
{
    ScopedTempFolder temp;
    temp.CopyFixture(kScreenSwitchScript);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, kScreenSwitchScript);
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(Server(), folder);
    ASSERT_GT(program, 0);

    if (AwaitFile(folder + "at-menu.txt", program))
    {
        EXPECT_EQ(ProgramWindowSize(Display()), "1024x768");
        EXPECT_TRUE(SendInput(kAltEnter));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(ProgramWindowSize(Display()), "800x600") << "Alt+Enter made no window";
        std::ofstream(folder + "switched").put('\n');
    }
    if (AwaitFile(folder + "at-menu-again.txt", program))
    {
        EXPECT_TRUE(SendInput(kAltEnter));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(ProgramWindowSize(Display()), "1024x768") << "Alt+Enter did not bring the full screen back";
        std::ofstream(folder + "switched-back").put('\n');
    }
    int status = -1;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << ReadBytes(folder + "program.errors");
}
