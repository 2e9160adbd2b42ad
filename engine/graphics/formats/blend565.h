#pragma once

#include <cstdint>

// Blending one 5-6-5 pixel toward another by a weight w from 0 to 256. Two
// arithmetics exist and both are part of the behaviour:
//
// The plain one moves red and blue by floor(difference x a5 / 32) and green
// by floor(difference x a6 / 64), with a6 = w >> 2 and a5 = a6 >> 1,
// rounding toward minus infinity.
//
// The four-lane one is what the processor's packed 16-bit lanes compute,
// four pixels at a time, in unsigned lanes that never overflow:
//   red   = (W + (W >> 5)) >> 5,   W = cr x a5 + dr x (31 - a5) + 16
//   green = (Y + (Y >> 6)) >> 10,  Y = 16 x (cg x a6 + dg x (63 - a6)) + 512
// (blue as red). It rounds where the plain one floors, so the two differ.
//
// Both are forced inline: run kernels call them a pixel at a time on short
// runs, where a call costs as much as the arithmetic.

[[gnu::always_inline]] inline uint16_t Blend565(uint16_t destination, uint16_t colour, int32_t weight)
{
    // d + floor((c - d) x a / 2^k) = floor((c x a + d x (2^k - a)) / 2^k):
    // both products are non-negative, so red and blue, which share a5,
    // blend side by side in one word (blue's sum stays below bit 10, under
    // red's field at bit 11) and green on its own, with no borrow between
    // fields and no arithmetic per channel.
    const uint32_t a6 = static_cast<uint32_t>(weight) >> 2;
    const uint32_t a5 = a6 >> 1;
    const uint32_t redBlue = ((colour & 0xF81Fu) * a5 + (destination & 0xF81Fu) * (32 - a5)) >> 5;
    const uint32_t green = ((colour & 0x07E0u) * a6 + (destination & 0x07E0u) * (64 - a6)) >> 6;
    return static_cast<uint16_t>((redBlue & 0xF81Fu) | (green & 0x07E0u));
}

[[gnu::always_inline]] inline uint16_t Blend565FourLane(uint16_t destination, uint16_t colour, int32_t weight)
{
    const uint32_t a6 = static_cast<uint32_t>(weight) >> 2;
    const uint32_t a5 = a6 >> 1;
    const uint32_t dr = destination >> 11, dg = (destination >> 5) & 63, db = destination & 31;
    const uint32_t cr = colour >> 11, cg = (colour >> 5) & 63, cb = colour & 31;
    const uint32_t w = cr * a5 + dr * (31 - a5) + 16;
    const uint32_t y = 16 * (cg * a6 + dg * (63 - a6)) + 512;
    const uint32_t b = cb * a5 + db * (31 - a5) + 16;
    const uint32_t red = (w + (w >> 5)) >> 5;
    const uint32_t green = (y + (y >> 6)) >> 10;
    const uint32_t blue = (b + (b >> 5)) >> 5;
    return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}
