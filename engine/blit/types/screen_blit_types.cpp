/*
 * Builds the routine tables of the blit types that put pictures onto a 16-bit screen. A pixel
 * operation is a struct of static functions: Of takes what the operation needs from the blit type,
 * Plain handles one pixel and Lanes four. The Blit16To16 templates run an operation over the rows
 * of a rectangle, and each constructor enters one of the two forms by its flag. An amount is set
 * before the draw, because the routines read the offsets from the type while they run.
 */
#include "engine/blit/types/screen_blit_types.h"

#include <algorithm>

#include "engine/blit/routines/blit_rows.h"
#include "engine/blit/routines/brighten_run_length.h"
#include "engine/blit/routines/cpu_info.h"
#include "engine/blit/routines/normal_routines.h"
#include "engine/blit/routines/screen_pixel_operations.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"

namespace {

using ScreenPixels::BLUE;
using ScreenPixels::Brighten565;
using ScreenPixels::Darken565;

// Of one pixel, or of each of four lanes: no bit crosses into the lane
// below.
uint64_t ToFiveFiveFive(uint64_t pixels)
{
    using ScreenPixels::EachLane;
    // The mask keeps red and the upper five green bits, which the shift moves to bits 14 to 5;
    // blue stays where it is. White, 0xFFFF, becomes 0x7FE0 | 0x001F = 0x7FFF. Green's lowest bit
    // has to be masked off before the shift, or it would land on top of blue.
    return ((pixels & EachLane(0xFFC0)) >> 1) | (pixels & EachLane(BLUE));
}

struct Convert555
{
    // The conversion has no amount, so the type itself is handed through and ignored by both
    // forms; this lets the templates treat it like the operations that take levels.
    static const CBlitType& Of(const CBlitType& type) { return type; }
    static uint32_t Plain(uint32_t v, const CBlitType&) { return static_cast<uint32_t>(ToFiveFiveFive(v)); }
    static uint64_t Lanes(uint64_t pixels, const CBlitType&) { return ToFiveFiveFive(pixels); }
};

// Plain: converted first, then each five-bit channel offset.
struct Brighten555 : ScreenPixels::ByAmount
{
    static uint32_t Plain(uint32_t v, const ScreenAmountLevels& levels)
    {
        // With amount 80 the offset is 10: red 25 looks up entry 35, which holds 31 << 10, and
        // blue 4 looks up entry 14. The highest index, 31 + 31 = 62, lies well inside the tables.
        const auto c = static_cast<uint32_t>(ToFiveFiveFive(v));
        const int32_t k5 = levels.fiveBitOffset;
        return static_cast<uint32_t>(levels.RedTable()[(c >> 10) + k5] | levels.GreenTable()[((c >> 5) & 31) + k5] |
                                     levels.BlueTable()[(c & BLUE) + k5]);
    }
    static uint64_t Lanes(uint64_t pixels, const ScreenAmountLevels& levels)
    {
        // With amount 20, six-bit green 21 becomes 26 and then 13 here, while Plain halves it to
        // 10 first and ends at 12.
        return ToFiveFiveFive(Brighten565::Lanes(pixels, levels));
    }
};

struct Darken555 : ScreenPixels::ByAmount
{
    static uint32_t Plain(uint32_t v, const ScreenAmountLevels& levels)
    {
        // Signed, because the offset may exceed the level: with amount 80, red 4 looks up entry
        // -6, which holds 0. Unsigned arithmetic would wrap that to a huge index. The lowest index
        // is 0 - 31 = -31, within the tables' bias of 64.
        const int32_t c = static_cast<int32_t>(ToFiveFiveFive(v));
        const int32_t k5 = levels.fiveBitOffset;
        return static_cast<uint32_t>(levels.RedTable()[(c >> 10) - k5] | levels.GreenTable()[((c >> 5) & 31) - k5] |
                                     levels.BlueTable()[(c & 31) - k5]);
    }
    static uint64_t Lanes(uint64_t pixels, const ScreenAmountLevels& levels)
    {
        return ToFiveFiveFive(Darken565::Lanes(pixels, levels));
    }
};

// The blit type's opacity only points the shared opacity row, as "Normal"'s
// routines do (IsOpaque); the picture is never faded by it.
template <typename Operation>
void Blit16To16Plain(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    const auto& type = Operation::Of(*blitType);
    ForEachRow<2, 2>(source, sourceRect, destination, destinationRect,
                     [&type](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
            Store16(to + 2 * x, Operation::Plain(Load16(from + 2 * x), type));
    });
}

template <typename Operation>
void Blit16To16FourLane(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    const auto& type = Operation::Of(*blitType);
    ForEachRow<2, 2>(source, sourceRect, destination, destinationRect,
                     [&type](const uint8_t* from, uint8_t* to, int32_t count) {
        int32_t x = 0;
        // A row that starts 2 bytes past a multiple of 8 takes three plain pixels here. Steps are
        // 2 bytes, so a row at an odd address never meets the test and is drawn plainly to its
        // end.
        for (; x < count && reinterpret_cast<uintptr_t>(to + 2 * x) % 8 != 0; x++)
            Store16(to + 2 * x, Operation::Plain(Load16(from + 2 * x), type));
        // Only a whole group of four enters, which keeps it inside the row. With count 10 and
        // three pixels already drawn, one group covers 3 to 6 and the last loop draws 7 to 9.
        for (; x + 4 <= count; x += 4)
            ScreenPixels::FourLanes<Operation>(from + 2 * x, to + 2 * x, type);
        for (; x < count; x++)
            Store16(to + 2 * x, Operation::Plain(Load16(from + 2 * x), type));
    });
}

template <typename Operation>
BlitRoutine Blit16To16(bool useFourLaneForms)
{
    return useFourLaneForms ? Blit16To16FourLane<Operation> : Blit16To16Plain<Operation>;
}

// The colours come from the shared Palette555Lookup table, not from the blit type's own palette.
void Blit8To555(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<1, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
            Store16(to + 2 * x, static_cast<uint32_t>(Palette555Lookup[from[x]]));
    });
}

