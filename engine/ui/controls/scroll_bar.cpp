/*
 * Keeps a value within a range and shows it as a thumb on a track between two arrows. Presses,
 * drags and the wheel go through MoveTo, which clamps the value, places the thumb, scrolls the
 * target and then sends command 1. SyncFromTarget works the other way, taking the range and value
 * from a window's scroll state. LayoutParts must run after a change of size and PlaceThumb after a
 * change of range or value, because hit testing and dragging use the rectangles and the scale they
 * leave behind.
 */
#include "engine/ui/controls/scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/controls/scroll_bar_layout.h"

namespace {
constexpr int32_t LEFT_BUTTON = 0;
constexpr int32_t LONG_SIDE = 415;
constexpr int32_t SHORTEST_THUMB = 4;
// The wheel moves twelve small steps a notch.
constexpr float WHEEL_STEPS = 12.0f;
constexpr float SYNCED_SMALL_STEP = 10.0f;

// A scroll position from a value, which may lie anywhere a float reaches.
int32_t ToScrollPosition(float value)
{
    // Clamped as a double because a float cannot hold INT32_MAX: it rounds up to 2147483648, which
    // would overflow the cast.
    return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}
} // namespace

CJScrollBar::CJScrollBar(CJWindow* parent, int32_t orientation)
    : CJWindow(parent, "~CJScrollBar")
    , m_TrackRect{0, 0, 0, 0}
    , m_BackArrowRect{0, 0, 0, 0}
    , m_ForwardArrowRect{0, 0, 0, 0}
    , m_ThumbRect{0, 0, 0, 0}
    , m_Orientation(orientation)
    , m_Minimum(0.0f)
    , m_Maximum(1000.0f)
    , m_Value(0.0f)
    , m_SmallStep(1.0f)
    , m_Page(10.0f)
    , m_PixelsPerUnit(0.0f)
    , m_PressedPart(PART_NONE)
    , m_pTarget(nullptr)
    , m_AutoHide(false)
    , m_Docking(false)
{
    if (IsVertical())
        SetSize(SCROLL_BAR_THICKNESS, LONG_SIDE);
    else
        SetSize(LONG_SIDE, SCROLL_BAR_THICKNESS);
}

CJScrollBar::~CJScrollBar() = default;

void CJScrollBar::LayoutParts()
{
    int32_t width = GetWidth();
    int32_t height = GetHeight();
    // The arrows are squares as wide as the bar is thick. A vertical bar 16 by 415 has its track
    // from 16 to 399.
    int32_t side = IsVertical() ? width : height;
    m_TrackRect = IsVertical() ? CRect{0, side, width, height - side} : CRect{side, 0, width - side, height};
    m_BackArrowRect = CRect{0, 0, side, side};
    m_ForwardArrowRect = CRect{width - side, height - side, width, height};
    PlaceThumb();
}

void CJScrollBar::PlaceThumb()
{
    m_ThumbRect = m_TrackRect;
    float range = m_Maximum - m_Minimum;
    // An automatically hidden bar shows only for a range of at least 1. Comparing first calls Show
    // only when the visibility has to change.
    if (m_AutoHide && IsVisible() != (range >= 1.0f))
        Show(range >= 1.0f, false);
    int32_t start = IsVertical() ? m_TrackRect.top : m_TrackRect.left;
    int32_t length = (IsVertical() ? m_TrackRect.bottom : m_TrackRect.right) - start;
    m_PixelsPerUnit = 0.0f;
    // Written as a negation so that a NaN range also stops here. The thumb then fills the track,
    // and the scale of 0 keeps MouseMove from dividing by it.
    if (!(range > 0.0f) || length <= 0)
        return;
    double trackLength = length;
    // A track of 100 and a range of 300 give a thumb of 100 * 100 / 400 = 25. The 75 pixels left
    // make 0.25 pixels per unit, so a value 120 above the minimum puts the thumb 30 pixels along.
    int32_t thumb = std::max(SHORTEST_THUMB, static_cast<int32_t>(trackLength * trackLength / (range + trackLength)));
    int32_t free = std::max(0, length - thumb);
    m_PixelsPerUnit = static_cast<float>(free) / range;
    // The clamp matters because SetRange places the thumb once before it brings the old value into
    // the new range.
    double offset = std::clamp<double>(static_cast<double>(m_PixelsPerUnit) * (m_Value - m_Minimum), 0.0, free);
    int32_t thumbStart = start + static_cast<int32_t>(offset);
    if (IsVertical())
        m_ThumbRect = CRect{m_TrackRect.left, thumbStart, m_TrackRect.right, thumbStart + thumb};
    else
        m_ThumbRect = CRect{thumbStart, m_TrackRect.top, thumbStart + thumb, m_TrackRect.bottom};
}

