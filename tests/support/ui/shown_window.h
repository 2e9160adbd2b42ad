#pragma once

#include <string>

#include "engine/ui/tree/window.h"

// The first window shown below this one (itself and every window between
// them visible), front to back, whose text starts so; none when no shown
// window's does.
inline CJWindow* FindShownWindow(CJWindow* window, const std::string& start)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible())
            continue;
        if (std::string(child->GetText().GetText()).rfind(start, 0) == 0)
            return child;
        if (CJWindow* found = FindShownWindow(child, start))
            return found;
    }
    return nullptr;
}
