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

// ---- the four 16-bit lanes of a packed word, all four in each step

// A value repeated in each of the four lanes.
constexpr uint64_t EachLane(uint64_t lane)
{
    return lane * 0x0001000100010001ull;
}

// A channel of each lane, at most six bits at the bottom of its lane,
// offset with saturation at the channel's range (fieldMask) in all four
// lanes at once: no lane carries into or borrows from the next, since a
// bit above the channel takes it. The saturations are types, not function
// pointers: a pointer to a function of the shared engine library may be
// interposed, so the lane form was a call per channel, each type-checked
// in the sanitizer build.
struct AddSaturating
{
    // A sum past the range reaches bit 7 once raised by 128 less the range
    // (a sum is at most 126, raised at most 190): those lanes are filled.
    static uint64_t Apply(uint64_t channels, uint64_t offsets, uint64_t fieldMask)
    {
        const uint64_t sums = channels + offsets;
        const uint64_t over = ((sums + EachLane(0x80 - (fieldMask + 1))) & EachLane(0x80)) >> 7;
        return (sums | over * fieldMask) & EachLane(fieldMask);
    }
};

struct SubtractSaturating
{
    // Bit 6 set over each channel pays any borrow (an offset is at most 63):
    // where it is gone, the channel went below 0 and the lane is cleared.
    static uint64_t Apply(uint64_t channels, uint64_t offsets, uint64_t fieldMask)
    {
        const uint64_t differences = (channels | EachLane(0x40)) - offsets;
        const uint64_t kept = (differences & EachLane(0x40)) >> 6;
        return differences & kept * fieldMask;
    }
};

// Each channel brought to the bottom of its lane, offset with saturation
// there, and put back.
template <typename Saturate>
inline uint64_t OffsetLanes565(uint64_t pixels, int32_t fiveBitOffset, int32_t sixBitOffset)
{
    const uint64_t fives = EachLane(static_cast<uint64_t>(fiveBitOffset));
    const uint64_t sixes = EachLane(static_cast<uint64_t>(sixBitOffset));
    const uint64_t red = Saturate::Apply((pixels >> 11) & EachLane(0x1F), fives, 0x1F) << 11;
    const uint64_t green = Saturate::Apply((pixels >> 5) & EachLane(0x3F), sixes, 0x3F) << 5;
    const uint64_t blue = Saturate::Apply(pixels & EachLane(0x1F), fives, 0x1F);
    return red | green | blue;
}

// Four pixels in one step: read as one 8-byte word, put through the
// operation's form of four lanes, written back as one word. The lanes are
// the pixels in memory order whatever the byte order, since each goes back
// where it came from.
template <typename Operation, typename Levels>
inline void FourLanes(const uint8_t* from, uint8_t* to, const Levels& levels)
{
    uint64_t pixels = 0;
    std::memcpy(&pixels, from, 8);
    const uint64_t result = Operation::Lanes(pixels, levels);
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
    static uint64_t Lanes(uint64_t pixels, const ScreenAmountLevels& levels)
    {
        return OffsetLanes565<AddSaturating>(pixels, levels.fiveBitOffset, levels.sixBitOffset);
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
    static uint64_t Lanes(uint64_t pixels, const ScreenAmountLevels& levels)
    {
        return OffsetLanes565<SubtractSaturating>(pixels, levels.fiveBitOffset, levels.sixBitOffset);
    }
};

} // namespace ScreenPixels
