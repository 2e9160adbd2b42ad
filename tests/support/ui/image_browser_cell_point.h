#pragma once

#include <cstdint>

#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "engine/core/geometry/point.h"

// Where a press lands on the grid's cell: its centre, as it stands on the
// screen.
inline CPoint CellCentreOnScreen(CImageBrowserWindow& grid, uint32_t index)
{
    const CImageBrowserItem* cell = grid.GetCell(index);
    const CRect& at = grid.GetScreenRect();
    return CPoint{at.left + (cell->m_CellLeft + cell->m_CellRight) / 2,
                  at.top + (cell->m_CellTop + cell->m_CellBottom) / 2};
}
