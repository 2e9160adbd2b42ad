/*
 * Makes the round trip on the connection SDL itself holds, and keeps the events that arrive
 * meanwhile queued for SDL to read.
 */
#include "tests/support/x_server/x_program_queue.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include "engine/core/program/main_window.h"

void AwaitSentInputInThisProgram()
{
    SDL_SysWMinfo info;
    // SDL wants the caller's version filled in before it answers.
    SDL_VERSION(&info.version);
    SDL_Window* window = GetMainWindow();
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
}
