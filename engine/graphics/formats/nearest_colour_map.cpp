#include "engine/graphics/formats/nearest_colour_map.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Colours fall into boxes of 32 on a side, and boxes into cells of 8.
constexpr int32_t BOX_SIDE = 32;
constexpr int32_t CELL_SIDE = 8;

constexpr int32_t WEIGHTS[3] = {COLOUR_WEIGHT_RED, COLOUR_WEIGHT_GREEN, COLOUR_WEIGHT_BLUE};

// A reach set: its entry count, that count rounded up to whole groups of
// four, the entries (index, red, green, blue bytes; the spare ones 0),
// then for each axis and slice along it every entry's least weighted
// squared term, then likewise every entry's greatest. Spare entries'
// terms are large, so they never set the least greatest distance.
constexpr int32_t SPARE_TERM = INT32_MAX / 4;

int32_t Channel(uint32_t entry, int32_t axis)
{
    return int32_t(entry >> (8 * (axis + 1)) & 255);
}

// Appends a reach set of entries over slices squares of side along each
// axis, from low on.
void AppendReachSet(std::vector<int32_t>& to, const uint32_t* entries, int32_t count, const int32_t low[3],
                    int32_t side, int32_t slices)
{
    const int32_t padded = (count + 3) & ~3;
    const size_t start = to.size();
    to.resize(start + 2 + size_t(padded) * size_t(1 + 6 * slices), SPARE_TERM);
    int32_t* set = to.data() + start;
    set[0] = count;
    set[1] = padded;
    for (int32_t k = 0; k < padded; k++)
        set[2 + k] = k < count ? int32_t(entries[k]) : 0;
    int32_t* nearest = set + 2 + padded;
    int32_t* farthest = nearest + 3 * slices * padded;
    for (int32_t axis = 0; axis < 3; axis++)
        for (int32_t slice = 0; slice < slices; slice++)
        {
            const int32_t first = low[axis] + slice * side, last = first + side - 1;
            const size_t row = size_t(axis * slices + slice) * size_t(padded);
            for (int32_t k = 0; k < count; k++)
            {
                const int32_t value = Channel(entries[k], axis);
                const int32_t near = std::max(first - value, 0) + std::max(value - last, 0);
                const int32_t far = std::max(value - first, last - value);
                nearest[row + size_t(k)] = WEIGHTS[axis] * near * near;
                farthest[row + size_t(k)] = WEIGHTS[axis] * far * far;
            }
        }
}

typedef int32_t Lanes __attribute__((vector_size(16)));

Lanes Load(const int32_t* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

// Writes the entries of the reach set that can be nearest to a colour in
// the square at slices at (in index order); answers their count.
int32_t KeepReachable(const int32_t* set, int32_t slices, const int32_t at[3], uint32_t* kept)
{
    const int32_t count = set[0], padded = set[1];
    const int32_t* entries = set + 2;
    const int32_t* nearest = entries + padded;
    const int32_t* farthest = nearest + 3 * slices * padded;
    const int32_t* terms[6];
    for (int32_t axis = 0; axis < 3; axis++)
    {
        terms[axis] = nearest + (axis * slices + at[axis]) * padded;
        terms[3 + axis] = farthest + (axis * slices + at[axis]) * padded;
    }
    int32_t least[256];
    Lanes leastFarthest = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    for (int32_t k = 0; k < padded; k += 4)
    {
        const Lanes near = Load(terms[0] + k) + Load(terms[1] + k) + Load(terms[2] + k);
        std::memcpy(least + k, &near, sizeof near);
        const Lanes far = Load(terms[3] + k) + Load(terms[4] + k) + Load(terms[5] + k);
        const Lanes closer = far < leastFarthest;
        leastFarthest = (far & closer) | (leastFarthest & ~closer);
    }
    const int32_t bound = std::min(std::min(leastFarthest[0], leastFarthest[1]),
                                   std::min(leastFarthest[2], leastFarthest[3]));
    // Written whether kept or not, so that nothing branches on the entry.
    int32_t keptCount = 0;
    for (int32_t k = 0; k < count; k++)
    {
        kept[keptCount] = uint32_t(entries[k]);
        keptCount += least[k] <= bound ? 1 : 0;
    }
    return keptCount;
}

} // namespace