float CJScrollBar::Clamped(float value) const
{
    // A reversed or broken range holds only its minimum.
    if (std::isnan(value) || !(m_Maximum > m_Minimum))
        return m_Minimum;
    return std::clamp(value, m_Minimum, m_Maximum);
}

void CJScrollBar::SetRange(float minimum, float maximum)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
    PlaceThumb();
    m_Value = Clamped(m_Value);
    PlaceThumb();
}

// A silent change moves only the thumb; otherwise the target scrolls and the parent gets a
// command.
void CJScrollBar::SetValue(float value, bool silent)
{
    if (value == m_Value)
        return;
    m_Value = Clamped(value);
    PlaceThumb();
    if (silent)
        return;
    MoveTarget();
    SendCommand(1);
}

void CJScrollBar::MoveTo(float value)
{
    value = Clamped(value);
    // Compared after clamping, so pushing on at an end does nothing: with a maximum of 1000, a
    // move from 1000 to 1010 returns here without a command.
    if (value == m_Value)
        return;
    m_Value = value;
    PlaceThumb();
    MoveTarget();
    // Last: the parent may close the window holding this bar.
    SendCommand(1);
}

void CJScrollBar::MoveTarget()
{
    if (m_pTarget == nullptr)
        return;
    if (IsVertical())
        m_pTarget->SetScrollY(ToScrollPosition(m_Value));
    else
        m_pTarget->SetScrollX(ToScrollPosition(m_Value));
}

void CJScrollBar::SyncFromTarget(CJWindow* target)
{
    const CWindowScrollState* scroll = target->FindScrollState();
    int32_t position = 0;
    int32_t visible = 0;
    int32_t content = 0;
    if (IsVertical())
    {
        visible = target->GetClientHeight();
        content = target->GetContentHeight();
        bool hasContent = scroll != nullptr && scroll->m_ContentHeight != 0;
        // Pulls back a target scrolled past its end: with content of 500 and 200 visible, a scroll
        // of 350 becomes 300.
        if (hasContent && scroll->m_ScrollY + visible > content)
            target->SetScrollY(content - visible);
        // Read afresh, since the call above may have changed the scroll state.
        position = target->FindScrollState() != nullptr ? target->FindScrollState()->m_ScrollY : 0;
    }
    else
    {
        visible = target->GetClientWidth();
        content = target->GetContentWidth();
        bool hasContent = scroll != nullptr && scroll->m_ContentWidth != 0;
        if (hasContent && scroll->m_ScrollX + visible > content)
            target->SetScrollX(content - visible);
        position = target->FindScrollState() != nullptr ? target->FindScrollState()->m_ScrollX : 0;
    }
    // A press on the track moves by one visible length.
    m_Page = static_cast<float>(visible);
    m_SmallStep = SYNCED_SMALL_STEP;
    if (visible < content)
    {
        SetRange(0.0f, static_cast<float>(content - visible));
        // Silent, because the position came from the target and need not be sent back to it.
        SetValue(static_cast<float>(position), true);
        return;
    }
    // Must be read before SetRange, which clamps the value to 0 and would hide that the bar had
    // been scrolled.
    bool reset = m_Value != 0.0f && IsVertical();
    SetRange(0.0f, 0.0f);
    m_Value = 0.0f;
    PlaceThumb();
    if (!reset)
        return;
    target->SetScrollY(0);
    SendCommand(1);
}

void CJScrollBar::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    LayoutParts();
    // Only a bar that scrolls its own parent docks to it. The flag stops a nested call from
    // docking again when docking or syncing changes this rectangle.
    if (m_pTarget == nullptr || m_pTarget != m_pParent || m_Docking)
        return;
    m_Docking = true;
    Dock();
    SyncFromTarget(m_pTarget);
    m_Docking = false;
}

void CJScrollBar::Dock()
{
    const CWindowScrollState* scroll = m_pParent->FindScrollState();
    int32_t scrollX = scroll != nullptr ? scroll->m_ScrollX : 0;
    int32_t scrollY = scroll != nullptr ? scroll->m_ScrollY : 0;
    int32_t top = m_pParent->GetTitleHeight();
    int32_t left = m_pParent->GetLeftInset();
    CRect docked = IsVertical() ? CRect{m_pParent->GetWidth() - GetWidth(), top, m_pParent->GetWidth(),
                                        top + m_pParent->GetClientHeight()}
                                : CRect{left, m_pParent->GetHeight() - GetHeight(), left + m_pParent->GetClientWidth(),
                                        m_pParent->GetHeight()};
    // Shifted by the parent's scroll, so the bar keeps its place at the edge while the content
    // moves.
    docked = OffsetRect(docked, scrollX, scrollY);
    if (docked.left == m_Rect.left && docked.top == m_Rect.top && docked.right == m_Rect.right &&
        docked.bottom == m_Rect.bottom)
        return;
    // Calls the base class directly, so docking does not start over; the parts must then be laid
    // out here.
    CJWindow::SetRect(docked);
    LayoutParts();
}

