#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/formats/row_packing_565.h"

namespace {

std::vector<uint8_t> SeededBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// Every value of every channel, in both pixel sizes, packs to Pack565's
// word: the vector arithmetic rounds as the tables do.
TEST(RowPacking565, EveryChannelValuePacksAsThePixelPacker)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    for (int32_t pixelBytes : {3, 4})
        for (int32_t channel = 0; channel < 3; channel++)
        {
            std::vector<uint8_t> row(256 * size_t(pixelBytes) + 8, 0x5A);
            for (int32_t value = 0; value < 256; value++)
                row[size_t(value * pixelBytes + channel)] = static_cast<uint8_t>(value);
            std::vector<uint16_t> words(256);
            PackRowTo565(row.data(), pixelBytes, reinterpret_cast<uint8_t*>(words.data()), 256);
            for (int32_t value = 0; value < 256; value++)
            {
                const uint8_t* pixel = row.data() + value * pixelBytes;
                ASSERT_EQ(words[size_t(value)], Pack565(pixel[2], pixel[1], pixel[0]))
                    << pixelBytes << " " << channel << " " << value;
            }
        }
}

// Rows of every length around the vector step, at every start, over seeded
// pixels, both into another buffer and over themselves: the fast form
// writes exactly the reference's words and nothing past the row.
TEST(RowPacking565, TheFastFormMatchesTheReferenceOnEveryRowLengthAndStart)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    const std::vector<uint8_t> source = SeededBytes(64 * 4, 56);
    for (int32_t pixelBytes : {3, 4})
        for (int32_t start = 0; start < 8; start++)
            for (int32_t count = 0; count + start <= 48; count++)
            {
                const uint8_t* from = source.data() + start * pixelBytes;
                std::vector<uint8_t> fast(104, 0xEE);
                std::vector<uint8_t> portable(104, 0xEE);
                PackRowTo565(from, pixelBytes, fast.data() + start * 2, count);
                PackRowTo565Portable(from, pixelBytes, portable.data() + start * 2, count);
                ASSERT_EQ(fast, portable) << pixelBytes << " " << start << " " << count;

                std::vector<uint8_t> inPlace(source.begin() + start * pixelBytes,
                                             source.begin() + (start + count) * pixelBytes);
                PackRowTo565(inPlace.data(), pixelBytes, inPlace.data(), count);
                ASSERT_TRUE(std::equal(inPlace.begin(), inPlace.begin() + count * 2, portable.begin() + start * 2))
                    << "in place " << pixelBytes << " " << start << " " << count;
            }
}

} // namespace
