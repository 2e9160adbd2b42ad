/*
 * Checks what a CFrame answers about its pixels (single reads, hit tests, content bounds) and what
 * copying and remapping a rectangle produce. WritePixel and ReadPixel address the pixel block from
 * its top left corner, whereas the frame's point queries take coordinates shifted by the upper
 * left offset, so many expectations are a conversion between the two. CurrentPalette is shared by
 * the whole program: the fixture empties it after each test, and a test that needs colours fills
 * it first.
 */
#include <gtest/gtest.h>

#include "engine/blit/routines/cpu_info.h"
#include "engine/core/color/color.h"
#include "engine/core/geometry/point.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

class FrameQueries : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    // Runs even when an assertion ended the test early, so a grey ramp left in the shared palette
    // can't leak into the next test.
    void TearDown() override { CurrentPalette.SetKind(CColorTable::EMPTY); }

    // A grey ramp: entry i is (i, i, i).
    static void UseGreyPalette()
    {
        CurrentPalette.SetKind(CColorTable::PALETTE);
        for (uint32_t i = 0; i < 256; i++)
            CurrentPalette.SetEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i));
    }
};

} // namespace

TEST_F(FrameQueries, GetPixelReadsEveryDepthAndNothingOutside)
{
    UseGreyPalette();
    // The 8-bit value goes through the grey ramp, so index 77 reads as (77, 77, 77). 0x5AEB splits
    // into the 5-6-5 fields 11, 23 and 11, which widen to 91, 93 and 91. Only 32-bit pixels carry
    // an alpha, taken from the top byte; the other depths read as 255.
    const struct
    {
        int32_t bits;
        uint32_t raw;
        int red, green, blue, alpha;
    } cases[] = {
        {8, 77, 77, 77, 77, 255},
        {16, 0x5AEB, 91, 93, 91, 255},
        {24, 0x102030, 0x10, 0x20, 0x30, 255},
        {32, 0x80102030, 0x10, 0x20, 0x30, 0x80},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bits);
        CFrame frame;
        frame.Create(3, 2, c.bits);
        // Pixel (0, 0) now answers to (-1, 5), so the 3 x 2 frame covers x from -1 to 1 and y from
        // 5 to 6. The pixel written at (2, 1) is therefore asked for as (1, 6).
        frame.SetUpperLeftOffset(-1, 5);
        WritePixel(frame, 2, 1, c.raw);
        CColor colour;
        ASSERT_TRUE(frame.GetPixel(1, 6, colour));
        EXPECT_EQ(colour.m_Red, c.red);
        EXPECT_EQ(colour.m_Green, c.green);
        EXPECT_EQ(colour.m_Blue, c.blue);
        EXPECT_EQ(colour.m_Alpha, c.alpha);
        EXPECT_EQ(frame.GetPixelValue(1, 6), c.raw);
        EXPECT_TRUE(frame.HitTestPixel(1, 6));
        // Point (0, 6) lies inside the frame but was never written, so it misses because its pixel
        // is zero and not because of the bounds.
        EXPECT_FALSE(frame.HitTestPixel(0, 6));

        // One step past the right, bottom, left and top edge in turn.
        for (const CPoint outside : {CPoint{2, 6}, CPoint{1, 7}, CPoint{-2, 5}, CPoint{0, 4}})
        {
            // Starts with non-zero components to show that a failed GetPixel clears the colour
            // instead of leaving the caller's old values in it.
            CColor missing(1, 2, 3, 4);
            EXPECT_FALSE(frame.GetPixel(outside.x, outside.y, missing));
            EXPECT_EQ(missing.m_Red + missing.m_Green + missing.m_Blue + missing.m_Alpha, 0);
            EXPECT_EQ(frame.GetPixelValue(outside.x, outside.y), 0u);
            EXPECT_FALSE(frame.HitTestPixel(outside.x, outside.y));
        }
    }
}

