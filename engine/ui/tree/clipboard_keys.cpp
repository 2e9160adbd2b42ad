/*
 * Translates a key code into one clipboard call on the window and passes its answer back, so false
 * means either that the key is not one of these or that nothing acted on it.
 */
#include "engine/ui/tree/clipboard_keys.h"

#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"
#include "engine/ui/tree/window.h"

namespace {
// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22 and X is 24.
constexpr int32_t KEY_COPY = 3;
constexpr int32_t KEY_COPY_ALTERNATE = 4;
constexpr int32_t KEY_PASTE = 22;
constexpr int32_t KEY_CUT = 24;
} // namespace

bool RunClipboardKey(CJWindow& window, int32_t key)
{
    switch (key)
    {
    case KEY_COPY:
    case KEY_COPY_ALTERNATE:
        return window.Copy(true);
    case KEY_INSERT:
        // Shift is tested first, so Insert with both Shift and Ctrl held pastes.
        if (IsShiftHeld())
            return window.Paste(true);
        if (IsCtrlHeld())
            return window.Copy(true);
        return false;
    case KEY_DELETE:
        if (IsShiftHeld())
            return window.Cut(true);
        return window.Delete(true);
    case KEY_PASTE:
        return window.Paste(true);
    case KEY_CUT:
        return window.Cut(true);
    default:
        return false;
    }
}
