#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry/rect.h"
#include "engine/core/geometry/vector2d.h"

class CSprite;
class CSpriteList;
class Polygon2D;

// Whether an obstacle standing at position, having been at previous before
// the step, takes part in the step's sweeps: not when its previous position
// was never set (made this step) nor when it jumped 400 pixels or more
// (teleported, respawned), so nothing is struck by a move that never
// happened.
bool TakesPartInSweeps(const Vector2& previous, const Vector2& position);

// The broad phase of the polygon pass: an obstacle list's sprites filed by
// the cells of a grid that their bounds cover over the step (from the
// previous position to the current one), so that a sweep tries only the
// obstacles its own path comes near instead of the whole list. A sweep
// finds with it exactly what a walk of the whole list finds: every obstacle
// left out lies beyond the polygon test's own bounds check (by a margin
// wider than that check's rounding), and those gathered come in list order,
// which settles equal contact times.
//
// The grid holds the list as it stood when filed. Whoever lets other code
// run (a contact's callback) marks it stale; the next gathering then checks
// the list against what was filed and files it anew when a sprite came,
// went, moved, changed its flags or its polygon.
class CObstacleGrid
{
public:
    // Nothing is filed before the first gathering.
    explicit CObstacleGrid(CSpriteList& obstacles);

    // What an obstacle or a sweep covers over the step.
    struct Box
    {
        float left;
        float top;
        float right;
        float bottom;
    };

    CObstacleGrid(const CObstacleGrid&) = delete;
    CObstacleGrid& operator=(const CObstacleGrid&) = delete;

    void MarkStale() { m_Stale = true; }

    // The list's live, collidable obstacles taking part in the step whose
    // bounds over the step come near the polygon's bounds swept from start
    // along move; in list order.
    const std::vector<CSprite*>& Gather(const Polygon2D& polygon, const Vector2& start, const Vector2& move);

    // How many times the list was filed: once, unless other code changed it.
    int32_t GetFilings() const { return m_Filings; }

private:
    // One sprite of the list as it stood when filed.
    struct Entry
    {
        CSprite* sprite;
        bool live;
        const Polygon2D* polygon;
        CRect bounds;
        Vector2 previous;
        Vector2 position;
    };

    bool ListUnchanged() const;
    void File();
    // Calls visit with the index of every cell the box covers.
    template <typename Visit>
    void ForEachCell(const Box& box, Visit visit) const;

    CSpriteList& m_Obstacles;
    bool m_Stale = true;
    int32_t m_Filings = 0;
    std::vector<Entry> m_Entries;
    // Per entry: its box over the step, and the last gathering that took it.
    std::vector<Box> m_Boxes;
    std::vector<uint32_t> m_Taken;
    uint32_t m_Gathering = 0;
    // Entries too far out (or not finite) to be placed in cells: tried by
    // every sweep.
    std::vector<uint32_t> m_Everywhere;
    // Entries that take part at all: what a sweep too far out to be placed
    // tries.
    std::vector<uint32_t> m_Filed;
    // The cells, row by row: the entries of cell i are
    // m_CellEntries[m_CellStarts[i] .. m_CellStarts[i + 1]).
    float m_Left = 0.0f;
    float m_Top = 0.0f;
    float m_CellSide = 1.0f;
    int32_t m_Columns = 0;
    int32_t m_Rows = 0;
    std::vector<uint32_t> m_CellStarts;
    std::vector<uint32_t> m_CellEntries;
    std::vector<uint32_t> m_GatheredIndices;
    std::vector<CSprite*> m_Gathered;
};
