#pragma once

#include <cstdint>
#include <vector>

class CColorTable;

// Finds the palette index nearest a colour with the answer of the table's
// own search (CColorTable::FindNearestPaletteIndex over entries first to
// end - 1: the lowest index of least distance), without trying every entry
// for every pixel.
//
// Colours fall into cubes of 32 on a side, split into cells of 8. The
// first colour of a cube or cell keeps for it the entries that can be
// nearest to any colour in it: every entry whose least distance to it is
// no more than the least of all entries' greatest distances (a cell picks
// from its cube's entries, which hold every entry that can be nearest in
// it). Colours then try only their cell's entries, in index order, so ties
// fall as in the full search. Answers are remembered in a small table by a
// hash of their colour, for the runs and repeats pictures are made of.
//
// The palette is copied when the map is made. A table that is no palette
// is asked itself.
class CNearestColourMap
{
public:
    CNearestColourMap(CColorTable& table, int32_t first, int32_t end);
    CNearestColourMap(const CNearestColourMap&) = delete;
    CNearestColourMap& operator=(const CNearestColourMap&) = delete;

    uint8_t Find(uint8_t red, uint8_t green, uint8_t blue);

private:
    // The entries of list from that can be nearest to a colour in the
    // colour's square of 2^shift on a side, added to m_Lists; answers where.
    uint32_t KeepReachable(const uint8_t* from, uint8_t red, uint8_t green, uint8_t blue, int32_t shift);
    // The colour's cell's list, made on its first colour from its box's,
    // made on the box's first colour from every entry.
    const uint8_t* CellEntries(uint8_t red, uint8_t green, uint8_t blue);

    CColorTable& m_Table;
    bool m_Palette;
    int32_t m_First;
    int32_t m_End;
    uint8_t m_Entries[768];
    // Lists of entries: a count (0 for 256), then the indexes in order.
    std::vector<uint8_t> m_Everything;
    std::vector<uint8_t> m_Lists;
    // Where each box's and cell's list starts in m_Lists; 0 until made.
    std::vector<uint32_t> m_BoxStarts;
    std::vector<uint32_t> m_CellStarts;
    // Colours answered lately, one per slot of their hash: colour + 1 (0 for
    // none) and its answer.
    static constexpr int32_t RECENT_BITS = 12;
    uint32_t m_RecentColours[1 << RECENT_BITS] = {};
    uint8_t m_RecentIndexes[1 << RECENT_BITS] = {};
};
