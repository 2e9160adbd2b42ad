#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/formats/color_table.h"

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
// it). Colours then try only their cell's entries, in index order, so ties
// fall as in the full search; most cells keep one or two.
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

    // Inline in the loops over pixels that call it.
    [[gnu::always_inline]] uint8_t Find(uint8_t red, uint8_t green, uint8_t blue)
    {
        if (m_AskTable)
            return AskTable(red, green, blue);
        const uint32_t cell = uint32_t(red >> 3) << 10 | uint32_t(green >> 3) << 5 | uint32_t(blue >> 3);
        uint32_t made = m_Cells[cell];
        if (made == 0)
            made = MakeCell(red, green, blue);
        // Least distance, then lowest index: the least of distance and
        // index side by side (a distance is below 2^23).
        const uint32_t* list = m_Lists.data() + made;
        uint32_t least = UINT32_MAX;
        for (uint32_t k = 1; k <= list[0]; k++)
            least = std::min(least, Distance(red, green, blue, list[k]) << 8 | (list[k] & 255));
        return static_cast<uint8_t>(least);
    }

private:
    // An entry in a list: its index, then its red, green and blue bytes;
    // measured by the palette's own distance from its blue, green, red.
    static uint32_t Distance(int32_t red, int32_t green, int32_t blue, uint32_t entry)
    {
        const uint8_t bytes[3] = {uint8_t(entry >> 24), uint8_t(entry >> 16), uint8_t(entry >> 8)};
        return ColourDistance(red, green, blue, bytes);
    }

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
    // Each made cell: a count, then its entries.
    std::vector<uint32_t> m_Lists;
    // Where each box starts; 0 until made.
    std::vector<uint32_t> m_BoxStarts;
    // Where each cell's list starts in m_Lists; 0 until made.
    std::vector<uint32_t> m_Cells;
};
