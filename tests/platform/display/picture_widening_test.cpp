/*
 * Holds the widening of 16-bit pixels to 32-bit words against references. Both the fast and the
 * portable form must give SDL's own colours for all 65536 values in both packings. The fast form
 * must then agree with the portable one on short rows at varying offsets. XRGB8888 carries no
 * alpha, so SDL's words get a top byte of 0xFF before they are compared.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/display/picture_widening.h"

namespace {

// Every 16-bit value once, as the video system widens it.
std::vector<uint32_t> VideoSystemWidening(const std::vector<uint16_t>& pixels, uint32_t format)
{
    std::vector<uint32_t> widened(pixels.size());
    // The 65536 values go in as a 256 x 256 picture: a source row is 256 * 2 = 512 bytes, a
    // widened row 256 * 4 = 1024.
    EXPECT_EQ(SDL_ConvertPixels(256, 256, format, pixels.data(), 512, SDL_PIXELFORMAT_XRGB8888, widened.data(), 1024),
              0)
        << SDL_GetError();
    return widened;
}

TEST(PictureWidening, EverySixteenBitValueGetsTheVideoSystemsColour)
{
    std::vector<uint16_t> every(65536);
    for (uint32_t i = 0; i < every.size(); i++)
        every[i] = static_cast<uint16_t>(i);
    for (bool fiveFiveFive : {false, true})
    {
        const std::vector<uint32_t> expected =
            VideoSystemWidening(every, fiveFiveFive ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565);
        std::vector<uint32_t> fast(every.size());
        std::vector<uint32_t> portable(every.size());
        WidenSixteenBitRow(every.data(), fast.data(), static_cast<int32_t>(every.size()), fiveFiveFive);
        WidenSixteenBitRowPortable(every.data(), portable.data(), static_cast<int32_t>(every.size()), fiveFiveFive);
        for (uint32_t i = 0; i < every.size(); i++)
        {
            ASSERT_EQ(portable[i], 0xFF000000u | expected[i]) << fiveFiveFive << " " << i;
            ASSERT_EQ(fast[i], 0xFF000000u | expected[i]) << fiveFiveFive << " " << i;
        }
    }
}

// Rows of every length around the vector step, at every start, over seeded
// pixels: the fast form writes exactly the reference's words and nothing
// past the row.
TEST(PictureWidening, TheFastFormMatchesTheReferenceOnEveryRowLengthAndStart)
{
    uint32_t seed = 56;
    std::vector<uint16_t> source(64);
    for (uint16_t& pixel : source)
    {
        seed = seed * 1664525u + 1013904223u;
        // The high half is taken because the low bits of such a generator modulo 2^32 repeat after
        // short periods.
        pixel = static_cast<uint16_t>(seed >> 16);
    }
    for (bool fiveFiveFive : {false, true})
        for (int32_t start = 0; start < 8; start++)
            for (int32_t count = 0; count + start <= 40; count++)
            {
                // The longest row ends at word 40 of 48, so at least eight filler words follow
                // each row. Comparing the whole buffers catches a write before the start as well
                // as one past the end.
                std::vector<uint32_t> fast(48, 0xDEADBEEF);
                std::vector<uint32_t> portable(48, 0xDEADBEEF);
                WidenSixteenBitRow(source.data() + start, fast.data() + start, count, fiveFiveFive);
                WidenSixteenBitRowPortable(source.data() + start, portable.data() + start, count, fiveFiveFive);
                ASSERT_EQ(fast, portable) << fiveFiveFive << " " << start << " " << count;
            }
}

} // namespace
