#include "engine/platform/display/window_placement.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "engine/platform/files/text_encoding.h"

WindowHandle CreateHiddenWindow(const char* title, int32_t clientWidth, int32_t clientHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0)
        return nullptr;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return SDL_CreateWindow(Latin1ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                            clientHeight, SDL_WINDOW_HIDDEN);
}

static bool IsLive(WindowHandle window)
{
    return window && SDL_WasInit(SDL_INIT_VIDEO);
}

// The full-screen state is a request to the window manager; where there is
// none (a bare X server) the window would keep its size and place while the
// renderer draws for the display's, showing the top left of a larger
// picture. So the window also covers its display itself, without a frame:
// then the size the renderer scales to is the window's real one, with or
// without a manager. The size is taken at once; the place only by a shown
// window outside the full-screen state, so a shown window leaves the state
// for the move.
static bool GetDisplayBoundsOf(WindowHandle window, SDL_Rect& bounds)
{
    const int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0;
}

static void CoverDisplay(WindowHandle window)
{
    SDL_Rect bounds;
    if (!GetDisplayBoundsOf(window, bounds))
        return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The frame a window manager drew around each window (by its id) when it
// last left the windowed style: a frame put on again reads as none until
// the manager has drawn it, long after the window is placed.
struct WindowFrame
{
    int top = 0;
    int left = 0;
};
static std::unordered_map<uint32_t, WindowFrame> s_LastFrames;

static WindowFrame ReadFrame(WindowHandle window)
{
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, nullptr, nullptr) != 0)
        frame = {};
    return frame;
}

static void RememberFrame(WindowHandle window)
{
    const WindowFrame frame = ReadFrame(window);
    if (frame.top > 0 || frame.left > 0)
        s_LastFrames[SDL_GetWindowID(window)] = frame;
}

// The frame as drawn now, or else as it was last drawn; none where no
// manager ever drew one.
static WindowFrame FrameOf(WindowHandle window)
{
    const WindowFrame frame = ReadFrame(window);
    if (frame.top > 0 || frame.left > 0)
        return frame;
    const auto last = s_LastFrames.find(SDL_GetWindowID(window));
    return last == s_LastFrames.end() ? frame : last->second;
}

bool PlaceWindowFullScreen(WindowHandle window)
{
    if (!IsLive(window))
        return false;
    RememberFrame(window);
    SDL_Rect bounds;
    if (GetDisplayBoundsOf(window, bounds))
    {
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return false;
    if (IsWindowShown(window))
        CoverDisplay(window);
    return true;
}

bool PlaceWindowWindowed(WindowHandle window, int32_t clientWidth, int32_t clientHeight)
{
    if (!IsLive(window) || clientWidth <= 0 || clientHeight <= 0)
        return false;
    if (SDL_SetWindowFullscreen(window, 0) != 0)
        return false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, clientWidth, clientHeight);

    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return true;
    const WindowFrame frame = FrameOf(window);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    x = std::max(x - frame.left, usable.x) + frame.left;
    y = std::max(y - frame.top, usable.y) + frame.top;
    SDL_SetWindowPosition(window, x, y);
    return true;
}

void MoveWindowTo(WindowHandle window, int32_t x, int32_t y)
{
    if (IsLive(window))
        SDL_SetWindowPosition(window, x, y);
}

bool ShowWindow(WindowHandle window)
{
    if (!IsLive(window))
        return false;
    if (IsWindowShown(window) || !IsWindowFullScreen(window))
    {
        SDL_ShowWindow(window);
        if (IsWindowFullScreen(window))
            CoverDisplay(window);
        return false;
    }
    // Hidden, the window leaves the state and takes its place without a
    // wait; its size is already the display's.
    SDL_Rect bounds;
    SDL_SetWindowFullscreen(window, 0);
    if (GetDisplayBoundsOf(window, bounds))
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_ShowWindow(window);
    return true;
}

void EnterFullScreenState(WindowHandle window)
{
    if (IsLive(window) && IsWindowShown(window))
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool IsWindowShown(WindowHandle window)
{
    return IsLive(window) && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

bool IsWindowFullScreen(WindowHandle window)
{
    return IsLive(window) &&
           (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SetWindowIcon(WindowHandle window, const uint8_t* pixels, int32_t width, int32_t height)
{
    if (!IsLive(window) || pixels == nullptr || width <= 0 || height <= 0)
        return false;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_BGRA32);
    if (icon == nullptr)
        return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}
