/*
 * Narrows down which obstacles a moving polygon could touch, so that a sweep need not try the
 * whole list. File() takes a snapshot of the obstacles and enters the box each one covers during
 * its step into the cells of a uniform grid. Gather() refreshes that snapshot when it is stale and
 * has changed, then collects the obstacles whose boxes meet the mover's. Entries are numbered in
 * list order, and the boxes, stamps and cell contents all refer to them by that number.
 */
#include "game/playfield/sprites/obstacle_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/geometry/polygon2d.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

const float TELEPORT_DISTANCE_SQUARED = 400.0f * 400.0f;

// The polygon test's own bounds check widens by one pixel and rounds each
// side to whole pixels (up to one and a half more); four pixels on each of
// the two boxes leave room for that and for the rounding of the sums.
const float MARGIN = 4.0f;
// A cell holds a few bricks; a playfield of 800 pixels is 25 cells wide.
const float CELL_SIDE = 32.0f;
// Past this many cells along a side the cells grow instead, so one obstacle
// far out does not make the grid huge.
const int32_t MOST_CELLS_ALONG_A_SIDE = 128;
// Beyond a million pixels a float's steps are no longer far below a pixel:
// what lies there is tried by every sweep, as without a grid.
const float FAR_OUT = 1.0e6f;

// NaN fails the comparison too, so such a box also counts as unplaceable and never reaches the
// cell arithmetic.
bool Placeable(float value)
{
    return std::fabs(value) < FAR_OUT;
}

bool SamePoint(const Vector2& a, const Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}

bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Values outside the grid go to the edge cells: with origin 0 and side 32, 100 falls in cell 3 and
// -10 in cell 0. The range is tested while still a float, since converting a float too large for
// the integer is undefined.
int32_t CellAlong(float value, float origin, float side, int32_t count)
{
    const float cell = std::floor((value - origin) / side);
    return cell < 0.0f ? 0 : cell >= static_cast<float>(count) ? count - 1 : static_cast<int32_t>(cell);
}

} // namespace

// A move of 400 pixels or more in one step counts as a jump, not a path to sweep: (300, 300) has a
// squared length of 180000, above the limit of 160000.
bool TakesPartInSweeps(const Vector2& previous, const Vector2& position)
{
    if (previous.x == UNSET_POSITION && previous.y == UNSET_POSITION)
        return false;
    const Vector2 move = Vector2Subtract(position, previous);
    return Vector2Dot(move, move) < TELEPORT_DISTANCE_SQUARED;
}

CObstacleGrid::CObstacleGrid(CSpriteList& obstacles)
    : m_Obstacles(obstacles)
{
}

// Filing and gathering share this mapping from box to cells, so two overlapping boxes inside the
// grid have at least one cell in common.
template <typename Visit>
void CObstacleGrid::ForEachCell(const Box& box, Visit visit) const
{
    const int32_t left = CellAlong(box.left, m_Left, m_CellSide, m_Columns);
    const int32_t right = CellAlong(box.right, m_Left, m_CellSide, m_Columns);
    const int32_t top = CellAlong(box.top, m_Top, m_CellSide, m_Rows);
    const int32_t bottom = CellAlong(box.bottom, m_Top, m_CellSide, m_Rows);
    for (int32_t row = top; row <= bottom; row++)
        for (int32_t column = left; column <= right; column++)
            visit(static_cast<size_t>(row * m_Columns + column));
}

