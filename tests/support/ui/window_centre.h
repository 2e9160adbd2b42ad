#pragma once

#include "engine/core/geometry/rect.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/window.h"

// Where a test points to press a window: the middle of its screen rectangle.
inline CPoint CentreOf(const CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Where a test points to press the tab of a tab control's page.
inline CPoint TabCentreOf(const CJTabControl& tabs, int32_t page)
{
    const CRect& tab = tabs.GetTabRect(page);
    const CRect& at = tabs.GetScreenRect();
    return CPoint{at.left + (tab.left + tab.right) / 2, at.top + (tab.top + tab.bottom) / 2};
}

// A point of the window that no child of it covers: its own empty part;
// (-1, -1) when its children cover it all.
inline CPoint EmptyPartOf(CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    for (int32_t y = rect.bottom - 3; y > rect.top; y -= 2)
        for (int32_t x = rect.left + 3; x < rect.right - 3; x += 2)
            if (window->FindPressTarget(CPoint{x, y}) == window)
                return CPoint{x, y};
    return CPoint{-1, -1};
}
