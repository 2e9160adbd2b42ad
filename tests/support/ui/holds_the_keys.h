#pragma once

#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window.h"

// Whether the keys typed now reach the window: it lies on the focus chain
// from the root.
inline bool HoldsTheKeys(const CJWindow* window)
{
    for (const CJWindow* up = GetScreenWindow()->FindFocusedLeaf(); up != nullptr; up = up->GetParent())
        if (up == window)
            return true;
    return false;
}
