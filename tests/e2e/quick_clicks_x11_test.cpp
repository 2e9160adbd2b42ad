#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"


namespace {

constexpr const char* kQuickClicksScript = "autopilot/quick_clicks_x11.txt";
// The buttons the script has the test click, in order.
constexpr int32_t kClicks = 13;
// Longer than the double-click time (SDL's 500 ms, counted from when the
// program reads each press, which a slow build reads a pass late): a click
// on a button that opened a moment ago, a few pixels from the last one,
// would be the second click of a double click on the last button, which no
// window opened since takes.
constexpr auto kBetweenClicks = std::chrono::milliseconds(1000);

// Clicks, one by one, each button the script has placed in "at-N.txt":
// the real pointer is moved to its middle and the left button pressed and
// released at once, then the script hears of it through "clicked-N". Each
// click is a click of its own, as a person makes it on a window just seen.
class CQuickClicker
{
public:
    CQuickClicker(const XServerTest& server, const std::string& folder)
        : m_Server(server)
        , m_Folder(folder)
    {
    }

    void ClickWhatIsWaiting()
    {
        const std::string number = std::to_string(m_Clicked + 1);
        std::ifstream place(m_Folder + "at-" + number + ".txt");
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        if (!(place >> left >> top >> right >> bottom))
            return;
        std::this_thread::sleep_until(m_LastClick + kBetweenClicks);
        m_LastClick = std::chrono::steady_clock::now();
        if (!m_Server.SendInput("mousemove --sync " + std::to_string((left + right) / 2) + " " +
                                std::to_string((top + bottom) / 2) + " click 1"))
            m_Failed = true;
        // The events reach the program before it hears of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ofstream(m_Folder + "clicked-" + number).put('\n');
        m_Clicked++;
    }

    int32_t Clicked() const { return m_Clicked; }
    bool Failed() const { return m_Failed; }

private:
    const XServerTest& m_Server;
    std::string m_Folder;
    int32_t m_Clicked = 0;
    bool m_Failed = false;
    std::chrono::steady_clock::time_point m_LastClick;
};

class QuickClicksOnX : public XServerTest
{
protected:
    QuickClicksOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The shipped program on a real X server of its own: every button a whole
// game presses ("Play Game" to "Exit", the pause menu's "Options" among
// them) answers a click pressed and released at once, as a quick hand or a
// touchpad's tap makes it; on the way the "Timeout" key sends a tutorial
// page away and pauses nothing over it. The script waits for what each
// click opens and ends with code 0 only when all of them opened.
TEST_F(QuickClicksOnX, EveryButtonOfAGameAnswersAClickWithoutHold)
{
    ScopedTempFolder temp;
    temp.CopyFixture(kQuickClicksScript);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, kQuickClicksScript);
    const std::string folder = runs.NewProgramFolder();
    CQuickClicker clicker(*this, folder);
    const int status = runs.RunOnServerWorkedBy(Server(), folder, [&clicker] { clicker.ClickWhatIsWaiting(); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << ": " << ReadBytes(folder + "program.errors");
    EXPECT_EQ(ReadBytes(folder + "program.errors"), "");
    EXPECT_FALSE(clicker.Failed()) << "xdotool failed";
    EXPECT_EQ(clicker.Clicked(), kClicks);
}
