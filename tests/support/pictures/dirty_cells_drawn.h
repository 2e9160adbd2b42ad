/*
 * Counts the dirty cells in the grid of the buffer before the current one.
 */
#pragma once

#include <cstdint>

#include "engine/graphics/frames/dirty_cell_grid.h"
#include "engine/graphics/frames/dirty_rect_frame.h"

// The cells the last presented draw copied to the screen.
inline uint32_t CellsOfLastDraw(const CDirtyRectFrame& frame)
{
    // Adding the count before subtracting keeps the unsigned value from wrapping: with 3 buffers
    // and current 0, (0 + 3 - 1) % 3 gives 2.
    const uint32_t buffer = (frame.GetCurrentBuffer() + frame.GetBufferCount() - 1) % frame.GetBufferCount();
    const CDirtyCellGrid& grid = frame.GetPreviousGrid(buffer);
    uint32_t dirty = 0;
    for (uint32_t row = 0; row < grid.GetRows(); row++)
    {
        for (uint32_t column = 0; column < grid.GetColumns(); column++)
            dirty += grid.IsDirty(column, row);
    }
    return dirty;
}
