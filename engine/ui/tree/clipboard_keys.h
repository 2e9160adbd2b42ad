#pragma once

#include <cstdint>

class CJWindow;

// The clipboard's keys (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Insert,
// Shift+Delete and Delete) run the window's clipboard operation, which asks
// its children front first; true when one acted. The root runs them for a
// key no window took; a window that keeps every key from what stands
// behind it runs them for itself, so that its boxes still copy and paste.
bool RunClipboardKey(CJWindow& window, int32_t key);
