#pragma once

#include <cstdint>

#include "engine/platform/display/window_handle.h"

// A new window of this client size with a title (Latin-1), hidden until a
// display mode shows it and never resizable by the player; the video system
// is started for it when needed. Null when no window can be made.
WindowHandle CreateHiddenWindow(const char* title, int32_t clientWidth, int32_t clientHeight);

// The window covers the whole display it is on, without a frame.
bool PlaceWindowFullScreen(WindowHandle window);

// The window gets a frame around a client area of this size (its size taken
// as the window manager last drew it, while it draws it again); a window whose
// top or left edge lies outside the usable area of its display (beside task
// bars and docks) moves in, a window already inside stays where it is.
bool PlaceWindowWindowed(WindowHandle window, int32_t clientWidth, int32_t clientHeight);

// Moves the window's upper-left corner there, its size kept.
void MoveWindowTo(WindowHandle window, int32_t x, int32_t y);

// Shows the window. A hidden full-screen window is shown covering its
// display at once, outside the full-screen state: entering the state waits
// for a window manager's answer, which a bare X server never gives, and
// the first picture should not wait for it. Answers whether the state is
// still to be entered (EnterFullScreenState), once that picture is shown.
bool ShowWindow(WindowHandle window);
// A shown window covering its display takes the full-screen state, so that
// a window manager keeps it above its panels.
void EnterFullScreenState(WindowHandle window);
bool IsWindowShown(WindowHandle window);
bool IsWindowFullScreen(WindowHandle window);

// The picture the desktop shows for the window (task bar, switcher, title
// bar): width x height pixels of blue, green, red and alpha bytes, rows top
// to bottom. False when the window or the picture is unusable.
bool SetWindowIcon(WindowHandle window, const uint8_t* pixels, int32_t width, int32_t height);
