#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/graphics/formats/color_table.h"
#include "engine/graphics/formats/nearest_colour_map.h"

namespace {

uint32_t Next(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

enum class Kind
{
    SEEDED,
    // Pairs of equal entries and near ties: the lowest index must win.
    DUPLICATED,
    // One colour everywhere: every cell keeps every entry.
    ONE_COLOUR,
    // Few distinct colours in a narrow range, far from most cells.
    CLUSTERED,
    // The cube's corners only: the largest differences there are.
    CORNERS,
};

void MakePalette(CColorTable& palette, Kind kind, uint32_t seed)
{
    palette.SetKind(CColorTable::PALETTE);
    for (uint32_t i = 0; i < 256; i++)
    {
        const uint32_t value = Next(seed);
        uint8_t red = static_cast<uint8_t>(value), green = static_cast<uint8_t>(value >> 8),
                blue = static_cast<uint8_t>(value >> 16);
        if (kind == Kind::DUPLICATED && i % 2 == 1)
            palette.GetEntry(i - 1, red, green, blue);
        if (kind == Kind::ONE_COLOUR)
            red = green = blue = 77;
        if (kind == Kind::CLUSTERED)
        {
            red = static_cast<uint8_t>(100 + red % 6);
            green = static_cast<uint8_t>(50 + green % 4);
            blue = static_cast<uint8_t>(200 + blue % 3);
        }
        if (kind == Kind::CORNERS)
        {
            red = (i & 1) != 0 ? 255 : 0;
            green = (i & 2) != 0 ? 255 : 0;
            blue = (i & 4) != 0 ? 255 : 0;
        }
        palette.SetEntry(i, red, green, blue);
    }
}

// Over seeded colours, every colour of a coarse lattice and each entry's
// own colour, in each search range, the map answers what the full search
// answers, with either form of its search of a cell's entries.
TEST(NearestColourMap, AnswersAsTheFullSearchOfThePalette)
{
    struct Range
    {
        int32_t first, end;
    };
    for (Kind kind : {Kind::SEEDED, Kind::DUPLICATED, Kind::ONE_COLOUR, Kind::CLUSTERED, Kind::CORNERS})
        for (Range range : {Range{1, 255}, Range{1, 256}, Range{0, 256}, Range{-3, 300}, Range{40, 41}, Range{9, 9}})
        {
            CColorTable palette;
            MakePalette(palette, kind, 56 + uint32_t(kind));
            CNearestColourMap map(palette, range.first, range.end);
            const std::string context = std::to_string(int32_t(kind)) + " " + std::to_string(range.first) + ".." +
                                        std::to_string(range.end);
            auto check = [&](uint8_t red, uint8_t green, uint8_t blue) {
                const uint8_t nearest = palette.FindNearestPaletteIndex(red, green, blue, range.first, range.end);
                ASSERT_EQ(map.Find<ColourGroupSearch::PORTABLE>(red, green, blue), nearest)
                    << context << " colour " << int(red) << "," << int(green) << "," << int(blue);
                ASSERT_EQ(map.Find<ColourGroupSearch::LANES>(red, green, blue), nearest)
                    << context << " colour " << int(red) << "," << int(green) << "," << int(blue);
            };
            uint32_t seed = 7;
            for (int32_t i = 0; i < 20000; i++)
            {
                const uint32_t value = Next(seed);
                check(static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16));
            }
            for (int32_t red = 0; red < 256; red += 15)
                for (int32_t green = 0; green < 256; green += 15)
                    for (int32_t blue = 0; blue < 256; blue += 15)
                        check(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
            for (uint32_t i = 0; i < 256; i++)
            {
                uint8_t red, green, blue;
                palette.GetEntry(i, red, green, blue);
                check(red, green, blue);
            }
        }
}

// A table that is no palette answers for itself, as its own search does.
TEST(NearestColourMap, AnInversePaletteIsAskedItself)
{
    CColorTable inverse;
    inverse.SetKind(CColorTable::INVERSE_565);
    for (uint32_t i = 0; i < 65536; i++)
        inverse.GetData()[i] = static_cast<uint8_t>(i * 7 + 3);
    CNearestColourMap map(inverse, 1, 255);
    for (int32_t value : {0, 17, 128, 255})
    {
        const uint8_t channel = static_cast<uint8_t>(value);
        EXPECT_EQ(map.Find(channel, 255 - channel, channel / 2),
                  inverse.FindNearestPaletteIndex(channel, 255 - channel, channel / 2, 1, 255));
    }
}

} // namespace
