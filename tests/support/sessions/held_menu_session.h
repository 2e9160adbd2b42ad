#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/sessions/game_session_driver.h"

class CGameController;

// The real program brought to its main menu and kept running there while
// the test works it between passes (its script waits for the menu, then
// for ever).
class CHeldMenuSession
{
public:
    // prepare, when given, changes the program folder before the start.
    explicit CHeldMenuSession(int32_t settlePasses,
                              const std::function<void(const std::string& folder)>& prepare = nullptr);

    void Passes(int32_t count);
    CGameSessionDriver& Driver() { return m_Session; }
    CGameController& Controller() const;

private:
    CGameSessionDriver m_Session;
};

// How many times the sound list has played the named sound so far.
uint32_t TimesSoundPlayed(const char* name);