namespace {

// The box a polygon with these bounds covers moving from one place to
// another, widened by the margin.
using Box = CObstacleGrid::Box;

// Bounds of -5 to 5 moving from x 100 to 120 give 91 to 129.
Box SweptBox(const CRect& bounds, const Vector2& from, const Vector2& to)
{
    return Box{std::min(from.x, to.x) + static_cast<float>(bounds.left) - MARGIN,
               std::min(from.y, to.y) + static_cast<float>(bounds.top) - MARGIN,
               std::max(from.x, to.x) + static_cast<float>(bounds.right) + MARGIN,
               std::max(from.y, to.y) + static_cast<float>(bounds.bottom) + MARGIN};
}

bool IsPlaceable(const Box& box)
{
    return Placeable(box.left) && Placeable(box.top) && Placeable(box.right) && Placeable(box.bottom);
}

bool BoxesMeet(const Box& a, const Box& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

// The snapshot's sprite pointers are only compared, not followed, so an entry may name a sprite
// that has gone. Order counts as well, because entries are numbered by their place in the list.
bool CObstacleGrid::ListUnchanged() const
{
    size_t i = 0;
    for (CSprite* sprite = m_Obstacles.GetHead(); sprite != nullptr; sprite = sprite->GetNext(), i++)
    {
        if (i == m_Entries.size())
            return false;
        const Entry& entry = m_Entries[i];
        if (entry.sprite != sprite || entry.live != sprite->IsLiveAndCollidable())
            return false;
        // File() leaves such a sprite out of the grid, so its movements don't matter until it is
        // live again.
        if (!entry.live)
            continue;
        const Polygon2D* polygon = sprite->GetCollisionPolygon();
        // The bounds are compared besides the pointer, since a polygon can change in place. A new
        // shape within the same bounds needs no new filing: the grid depends on the bounds alone.
        if (polygon != entry.polygon || (polygon != nullptr && !SameRect(polygon->GetBounds(), entry.bounds)) ||
            !SamePoint(sprite->GetPreviousPosition(), entry.previous) || !SamePoint(sprite->m_Position, entry.position))
            return false;
    }
    // Fails when sprites have gone from the end of the list.
    return i == m_Entries.size();
}

void CObstacleGrid::File()
{
    m_Filings++;
    m_Entries.clear();
    m_Boxes.clear();
    m_Filed.clear();
    m_Everywhere.clear();
    std::vector<uint32_t> placed;
    // Starts inside out, so the first placed box sets all four sides.
    Box extent = {FAR_OUT, FAR_OUT, -FAR_OUT, -FAR_OUT};
    for (CSprite* sprite = m_Obstacles.GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        Entry entry = {sprite, sprite->IsLiveAndCollidable(), nullptr, {0, 0, 0, 0}, {0.0f, 0.0f}, {0.0f, 0.0f}};
        if (entry.live)
        {
            entry.polygon = sprite->GetCollisionPolygon();
            if (entry.polygon != nullptr)
                entry.bounds = entry.polygon->GetBounds();
            entry.previous = sprite->GetPreviousPosition();
            entry.position = sprite->m_Position;
        }
        const Box box = SweptBox(entry.bounds, entry.previous, entry.position);
        const auto index = static_cast<uint32_t>(m_Entries.size());
        // Every sprite gets an entry and a box, even one that is not filed, to keep both vectors
        // in step with the list.
        m_Entries.push_back(entry);
        m_Boxes.push_back(box);
        if (!entry.live || entry.polygon == nullptr || !TakesPartInSweeps(entry.previous, entry.position))
            continue;
        m_Filed.push_back(index);
        if (!IsPlaceable(box))
        {
            m_Everywhere.push_back(index);
            continue;
        }
        placed.push_back(index);
        extent = {std::min(extent.left, box.left), std::min(extent.top, box.top), std::max(extent.right, box.right),
                  std::max(extent.bottom, box.bottom)};
    }
    m_Taken.assign(m_Entries.size(), 0);
    m_Gathering = 0;

    m_Left = extent.left;
    m_Top = extent.top;
    const float widest = std::max(extent.right - extent.left, extent.bottom - extent.top);
    // Dividing by one less than the limit leaves room for the far edge: a width of 12700 gives
    // cells of 100, and the edge falls in cell 127, the last of 128. With nothing placed the width
    // is negative and the minimum side applies.
    m_CellSide = std::max(CELL_SIDE, widest / static_cast<float>(MOST_CELLS_ALONG_A_SIDE - 1));
    m_Columns = placed.empty() ? 1 : CellAlong(extent.right, m_Left, m_CellSide, MOST_CELLS_ALONG_A_SIDE) + 1;
    m_Rows = placed.empty() ? 1 : CellAlong(extent.bottom, m_Top, m_CellSide, MOST_CELLS_ALONG_A_SIDE) + 1;
    // The cells share one array: cell c owns the entries from m_CellStarts[c] up to m_CellStarts[c
    // + 1]. Counting into the slot after each cell lets the running sum yield the starts: counts
    // of 2, 0 and 3 become 0, 2, 2, 5.
    m_CellStarts.assign(static_cast<size_t>(m_Columns * m_Rows) + 1, 0);
    for (uint32_t index : placed)
        ForEachCell(m_Boxes[index], [&](size_t cell) { m_CellStarts[cell + 1]++; });
    for (size_t cell = 1; cell < m_CellStarts.size(); cell++)
        m_CellStarts[cell] += m_CellStarts[cell - 1];
    m_CellEntries.resize(m_CellStarts.back());
    // A write position for each cell; m_CellStarts itself must stay as it is for Gather().
    std::vector<uint32_t> next(m_CellStarts.begin(), m_CellStarts.end() - 1);
    for (uint32_t index : placed)
        ForEachCell(m_Boxes[index], [&](size_t cell) { m_CellEntries[next[cell]++] = index; });
}

// The result may hold obstacles that the polygon test then rejects, since only boxes are compared
// here. The vector is reused, so the next call overwrites it.
const std::vector<CSprite*>& CObstacleGrid::Gather(const Polygon2D& polygon, const Vector2& start, const Vector2& move)
{
    if (m_Stale)
    {
        // Before the first filing there is no grid at all, yet an empty list would match the empty
        // entries; hence the count.
        if (m_Filings == 0 || !ListUnchanged())
            File();
        m_Stale = false;
    }
    const Box query = SweptBox(polygon.GetBounds(), start, Vector2Add(start, move));
    m_GatheredIndices.clear();
    // A mover too far out for the grid gets every filed obstacle, already in list order.
    if (!IsPlaceable(query))
        m_GatheredIndices = m_Filed;
    else
    {
        // An obstacle spans several cells but must be gathered once, so it is stamped with the
        // number of this gathering. When the number wraps to zero, old stamps could match again
        // and are wiped.
        if (++m_Gathering == 0)
        {
            std::fill(m_Taken.begin(), m_Taken.end(), 0);
            m_Gathering = 1;
        }
        ForEachCell(query, [&](size_t cell) {
            for (uint32_t i = m_CellStarts[cell]; i < m_CellStarts[cell + 1]; i++)
            {
                const uint32_t index = m_CellEntries[i];
                // Sharing a cell is not enough: the boxes can lie apart inside it, or the query
                // may have been clamped to an edge cell.
                if (m_Taken[index] == m_Gathering || !BoxesMeet(m_Boxes[index], query))
                    continue;
                m_Taken[index] = m_Gathering;
                m_GatheredIndices.push_back(index);
            }
        });
        m_GatheredIndices.insert(m_GatheredIndices.end(), m_Everywhere.begin(), m_Everywhere.end());
        // Cells yield obstacles in grid order; sorting the numbers restores list order, so the
        // order of trying does not depend on the cells.
        std::sort(m_GatheredIndices.begin(), m_GatheredIndices.end());
    }
    m_Gathered.clear();
    for (uint32_t index : m_GatheredIndices)
        m_Gathered.push_back(m_Entries[index].sprite);
    return m_Gathered;
}
