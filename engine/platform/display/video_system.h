#pragma once

#include "engine/platform/display/window_handle.h"

// Whether the program has somewhere to show its window: a display (X11 or
// Wayland), or a video driver named in SDL_VIDEODRIVER (the tests' "dummy",
// which draws nowhere). Without either a start would run unseen for ever.
bool CanStartVideoSystem();

// Starts the video and event systems for the program's window, and watches
// for the display going away (display_loss.h). The shutdown of both is
// registered with atexit first, so however the program ends the display is
// given back, and platform calls made after it do nothing. False when the
// video system cannot start.
bool StartVideoSystem();

// The window is minimised. A driver that shows nothing (dummy, offscreen)
// keeps no such state: there the window is minimised from the minimise its
// events told (NoteWindowMinimised) until the restore they told.
bool IsIconic(WindowHandle window);
void NoteWindowMinimised(WindowHandle window, bool minimised);
