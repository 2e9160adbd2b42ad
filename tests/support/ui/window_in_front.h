#pragma once

#include <string>

#include "engine/core/geometry/rect.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/window.h"

// The window a person sees at the screen point: the front-most shown one
// there, the deepest of its children.
inline CJWindow* WindowSeenAt(CJWindow* window, CPoint point)
{
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
        if (child->IsVisible() && !child->IsDying() && RectContains(child->GetVisibleRect(), point))
            return WindowSeenAt(child, point);
    return window;
}

// What keeps the window from being seen whole in front: empty when it lies
// on the screen and nothing stands over its corners or its middle; else
// the screen's edge, or the text of the first window with one that stands
// over it.
inline std::string WhatHidesTheWindow(const CJWindow* window)
{
    const CRect& at = window->GetScreenRect();
    const CRect& screen = GetScreenWindow()->GetScreenRect();
    if (at.left < screen.left || at.top < screen.top || at.right > screen.right || at.bottom > screen.bottom)
        return "the screen's edge";
    const CPoint points[] = {{at.left + 2, at.top + 2},
                             {at.right - 3, at.top + 2},
                             {at.left + 2, at.bottom - 3},
                             {at.right - 3, at.bottom - 3},
                             {(at.left + at.right) / 2, (at.top + at.bottom) / 2}};
    for (const CPoint& point : points)
    {
        CJWindow* seen = WindowSeenAt(GetScreenWindow(), point);
        const CJWindow* up = seen;
        while (up != nullptr && up != window)
            up = up->GetParent();
        if (up == window)
            continue;
        for (const CJWindow* named = seen; named != nullptr; named = named->GetParent())
            if (named->GetText().HasText())
                return std::string("\"") + named->GetText().GetText() + "\"";
        return "a window without a text";
    }
    return std::string();
}