CNearestColourMap::CNearestColourMap(CColorTable& table, int32_t first, int32_t end)
    : m_Table(table)
    , m_First(std::max(first, 0))
    , m_End(std::min(end, 256))
{
    m_AskTable = !table.Holds(CColorTable::PALETTE) || m_First >= m_End;
    if (m_AskTable)
        return;
    uint32_t entries[256];
    for (int32_t i = m_First; i < m_End; i++)
    {
        const uint8_t* entry = table.GetData() + 3 * i;
        entries[i - m_First] = uint32_t(i) | uint32_t(entry[2]) << 8 | uint32_t(entry[1]) << 16 | uint32_t(entry[0]) << 24;
    }
    const int32_t origin[3] = {0, 0, 0};
    AppendReachSet(m_Everything, entries, m_End - m_First, origin, BOX_SIDE, 256 / BOX_SIDE);
    // Offset 0 stays unused so that 0 can mean "not made yet".
    m_Boxes.push_back(0);
    m_Groups.resize(COLOUR_GROUP_BYTES);
    m_BoxStarts.assign(size_t{1} << 3 * 3, 0);
    m_Cells.assign(size_t{1} << 3 * 5, 0);
}

uint8_t CNearestColourMap::AskTable(uint8_t red, uint8_t green, uint8_t blue)
{
    return m_Table.FindNearestPaletteIndex(red, green, blue, m_First, m_End);
}

uint32_t CNearestColourMap::MakeBox(uint8_t red, uint8_t green, uint8_t blue)
{
    uint32_t& start = m_BoxStarts[uint32_t(red >> 5) << 6 | uint32_t(green >> 5) << 3 | uint32_t(blue >> 5)];
    if (start == 0)
    {
        const int32_t at[3] = {red / BOX_SIDE, green / BOX_SIDE, blue / BOX_SIDE};
        uint32_t kept[256];
        const int32_t count = KeepReachable(m_Everything.data(), 256 / BOX_SIDE, at, kept);
        const int32_t low[3] = {red & -BOX_SIDE, green & -BOX_SIDE, blue & -BOX_SIDE};
        start = uint32_t(m_Boxes.size());
        AppendReachSet(m_Boxes, kept, count, low, CELL_SIDE, BOX_SIDE / CELL_SIDE);
    }
    return start;
}

uint32_t CNearestColourMap::MakeCell(uint8_t red, uint8_t green, uint8_t blue)
{
    const uint32_t box = MakeBox(red, green, blue);
    const int32_t at[3] = {red % BOX_SIDE / CELL_SIDE, green % BOX_SIDE / CELL_SIDE, blue % BOX_SIDE / CELL_SIDE};
    uint32_t kept[256];
    const int32_t count = KeepReachable(m_Boxes.data() + box, BOX_SIDE / CELL_SIDE, at, kept);
    uint32_t& made = m_Cells[uint32_t(red >> 3) << 10 | uint32_t(green >> 3) << 5 | uint32_t(blue >> 3)];
    const uint32_t groups = (uint32_t(count) + 3) / 4;
    made = uint32_t(m_Groups.size() / COLOUR_GROUP_BYTES) << GROUP_COUNT_BITS | groups;
    m_Groups.resize(m_Groups.size() + groups * COLOUR_GROUP_BYTES);
    uint8_t* group = m_Groups.data() + m_Groups.size() - groups * COLOUR_GROUP_BYTES;
    for (uint32_t g = 0; g < groups; g++, group += COLOUR_GROUP_BYTES)
        WriteColourGroup(group, kept, 4 * g, uint32_t(count));
    return made;
}
