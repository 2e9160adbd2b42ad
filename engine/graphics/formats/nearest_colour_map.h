#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/formats/color_table.h"
#include "engine/graphics/formats/colour_entry_groups.h"

// Finds the palette index nearest a colour with the answer of the table's
// own search (CColorTable::FindNearestPaletteIndex over entries first to
// end - 1: the lowest index of least distance), without trying every entry
// for every pixel.
//
// Colours fall into boxes of 32 on a side, split into cells of 8. The
// first colour of a box or cell keeps for it the entries that can be
// nearest to any colour in it: every entry whose least distance to it is
// no more than the least of all entries' greatest distances (a cell picks
// from its box's entries, which hold every entry that can be nearest in
// it). Colours then try only their cell's entries, four at a time (see
// colour_entry_groups.h), so ties fall as in the full search; most cells
// keep one to four.
//
// A weighted distance is a sum of one term per axis, so each entry's least
// and greatest terms for every slice of boxes (and of a box's cells) along
// each axis are worked out once; keeping entries for a box or cell is then
// three additions and a comparison per entry, four entries at a time.
//
// The palette is copied when the map is made. A table that is no palette,
// or an empty range, is asked itself.
class CNearestColourMap
{
public:
    CNearestColourMap(CColorTable& table, int32_t first, int32_t end);
    CNearestColourMap(const CNearestColourMap&) = delete;
    CNearestColourMap& operator=(const CNearestColourMap&) = delete;

    // Inline in the loops over pixels that call it. Search picks the form
    // of the search of a cell's entries; both answer alike.
    template <ColourGroupSearch Search = FASTEST_COLOUR_GROUP_SEARCH>
    [[gnu::always_inline]] uint8_t Find(uint8_t red, uint8_t green, uint8_t blue)
    {
        if (m_AskTable)
            return AskTable(red, green, blue);
        const uint32_t cell = uint32_t(red >> 3) << 10 | uint32_t(green >> 3) << 5 | uint32_t(blue >> 3);
        uint32_t made = m_Cells[cell];
        if (made == 0)
            made = MakeCell(red, green, blue);
        const uint8_t* groups = m_Groups.data() + size_t(made >> GROUP_COUNT_BITS) * COLOUR_GROUP_BYTES;
        return static_cast<uint8_t>(LeastColourKey<Search>(
            red, green, blue, groups, groups + size_t(made & GROUP_COUNT_MASK) * COLOUR_GROUP_BYTES));
    }

private:
    // A made cell is its first group's number above its count of groups
    // (one to 64).
    static constexpr uint32_t GROUP_COUNT_BITS = 7;
    static constexpr uint32_t GROUP_COUNT_MASK = (1u << GROUP_COUNT_BITS) - 1;

    uint8_t AskTable(uint8_t red, uint8_t green, uint8_t blue);
    // Makes the colour's cell (and its box, on the box's first colour);
    // answers what m_Cells now holds for it.
    uint32_t MakeCell(uint8_t red, uint8_t green, uint8_t blue);
    // The box's entries and their terms for the box's cells; answers where
    // they start in m_Boxes.
    uint32_t MakeBox(uint8_t red, uint8_t green, uint8_t blue);

    CColorTable& m_Table;
    bool m_AskTable;
    int32_t m_First;
    int32_t m_End;
    // Every entry of the range and its terms for every slice of boxes.
    std::vector<int32_t> m_Everything;
    // Each made box: its entries and their terms for its cells.
    std::vector<int32_t> m_Boxes;
    // Each made cell's entries in groups of four.
    std::vector<uint8_t> m_Groups;
    // Where each box starts; 0 until made.
    std::vector<uint32_t> m_BoxStarts;
    // Each cell's first group and its count of groups; 0 until made.
    std::vector<uint32_t> m_Cells;
};
