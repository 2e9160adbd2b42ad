#pragma once

#include "engine/core/geometry/rect.h"
#include "engine/ui/tree/window.h"

// Where a test points to press a window: the middle of its screen rectangle.
inline CPoint CentreOf(const CJWindow* window)
{
    const CRect& rect = window->GetScreenRect();
    return CPoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
