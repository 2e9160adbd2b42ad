#pragma once

#include <cstdint>

#include "engine/platform/display/window_handle.h"

// Queues a close request for the window, as its close box would; nothing
// happens without a window or before events are running.
void PostWindowClose(WindowHandle window);

// A person leaving the window and coming back to it, as the window manager
// tells it: the keyboard focus lost (the window minimised first, when
// minimised) and given back (the window restored first). Both are queued
// at once: the program takes no step while it is away, so that nothing it
// runs could bring it back.
void PostWindowLeftAndBack(WindowHandle window, bool minimised);

// The window dragged to (x, y) or given a size, as a person or a tiling
// window manager does it; nothing happens to a full-screen window.
void MoveWindowAsManagerDoes(WindowHandle window, int32_t x, int32_t y);
void ResizeWindowAsManagerDoes(WindowHandle window, int32_t width, int32_t height);

// Bits per pixel of the desktop; 32 when no display can be asked.
int GetDesktopBitsPerPixel();
