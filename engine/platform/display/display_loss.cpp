#include "engine/platform/display/display_loss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

DisplayLostHook s_DisplayLostHook = nullptr;
std::atomic<bool> s_DisplayLost{false};

// Xlib's handler of a broken connection: whatever it returns, Xlib then
// ends the process, so the program's own end runs from here. A second
// break met by that end's own work ends the process at once: the exit may
// already be under way, and it may not run twice.
int OnConnectionLost(Display* display)
{
    if (s_DisplayLost.exchange(true))
    {
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stderr, "The display %s went away: the game saves what it can and ends.\n", DisplayString(display));
    std::fflush(stderr);
    if (s_DisplayLostHook)
        s_DisplayLostHook();
    return 0;
}

} // namespace

void SetDisplayLostHook(DisplayLostHook hook)
{
    s_DisplayLostHook = hook;
}

void WatchForDisplayLoss()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcasecmp(driver, "x11") == 0)
        XSetIOErrorHandler(OnConnectionLost);
}

bool IsDisplayLost()
{
    return s_DisplayLost.load();
}
