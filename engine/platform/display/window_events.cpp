#include "engine/platform/display/window_events.h"

#include <SDL.h>

#include "engine/platform/display/display_presence.h"
#include "engine/platform/display/window_placement.h"

static void PostWindowEvent(WindowHandle window, SDL_WindowEventID id, int32_t data1 = 0, int32_t data2 = 0)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    event.window.windowID = SDL_GetWindowID(window);
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

static bool CanPost(WindowHandle window)
{
    return window && SDL_WasInit(SDL_INIT_EVENTS);
}

void PostWindowClose(WindowHandle window)
{
    if (CanPost(window))
        PostWindowEvent(window, SDL_WINDOWEVENT_CLOSE);
}

void PostWindowLeftAndBack(WindowHandle window, bool minimised)
{
    if (!CanPost(window))
        return;
    if (minimised)
        PostWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    PostWindowEvent(window, SDL_WINDOWEVENT_FOCUS_LOST);
    if (minimised)
        PostWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    PostWindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
}

// A window manager reports where it put the window; a driver that shows
// nothing reports no move of its own, a real one may report it twice.
void MoveWindowAsManagerDoes(WindowHandle window, int32_t x, int32_t y)
{
    if (!CanPost(window) || IsWindowFullScreen(window))
        return;
    SDL_SetWindowPosition(window, x, y);
    PostWindowEvent(window, SDL_WINDOWEVENT_MOVED, x, y);
}

// SDL reports the new size itself.
void ResizeWindowAsManagerDoes(WindowHandle window, int32_t width, int32_t height)
{
    if (CanPost(window) && !IsWindowFullScreen(window))
        SDL_SetWindowSize(window, width, height);
}

static int BitsPerPixelOfDesktop()
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.format == SDL_PIXELFORMAT_UNKNOWN)
        return 32;
    // 15-bit formats are stored in 16 bits; count storage, as the game's
    // original platform does.
    return SDL_BYTESPERPIXEL(mode.format) * 8;
}

int GetDesktopBitsPerPixel()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return BitsPerPixelOfDesktop();
    if (!HasDisplay() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 32;
    int bits = BitsPerPixelOfDesktop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return bits;
}
