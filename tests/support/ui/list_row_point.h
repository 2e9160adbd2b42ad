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

// Where the selected row's first column writes its text on the screen, as
// wide as the text and as tall as the row; empty when no row is selected
// or the selected one is scrolled out of the list.
inline CRect SelectedRowTextOnScreen(CJListBox& list)
{
    CFont* font = list.GetFont();
    const int32_t row = list.GetSelectedRow();
    if (font == nullptr || list.GetSource() == nullptr || row < 0 || row >= list.GetRowCount())
        return CRect{0, 0, 0, 0};
    const int32_t unit = GetFontHeight(font) / 5;
    const int32_t rowHeight = list.GetRowHeight();
    const int32_t top = unit + row * rowHeight - list.GetScrollPosition() + 1;
    if (top < 0 || top + rowHeight > list.GetHeight())
        return CRect{0, 0, 0, 0};
    const int32_t left = unit + 1 + list.GetRowTextIndent(row);
    const CRect& at = list.GetScreenRect();
    return CRect{at.left + left, at.top + top, at.left + left + GetFontTextWidth(font, list.GetShownField(row, 0)),
                 at.top + top + rowHeight};
}