void Blit24To555(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                 const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<3, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // The source bytes lie blue, green, red, so from[2] goes to the top field. The source
        // pointer itself advances by three, while the destination is addressed from x.
        for (int32_t x = 0; x < count; x++, from += 3)
            Store16(to + 2 * x,
                    static_cast<uint32_t>((Scale8To5[from[2]] << 10) + (Scale8To5[from[1]] << 5) + Scale8To5[from[0]]));
    });
}

// The entries of the types that write 5-5-5.
void AddFiveFiveFiveEntries(CBlitType& type, BlitRoutine sixteenBitRoutine)
{
    // The key holds only depth and encoding, so a lookup cannot tell a 5-5-5 destination from a
    // 5-6-5 one: both are 16 bits, encoding 0. Whoever draws must pick the type that matches the
    // screen.
    type.AddEntry(8, 0, 16, 0, Blit8To555);
    type.AddEntry(16, 0, 16, 0, sixteenBitRoutine);
    type.AddEntry(24, 0, 16, 0, Blit24To555);
}

// 8- and 24-bit sources onto a 5-6-5 screen are only converted, as
// "Normal" does.
void AddFiveSixFiveEntries(CBlitType& type, BlitRoutine sixteenBitRoutine)
{
    type.AddEntry(8, 0, 16, 0, BlitNormal8To16);
    type.AddEntry(16, 0, 16, 0, sixteenBitRoutine);
    type.AddEntry(24, 0, 16, 0, BlitNormal24To16);
}

} // namespace

CBlitScreenAmount::CBlitScreenAmount(int32_t redShift, int32_t greenLevels, int32_t greenShift)
{
    for (int32_t i = 0; i < ScreenAmountLevels::TABLE_SIZE; i++)
    {
        // In the 5-6-5 packing, level 40 gives red 31 << 11 = 0xF800 and green 40 << 5 = 0x0500,
        // and level -3 gives 0 in all three tables. The widest six-bit sum, 63 + 63 = 126, and
        // difference, 0 - 63 = -63, both have entries.
        const int32_t level = i - ScreenAmountLevels::TABLE_BIAS;
        const int32_t five = std::clamp(level, 0, 31);
        m_Levels.red[i] = static_cast<uint16_t>(five << redShift);
        m_Levels.green[i] = static_cast<uint16_t>(std::clamp(level, 0, greenLevels - 1) << greenShift);
        m_Levels.blue[i] = static_cast<uint16_t>(five);
    }
}

void CBlitScreenAmount::SetAmount(int32_t amount)
{
    // The clamp bounds the offsets to 31 and 63, which the table lookups depend on. Amount 100
    // gives 12 and 25; amounts 0 to 3 give two zero offsets and so change nothing.
    m_Amount = std::clamp(amount, 0, 255);
    m_Levels.fiveBitOffset = m_Amount >> 3;
    m_Levels.sixBitOffset = m_Amount >> 2;
}

CBlitBrighten565::CBlitBrighten565(bool useFourLaneForms)
    : CBlitScreenAmount(11, 64, 5)
{
    AddFiveSixFiveEntries(*this, Blit16To16<Brighten565>(useFourLaneForms));
    AddEntry(16, 4, 16, 0, useFourLaneForms ? BlitBrighten565Rle16AlphaTo16FourLane : BlitBrighten565Rle16AlphaTo16);
}

CBlitDarken565::CBlitDarken565(bool useFourLaneForms)
    : CBlitScreenAmount(11, 64, 5)
{
    AddFiveSixFiveEntries(*this, Blit16To16<Darken565>(useFourLaneForms));
}

CBlitConvert555::CBlitConvert555(bool useFourLaneForms)
{
    AddFiveFiveFiveEntries(*this, Blit16To16<Convert555>(useFourLaneForms));
}

// Green has 32 levels here because its sixth bit is gone after the conversion, and red starts at
// bit 10 instead of 11.
CBlitBrighten555::CBlitBrighten555(bool useFourLaneForms)
    : CBlitScreenAmount(10, 32, 5)
{
    AddFiveFiveFiveEntries(*this, Blit16To16<Brighten555>(useFourLaneForms));
}

CBlitDarken555::CBlitDarken555(bool useFourLaneForms)
    : CBlitScreenAmount(10, 32, 5)
{
    AddFiveFiveFiveEntries(*this, Blit16To16<Darken555>(useFourLaneForms));
}

CBlitBrighten565& GetBlitBrighten565()
{
    // The processor is asked once, when the object is built. The object keeps its amount between
    // draws, so a user sets the amount it wants before drawing.
    static CBlitBrighten565 s_Type(GetCpuInfo().HasMMX());
    return s_Type;
}

CBlitDarken565& GetBlitDarken565()
{
    static CBlitDarken565 s_Type(GetCpuInfo().HasMMX());
    return s_Type;
}

CBlitConvert555& GetBlitConvert555()
{
    static CBlitConvert555 s_Type(GetCpuInfo().HasMMX());
    return s_Type;
}

CBlitBrighten555& GetBlitBrighten555()
{
    static CBlitBrighten555 s_Type(GetCpuInfo().HasMMX());
    return s_Type;
}

CBlitDarken555& GetBlitDarken555()
{
    static CBlitDarken555 s_Type(GetCpuInfo().HasMMX());
    return s_Type;
}
