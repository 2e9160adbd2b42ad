#include <gtest/gtest.h>

#include <cstdint>

#include "engine/graphics/formats/blend565.h"

namespace {

// The plain blend as it is defined, one channel at a time: the destination
// moves by floor(difference x weight / 2^bits), rounding toward minus
// infinity.
int32_t MovedChannel(int32_t destination, int32_t colour, int32_t weight, int32_t bits)
{
    const int32_t product = (colour - destination) * weight;
    const int32_t divisor = 1 << bits;
    const int32_t quotient = product / divisor;
    return destination + (product % divisor < 0 ? quotient - 1 : quotient);
}

uint16_t Pixel(int32_t red, int32_t green, int32_t blue)
{
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

// Every weight from 0 to 256 over every pair of green values, each beside
// a different pair of red values and of blue values, so every channel pair
// is met at every weight, in both directions of the blend.
TEST(Blend565Test, PlainBlendMovesEachChannelByTheFlooredShareOfItsDifference)
{
    int32_t mismatches = 0;
    for (int32_t weight = 0; weight <= 256; weight++)
    {
        const int32_t a6 = weight >> 2;
        const int32_t a5 = a6 >> 1;
        for (int32_t pair = 0; pair < 64 * 64; pair++)
        {
            const int32_t dg = pair & 63, cg = pair >> 6;
            const int32_t red = pair & 1023, blue = (pair * 7 + weight) & 1023;
            const int32_t dr = red & 31, cr = red >> 5;
            const int32_t db = blue >> 5, cb = blue & 31;
            const uint16_t expected =
                Pixel(MovedChannel(dr, cr, a5, 5), MovedChannel(dg, cg, a6, 6), MovedChannel(db, cb, a5, 5));
            if (Blend565(Pixel(dr, dg, db), Pixel(cr, cg, cb), weight) != expected)
                mismatches++;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Blend565Test, WeightEndsKeepTheDestinationOrTakeTheColour)
{
    struct Case
    {
        uint16_t destination, colour;
        int32_t weight;
        uint16_t expected;
    };
    const Case cases[] = {
        {0x1234, 0xFFFF, 0, 0x1234},   {0xFFFF, 0x0000, 0, 0xFFFF},   {0x1234, 0xFFFF, 256, 0xFFFF},
        {0xFFFF, 0x0000, 256, 0x0000}, {0x0000, 0xFFFF, 255, 0xF7DE}, {0xFFFF, 0x0000, 255, 0x0000},
        {0x0000, 0xFFFF, 128, 0x7BEF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Blend565(c.destination, c.colour, c.weight), c.expected)
            << std::hex << c.destination << " toward " << c.colour << " by " << std::dec << c.weight;
}

} // namespace