TEST_F(FrameQueries, ContentBoundsAreInPixelCoordinates)
{
    for (const CPoint offset : {CPoint{0, 0}, CPoint{-7, 12}})
    {
        CFrame frame;
        frame.Create(10, 8, 16);
        frame.SetUpperLeftOffset(offset.x, offset.y);
        // Starts non-zero so the check below proves that a blank frame writes an all-zero
        // rectangle; the four sides ORed together are 0 only if each one is.
        CRect bounds{1, 1, 1, 1};
        frame.GetContentBounds(bounds);
        EXPECT_EQ(bounds.left | bounds.top | bounds.right | bounds.bottom, 0);
        // A single pixel at (3, 5) gives 3, 5, 4, 6, as right and bottom are exclusive. The result
        // is the same for both offsets, so a caller working in offset coordinates has to add the
        // offset itself.
        WritePixel(frame, 3, 5, 0x1234);
        frame.GetContentBounds(bounds);
        EXPECT_EQ(bounds.left, 3);
        EXPECT_EQ(bounds.top, 5);
        EXPECT_EQ(bounds.right, 4);
        EXPECT_EQ(bounds.bottom, 6);
        // These two pixels touch the top, right, left and bottom edges between them, which
        // stretches the bounds to the full 10 x 8.
        WritePixel(frame, 9, 0, 1);
        WritePixel(frame, 0, 7, 1);
        frame.GetContentBounds(bounds);
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(bounds.top, 0);
        EXPECT_EQ(bounds.right, 10);
        EXPECT_EQ(bounds.bottom, 8);
    }
    CFrame withAlpha;
    withAlpha.Create(4, 4, 32);
    // White with alpha 0 is not content, while black with alpha 1 is, so the bounds start at (2,
    // 1) and not at (0, 0).
    WritePixel(withAlpha, 0, 0, 0x00FFFFFF);
    WritePixel(withAlpha, 2, 1, 0x01000000);
    CRect bounds;
    withAlpha.GetContentBounds(bounds);
    EXPECT_EQ(bounds.left, 2) << "32-bit pixels count by their alpha";
    EXPECT_EQ(bounds.top, 1);
}

TEST_F(FrameQueries, NonZeroPixelsByDepth)
{
    // The answer depends on depth: 32-bit pixels count by alpha alone, and a 16-bit frame answers
    // false here even with a 0xFFFF pixel, although GetContentBounds does count 16-bit pixels.
    const struct
    {
        int32_t bits;
        uint32_t raw;
        bool nonZero;
    } cases[] = {
        {8, 1, true},         {8, 0, false},           {16, 0xFFFF, false},
        {24, 0x000100, true}, {32, 0x00FFFFFF, false}, {32, 0x01000000, true},
    };
    for (const auto& c : cases)
    {
        CFrame frame;
        frame.Create(5, 3, c.bits);
        // Uses the very last pixel, so a scan that stops short of the end of the block would fail.
        WritePixel(frame, 4, 2, c.raw);
        EXPECT_EQ(frame.HasNonZeroPixels(), c.nonZero) << c.bits << " " << c.raw;
    }
    CFrame empty;
    EXPECT_FALSE(empty.HasNonZeroPixels());
}

TEST_F(FrameQueries, CopyRectClipsToTheSourceAndLeavesTheRestZero)
{
    CFrame source;
    source.Create(10, 10, 16);
    FillWithCounting(source);
    // The source now covers -5 up to but not including 5 on both axes.
    source.SetUpperLeftOffset(-5, -5);
    // A one-byte-per-pixel plane rides along in 16-bit frames.
    uint8_t* plane = AllocatePixelBlock(100);
    for (int32_t i = 0; i < 100; i++)
        plane[i] = static_cast<uint8_t>(200 + i % 50);
    // The plane holds one byte for each of the 10 x 10 pixels. Its values run from 200 to 249, so
    // none can be mistaken for the zero fill around the copied part.
    source.SetStream(4, plane, nullptr);
    CColorTable palette;
    palette.SetKind(CColorTable::PALETTE);
    source.SetPalette(palette);

    CFrame copy;
    // The rectangle is in the source's offset coordinates. Its left edge is -10 and the source
    // starts at -5, so source pixel (0, 0) lands at -5 - (-10) = 5 and the copied block fills
    // columns and rows 5 to 14 of the 25 x 25 result.
    copy.CopyRect(&source, CRect{-10, -10, 15, 15});
    ASSERT_EQ(copy.GetWidth(), 25);
    ASSERT_EQ(copy.GetHeight(), 25);
    EXPECT_EQ(copy.GetUpperLeftXOffset(), 0);
    for (int32_t y = 0; y < 25; y++)
        for (int32_t x = 0; x < 25; x++)
        {
            const bool inside = x >= 5 && x < 15 && y >= 5 && y < 15;
            ASSERT_EQ(ReadPixel(copy, x, y), inside ? ReadPixel(source, x - 5, y - 5) : 0u) << x << "," << y;
            ASSERT_EQ(copy.GetStream4Data()[y * 25 + x], inside ? plane[(y - 5) * 10 + x - 5] : 0) << x << "," << y;
        }
    EXPECT_NE(copy.GetPalette(), nullptr);

    CFrame whole;
    // CopyFrom keeps the source's offset, whereas CopyRect above starts the new frame at offset 0.
    whole.CopyFrom(source);
    EXPECT_EQ(whole.GetUpperLeftXOffset(), -5);
    EXPECT_EQ(whole.GetWidth(), 10);
    EXPECT_EQ(ReadPixel(whole, 9, 9), ReadPixel(source, 9, 9));
}

