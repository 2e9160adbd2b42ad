/*
 * Checks nearest-pixel scaling by drawing frames whose pixel values follow from their position and
 * comparing what lands with the source pixel that integer division predicts. Draw sends the frames
 * and rectangles through the destination's Blit with the shared scaling type, and ReadPixel
 * fetches the result. The later tests move or oversize the rectangles, so that cutting them must
 * leave the ratio of source to destination unchanged. The last test asks the type itself about its
 * routines and its place in the registry.
 */
#include <gtest/gtest.h>

#include "engine/blit/types/blit_normal_scale.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

class NormalScale : public testing::Test
{
protected:
    // Runs before each test, so the format tables are set up before a test creates a frame or
    // packs a palette.
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

bool Draw(CFrame& destination, CFrame& source, CRect sourceRect, CRect destinationRect)
{
    // Blit's answer is passed on because the tests depend on it: true when something was drawn,
    // false when a rectangle is empty.
    return destination.Blit(&source, sourceRect, destinationRect, &GetBlitNormalScale());
}

} // namespace

TEST_F(NormalScale, SamplesTheNearestSourcePixel)
{
    const struct
    {
        // The factor is source side over destination side, kept as a fraction so that the expected
        // position needs integer arithmetic alone. From 10 to 20 it is 1/2 and destination column
        // 7 reads source column 3; from 20 to 10 it is 2/1 and column 7 reads column 14.
        int32_t sourceSide, destinationSide, factorNumerator, factorDenominator;
    } cases[] = {{10, 20, 1, 2}, {20, 10, 2, 1}, {10, 10, 1, 1}};
    for (const auto& c : cases)
    {
        CountingFrame source(static_cast<uint32_t>(c.sourceSide), static_cast<uint32_t>(c.sourceSide), 16);
        CFrame destination;
        destination.Create(static_cast<uint32_t>(c.destinationSide), static_cast<uint32_t>(c.destinationSide), 16);
        ASSERT_TRUE(Draw(destination, source, CRect{0, 0, c.sourceSide, c.sourceSide},
                         CRect{0, 0, c.destinationSide, c.destinationSide}));
        for (int32_t y = 0; y < c.destinationSide; y++)
            for (int32_t x = 0; x < c.destinationSide; x++)
                ASSERT_EQ(ReadPixel(destination, x, y),
                          CountingValue(x * c.factorNumerator / c.factorDenominator,
                                        y * c.factorNumerator / c.factorDenominator, c.sourceSide))
                    << c.sourceSide << " to " << c.destinationSide << " at " << x << ", " << y;
    }
}

TEST_F(NormalScale, ASourceRectangleBelowTheTopSamplesFromItsOwnTop)
{
    CountingFrame source(10, 10, 16);
    CFrame destination;
    destination.Create(10, 10, 16);
    // Five source rows fill ten, so each shows twice: row 1 reads 5 + 1 * 5 / 10 = 5 and row 9
    // reads 5 + 9 * 5 / 10 = 9. The width is unscaled, so column 3 stays column 3.
    ASSERT_TRUE(Draw(destination, source, CRect{0, 5, 10, 10}, CRect{0, 0, 10, 10}));
    EXPECT_EQ(ReadPixel(destination, 3, 0), CountingValue(3, 5, 10));
    EXPECT_EQ(ReadPixel(destination, 3, 1), CountingValue(3, 5, 10));
    EXPECT_EQ(ReadPixel(destination, 3, 9), CountingValue(3, 9, 10));
}

TEST_F(NormalScale, WideningPairsConvertAndTwentyFourToThirtyTwoKeepsTheFourthByte)
{
    CountingFrame source(2, 2, 24);
    CFrame destination;
    destination.Create(4, 4, 32);
    // A marker in the top byte, which a 24-bit source cannot supply, shows whether the draw writes
    // that byte.
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            WritePixel(destination, x, y, 0x5A000000);
    ASSERT_TRUE(Draw(destination, source, CRect{0, 0, 2, 2}, CRect{0, 0, 4, 4}));
    EXPECT_EQ(ReadPixel(destination, 3, 3), 0x5A000000u | CountingValue(1, 1, 2));

    CColorTable palette;
    palette.SetKind(CColorTable::PALETTE);
    palette.SetEntry(3, 255, 0, 0);
    Build16BitPaletteLookup(palette);
    CFrame indices;
    indices.Create(1, 1, 8);
    WritePixel(indices, 0, 0, 3);
    CFrame words;
    words.Create(3, 3, 16);
    ASSERT_TRUE(Draw(words, indices, CRect{0, 0, 1, 1}, CRect{0, 0, 3, 3}));
    EXPECT_EQ(ReadPixel(words, 2, 2), 0xF800u);
    // The 16-bit lookup is shared state, so it is rebuilt from an untouched table before the test
    // ends.
    CColorTable none;
    Build16BitPaletteLookup(none);
}

