#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry/rect.h"
#include "tests/support/sessions/game_session_driver.h"

class CJWindow;
class XServerTest;

// The program of the test's own process on the test's X server (shown there
// by XServerTest::ShowThisProcessOnTheServer first), started on a script
// that brings it to its main menu and leaves it there, then worked with the
// real pointer and keyboard only, as a person works it: each click is
// pressed and let go at once, as xdotool and a touchpad's tap send it, and
// the program's passes read it. The keyboard's layout is set as a person's
// desktop sets it, while the program runs: set before, it would be gone
// when setxkbmap leaves, for the server takes back its own layout when its
// last program closes.
class CProgramOnX
{
public:
    // More script lines after the main menu came up (a guest's game
    // started, the editor opened), run before the test's input.
    CProgramOnX(const XServerTest& server, const std::string& afterTheMenu = "");

    bool Started() const { return m_Started; }
    CGameSessionDriver& Session() { return m_Session; }

    // setxkbmap's arguments ("-layout gr"); false when it refused them.
    bool SetLayout(const std::string& arguments);
    bool ClickAt(CPoint point);
    bool ClickOn(const CJWindow* window);
    // The first window shown whose text starts so.
    bool ClickOnShown(const std::string& text);
    // xdotool's key arguments: a key by its name ("Return") or by its X key
    // code, its place on the keyboard ("27"), whose character the layout
    // decides.
    bool Key(const std::string& key);
    bool Send(const std::string& input);

    // Passes until the condition holds, or the program asked to end; false
    // when it does not hold then.
    bool Await(const std::function<bool()>& condition);
    void Passes(int32_t count);
    // The program asked to end (its main menu's Exit).
    bool Ended() const { return m_Ended; }

private:
    void AwaitPastADoubleClick(CPoint point);

    const XServerTest& m_Server;
    CGameSessionDriver m_Session;
    bool m_Started = false;
    bool m_Ended = false;
    CPoint m_LastClick{-1000, -1000};
    std::chrono::steady_clock::time_point m_LastClickTime;
};

// The X key code of the key a US keyboard prints the character on (a
// capital letter, a digit or a sign), the key a person presses for it on
// any layout; 0 for another character.
int32_t UsKeyCodeOf(int32_t character);
