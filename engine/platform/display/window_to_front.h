#pragma once

#include <string>

#include "engine/platform/display/window_handle.h"

// A copy of the program started while another runs brings the running
// copy's window to the front, where a message box of its own would open
// behind a full-screen game and wait there unseen.
//
// The running copy describes its window in words another process can use:
// the X display and the window's number; empty for a window on no X
// display (a headless run, another video driver).
std::string DescribeWindowForOtherCopies(WindowHandle window);

enum class WindowToFront
{
    // Asked of the window manager, or of the X server where none runs:
    // restored when minimised, raised, and given the keyboard.
    BROUGHT,
    // The window is there but not shown yet: its program is starting.
    NOT_SHOWN_YET,
    // No such window on this process's display, or no display.
    OUT_OF_REACH,
};

// Brings the described window to the front of this process's display.
WindowToFront BringWindowToFront(const std::string& description);
