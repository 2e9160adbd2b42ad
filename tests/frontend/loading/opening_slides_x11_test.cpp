#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/graphics/slides/slide_show_input.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/menus/main_menu.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

// The script brings the program to its main menu and keeps it there.
const char* const kHoldScript = "wait-until state 1 600\nwait 100000\n";
constexpr int32_t kMenuPasses = 60;
// A slide's wait polls three seconds of the clock, one pump a frame.
constexpr int32_t kPumpsOfOneWait = 150;

// What the X server is sent before each pump of a slide's wait, and how
// many pumps the waits took in all.
std::string s_Display;
const char* s_Input = nullptr;
int32_t s_WaitPumps = 0;
void (*s_ProgramPump)() = nullptr;

void PumpAfterXInput()
{
    s_WaitPumps++;
    // Without --sync, which waits for the pointer to move and waits for ever
    // once it stands there (from the second pump on, or at the start of a
    // server whose pointer starts there): the server takes the move before
    // the press all the same.
    SendXInput(s_Display, std::string("mousemove 400 300 ") + s_Input);
    // The events reach the program's connection before its pump reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s_ProgramPump();
}

// A press as xdotool sends it: down and up at once, as a touchpad's tap or
// a quick hand makes it.
struct QuickPress
{
    const char* name;
    const char* xdotool;
};

class OpeningSlidesOnX : public XServerTest, public testing::WithParamInterface<QuickPress>
{
protected:
    OpeningSlidesOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The program in this process on a real X server of its own, the press
// sent by the server in each of the opening slides' waits: the wait ends
// at the press (before its three seconds ran out) and the press is no
// press of the main menu after the slides, which comes up alone ("Play
// Game" opened nothing).
TEST_P(OpeningSlidesOnX, AQuickPressEndsEachWaitAndPressesNothingOnTheMenu)
{
    ShowThisProcessOnTheServer();
    s_Display = Display();
    s_Input = GetParam().xdotool;
    s_WaitPumps = 0;
    CSlideShowInput& input = GetSlideShowInput();
    s_ProgramPump = input.PumpEvents;
    input.PumpEvents = &PumpAfterXInput;
    CGameSessionDriver session;
    session.AddFile("hold.txt", kHoldScript);
    const bool started = session.Start(session.Folder() + "hold.txt");
    input.PumpEvents = s_ProgramPump;
    ASSERT_TRUE(started);
    for (int32_t pass = 0; pass < kMenuPasses; pass++)
        session.Pass();

    EXPECT_GT(s_WaitPumps, 0) << "the slides did not wait";
    EXPECT_LT(s_WaitPumps, kPumpsOfOneWait) << "a wait ran out its time";
    CMainMenu* menu = GetOpenMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetScreenWindow()->GetFrontChild(), menu) << "the press opened a window over the menu";
}

INSTANTIATE_TEST_SUITE_P(Presses, OpeningSlidesOnX,
                         testing::Values(QuickPress{"Click", "click 1"}, QuickPress{"Enter", "key Return"}),
                         [](const testing::TestParamInfo<QuickPress>& info) { return info.param.name; });