TEST_F(NormalScale, AClippedDrawShowsTheSamePixelsAsThatPartOfTheWholeDraw)
{
    CountingFrame source(16, 16, 16);
    CFrame whole, clipped;
    whole.Create(64, 64, 16);
    clipped.Create(32, 64, 16);
    ASSERT_TRUE(Draw(whole, source, CRect{0, 0, 16, 16}, CRect{0, 0, 64, 64}));
    // The destination keeps its width of 64 and merely starts 32 columns outside the frame. Column
    // 0 must therefore read source column 32 * 16 / 64 = 8, as column 32 of the whole draw does.
    ASSERT_TRUE(Draw(clipped, source, CRect{0, 0, 16, 16}, CRect{-32, 0, 32, 64}));
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 32; x++)
            ASSERT_EQ(ReadPixel(clipped, x, y), ReadPixel(whole, x + 32, y)) << x << ", " << y;
}

TEST_F(NormalScale, EnlargedSourcesCutFarStayInsideTheSource)
{
    // Before the proportional cut, a cut of more than the source's width
    // turned the source rectangle inside out.
    const struct
    {
        // Ten source columns cover 100 destination columns, so a cut of 50 starts at source column
        // 5, and a cut of 95 starts at 95 * 10 / 100, rounded down to 9.
        int32_t x;
        uint32_t firstColumn;
    } cases[] = {{-50, 5}, {-95, 9}};
    for (const auto& c : cases)
    {
        CountingFrame source(10, 10, 16);
        CFrame destination;
        destination.Create(20, 100, 16);
        ASSERT_TRUE(Draw(destination, source, CRect{0, 0, 10, 10}, CRect{c.x, 0, c.x + 100, 100}));
        EXPECT_EQ(ReadPixel(destination, 0, 0), CountingValue(static_cast<int32_t>(c.firstColumn), 0, 10)) << c.x;
        EXPECT_EQ(ReadPixel(destination, 0, 99), CountingValue(static_cast<int32_t>(c.firstColumn), 9, 10)) << c.x;

        CFrame behind;
        behind.Create(200, 100, 16);
        CClippedProxyFrame proxy(&behind);
        // The same cut is made by a clip rectangle instead of the frame's edge: the destination
        // starts c.x from column 100, where the clip begins, so the first visible column is
        // unchanged.
        proxy.SetClipRect(CRect{100, 0, 110, 100});
        CRect sourceRect{0, 0, 10, 10};
        CRect destinationRect{100 + c.x, 0, 200 + c.x, 100};
        EXPECT_TRUE(proxy.Blit(&source, sourceRect, destinationRect, &GetBlitNormalScale()));
        EXPECT_EQ(ReadPixel(behind, 100, 51), CountingValue(static_cast<int32_t>(c.firstColumn), 5, 10)) << c.x;
        // Column 99 lies inside the destination rectangle but just outside the clip, so it must
        // keep its 0.
        EXPECT_EQ(ReadPixel(behind, 99, 50), 0u);
    }
}

TEST_F(NormalScale, EmptyRectanglesDrawNothingAndASourcePastItsFrameIsCutInProportion)
{
    CountingFrame source(10, 10, 16);
    CFrame destination;
    destination.Create(40, 20, 16);
    EXPECT_FALSE(Draw(destination, source, CRect{3, 0, 3, 10}, CRect{0, 0, 40, 20}));
    EXPECT_FALSE(Draw(destination, source, CRect{0, 0, 10, 10}, CRect{0, 0, 0, 20}));
    EXPECT_TRUE(EveryPixelIs(destination, 0));
    // Twice the source's width asked: the half past it is cut, and the
    // destination's half with it.
    ASSERT_TRUE(Draw(destination, source, CRect{0, 0, 20, 10}, CRect{0, 0, 40, 20}));
    // Column 19 reads 19 * 20 / 40 = 9, the last real source column. Column 20 would read column
    // 10, which does not exist, so it stays 0.
    EXPECT_EQ(ReadPixel(destination, 19, 19), CountingValue(9, 9, 10));
    EXPECT_EQ(ReadPixel(destination, 20, 0), 0u);
}

TEST_F(NormalScale, ARunLengthSourceFindsNoRoutineAndTheTypeIsRegisteredAsScaling)
{
    RunLengthFixture runs(2, 1, 16, FRAME_ENCODING_RLE_ALPHA);
    runs.SetStream(0, {Skip(2)});
    CFrame destination;
    destination.Create(4, 4, 16);
    EXPECT_EQ(GetBlitNormalScale().Lookup(&runs.frame, &destination), nullptr);
    // Addresses are compared, so the registry must hand out the shared object itself and not an
    // equal one.
    EXPECT_EQ(GetBlitTypeRegistry().GetBlitType(5), &GetBlitNormalScale());
    EXPECT_EQ(GetBlitNormalScale().GetKind(), CBlitType::SCALES);
    EXPECT_FALSE(GetBlitNormalScale().ReturnsTrue());
    EXPECT_EQ(GetBlitNormalScale().GetEntryCount(), 5u);
}
