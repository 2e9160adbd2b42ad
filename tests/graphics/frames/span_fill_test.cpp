#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/frames/span_fill.h"

namespace {

struct SpanFillCase
{
    const char* name;
    void (*fast)(uint8_t*, uint32_t, int32_t);
    void (*reference)(uint8_t*, uint32_t, int32_t);
};

const SpanFillCase SPAN_FILLS[] = {
    {"16-bit", [](uint8_t* at, uint32_t value, int32_t count) { FillSpan16(at, static_cast<uint16_t>(value), count); },
     [](uint8_t* at, uint32_t value, int32_t count) {
         FillSpan16Portable(at, static_cast<uint16_t>(value), count);
     }},
    {"32-bit", [](uint8_t* at, uint32_t value, int32_t count) { FillSpan32(at, value, count); },
     [](uint8_t* at, uint32_t value, int32_t count) { FillSpan32Portable(at, value, count); }},
};

// Every start byte within a 16-byte block (off the pixel size too) and
// every length up to past two 64-byte blocks, over seeded bytes: the fast
// form leaves exactly the reference's bytes, inside the span and around it.
TEST(SpanFill, TheFastFormsMatchTheReferenceAtEveryStartAndLength)
{
    for (const SpanFillCase& fill : SPAN_FILLS)
    {
        std::vector<uint8_t> seeded(256);
        uint32_t seed = 2;
        for (uint8_t& byte : seeded)
        {
            seed = seed * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(seed >> 24);
        }
        for (int32_t start = 0; start < 16; start++)
            for (int32_t count = 0; count <= 60; count++)
            {
                alignas(16) uint8_t fast[256];
                alignas(16) uint8_t reference[256];
                std::copy(seeded.begin(), seeded.end(), fast);
                std::copy(seeded.begin(), seeded.end(), reference);
                fill.fast(fast + start, 0x9A3C5E71u, count);
                fill.reference(reference + start, 0x9A3C5E71u, count);
                ASSERT_TRUE(std::equal(fast, fast + 256, reference)) << fill.name << " " << start << " " << count;
            }
    }
}

} // namespace
