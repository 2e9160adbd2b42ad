#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/blit/types/screen_blit_types.h"

// Brightening and darkening one 5-6-5 pixel by the offsets of a screen blit
// type: the whole-frame routines and the run tables of the brightening
// type share them. Each has a plain form (lookups in the type's saturating
// tables) and the form of four 16-bit lanes; for 5-6-5 the two agree.
namespace ScreenPixels {

inline constexpr uint32_t RED_565 = 0xF800;
inline constexpr uint32_t GREEN_565 = 0x07E0;
inline constexpr uint32_t BLUE = 0x001F;

// ---- the four 16-bit lanes of a packed register, one lane at a time

// The saturations are types, not function pointers: a pointer to a
// function of the shared engine library may be interposed, so the lane
// form was a call per channel, each type-checked in the sanitizer build.
struct AddSaturating
{
    static uint32_t Apply(uint32_t lane, uint32_t offset) { return std::min<uint32_t>(lane + offset, 0xFFFF); }
};

struct SubtractSaturating
{
    static uint32_t Apply(uint32_t lane, uint32_t offset) { return lane > offset ? lane - offset : 0; }
};

// Each channel isolated by its mask and moved to the top of its lane (blue
// by 11 bits, green by 5, red is there), offset there with saturation, and
// moved back.
template <typename Saturate>
inline uint32_t OffsetLane565(uint32_t value, int32_t fiveBitOffset, int32_t sixBitOffset)
{
    const uint32_t red = Saturate::Apply(value & RED_565, static_cast<uint32_t>(fiveBitOffset) << 11) & RED_565;
    const uint32_t green =
        (Saturate::Apply((value & GREEN_565) << 5, static_cast<uint32_t>(sixBitOffset) << 10) >> 5) & GREEN_565;
    const uint32_t blue = Saturate::Apply((value & BLUE) << 11, static_cast<uint32_t>(fiveBitOffset) << 11) >> 11;
    return red | green | blue;
}

// Four pixels in one step: read as one 8-byte word, each 16-bit lane put
// through the operation's lane form, written back as one word. The lanes
// are the pixels in memory order whatever the byte order, since each goes
// back where it came from.
template <typename Operation, typename Levels>
inline void FourLanes(const uint8_t* from, uint8_t* to, const Levels& levels)
{
    uint64_t pixels = 0;
    std::memcpy(&pixels, from, 8);
    uint64_t result = 0;
    for (uint32_t lane = 0; lane < 4; lane++)
        result |= uint64_t{Operation::Lane(static_cast<uint32_t>(pixels >> (16 * lane)) & 0xFFFF, levels) & 0xFFFF}
                  << (16 * lane);
    std::memcpy(to, &result, 8);
}

// ---- per-pixel operations; each has a plain and a lane form

// An operation by an amount reads the amount's levels from its blit type
// once per blit (Of) and hands them to every pixel.
struct ByAmount
{
    static const ScreenAmountLevels& Of(const CBlitType& type)
    {
        return static_cast<const CBlitScreenAmount&>(type).GetLevels();
    }
};

struct Brighten565 : ByAmount
{
    static uint32_t Plain(uint32_t v, const ScreenAmountLevels& levels)
    {
        const int32_t k5 = levels.fiveBitOffset;
        return static_cast<uint32_t>(levels.RedTable()[(v >> 11) + k5] |
                                     levels.GreenTable()[((v >> 5) & 63) + levels.sixBitOffset] |
                                     levels.BlueTable()[(v & BLUE) + k5]);
    }
    static uint32_t Lane(uint32_t v, const ScreenAmountLevels& levels)
    {
        return OffsetLane565<AddSaturating>(v, levels.fiveBitOffset, levels.sixBitOffset);
    }
};

struct Darken565 : ByAmount
{
    static uint32_t Plain(uint32_t v, const ScreenAmountLevels& levels)
    {
        const int32_t k5 = levels.fiveBitOffset;
        return static_cast<uint32_t>(levels.RedTable()[static_cast<int32_t>(v >> 11) - k5] |
                                     levels.GreenTable()[static_cast<int32_t>((v >> 5) & 63) - levels.sixBitOffset] |
                                     levels.BlueTable()[static_cast<int32_t>(v & BLUE) - k5]);
    }
    static uint32_t Lane(uint32_t v, const ScreenAmountLevels& levels)
    {
        return OffsetLane565<SubtractSaturating>(v, levels.fiveBitOffset, levels.sixBitOffset);
    }
};

} // namespace ScreenPixels
