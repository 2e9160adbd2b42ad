#pragma once

#include <string>

#include "engine/core/geometry/point.h"
#include "engine/core/geometry/rect.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/window_font.h"

// Where a press lands on the list's row that starts with the text, as it
// stands on the screen; (-1, -1) when no row does.
inline CPoint RowStartingWith(CJListBox& list, const std::string& start)
{
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString text;
        list.GetRowText(text, row);
        if (std::string(text.GetText()).rfind(start, 0) != 0)
            continue;
        const CRect& rect = list.GetScreenRect();
        return CPoint{rect.left + 40,
                      rect.top + list.GetDialogUnit() + row * list.GetRowHeight() + list.GetRowHeight() / 2};
    }
    return CPoint{-1, -1};
}

// Where the list draws its row (a row it has or one past its last) on the
// screen, across the list inside its frame and as tall as the row; empty
// when that place is scrolled out of the list.
inline CRect RowOnScreen(CJListBox& list, int32_t row)
{
    CFont* font = list.GetFont();
    if (font == nullptr || row < 0)
        return CRect{0, 0, 0, 0};
    const int32_t unit = GetFontHeight(font) / 5;
    const int32_t rowHeight = list.GetRowHeight();
    const int32_t top = unit + row * rowHeight - list.GetScrollPosition() + 1;
    if (top < 0 || top + rowHeight > list.GetHeight())
        return CRect{0, 0, 0, 0};
    const CRect& at = list.GetScreenRect();
    return CRect{at.left + unit + 1, at.top + top, at.right - unit - 1, at.top + top + rowHeight};
}

// Where the selected row's first column writes its text on the screen, as
// wide as the text and as tall as the row; empty when no row is selected
// or the selected one is scrolled out of the list.
inline CRect SelectedRowTextOnScreen(CJListBox& list)
{
    const int32_t row = list.GetSelectedRow();
    if (list.GetSource() == nullptr || row < 0 || row >= list.GetRowCount())
        return CRect{0, 0, 0, 0};
    const CRect band = RowOnScreen(list, row);
    if (band.right <= band.left)
        return band;
    const int32_t left = band.left + list.GetRowTextIndent(row);
    return CRect{left, band.top, left + GetFontTextWidth(list.GetFont(), list.GetShownField(row, 0)), band.bottom};
}

// Where a press lands on the text of the list's row whose first column
// reads so, as the list shows it now (scrolled, the row indented as deep
// as it lies in a tree); (-1, -1) when no row reads so or the one that does
// is scrolled out of the list.
inline CPoint RowReadingPoint(CJListBox& list, const std::string& text)
{
    for (int32_t row = 0; row < list.GetRowCount(); row++)
    {
        CString whole;
        list.GetRowText(whole, row);
        const std::string shown = whole.GetText();
        if (shown.substr(0, shown.find('\t')) != text)
            continue;
        const CRect band = RowOnScreen(list, row);
        if (band.right <= band.left)
            break;
        return CPoint{band.left + list.GetRowTextIndent(row) + 6, (band.top + band.bottom) / 2};
    }
    return CPoint{-1, -1};
}
