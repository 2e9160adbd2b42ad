#include "tests/support/x_server/program_on_x.h"

#include <cstdlib>
#include <thread>

#include "engine/ui/screen/screen_window.h"
#include "game/frontend/autopilot/game_state_query.h"
#include "tests/support/ui/shown_window.h"
#include "tests/support/ui/window_centre.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

constexpr const char* kScriptName = "program_on_x.txt";
// The main menu up, then the script's own lines, then nothing but waiting.
constexpr const char* kMenuUp = "wait-until state 1 600\nwait 30\n";
constexpr int32_t kMainMenuState = 1;
constexpr const char* kWaitOn = "wait 1000000\n";
// Passes a step waits at most for what it leads to.
constexpr int32_t kAwaitPasses = 1200;
// Passes after each input, once the server had it.
constexpr int32_t kPassesAfterInput = 20;
// SDL's double-click distance, and longer than its double-click time of
// 500 ms, counted from when the program reads each press.
constexpr int32_t kDoubleClickRadius = 32;
constexpr auto kPastADoubleClick = std::chrono::milliseconds(1000);

std::string Coordinates(CPoint point)
{
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

} // namespace

CProgramOnX::CProgramOnX(const XServerTest& server, const std::string& afterTheMenu)
    : m_Server(server)
{
    m_Session.AddFile(kScriptName, std::string(kMenuUp) + afterTheMenu + kWaitOn);
    m_Started = m_Session.Start(m_Session.Folder() + kScriptName) &&
                Await([] { return QueryGameState().state == kMainMenuState; });
    Passes(kPassesAfterInput);
}

bool CProgramOnX::SetLayout(const std::string& arguments)
{
    const bool set = std::system(("setxkbmap -display " + m_Server.Display() + " " + arguments).c_str()) == 0;
    Passes(kPassesAfterInput);
    return set;
}

// The pointer comes from beside the point, as a hand brings it: the
// program hears where it is even where the game held it elsewhere (the
// ship's steering warps it) while X's pointer stayed on the point.
bool CProgramOnX::ClickAt(CPoint point)
{
    AwaitPastADoubleClick(point);
    return Send("mousemove --sync " + Coordinates(CPoint{point.x + 1, point.y}) + " mousemove --sync " +
                Coordinates(point) + " click 1");
}

bool CProgramOnX::ClickOn(const CJWindow* window)
{
    return window != nullptr && ClickAt(CentreOf(window));
}

bool CProgramOnX::ClickOnShown(const std::string& text)
{
    return ClickOn(FindShownWindow(GetScreenWindow(), text));
}

bool CProgramOnX::Key(const std::string& key)
{
    return Send("key " + key);
}

bool CProgramOnX::Send(const std::string& input)
{
    const bool sent = m_Server.SendInputToThisProcess(input);
    Passes(kPassesAfterInput);
    return sent;
}

bool CProgramOnX::Await(const std::function<bool()>& condition)
{
    for (int32_t pass = 0; pass < kAwaitPasses && !m_Ended; pass++)
    {
        if (condition())
            return true;
        Passes(1);
    }
    return condition();
}

void CProgramOnX::Passes(int32_t count)
{
    for (int32_t pass = 0; pass < count && !m_Ended; pass++)
        m_Ended = !m_Session.Pass();
}

// A click near the last one, soon after it, would be the second click of a
// double click, which a window the first click opened or closed does not
// pass on: a person closing a stack of windows by buttons that lie on one
// another waits to see the next one first.
void CProgramOnX::AwaitPastADoubleClick(CPoint point)
{
    if (std::abs(point.x - m_LastClick.x) <= kDoubleClickRadius &&
        std::abs(point.y - m_LastClick.y) <= kDoubleClickRadius)
        std::this_thread::sleep_until(m_LastClickTime + kPastADoubleClick);
    m_LastClick = point;
    m_LastClickTime = std::chrono::steady_clock::now();
}

int32_t UsKeyCodeOf(int32_t character)
{
    // The runs of keys of a US keyboard and the X key code of each run's
    // first key.
    static const struct
    {
        const char* characters;
        int32_t firstCode;
    } kRuns[] = {{"1234567890-=", 10}, {"QWERTYUIOP[]", 24}, {"ASDFGHJKL;'`", 38}, {"\\ZXCVBNM,./", 51}};
    for (const auto& run : kRuns)
        for (int32_t at = 0; run.characters[at] != 0; at++)
            if (run.characters[at] == character)
                return run.firstCode + at;
    return 0;
}