void CJScrollBar::SetSize(int32_t width, int32_t height)
{
    CJWindow::SetSize(width, height);
    LayoutParts();
}

// The order decides overlaps: the arrows win over the thumb on a very short bar, and the thumb is
// tested before the track it lies on.
CJScrollBar::Part CJScrollBar::PartAt(CPoint localPoint) const
{
    if (RectContains(m_BackArrowRect, localPoint))
        return PART_BACK_ARROW;
    if (RectContains(m_ForwardArrowRect, localPoint))
        return PART_FORWARD_ARROW;
    if (RectContains(m_ThumbRect, localPoint))
        return PART_THUMB;
    if (!RectContains(m_TrackRect, localPoint))
        return PART_NONE;
    // The thumb is already ruled out, so a point at or past its start lies beyond its end.
    bool after = IsVertical() ? localPoint.y >= m_ThumbRect.top : localPoint.x >= m_ThumbRect.left;
    return after ? PART_TRACK_AFTER : PART_TRACK_BEFORE;
}

bool CJScrollBar::MouseDown(int32_t button, CPoint point)
{
    // Other buttons are taken without any effect.
    if (button != LEFT_BUTTON)
        return true;
    m_PressedPart = PartAt(CPoint{point.x - m_ScreenRect.left, point.y - m_ScreenRect.top});
    float step = 0.0f;
    switch (m_PressedPart)
    {
    case PART_BACK_ARROW:
        step = -m_SmallStep;
        break;
    case PART_FORWARD_ARROW:
        step = m_SmallStep;
        break;
    case PART_TRACK_BEFORE:
        step = -m_Page;
        break;
    case PART_TRACK_AFTER:
        step = m_Page;
        break;
    default:
        // The thumb moves with the pointer from now on.
        return true;
    }
    // Each repeat presses again where the pointer is: paging stops once the
    // thumb arrives under it.
    ScheduleRepeat(0, 0);
    // Comes after scheduling the repeat, because the command it sends may close the window holding
    // this bar.
    MoveTo(m_Value + step);
    return true;
}

bool CJScrollBar::MouseUp(int32_t button, CPoint point)
{
    if (button != LEFT_BUTTON || m_PressedPart == PART_NONE)
        return CJWindow::MouseUp(button, point);
    m_PressedPart = PART_NONE;
    return true;
}

bool CJScrollBar::MouseMove(CPoint point, CPoint movement, const CSequence*& cursor)
{
    if (m_PressedPart != PART_THUMB)
        return CJWindow::MouseMove(point, movement, cursor);
    cursor = GetCursorFromTable(IsVertical() ? CURSOR_MOVING_Y : CURSOR_MOVING_X);
    int32_t along = IsVertical() ? movement.y : movement.x;
    // Turns pixels back into value: at 0.25 pixels per unit, a movement of 3 pixels adds 12.
    if (along != 0 && m_PixelsPerUnit > 0.0f)
        MoveTo(m_Value + static_cast<float>(along) / m_PixelsPerUnit);
    return true;
}

bool CJScrollBar::MouseWheel(int32_t steps, CPoint)
{
    // Positive steps lower the value. With the small step of 10 that SyncFromTarget sets, one step
    // moves by 120.
    MoveTo(m_Value - static_cast<float>(steps) * m_SmallStep * WHEEL_STEPS);
    return true;
}

const CSequence* CJScrollBar::GetCursor(CPoint localPoint)
{
    bool vertical = IsVertical();
    switch (PartAt(localPoint))
    {
    case PART_THUMB:
        return GetCursorFromTable(vertical ? CURSOR_CAN_MOVE_Y : CURSOR_CAN_MOVE_X);
    case PART_BACK_ARROW:
        return GetCursorFromTable(vertical ? CURSOR_UP_ARROW : CURSOR_LEFT_ARROW);
    case PART_FORWARD_ARROW:
        return GetCursorFromTable(vertical ? CURSOR_DOWN_ARROW : CURSOR_RIGHT_ARROW);
    case PART_TRACK_BEFORE:
        return GetCursorFromTable(vertical ? CURSOR_PAGE_UP : CURSOR_PAGE_LEFT);
    case PART_TRACK_AFTER:
        return GetCursorFromTable(vertical ? CURSOR_PAGE_DOWN : CURSOR_PAGE_RIGHT);
    default:
        return CJWindow::GetCursor(localPoint);
    }
}
