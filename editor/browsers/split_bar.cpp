/*
 * TrackMouse adds the mouse's sideways movement to the bar's x and passes the sum to MoveToX,
 * which holds it in the range and reports whether a command is due.
 */
#include "editor/browsers/split_bar.h"

#include <algorithm>

#include "engine/ui/screen/cursor_table.h"

namespace {
constexpr uint32_t kSplitBarButtonHeld = 1;
} // namespace

CSplitBar::CSplitBar(CJWindow* parent)
    : CJWindow(parent, "Split Bar")
    , m_LowestX(0)
    , m_HighestX(0)
{
    SetSize(kThickness, kThickness);
}

void CSplitBar::SetRange(int32_t lowest, int32_t highest)
{
    m_LowestX = lowest;
    // std::clamp needs a low limit that is not above the high one, so SetRange(120, 90) becomes
    // 120 to 120. The bar itself stays put until the next MoveToX.
    m_HighestX = std::max(lowest, highest);
}

bool CSplitBar::MoveToX(int32_t x)
{
    const int32_t held = std::clamp(x, m_LowestX, m_HighestX);
    if (held == m_Rect.left)
        return false;
    SetX(held);
    return true;
}

const CSequence* CSplitBar::GetCursor(CPoint)
{
    return GetCursorFromTable(CURSOR_CAN_MOVE_X);
}

bool CSplitBar::TrackMouse(CPoint, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    if ((buttons & kSplitBarButtonHeld) == 0)
        return false;
    cursor = GetCursorFromTable(CURSOR_MOVING_X);
    if (MoveToX(m_Rect.left + movement.x))
        SendCommand(1);
    return true;
}