TEST_F(FrameQueries, RemapDarkensAndLightensThroughThePalette)
{
    UseGreyPalette();
    // The plain blend throughout, whatever this processor offers.
    const bool hadMMX = GetCpuInfo().HasMMX();
    GetCpuInfo().OverrideMMX(false);
    uint8_t identity[256], darker[256], lighter[256];
    for (int32_t i = 0; i < 256; i++)
    {
        identity[i] = static_cast<uint8_t>(i);
        darker[i] = static_cast<uint8_t>(i / 2);
        // Doubling stops at 127, which gives 254; from 128 on the result would not fit a byte, so
        // it stays at 255.
        lighter[i] = static_cast<uint8_t>(i < 128 ? i * 2 : 255);
    }

    CFrame frame16;
    frame16.Create(4, 2, 16);
    FillWithCounting(frame16);
    // An identity map must leave each word exactly as it was, here the counting values 1 to 8,
    // with no rounding loss from a blend.
    frame16.RemapRect(CRect{0, 0, 4, 2}, identity);
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(ReadPixel(frame16, i % 4, i / 4), static_cast<uint32_t>(i + 1)) << "identity map";

    frame16.Fill(ColorWhite);
    frame16.RemapRect(0, 0, 2, 2, darker);
    // Half the lightness: black at alpha trunc(0.5 x 255) = 127.
    EXPECT_EQ(ReadPixel(frame16, 0, 0), Blend565(0xFFFF, 0, 127));
    EXPECT_EQ(ReadPixel(frame16, 2, 0), 0xFFFFu);

    frame16.Fill(ColorBlack);
    frame16.RemapRect(CRect{0, 0, 4, 2}, lighter);
    // Entry 128 maps to 255: white at alpha trunc((255 / 128 - 1) x 0.2 x 255) = 50.
    EXPECT_EQ(ReadPixel(frame16, 3, 1), Blend565(0, 0xFFFF, 50));

    CFrame frame24;
    frame24.Create(2, 1, 24);
    // At 24 bits each component goes through the map by itself: 0x80, 0x60 and 0x40 halve to 0x40,
    // 0x30 and 0x20.
    WritePixel(frame24, 0, 0, 0x806040);
    frame24.RemapRect(CRect{0, 0, 2, 1}, darker);
    EXPECT_EQ(ReadPixel(frame24, 0, 0), 0x403020u);

    CFrame frame8;
    frame8.Create(2, 1, 8);
    WritePixel(frame8, 1, 0, 200);
    frame8.RemapRect(CRect{0, 0, 2, 1}, darker);
    EXPECT_EQ(ReadPixel(frame8, 1, 0), 100u);

    CFrame frame32;
    frame32.Create(1, 1, 32);
    WritePixel(frame32, 0, 0, 0xFF806040);
    // A 32-bit frame is left untouched by the remap.
    frame32.RemapRect(CRect{0, 0, 1, 1}, darker);
    EXPECT_EQ(ReadPixel(frame32, 0, 0), 0xFF806040u);

    // Without a palette there is no lightness to compare: nothing changes.
    CurrentPalette.SetKind(CColorTable::EMPTY);
    frame16.Fill(ColorWhite);
    frame16.RemapRect(CRect{0, 0, 4, 2}, darker);
    EXPECT_EQ(ReadPixel(frame16, 0, 0), 0xFFFFu);
    // Nor when the entry nearest grey has no blue.
    for (uint32_t i = 0; i < 256; i++)
        CurrentPalette.SetEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0);
    frame16.RemapRect(CRect{0, 0, 4, 2}, darker);
    EXPECT_EQ(ReadPixel(frame16, 0, 0), 0xFFFFu);
    GetCpuInfo().OverrideMMX(hadMMX);
}
