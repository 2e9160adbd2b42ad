#include "engine/graphics/formats/nearest_colour_map.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/formats/color_table.h"

namespace {

// Colours fall into boxes of 32 on a side, and boxes into cells of 8.
constexpr int32_t BOX_SHIFT = 5;
constexpr int32_t CELL_SHIFT = 3;

constexpr uint32_t Slot(uint8_t red, uint8_t green, uint8_t blue, int32_t shift)
{
    const int32_t bits = 8 - shift;
    return uint32_t(red >> shift) << (2 * bits) | uint32_t(green >> shift) << bits | uint32_t(blue >> shift);
}

struct SquaredReach
{
    uint32_t nearest;
    uint32_t farthest;
};

// The least and greatest squared difference between a channel value and
// the values low .. low + side - 1.
SquaredReach AxisReach(int32_t low, int32_t side, int32_t value)
{
    const int32_t high = low + side - 1;
    const int32_t nearest = value < low ? low - value : (value > high ? value - high : 0);
    const int32_t farthest = std::max(value - low, high - value);
    return {static_cast<uint32_t>(nearest * nearest), static_cast<uint32_t>(farthest * farthest)};
}

// A list is its count, then its indexes. A list is never empty (the entry
// of the least greatest distance is always kept), so a count of 0 stands
// for all 256 entries.
int32_t ListCount(const uint8_t* list)
{
    return list[0] == 0 ? 256 : list[0];
}

} // namespace

CNearestColourMap::CNearestColourMap(CColorTable& table, int32_t first, int32_t end)
    : m_Table(table)
    , m_Palette(table.Holds(CColorTable::PALETTE))
    , m_First(std::max(first, 0))
    , m_End(std::min(end, 256))
{
    if (!m_Palette)
        return;
    std::memcpy(m_Entries, table.GetData(), sizeof m_Entries);
    m_BoxStarts.assign(size_t{1} << (3 * (8 - BOX_SHIFT)), 0);
    m_CellStarts.assign(size_t{1} << (3 * (8 - CELL_SHIFT)), 0);
    // Offset 0 stays unused so that 0 can mean "not made yet".
    m_Lists.push_back(0);
    m_Everything.push_back(0);
    for (int32_t i = m_First; i < m_End; i++)
        m_Everything.push_back(static_cast<uint8_t>(i));
    m_Everything[0] = static_cast<uint8_t>(m_Everything.size() - 1);
}

uint32_t CNearestColourMap::KeepReachable(const uint8_t* from, uint8_t red, uint8_t green, uint8_t blue,
                                          int32_t shift)
{
    const int32_t side = 1 << shift;
    const int32_t lowRed = red & -side, lowGreen = green & -side, lowBlue = blue & -side;
    const int32_t count = ListCount(from);
    uint32_t nearest[256];
    uint32_t leastFarthest = UINT32_MAX;
    for (int32_t k = 0; k < count; k++)
    {
        const uint8_t* entry = m_Entries + 3 * from[1 + k];
        const SquaredReach r = AxisReach(lowRed, side, entry[2]);
        const SquaredReach g = AxisReach(lowGreen, side, entry[1]);
        const SquaredReach b = AxisReach(lowBlue, side, entry[0]);
        nearest[k] = COLOUR_WEIGHT_RED * r.nearest + COLOUR_WEIGHT_GREEN * g.nearest + COLOUR_WEIGHT_BLUE * b.nearest;
        leastFarthest = std::min(leastFarthest, COLOUR_WEIGHT_RED * r.farthest + COLOUR_WEIGHT_GREEN * g.farthest +
                                                    COLOUR_WEIGHT_BLUE * b.farthest);
    }
    // from may point into m_Lists, which grows: its indexes are read first.
    uint8_t kept[257];
    int32_t keptCount = 0;
    for (int32_t k = 0; k < count; k++)
        if (nearest[k] <= leastFarthest)
            kept[1 + keptCount++] = from[1 + k];
    kept[0] = static_cast<uint8_t>(keptCount);
    const uint32_t start = static_cast<uint32_t>(m_Lists.size());
    m_Lists.insert(m_Lists.end(), kept, kept + 1 + keptCount);
    return start;
}

const uint8_t* CNearestColourMap::CellEntries(uint8_t red, uint8_t green, uint8_t blue)
{
    uint32_t& cell = m_CellStarts[Slot(red, green, blue, CELL_SHIFT)];
    if (cell == 0)
    {
        uint32_t& box = m_BoxStarts[Slot(red, green, blue, BOX_SHIFT)];
        if (box == 0)
            box = KeepReachable(m_Everything.data(), red, green, blue, BOX_SHIFT);
        const uint32_t made = KeepReachable(m_Lists.data() + box, red, green, blue, CELL_SHIFT);
        cell = made;
    }
    return m_Lists.data() + cell;
}

uint8_t CNearestColourMap::Find(uint8_t red, uint8_t green, uint8_t blue)
{
    if (!m_Palette)
        return m_Table.FindNearestPaletteIndex(red, green, blue, m_First, m_End);
    if (m_First >= m_End)
        return 0;
    const uint32_t colour = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    const uint32_t slot = (colour * 2654435761u) >> (32 - RECENT_BITS);
    if (m_RecentColours[slot] == colour + 1)
        return m_RecentIndexes[slot];
    const uint8_t* cell = CellEntries(red, green, blue);
    const int32_t count = ListCount(cell);
    uint32_t best = UINT32_MAX;
    uint8_t bestIndex = 0;
    for (int32_t k = 0; k < count; k++)
    {
        const uint8_t index = cell[1 + k];
        const uint32_t distance = ColourDistance(red, green, blue, m_Entries + 3 * index);
        if (distance < best)
        {
            best = distance;
            bestIndex = index;
        }
    }
    m_RecentColours[slot] = colour + 1;
    m_RecentIndexes[slot] = bestIndex;
    return bestIndex;
}
