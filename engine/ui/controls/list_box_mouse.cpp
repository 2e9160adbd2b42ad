// Pressing, dragging, double-clicking, the wheel and tooltips of the list.

#include <algorithm>

#include "engine/core/lists/tree_source.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/window_font.h"

namespace {
constexpr uint32_t LIST_BOX_BUTTON_HELD = 1;
constexpr int32_t LIST_BOX_BUTTON = 0;
} // namespace

// Undoes the layout of the rows: with a top of 100, a display unit of 2, a scroll position of 40
// and rows 16 high, a y of 130 gives 68, which is row 4. Space below the last row gives -1.
int32_t CJListBox::RowAtScreenY(int32_t y) const
{
    int32_t offset = m_ScrollPosition + y - m_ScreenRect.top - GetDisplayUnit();
    // Tested before dividing, because division truncates toward zero and an offset of -5 would
    // come out as row 0.
    if (offset < 0)
        return -1;
    int32_t row = offset / GetRowHeight();
    return row < GetRowCount() ? row : -1;
}

uint32_t CJListBox::ColumnAtScreenX(int32_t x) const
{
    const CJHeader* header = m_Header.Get();
    return header != nullptr ? header->ColumnAt(x - m_ScreenRect.left - GetDisplayUnit() - 1) : 0;
}

bool CJListBox::TrackMouse(CPoint point, CPoint, uint32_t buttons, const CSequence*&)
{
    // DoubleClick sets the flag while the base class handles the click, so tracking from inside
    // that call selects nothing.
    if ((buttons & LIST_BOX_BUTTON_HELD) == 0 || m_RoutingDoubleClick)
        return false;
    // A press or drag ends the hold on keys, even when it misses the rows.
    m_HoldingKeys = false;
    if (RectContains(m_VisibleRect, point))
    {
        int32_t row = RowAtScreenY(point.y);
        // A list less than two rows tall keeps the selection it has; a drag picks a row there only
        // when none is selected.
        bool keep = m_VisibleRows < 2 && m_Selection >= 0;
        if (row >= 0 && !keep)
            Select(row, false);
    }
    return true;
}

bool CJListBox::DoubleClick(int32_t button, CPoint point, bool& continueAsPress)
{
    if (button != LIST_BOX_BUTTON)
        return CJWindow::DoubleClick(button, point, continueAsPress);
    m_RoutingDoubleClick = true;
    bool taken = CJWindow::DoubleClick(button, point, continueAsPress);
    m_RoutingDoubleClick = false;
    if (taken)
    {
        continueAsPress = true;
        return true;
    }
    if (m_Selection < 0)
        return true;
    if (m_Rows[static_cast<size_t>(m_Selection)].m_Expanded)
        Collapse(m_Selection);
    else
        Expand(m_Selection);
    // Last: the parent may close the dialog this list is in.
    SendCommand(0);
    return true;
}

bool CJListBox::MouseWheel(int32_t steps, CPoint)
{
    // Going through KeyDown skips disabled rows and respects a hold on keys. The selection moves
    // one row, however many steps arrive.
    if (m_VisibleRows < 2)
        return KeyDown(steps <= 0 ? KEY_DOWN : KEY_UP);
    // With rows 16 high and a target of 40, one step up gives 24 and three give -8, held at 0.
    m_ScrollTarget = std::clamp(m_ScrollTarget - steps * GetRowHeight(), 0, GetMaximumScroll());
    return true;
}

bool CJListBox::OnHover(CPoint point)
{
    if (!m_Tooltips || m_pSource == nullptr)
        return CJWindow::OnHover(point);
    int32_t row = m_SingleRowDisplay ? m_Selection : RowAtScreenY(point.y);
    if (row < 0)
        return CJWindow::OnHover(point);
    int32_t id = m_Rows[static_cast<size_t>(row)].m_Id;
    VirtualArray* list = m_pSource->GetList();
    // A row whose id lies outside the list has no description to look up, so its own text is tried
    // below.
    if (list != nullptr && id >= 0 && static_cast<uint32_t>(id) < list->GetCount())
    {
        CString description = list->GetItemDescription(static_cast<uint32_t>(id));
        if (description.HasText())
        {
            ShowTooltip(false, description, -1, -1);
            return true;
        }
    }
    CString text;
    GetRowText(text, row);
    uint32_t column = ColumnAtScreenX(point.x);
    int32_t unit = GetDisplayUnit();
    int32_t columnLeft = 0;
    int32_t available = GetRowsRight();
    const CJHeader* header = m_Header.Get();
    if (header != nullptr && header->GetColumnCount() > 1)
    {
        text = Field(text, column);
        columnLeft = header->GetColumnOffset(column);
        available = header->GetColumnWidth(column);
    }
    // Text that fits needs no tooltip: with a unit of 2, a width of 94 just fits in 100 and 95
    // does not.
    if (GetFontTextWidth(m_pFont, text) + 2 * unit + 2 <= available)
        return CJWindow::OnHover(point);
    int32_t rowTop = unit + row * GetRowHeight() - m_ScrollPosition;
    ShowTooltip(true, text, m_ScreenRect.left + unit + columnLeft + 1, m_ScreenRect.top + rowTop + 3);
    return true;
}
