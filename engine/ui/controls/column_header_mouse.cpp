// Dragging column borders and clicking titles.

#include <cstdlib>

#include "engine/ui/controls/column_header.h"
#include "engine/ui/screen/cursor_table.h"

namespace {
// A border answers while the pointer is this close to it.
constexpr int32_t BORDER_REACH = 3;
// A bit in the mask of held buttons, while MouseUp gets a button number, where the left one is 0.
constexpr uint32_t LEFT_BUTTON_HELD = 1;
} // namespace

int32_t CJHeader::ColumnX(int32_t localX) const
{
    const CWindowScrollState* scroll = FindScrollState();
    return localX + (scroll != nullptr ? scroll->m_ScrollX : 0);
}

// A border is the last pixel of its column: offset 100 and width 50 put it at 149, so x from 146
// to 152 answers. Where two borders are in reach, the lower column index wins.
int32_t CJHeader::ResizableBorderAt(int32_t x) const
{
    for (size_t column = 0; column < m_Columns.size(); ++column)
    {
        const CColumn& found = m_Columns[column];
        if (found.m_Resizable && std::abs(x - (found.m_Offset + found.m_Width - 1)) <= BORDER_REACH)
            return static_cast<int32_t>(column);
    }
    return -1;
}

int32_t CJHeader::TitleAt(int32_t x) const
{
    // Only right edges are compared below, so a negative x would land on the first column.
    if (x < 0)
        return -1;
    for (size_t column = 0; column < m_Columns.size(); ++column)
        if (m_Columns[column].m_Offset + m_Columns[column].m_Width >= x)
            return static_cast<int32_t>(column);
    return -1;
}

const CSequence* CJHeader::GetCursor(CPoint localPoint)
{
    if (ResizableBorderAt(ColumnX(localPoint.x)) >= 0)
        return GetCursorFromTable(CURSOR_CAN_MOVE_X);
    return CJWindow::GetCursor(localPoint);
}

bool CJHeader::TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    if ((buttons & LEFT_BUTTON_HELD) == 0)
        return false;
    int32_t x = ColumnX(point.x - m_ScreenRect.left);
    // No captured button yet means this call is the press itself. What it hits is settled here
    // once, so a resize goes on when the pointer outruns the border. Borders are asked before
    // titles, since the two overlap.
    if (m_CapturedButtons == 0)
    {
        EndPress();
        m_ResizeColumn = ResizableBorderAt(x);
        if (m_ResizeColumn < 0)
        {
            m_PressedColumn = TitleAt(x);
            m_ClickPending = m_PressedColumn >= 0;
        }
    }
    if (m_ResizeColumn >= 0)
    {
        auto column = static_cast<uint32_t>(m_ResizeColumn);
        SetColumnWidth(column, GetColumnWidth(column) + movement.x, true);
        cursor = GetCursorFromTable(CURSOR_MOVING_X);
        return true;
    }
    if (m_ClickPending)
    {
        // Worked out again on later moves: leaving the title disarms the click and coming back
        // arms it.
        m_StillInside = TitleAt(x) == m_PressedColumn;
        return true;
    }
    return false;
}

bool CJHeader::MouseUp(int32_t button, CPoint point)
{
    if (button == 0 && m_ClickPending)
    {
        m_ClickPending = false;
        if (m_StillInside)
        {
            auto pressed = static_cast<uint32_t>(m_PressedColumn);
            // A click on the column already sorted by turns its direction round. The flip has to
            // come before SetSortColumn, which sorts the list.
            if (m_PressedColumn == m_SortColumn && pressed < m_Columns.size())
                m_Columns[pressed].m_Descending = !m_Columns[pressed].m_Descending;
            // The one road that sorts the list again.
            SetSortColumn(m_PressedColumn);
            SendCommand(0);
        }
    }
    if (button == 0)
        EndPress();
    return CJWindow::MouseUp(button, point);
}

void CJHeader::CancelCapture(uint32_t buttons)
{
    if ((buttons & LEFT_BUTTON_HELD) != 0)
        EndPress();
    CJWindow::CancelCapture(buttons);
}

void CJHeader::EndPress()
{
    m_ResizeColumn = -1;
    m_PressedColumn = -1;
    m_ClickPending = false;
    m_StillInside = false;
}
