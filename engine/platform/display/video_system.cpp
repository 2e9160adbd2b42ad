#include "engine/platform/display/video_system.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/display/display_loss.h"
#include "engine/platform/display/display_presence.h"

// After the display went away the video system is left as it stands: its
// shutdown would wait for ever on the dead connection for the window to
// close. The rest (the sound's thread above all) still stops.
static void QuitSdl()
{
    if (IsDisplayLost())
    {
        SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~(SDL_INIT_VIDEO | SDL_INIT_EVENTS));
        return;
    }
    SDL_Quit();
}

static bool IsVideoDriverNamed()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && driver[0];
}

bool CanStartVideoSystem()
{
    return HasDisplay() || IsVideoDriverNamed();
}

bool StartVideoSystem()
{
    static bool s_QuitRegistered = false;
    if (!s_QuitRegistered)
    {
        std::atexit(QuitSdl);
        s_QuitRegistered = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    WatchForDisplayLoss();
    return true;
}

// Kept on the window itself, so that it goes with the window.
static const char* const MINIMISED_KEY = "vp.minimised";

bool IsIconic(WindowHandle window)
{
    return window && SDL_WasInit(SDL_INIT_VIDEO) &&
           ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0 ||
            SDL_GetWindowData(window, MINIMISED_KEY) != nullptr);
}

void NoteWindowMinimised(WindowHandle window, bool minimised)
{
    static char s_Minimised = 1;
    if (window && SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetWindowData(window, MINIMISED_KEY, minimised ? &s_Minimised : nullptr);
}
