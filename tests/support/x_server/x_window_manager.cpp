#include "tests/support/x_server/x_window_manager.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Waits, ten seconds at most, until the root window names the manager's
// check window, which it sets once it manages the screen.
static bool AwaitManaging(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr)
        return false;
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    bool managing = false;
    for (int tries = 0; tries < 200 && !managing; tries++)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        managing = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &value) == Success &&
                   count == 1;
        if (value != nullptr)
            XFree(value);
        if (!managing)
            usleep(50000);
    }
    XCloseDisplay(connection);
    return managing;
}

ScopedWindowManager::ScopedWindowManager(const std::string& display)
{
    m_Process = fork();
    if (m_Process == 0)
    {
        setenv("DISPLAY", display.c_str(), 1);
        // Its notes about menus the test has no use for stay off the
        // test's output.
        if (freopen("/dev/null", "w", stderr) == nullptr)
            _exit(126);
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    m_Ready = m_Process > 0 && AwaitManaging(display);
}

ScopedWindowManager::~ScopedWindowManager()
{
    if (m_Process <= 0)
        return;
    kill(m_Process, SIGTERM);
    waitpid(m_Process, nullptr, 0);
}
