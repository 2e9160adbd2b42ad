#pragma once

#include <string>

#include "engine/core/geometry/point.h"
#include "engine/ui/controls/list_box.h"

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
