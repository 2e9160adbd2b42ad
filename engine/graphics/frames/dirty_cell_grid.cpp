/*
 * Keeps one small rectangle per cell, so that a frame can later copy or restore only what was
 * drawn. MarkRect cuts a pixel rectangle into cell-sized pieces and grows each touched cell's
 * rectangle to take its piece in; ForEachRun turns the cells back into pixel rectangles. Resize
 * must come before marking, since a new grid has no cells and ignores marks. CopyFrom and
 * MergeFrom pair cells by index alone, which matches places only when both grids have the same
 * number of columns.
 */
#include "engine/graphics/frames/dirty_cell_grid.h"

#include <algorithm>

void CDirtyCellGrid::Resize(int32_t width, int32_t height)
{
    m_Width = std::max(width, 0);
    m_Height = std::max(height, 0);
    // Rounded up, so a partly covered last column still gets cells: a width of 800 gives 831 >> 5
    // = 25 columns, 810 gives 26.
    m_Columns = static_cast<uint32_t>((m_Width + m_CellWidth - 1) >> m_XShift);
    m_Rows = static_cast<uint32_t>((m_Height + m_CellHeight - 1) >> m_YShift);
    m_RowStarts.resize(m_Rows);
    for (uint32_t row = 0; row < m_Rows; row++)
        m_RowStarts[row] = row * m_Columns;
    m_Cells.assign(static_cast<size_t>(m_Columns) * m_Rows, DirtyCell{});
}

// Every drawing call marks its rectangle, a whole-screen fill some seven
// hundred cells: a cell inside the rectangle's span is covered from its
// left edge but in the first column and to its right edge but in the last
// (rows alike), so only those edges are worked out, once a rectangle.
void CDirtyCellGrid::MarkRect(const CRect& rect)
{
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    // The limit is the end of the last cell, not the frame's width: at a width of 810 marks can
    // reach 832, so users of the runs must clip them.
    const int32_t right = std::min(rect.right, static_cast<int32_t>(m_Columns) * m_CellWidth);
    const int32_t bottom = std::min(rect.bottom, static_cast<int32_t>(m_Rows) * m_CellHeight);
    if (left >= right || top >= bottom)
        return;
    // The right edge is exclusive, hence the - 1: left 30 and right 64 give columns 0 to 1,
    // firstLeft 30 and lastRight 64 - 32 = 32, a full cell rather than an empty third one.
    const int32_t firstColumn = left >> m_XShift, lastColumn = (right - 1) >> m_XShift;
    const int32_t firstRow = top >> m_YShift, lastRow = (bottom - 1) >> m_YShift;
    const auto firstLeft = static_cast<uint8_t>(left - (firstColumn << m_XShift));
    const auto lastRight = static_cast<uint8_t>(right - (lastColumn << m_XShift));
    const auto firstTop = static_cast<uint8_t>(top - (firstRow << m_YShift));
    const auto lastBottom = static_cast<uint8_t>(bottom - (lastRow << m_YShift));
    for (int32_t row = firstRow; row <= lastRow; row++)
    {
        const uint8_t y0 = row == firstRow ? firstTop : 0;
        const uint8_t y1 = row == lastRow ? lastBottom : static_cast<uint8_t>(m_CellHeight);
        DirtyCell* cells = &CellAt(0, static_cast<uint32_t>(row));
        for (int32_t column = firstColumn; column <= lastColumn; column++)
        {
            const uint8_t x0 = column == firstColumn ? firstLeft : 0;
            const uint8_t x1 = column == lastColumn ? lastRight : static_cast<uint8_t>(m_CellWidth);
            DirtyCell& cell = cells[column];
            // A clean cell's coordinates are leftovers from earlier marks, so they count only
            // while dirty is set; otherwise the piece replaces them.
            if (cell.dirty)
                cell = DirtyCell{1, std::min(cell.x0, x0), std::min(cell.y0, y0), std::max(cell.x1, x1),
                                 std::max(cell.y1, y1)};
            else
                cell = DirtyCell{1, x0, y0, x1, y1};
        }
    }
}

void CDirtyCellGrid::MarkPixel(int32_t x, int32_t y)
{
    MarkRect(RectOfPixels(x, y, x, y));
}

void CDirtyCellGrid::MarkAll()
{
    const DirtyCell whole{1, 0, 0, static_cast<uint8_t>(m_CellWidth), static_cast<uint8_t>(m_CellHeight)};
    std::fill(m_Cells.begin(), m_Cells.end(), whole);
}

void CDirtyCellGrid::ClearAll()
{
    for (DirtyCell& cell : m_Cells)
        cell.dirty = 0;
}

void CDirtyCellGrid::CopyFrom(const CDirtyCellGrid& other)
{
    // Clean cells are copied too, so marks this grid held before are gone.
    std::copy_n(other.m_Cells.begin(), std::min(m_Cells.size(), other.m_Cells.size()), m_Cells.begin());
}

void CDirtyCellGrid::MergeFrom(const CDirtyCellGrid& other)
{
    const size_t count = std::min(m_Cells.size(), other.m_Cells.size());
    for (size_t i = 0; i < count; i++)
    {
        DirtyCell& cell = m_Cells[i];
        const DirtyCell& theirs = other.m_Cells[i];
        if (!theirs.dirty)
            continue;
        if (cell.dirty)
        {
            cell.x0 = std::min(cell.x0, theirs.x0);
            cell.y0 = std::min(cell.y0, theirs.y0);
            cell.x1 = std::max(cell.x1, theirs.x1);
            cell.y1 = std::max(cell.y1, theirs.y1);
        }
        else
        {
            cell = theirs;
        }
    }
}

bool CDirtyCellGrid::IsDirty(uint32_t column, uint32_t row) const
{
    const DirtyCell* cell = GetCell(column, row);
    return cell && cell->dirty;
}

const DirtyCell* CDirtyCellGrid::GetCell(uint32_t column, uint32_t row) const
{
    if (column >= m_Columns || row >= m_Rows)
        return nullptr;
    return &CellAt(column, row);
}
