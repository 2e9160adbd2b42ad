#include "engine/platform/display/cursor.h"

#include <SDL.h>

void ShowArrowCursor()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_ShowCursor(SDL_ENABLE);
}

void HideSystemCursor()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_ShowCursor(SDL_DISABLE);
}

namespace {

// Keeps the first moves of the queue, as many as the count it is given, and
// drops the moves after them.
int SDLCALL KeepFirstMoves(void* count, SDL_Event* event)
{
    if (event->type != SDL_MOUSEMOTION)
        return 1;
    int& kept = *static_cast<int*>(count);
    return kept-- > 0 ? 1 : 0;
}

} // namespace

void WarpPointer(WindowHandle window, int32_t x, int32_t y)
{
    if (!window || !SDL_WasInit(SDL_INIT_VIDEO))
        return;
    int windowX = x;
    int windowY = y;
    // A renderer with a logical size scales the screen into the window, and
    // SDL scales the pointer's positions back; a warp goes the other way.
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    int logicalWidth = 0;
    int logicalHeight = 0;
    if (renderer)
        SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    if (logicalWidth != 0 && logicalHeight != 0)
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(x), static_cast<float>(y), &windowX, &windowY);
    // The game has put its own pointer there already: the move a driver
    // reports for the warp would be read as the player's, and drivers
    // report it differently (the headless one at once, an X server a few
    // passes later). So the report is taken in now and dropped on every
    // driver; the moves that were waiting before the warp stay.
    int waitingMoves = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    SDL_WarpMouseInWindow(window, windowX, windowY);
    SDL_PumpEvents();
    SDL_FilterEvents(KeepFirstMoves, &waitingMoves);
}
