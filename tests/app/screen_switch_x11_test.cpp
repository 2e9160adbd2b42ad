#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"
#include "tests/support/x_server/x_window_manager.h"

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

// The program's window size once it is the size given, or as it is after
// five seconds: the program places its window in its own time.
std::string ProgramWindowSizeOnceItIs(const std::string& display, const std::string& size)
{
    for (int tries = 0; tries < 100 && ProgramWindowSize(display) != size; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ProgramWindowSize(display);
}

// The number after "name" in a shell line's output, or fallback.
int NumberAfter(const std::string& text, const std::string& name, int fallback)
{
    const size_t at = text.find(name);
    return at == std::string::npos ? fallback : std::atoi(text.c_str() + at + name.size());
}

// Where the program's window stands on the X server: its inside's top, and
// the height of the frame the window manager drew above it (0 while it has
// drawn none).
struct FramedWindowTop
{
    int insideY = 0;
    int frameHeight = 0;
};

FramedWindowTop ProgramWindowTop(const std::string& display)
{
    const std::string id = "$(xdotool search --name 'Vantrell Pellucine' | head -n 1)";
    const std::string onDisplay = "export DISPLAY=" + display + "; ";
    FramedWindowTop top;
    top.insideY = NumberAfter(ShellOutput(onDisplay + "xwininfo -id " + id), "Absolute upper-left Y:", 0);
    // Left, right, top, bottom.
    const std::string extents = ShellOutput(onDisplay + "xprop -id " + id + " _NET_FRAME_EXTENTS");
    const size_t values = extents.find(" = ");
    if (values != std::string::npos)
    {
        int left = 0, right = 0;
        std::sscanf(extents.c_str() + values, " = %d, %d, %d", &left, &right, &top.frameHeight);
    }
    return top;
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

// The same server with a window manager framing the program's window.
class ScreenSwitchOnXWithAManager : public XServerTest
{
protected:
    ScreenSwitchOnXWithAManager()
        : XServerTest({"xdotool", "xwininfo", "xprop", "openbox"}, "1024x768x24")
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
        EXPECT_EQ(ProgramWindowSizeOnceItIs(Display(), "800x600"), "800x600") << "Alt+Enter made no window";
        std::ofstream(folder + "switched").put('\n');
    }
    if (AwaitFile(folder + "at-menu-again.txt", program))
    {
        EXPECT_TRUE(SendInput(kAltEnter));
        EXPECT_EQ(ProgramWindowSizeOnceItIs(Display(), "1024x768"), "1024x768")
            << "Alt+Enter did not bring the full screen back";
        std::ofstream(folder + "switched-back").put('\n');
    }
    int status = -1;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << ReadBytes(folder + "program.errors");
}

// Under a window manager, a window Alt+Enter makes of the full screen
// stands with its title bar on the screen, where a person can drag it: the
// full screen leaves it the screen's corner, and its frame, turned off
// there, reads as none while the window is placed again.
TEST_F(ScreenSwitchOnXWithAManager, TheWindowComesBackFromTheFullScreenWithItsTitleBarOnTheScreen)
{
    ScopedWindowManager manager(Display());
    ASSERT_TRUE(manager.IsReady()) << "the window manager did not take the screen";
    ScopedTempFolder temp;
    temp.CopyFixture(kScreenSwitchScript);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, kScreenSwitchScript);
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(Server(), folder);
    ASSERT_GT(program, 0);

    if (AwaitFile(folder + "at-menu.txt", program))
    {
        // Windowed, full screen and windowed again: the second window is
        // the one the full screen leaves behind.
        for (const char* size : {"800x600", "1024x768"})
        {
            EXPECT_TRUE(SendInput(kAltEnter));
            ProgramWindowSizeOnceItIs(Display(), size);
        }
        EXPECT_TRUE(SendInput(kAltEnter));
        // The manager frames the window and the program places it in its
        // own time; five seconds at most.
        FramedWindowTop top;
        for (int tries = 0; tries < 100; tries++)
        {
            top = ProgramWindowTop(Display());
            if (ProgramWindowSize(Display()) == "800x600" && top.frameHeight > 0 && top.insideY >= top.frameHeight)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(ProgramWindowSize(Display()), "800x600") << "Alt+Enter made no window";
        EXPECT_GT(top.frameHeight, 0) << "the window manager drew no title bar";
        EXPECT_GE(top.insideY, top.frameHeight)
            << "the title bar lies above the screen's top: the window's inside stands at y=" << top.insideY
            << " under a title bar " << top.frameHeight << " pixels high";
        std::ofstream(folder + "switched").put('\n');
        std::ofstream(folder + "switched-back").put('\n');
    }
    int status = -1;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << ReadBytes(folder + "program.errors");
}
