/*
 * Holds one record of the press being routed, filled and cleared by the scope, against which
 * windows are dated. Scopes do not stack: closing one clears the record whatever stood there
 * before.
 */
#include "engine/ui/tree/routed_press.h"

#include "engine/ui/tree/window.h"

namespace {
struct RoutedPress
{
    bool routing = false;
    uint64_t pressCount = 0;
    CPoint point{0, 0};
};

RoutedPress s_Routed;
} // namespace

CRoutedPressScope::CRoutedPressScope(uint64_t pressCount, CPoint point)
{
    s_Routed = RoutedPress{true, pressCount, point};
}

CRoutedPressScope::~CRoutedPressScope()
{
    s_Routed = RoutedPress{};
}

bool IsRoutingPress()
{
    return s_Routed.routing;
}

bool OpenedSinceRoutedPress(const CJWindow& window)
{
    // Equal counts as since: for press 7, a window dated 7 opened after it, one dated 6 before.
    return s_Routed.routing && window.GetOpenedAtPress() >= s_Routed.pressCount;
}

bool OpenedOverRoutedPress(const CJWindow& window)
{
    return OpenedSinceRoutedPress(window) && RectContains(window.GetVisibleRect(), s_Routed.point);
}
