/*
 * Checks the plain blit for pairs of pixel depths, at several opacities, with and without the
 * colour tables that 8-bit pixels need. BlitScene surrounds the target area with canary values, so
 * one call to Holds proves both the drawn value and that nothing was written outside it. The
 * colour tables and the current opacity row are globals that the routines read, so the fixture
 * empties the tables after each test. Other tests cover a frame drawn onto itself and the shared
 * instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/blit/routines/blit_rows.h"
#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// A canary word per depth: every byte 0xA5.
uint32_t CanaryOf(int32_t bits)
{
    // At 24 bits the shift is 8 and leaves 0xA5A5A5, so the canary fits the pixel it is compared
    // with.
    return bits == 32 ? 0xA5A5A5A5u : (0xA5A5A5A5u >> (32 - bits));
}

// A 5 x 4 destination whose border holds canaries and whose 3 x 2 inside
// holds the given value; the source is 3 x 2 of one value.
struct BlitScene
{
    CFrame source;
    CFrame destination;

    BlitScene(int32_t sourceBits, uint32_t sourceValue, int32_t destinationBits, uint32_t destinationValue)
    {
        source.Create(3, 2, sourceBits);
        for (int32_t y = 0; y < 2; y++)
            for (int32_t x = 0; x < 3; x++)
                WritePixel(source, x, y, sourceValue);
        destination.Create(5, 4, destinationBits);
        for (int32_t y = 0; y < 4; y++)
            for (int32_t x = 0; x < 5; x++)
                WritePixel(destination, x, y, Inside(x, y) ? destinationValue : CanaryOf(destinationBits));
    }

    // Columns 1 to 3 and rows 1 to 2, which is where a 3 x 2 source lands when the tests blit it
    // at 1, 1. Moving either without the other makes Holds fail.
    static bool Inside(int32_t x, int32_t y) { return x >= 1 && x < 4 && y >= 1 && y < 3; }

    // Every inside pixel holds the value and every canary survived.
    testing::AssertionResult Holds(uint32_t expected) const
    {
        const uint32_t canary = CanaryOf(destination.GetBitsPerPixel());
        for (int32_t y = 0; y < 4; y++)
            for (int32_t x = 0; x < 5; x++)
            {
                const uint32_t want = Inside(x, y) ? expected : canary;
                const uint32_t got = ReadPixel(destination, x, y);
                if (got != want)
                    return testing::AssertionFailure()
                           << "pixel " << x << "," << y << " is 0x" << std::hex << got << ", not 0x" << want;
            }
        return testing::AssertionSuccess();
    }
};

class NormalBlits : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    void TearDown() override
    {
        // The tests of missing tables expect none to be usable, and tables filled by an earlier
        // test would otherwise still be there.
        for (CColorTable* table : {&PaletteBlendTableA, &InversePalette565, &GamePalette})
            table->SetKind(CColorTable::EMPTY);
        CColorTable none;
        Build16BitPaletteLookup(none);
    }

    // Palette entry 5 is (0x10, 0x20, 0x30) and the 8-bit tables know it.
    static void FillEightBitTables(CBlitType& blit)
    {
        CColorTable palette;
        palette.SetKind(CColorTable::PALETTE);
        palette.SetEntry(5, 0x10, 0x20, 0x30);
        Build16BitPaletteLookup(palette);
        // The colour is needed in two places: the shared 16-bit lookup built above and the palette
        // held by the blit itself.
        blit.GetPalette()->CopyFrom(palette);
        PaletteBlendTableA.SetKind(CColorTable::BLEND_TABLE);
        // The row is the destination's index and the column the source's, so drawing 5 over 9
        // reads entry 9 * 256 + 5 = 2309.
        PaletteBlendTableA.GetData()[9 * 256 + 5] = 0x77;
        InversePalette565.SetKind(CColorTable::INVERSE_565);
        // 0x1106 is the same colour in 565 form: 0x10 >> 3 = 2, 0x20 >> 2 = 8 and 0x30 >> 3 = 6,
        // packed as 2 << 11 | 8 << 5 | 6. The 16-bit source finds 0x42 here, while the 24-bit one
        // finds 0x33 through the 555 table, so the results tell which table was read.
        InversePalette565.GetData()[0x1106] = 0x42;
        GamePalette.SetKind(CColorTable::INVERSE_555);
        GamePalette.GetData()[Pack555(0x10, 0x20, 0x30)] = 0x33;
    }
};

} // namespace

TEST_F(NormalBlits, EveryPlainPairAtFullHighAndZeroOpacity)
{
    const struct
    {
        int32_t sourceBits;
        uint32_t source;
        int32_t destinationBits;
        uint32_t destination;
        // Opacity changes the result in three pairs only: 8 to 8, 16 to 16 and 32 to 24. The 8 to
        // 8 blend has a single table, so it gives 0x77 even at zero. White over black in 16 bits
        // falls from 0xFFFF to 0xF7DE at 0.999, one step less in each channel. The other pairs
        // write the source at any of these opacities.
        uint32_t atFull, atHigh, atZero;
    } cases[] = {
        {8, 5, 8, 9, 5, 0x77, 0x77},
        {8, 5, 16, 0xAAAA, 0x1106, 0x1106, 0x1106},
        {8, 5, 24, 0xAAAAAA, 0x102030, 0x102030, 0x102030},
        {8, 5, 32, 0xAAAAAAAA, 0xFF102030, 0xFF102030, 0xFF102030},
        {16, 0x1106, 8, 9, 0x42, 0x42, 0x42},
        {16, 0xFFFF, 16, 0x0000, 0xFFFF, 0xF7DE, 0x0000},
        {16, 0x5AEB, 24, 0xAAAAAA, 0x5B5D5B, 0x5B5D5B, 0x5B5D5B},
        {16, 0x5AEB, 32, 0xAAAAAAAA, 0xFF5B5D5B, 0xFF5B5D5B, 0xFF5B5D5B},
        {24, 0x102030, 8, 9, 0x33, 0x33, 0x33},
        {24, 0x102030, 16, 0xAAAA, 0x1106, 0x1106, 0x1106},
        {24, 0x102030, 24, 0xAAAAAA, 0x102030, 0x102030, 0x102030},
        {24, 0x102030, 32, 0xAAAAAAAA, 0xFF102030, 0xFF102030, 0xFF102030},
        {32, 0xFF848484, 16, 0x0000, 0x8410, 0x8410, 0x8410},
        {32, 0x80C08040, 24, 0x000000, 0x604020, 0x604020, 0x000000},
        {32, 0x80C08040, 32, 0x01020304, 0x80C08040, 0x80C08040, 0x80C08040},
    };
    CBlitNormal normal(false);
    FillEightBitTables(normal);
    for (const auto& c : cases)
    {
        const float opacities[] = {1.0f, 0.999f, 0.0f};
        const uint32_t expected[] = {c.atFull, c.atHigh, c.atZero};
        for (int32_t i = 0; i < 3; i++)
        {
            SCOPED_TRACE(testing::Message() << c.sourceBits << " to " << c.destinationBits << " at " << opacities[i]);
            // Built anew for each opacity, because a blend reads the destination that the previous
            // draw has changed.
            BlitScene scene(c.sourceBits, c.source, c.destinationBits, c.destination);
            normal.SetOpacity(opacities[i]);
            EXPECT_TRUE(scene.destination.BlitAt(&scene.source, 1, 1, &normal));
            EXPECT_TRUE(scene.Holds(expected[i]));
        }
    }
}

TEST_F(NormalBlits, ThirtyTwoToSixteenInBothForms)
{
    const struct
    {
        // The flag selects between two forms whose results differ. For 0x84 the four-lane form
        // keeps green as 0x84 >> 2 = 33, giving 0x8430, where the other form gives 32 and 0x8410.
        // With source alpha 0 the four-lane form still writes white, while the other leaves the
        // pixel below. Neither dims the colour at opacity 0.5.
        bool fourLane;
        uint32_t source;
        uint32_t below;
        uint32_t expected;
    } cases[] = {
        {true, 0xFF848484, 0x0000, 0x8430},  {false, 0xFF848484, 0x0000, 0x8410}, {true, 0x00FFFFFF, 0x0000, 0xFFFF},
        {false, 0x00FFFFFF, 0x1234, 0x1234}, {false, 0xFFFFFFFF, 0x0000, 0xFFFF},
    };
    for (const auto& c : cases)
    {
        CBlitNormal normal(c.fourLane);
        normal.SetOpacity(0.5f);
        BlitScene scene(32, c.source, 16, c.below);
        scene.destination.BlitAt(&scene.source, 1, 1, &normal);
        EXPECT_TRUE(scene.Holds(c.expected)) << c.fourLane << " " << std::hex << c.source;
    }
}

TEST_F(NormalBlits, ThirtyTwoToTwentyFourBlendsBySourceAlpha)
{
    const struct
    {
        // White over black makes each result byte show the weight that was applied. At full
        // opacity alpha 0xFC still blends, but 0xFD already counts as solid. At half, alpha 6
        // gives 3, while alpha 5 leaves the destination alone. Just under full opacity 0xFC comes
        // out solid too.
        float opacity;
        uint32_t source;
        uint32_t expected;
    } cases[] = {
        {1.0f, 0xFCFFFFFF, 0xFCFCFC}, {1.0f, 0xFDFFFFFF, 0xFFFFFF}, {1.0f, 0x00FFFFFF, 0x000000},
        {0.5f, 0x05FFFFFF, 0x000000}, {0.5f, 0x06FFFFFF, 0x030303}, {1.0f - 1.0f / 256.0f, 0xFCFFFFFF, 0xFFFFFF},
    };
    for (const auto& c : cases)
    {
        CBlitNormal normal(false);
        normal.SetOpacity(c.opacity);
        BlitScene scene(32, c.source, 24, 0);
        scene.destination.BlitAt(&scene.source, 1, 1, &normal);
        EXPECT_TRUE(scene.Holds(c.expected)) << c.opacity << " " << std::hex << c.source;
    }
}

TEST_F(NormalBlits, EightBitPairsWithoutTheirTablesChangeNothing)
{
    CBlitNormal normal(false);
    const struct
    {
        int32_t sourceBits;
        uint32_t source;
        // The 8 to 8 case needs an opacity below 1, since at full opacity the index is copied and
        // no table is consulted.
        float opacity;
    } cases[] = {{8, 5, 0.5f}, {16, 0x1106, 1.0f}, {24, 0x102030, 1.0f}};
    for (const auto& c : cases)
    {
        normal.SetOpacity(c.opacity);
        BlitScene scene(c.sourceBits, c.source, 8, 9);
        scene.destination.BlitAt(&scene.source, 1, 1, &normal);
        EXPECT_TRUE(scene.Holds(9)) << c.sourceBits;
    }
    // A table of another kind is not read as the one needed.
    PaletteBlendTableA.SetKind(CColorTable::INDEX_REMAP);
    // The loop left the opacity at 1, where 5 would simply be copied and the table's kind would
    // not matter.
    normal.SetOpacity(0.5f);
    BlitScene scene(8, 5, 8, 9);
    scene.destination.BlitAt(&scene.source, 1, 1, &normal);
    EXPECT_TRUE(scene.Holds(9));
}

TEST_F(NormalBlits, EightBitSourcesWithoutAPaletteAreGrey)
{
    CBlitNormal normal(false);
    BlitScene to24(8, 0x80, 24, 0);
    to24.destination.BlitAt(&to24.source, 1, 1, &normal);
    EXPECT_TRUE(to24.Holds(0x808080));
    BlitScene to32(8, 0x07, 32, 0);
    to32.destination.BlitAt(&to32.source, 1, 1, &normal);
    EXPECT_TRUE(to32.Holds(0xFF070707));
}

// A frame blitted onto itself along its rows: each row lands whole where
// it was moved, no pixel taken from one the move already wrote. A row moved
// by less than the run it moves overlaps the run it comes from, which only
// a move may take: a copy forward is undefined there, and the C library
// answers for it as it likes (the sanitizers report it). Runs that meet end
// to end, or lie apart, share no byte and are copied.
TEST_F(NormalBlits, AFrameBlittedOntoItselfAlongItsRowsMovesEachRowWhole)
{
    constexpr int32_t kWidth = 8, kHeight = 2;
    const struct
    {
        const char* what;
        int32_t shift;
        // A run is 8 minus the shift in pixels. Shifted by 3, columns 0 to 4 go to 3 to 7 and
        // share two columns; shifted by 4, columns 0 to 3 go to 4 to 7 and just meet.
        bool apart;
    } cases[] = {
        {"right by a pixel", 1, false},         {"right by less than the run it moves", 3, false},
        {"right by the run it moves", 4, true}, {"right by more than the run it moves", 5, true},
        {"left by a pixel", -1, false},         {"left by less than the run it moves", -3, false},
        {"left by the run it moves", -4, true}, {"onto itself in place", 0, false},
    };
    CBlitNormal normal(false);
    // Gives 1 to 8 in the first row and 17 to 24 in the second: distinct values that fit even 8
    // bits, so a pixel taken from the wrong place shows.
    const auto before = [](int32_t x, int32_t y) { return static_cast<uint32_t>(16 * y + x + 1); };
    for (const int32_t bits : {8, 16, 24, 32})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << bits << " bits");
            CFrame frame;
            frame.Create(kWidth, kHeight, bits);
            for (int32_t y = 0; y < kHeight; y++)
                for (int32_t x = 0; x < kWidth; x++)
                    WritePixel(frame, x, y, before(x, y));
            const size_t runBytes = static_cast<size_t>((kWidth - std::abs(c.shift)) * frame.GetBytesPerPixel());
            // The run starts at the source column that lands first inside the frame: for a shift
            // of -3 it is read from column 3 and written at column 0.
            EXPECT_EQ(BytesApart(PixelAddress(frame, std::max(0, -c.shift), 0),
                                 PixelAddress(frame, std::max(0, c.shift), 0), runBytes),
                      c.apart)
                << (c.apart ? "runs that share no byte are taken as overlapping"
                            : "a run moved along its row by less than its length is taken as apart from where it "
                              "comes from, and copied forward");
            EXPECT_TRUE(frame.BlitAt(&frame, c.shift, 0, &normal));
            for (int32_t y = 0; y < kHeight; y++)
                for (int32_t x = 0; x < kWidth; x++)
                {
                    // Columns with no source pixel keep their old value: after a shift of 3,
                    // columns 0 to 2 are unchanged.
                    const bool moved = x - c.shift >= 0 && x - c.shift < kWidth;
                    EXPECT_EQ(ReadPixel(frame, x, y), moved ? before(x - c.shift, y) : before(x, y))
                        << "pixel " << x << "," << y;
                }
        }
}

TEST_F(NormalBlits, NotExactlyOpaqueBlitsPointTheSharedOpacityRow)
{
    CBlitNormal normal(false);
    normal.SetOpacity(0.5f);
    BlitScene scene(16, 0xFFFF, 16, 0);
    scene.destination.BlitAt(&scene.source, 1, 1, &normal);
    // Opacity 0.5 selects row 128 of the table. The pointer is global and stays there after the
    // draw, so code that reads it later sees the last row chosen.
    EXPECT_EQ(CurrentOpacityRow, ScaledAlphaTable[128]);
    EXPECT_TRUE(scene.Holds(Blend565(0, 0xFFFF, 128)));
}

TEST_F(NormalBlits, TheSharedNormalIsBuiltOnceWithTheProcessorsForms)
{
    EXPECT_EQ(&GetBlitNormal(), &GetBlitNormal());
    EXPECT_EQ(GetBlitNormal().GetEntryCount(), 20u);
}
