#pragma once

#include <sys/types.h>

#include <string>

// A window manager (openbox) on the display, ended with the object: it
// frames the windows shown there, as a person's desktop does.
class ScopedWindowManager
{
public:
    explicit ScopedWindowManager(const std::string& display);
    ~ScopedWindowManager();

    ScopedWindowManager(const ScopedWindowManager&) = delete;
    ScopedWindowManager& operator=(const ScopedWindowManager&) = delete;

    // Whether the manager took the screen: a window mapped while it still
    // starts may never be shown, and the program would wait for it forever.
    bool IsReady() const { return m_Ready; }

private:
    pid_t m_Process = -1;
    bool m_Ready = false;
};
