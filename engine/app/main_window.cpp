/*
 * Creates the program's window and switches its placement between windowed and full screen. Both
 * style functions act on the handle recorded by CreateMainWindow, so that must have succeeded
 * first.
 */
#include "engine/app/main_window.h"

#include "engine/core/program/main_window.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/display/window_placement.h"

bool CreateMainWindow()
{
    WindowHandle window = CreateHiddenWindow("Vantrell Pellucine", DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT);
    if (!window)
        return false;
    SetMainWindow(window);
    return true;
}

void EnterWindowedStyle()
{
    const CScreenFrame* screen = GetScreenFrame();
    // A width of 0 counts as no size, and both dimensions then fall back together to 800 by 600.
    const bool sized = screen->IsModeSet() && screen->GetWidth() > 0;
    PlaceWindowWindowed(GetMainWindow(), sized ? screen->GetWidth() : DEFAULT_SCREEN_WIDTH,
                        sized ? screen->GetHeight() : DEFAULT_SCREEN_HEIGHT);
}

void EnterFullScreenWindowStyle()
{
    PlaceWindowFullScreen(GetMainWindow());
}
