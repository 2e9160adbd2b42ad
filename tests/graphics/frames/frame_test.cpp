/*
 * Checks CFrame as a pixel store and as a drawing surface: allocation and release, clipping,
 * blits, fills, lines, single points and the frame's own palette. Results are mostly read back as
 * raw words with ReadPixel, which counts from the top left of the pixel block, while the drawing
 * calls take coordinates shifted by the frame's offset. Translucent 16-bit fills have two valid
 * results, four-lane and plain, so those tests force the processor flag and the fixture restores
 * it. Tests that mark a plain frame as run-length only change its format word, and set it back
 * before the pixels are read or freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/blit/routines/cpu_info.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/palette_holder.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/screen/developer_message.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

// 67 is 16 x 4 + 3, so a fill across a full row ends with three pixels that do not make up a group
// of four.
constexpr int32_t kFillWidth = 67;
constexpr int32_t kFillHeight = 41;

// Every pixel of the rectangle's visible part blended one at a time: the
// first 4 x (width div 4) of each row in the four-lane arithmetic when the
// processor has the lanes, the rest plain.
void ReferenceFill(CFrame& frame, const CRect& rect, const CColor& colour, bool fourLane)
{
    // Clips by hand instead of calling the frame's own clipping, so a mistake there can't hide by
    // appearing on both sides of the comparison.
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, kFillWidth);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, kFillHeight);
    // Rounds the visible width down to a multiple of four. Groups are counted from the clipped
    // left edge: a rectangle from -5 to 9 shows columns 0 to 8, of which 0 to 7 are four-lane and
    // 8 is plain.
    const int32_t grouped = fourLane ? std::max(right - left, 0) & ~3 : 0;
    for (int32_t y = top; y < bottom; y++)
        for (int32_t x = left; x < right; x++)
        {
            const uint16_t d = static_cast<uint16_t>(ReadPixel(frame, x, y));
            WritePixel(frame, x, y,
                       x - left < grouped ? Blend565FourLane(d, colour.m_Rgb565, colour.m_Alpha)
                                          : Blend565(d, colour.m_Rgb565, colour.m_Alpha));
        }
}

class Frames : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        m_HadMMX = GetCpuInfo().HasMMX();
    }
    // The processor flag is shared by the whole program. Restoring it here rather than in the
    // tests covers those that stop at a failed ASSERT.
    void TearDown() override { GetCpuInfo().OverrideMMX(m_HadMMX); }

private:
    bool m_HadMMX = false;
};

} // namespace

TEST_F(Frames, CreateSetsShiftsAndARowTableOfAtLeastTwoEntries)
{
    // Each shift is the base-2 logarithm rounded down: 640 gives 9 because 512 <= 640 < 1024, and
    // 1023 still gives 9 where 1024 gives 10.
    const struct
    {
        uint32_t width, height;
        int32_t widthShift, heightShift;
    } cases[] = {{1, 1, 0, 0}, {2, 1, 1, 0}, {640, 480, 9, 8}, {1, 5, 0, 2}, {1023, 1024, 9, 10}};
    for (const auto& c : cases)
    {
        CFrame frame;
        frame.Create(c.width, c.height, 16);
        EXPECT_EQ(frame.GetWidthShift(), c.widthShift) << c.width;
        EXPECT_EQ(frame.GetHeightShift(), c.heightShift) << c.height;
        // Pitch and row offsets count pixels, not bytes: a 16-bit frame 640 wide has a pitch of
        // 640, and its last row starts at 640 x 479.
        EXPECT_EQ(frame.GetPitch(), static_cast<int32_t>(c.width));
        EXPECT_EQ(frame.GetRowOffsets()[1], static_cast<int32_t>(c.width)) << "entry 1 exists even for one row";
        EXPECT_EQ(frame.GetRowOffsets()[c.height - 1], static_cast<int32_t>(c.width * (c.height - 1)));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(frame.GetPixels()) % 16, 0u);
        EXPECT_EQ(frame.GetFormat(), FRAME_DEPTH_16);
        // Reading the last pixel as 0 shows that a new frame is cleared up to its end.
        EXPECT_EQ(ReadPixel(frame, static_cast<int32_t>(c.width) - 1, static_cast<int32_t>(c.height) - 1), 0u);
    }
}

TEST_F(Frames, AllocationRefusesWhatItCannotHold)
{
    // Each case breaks one limit alone. The last has sides well under 65535, but 20000 x 20000 x 4
    // bytes is 1.6 billion, far past 268,435,456.
    const struct
    {
        const char* what;
        uint32_t width, height;
        int32_t bits;
    } cases[] = {
        {"unsupported depth", 10, 10, 12},
        {"a side past 65535", 70000, 1, 8},
        {"a block past 256 MiB", 20000, 20000, 32},
    };
    for (const auto& c : cases)
    {
        CFrame frame;
        // The frame holds pixels before the refused request. The checks show that a refusal drops
        // them and leaves the frame empty, so a caller can't fall back on the old picture.
        frame.Create(4, 4, 16);
        EXPECT_EQ(frame.AllocatePixels(c.width, c.height, c.bits), 0) << c.what;
        EXPECT_EQ(frame.GetPixels(), nullptr) << c.what;
        EXPECT_EQ(frame.GetBitsPerPixel(), 0) << c.what;
        EXPECT_EQ(frame.GetWidth(), 0) << c.what;
    }
    CFrame frame;
    frame.Create(8, 2, 24);
    uint8_t* pixels = frame.GetPixels();
    WritePixel(frame, 1, 1, 0x123456);
    // Asking again for the same size and depth returns the width and keeps both block and
    // contents; a caller that wants blank pixels has to clear them itself.
    EXPECT_EQ(frame.AllocatePixels(8, 2, 24), 8) << "the same size keeps its pixels";
    EXPECT_EQ(frame.GetPixels(), pixels);
    EXPECT_EQ(ReadPixel(frame, 1, 1), 0x123456u);
    // The pixel block counts towards the instance size: 8 x 2 pixels of 3 bytes add 48.
    EXPECT_EQ(frame.GetInstanceSize(), CFrame::SGetClassInfo()->GetInstanceSize() + 8 * 2 * 3);
}

TEST_F(Frames, BorrowedPixelsAreForgottenNotFreed)
{
    std::vector<uint8_t> buffer(64, 7);
    // Row starts are in pixels. Two rows of four 32-bit pixels use 32 of the buffer's 64 bytes.
    int32_t rows[2] = {0, 4};
    {
        CFrame frame;
        frame.SetPixelData(buffer.data(), rows);
        frame.SetSize(4, 2);
        // The borrowed flag is what keeps FreePixels from releasing memory that belongs to the
        // vector. It has to be set before the frame is freed or destroyed.
        frame.SetFormatWord(FRAME_DEPTH_32 | FRAME_BORROWED_PIXELS);
        EXPECT_EQ(frame.GetPitch(), 4);
        frame.FreePixels();
        EXPECT_EQ(frame.GetPixels(), nullptr);
        EXPECT_EQ(frame.GetFormat(), 0u);
    }
    // Read after the frame's destructor has run as well, so both FreePixels and destruction must
    // have left the buffer alone.
    EXPECT_EQ(buffer[63], 7);
}

TEST(ClipBlitRects, ClipsTheDestinationAndMovesTheSourceAlike)
{
    const CRect bounds{0, 0, 100, 50};
    // Whatever is cut from a side of the destination is cut from the same side of the source, so
    // the sizes stay equal. A destination at (-3, -4) loses 3 columns and 4 rows, which moves the
    // source corner to (3, 4). In the last case the left cut is 2147483648, one more than int32_t
    // can hold, and INT32_MIN + 50 moved by it is 50.
    const struct
    {
        CRect source, destination;
        bool visible;
        CRect clippedSource, clippedDestination;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {0, 0, 10, 10}, {5, 5, 15, 15}},
        {{0, 0, 10, 10}, {-3, -4, 7, 6}, true, {3, 4, 10, 10}, {0, 0, 7, 6}},
        {{0, 0, 10, 10}, {95, 45, 105, 55}, true, {0, 0, 5, 5}, {95, 45, 100, 50}},
        {{0, 0, 10, 10}, {-10, 0, 0, 10}, false, {}, {}},
        {{0, 0, 10, 10}, {0, 50, 10, 60}, false, {}, {}},
        {{0, 0, 200, 100}, {-50, -25, 150, 75}, true, {50, 25, 150, 75}, {0, 0, 100, 50}},
        // Empty from the start, or inside out where a rectangle far out
        // reached past the end of the integers: nothing.
        {{0, 0, 10, 10}, {95, 5, 95, 15}, false, {}, {}},
        {{0, 0, 10, 10}, {INT32_MAX - 5, 0, INT32_MIN + 4, 10}, false, {}, {}},
        {{0, 0, 10, 10}, {0, INT32_MAX - 3, 10, INT32_MIN + 6}, false, {}, {}},
        // At the ends of the integers.
        {{0, 0, 10, 10}, {INT32_MIN, 0, INT32_MIN + 10, 10}, false, {}, {}},
        {{0, 0, 10, 10}, {INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX}, false, {}, {}},
        // From one end of the integers to the other: cut on every side by
        // more than 32 bits hold.
        {{INT32_MIN + 50, INT32_MIN + 20, INT32_MAX, INT32_MAX},
         {INT32_MIN, INT32_MIN, INT32_MAX - 50, INT32_MAX - 20},
         true,
         {50, 20, 150, 70},
         {0, 0, 100, 50}},
    };
    for (const auto& c : cases)
    {
        CRect source = c.source, destination = c.destination;
        ASSERT_EQ(ClipBlitRects(bounds, source, destination), c.visible);
        // For an invisible blit only the return value is checked; callers should not rely on what
        // the two rectangles hold then.
        if (!c.visible)
            continue;
        EXPECT_EQ(source.left, c.clippedSource.left);
        EXPECT_EQ(source.top, c.clippedSource.top);
        EXPECT_EQ(source.right, c.clippedSource.right);
        EXPECT_EQ(source.bottom, c.clippedSource.bottom);
        EXPECT_EQ(destination.left, c.clippedDestination.left);
        EXPECT_EQ(destination.top, c.clippedDestination.top);
        EXPECT_EQ(destination.right, c.clippedDestination.right);
        EXPECT_EQ(destination.bottom, c.clippedDestination.bottom);
    }
    CRect rect{-5, 10, 20, 80};
    EXPECT_TRUE(ClipRect(bounds, rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 50);
    // The left edge equals the exclusive right edge of the bounds, so touching is not overlapping.
    CRect outside{100, 0, 120, 10};
    EXPECT_FALSE(ClipRect(bounds, outside));
}

TEST(ClipLine, MovesEndPointsOntoTheEdges)
{
    const CRect rect{0, 0, 10, 10};
    // End points are inclusive although the rectangle is half open, so a line leaving at the right
    // stops at 9, not 10. From (12, 5) to (5, 12) x + y stays 17, which enters at (9, 8) and
    // leaves at (8, 9). From (12, 9) to (9, 12) the sum is 21, more than the largest inside sum of
    // 18, so it is rejected although neither end is ruled out by the same edge.
    const struct
    {
        int32_t in[4];
        bool visible;
        int32_t out[4];
    } cases[] = {
        {{2, 3, 7, 8}, true, {2, 3, 7, 8}},   {{-5, 4, 20, 4}, true, {0, 4, 9, 4}},
        {{4, -5, 4, 20}, true, {4, 0, 4, 9}}, {{-5, -5, 15, 15}, true, {0, 0, 9, 9}},
        {{-5, -5, -1, 20}, false, {}},        {{-8, 0, 0, -8}, false, {}},
        {{12, 5, 5, 12}, true, {9, 8, 8, 9}}, {{12, 9, 9, 12}, false, {}},
    };
    for (const auto& c : cases)
    {
        int32_t x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
        ASSERT_EQ(ClipLine(rect, x0, y0, x1, y1), c.visible) << c.in[0] << "," << c.in[1];
        if (c.visible)
        {
            EXPECT_EQ(x0, c.out[0]);
            EXPECT_EQ(y0, c.out[1]);
            EXPECT_EQ(x1, c.out[2]);
            EXPECT_EQ(y1, c.out[3]);
        }
        else
        {
            EXPECT_EQ(x0, c.in[0]) << "rejected points stay as they were";
        }
    }
    // The float form keeps the same last position, 9.0 and not 10.0, and leaves the fractional y
    // alone.
    float fx0 = -5.0f, fy0 = 2.5f, fx1 = 20.0f, fy1 = 2.5f;
    EXPECT_TRUE(ClipLineF(CRectF{0.0f, 0.0f, 10.0f, 10.0f}, fx0, fy0, fx1, fy1));
    EXPECT_EQ(fx0, 0.0f);
    EXPECT_EQ(fx1, 9.0f);
}

TEST_F(Frames, BlitAtDrawsOnlyTheOverlapWithTheSourceOriginAdvanced)
{
    CFrame source, destination;
    source.Create(10, 10, 16);
    FillWithCounting(source);
    destination.Create(10, 10, 16);
    // Three columns and four rows fall outside, so source pixel (3, 4) lands at (0, 0) and (9, 9)
    // at (6, 5). Column 7 and row 6 lie just past the 7 x 6 overlap and must stay 0.
    EXPECT_TRUE(destination.BlitAt(&source, -3, -4, &GetBlitNormal()));
    EXPECT_EQ(ReadPixel(destination, 0, 0), ReadPixel(source, 3, 4));
    EXPECT_EQ(ReadPixel(destination, 6, 5), ReadPixel(source, 9, 9));
    EXPECT_EQ(ReadPixel(destination, 7, 5), 0u);
    EXPECT_EQ(ReadPixel(destination, 6, 6), 0u);

    // At x = 10 the source starts on the exclusive right edge, and at -10 it ends exactly where
    // the destination begins. Neither overlaps, so BlitAt returns false.
    EXPECT_FALSE(destination.BlitAt(&source, 10, 0, &GetBlitNormal()));
    EXPECT_FALSE(destination.BlitAt(&source, -10, -10, &GetBlitNormal()));
}

TEST_F(Frames, BlitHonoursOffsetsOfBothFrames)
{
    CFrame source, destination;
    source.Create(4, 4, 32);
    FillWithCounting(source);
    source.SetUpperLeftOffset(-2, -2);
    destination.Create(8, 8, 32);
    destination.SetUpperLeftOffset(-4, -4);
    // Position 0 less the source's offset of 2 puts its corner at -2, and the destination starts
    // at -4, so the corner lands on pixel -2 - (-4) = 2.
    EXPECT_TRUE(destination.BlitAt(&source, 0, 0, &GetBlitNormal()));
    EXPECT_EQ(ReadPixel(destination, 2, 2), ReadPixel(source, 0, 0));
    EXPECT_EQ(ReadPixel(destination, 5, 5), ReadPixel(source, 3, 3));
}

TEST_F(Frames, ASourceRectangleReachingPastTheSourceIsClippedToIt)
{
    CFrame source, destination;
    source.Create(10, 10, 16);
    FillWithCounting(source);
    destination.Create(30, 30, 32);
    destination.Fill(ColorWhite);
    CRect sourceRect{-5, -5, 20, 20};
    CRect destinationRect{0, 0, 25, 25};
    // Both rectangles are also outputs. The source overshoots by 5 at the left and top and by 10
    // at the right and bottom, so the destination shrinks from 0..25 to 5..15.
    ASSERT_TRUE(destination.Blit(&source, sourceRect, destinationRect, &GetBlitNormal()));
    EXPECT_EQ(destinationRect.left, 5);
    EXPECT_EQ(destinationRect.right, 15);
    EXPECT_EQ(sourceRect.left, 0);
    EXPECT_EQ(sourceRect.right, 10);
    EXPECT_EQ(ReadPixel(destination, 4, 4), 0xFFFFFFFFu);
    // Source and destination differ in depth, so this only checks that something was drawn on the
    // corner pixel; the white neighbours at 4 and 15 show where drawing stops.
    EXPECT_NE(ReadPixel(destination, 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPixel(destination, 15, 15), 0xFFFFFFFFu);
}

TEST_F(Frames, FramesWithoutPixelsAreNeitherDrawnOnNorReadFrom)
{
    CFrame source, destination, empty, lockedScreen;
    source.Create(4, 4, 16);
    destination.Create(4, 4, 16);
    EXPECT_FALSE(empty.BlitAt(&source, 0, 0, &GetBlitNormal()));
    // Has a size and a depth but a null pixel pointer, so a test on the dimensions alone would let
    // the blit read through null.
    lockedScreen.SetSize(4, 4);
    lockedScreen.SetFormat(16);
    EXPECT_FALSE(destination.BlitAt(&lockedScreen, 0, 0, &GetBlitNormal()));
}

TEST_F(Frames, BlittingOntoARunLengthFrameIsFatal)
{
    CFrame source, destination;
    source.Create(4, 4, 16);
    destination.Create(4, 4, 16);
    destination.SetFormatWord(FRAME_DEPTH_16 | FRAME_ENCODING_RLE_ALPHA);
    // The blit ends the process, so the death test runs it in a child process and matches the exit
    // code and the error text there. The test itself carries on afterwards.
    EXPECT_EXIT(destination.BlitAt(&source, 0, 0, &GetBlitNormal()), testing::ExitedWithCode(255),
                "Blitting To A Compressed Frame Error");
    // Restored so the frame frees what it allocated as plain pixels.
    destination.SetFormatWord(FRAME_DEPTH_16);
}

namespace {

// Adds nothing to the base class but the TILES flag, which is all the tiling check needs to see.
class CWrappingBlit : public CBlitType
{
public:
    CWrappingBlit()
        : CBlitType(TILES)
    {
    }
};

// Lives at file scope because the sink below is a lambda without captures and could not reach a
// local vector.
std::vector<std::string> s_DeveloperMessages;

} // namespace

TEST_F(Frames, TilingARunLengthSourceTellsTheDeveloperAndDrawsNothing)
{
    // Rows of one skip each: Normal draws them as nothing.
    RunLengthFixture runLength(4, 4, 16, FRAME_ENCODING_RLE_ALPHA);
    // Four rows, each a single skip over the full width of 4, so the stream is valid but sets no
    // pixel.
    runLength.SetStream(0, {Skip(4), Skip(4), Skip(4), Skip(4)});
    CFrame& source = runLength.frame;
    CFrame destination;
    destination.Create(4, 4, 16);
    SetDeveloperMessageSink([](const char* text) { s_DeveloperMessages.push_back(text); });
    CWrappingBlit wrapping;
    // The refused tiling still returns true, so a caller can't detect it from the result; the
    // message is the only sign.
    EXPECT_TRUE(destination.BlitAt(&source, 0, 0, &wrapping));
    EXPECT_TRUE(destination.BlitAt(&source, 0, 0, &GetBlitNormal()));
    // Removes the sink before the checks, so a failed ASSERT can't leave it installed for later
    // tests.
    SetDeveloperMessageSink(nullptr);
    // Two blits but one message: the plain blit of the same compressed source is allowed and stays
    // silent.
    ASSERT_EQ(s_DeveloperMessages.size(), 1u);
    EXPECT_EQ(s_DeveloperMessages[0],
              "The game is trying to Blit Wrapped (tile) a compressed frame.  This is possiblly a programming "
              "issue, but just as likely a problem in the settings of a CFrames' property file.");
}

TEST_F(Frames, FillsAndClearsAtEveryDepth)
{
    CColor colour(0x12, 0x34, 0x56, 0xFF);
    // An 8-bit fill writes this palette index rather than a colour, and the flag marks the index
    // as valid.
    colour.m_PaletteIndex = 0x9A;
    colour.m_Flags |= COLOR_PALETTE_INDEX_VALID;
    const struct
    {
        int32_t bits;
        uint32_t word;
    } cases[] = {{8, 0x9A}, {16, Pack565(0x12, 0x34, 0x56)}, {24, 0x123456}, {32, 0xFF123456}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bits);
        CFrame frame;
        frame.Create(5, 4, c.bits);
        // The 5 x 4 frame now covers x from 10 to 14 and y from 20 to 23; all rectangles and
        // points below are in these coordinates.
        frame.SetUpperLeftOffset(10, 20);
        frame.Fill(colour);
        EXPECT_EQ(ReadPixel(frame, 0, 0), c.word);
        EXPECT_EQ(ReadPixel(frame, 4, 3), c.word);
        // Becomes pixel columns 1 and 2 and rows 1 to 3, with the bottom of 100 cut to the frame.
        // Columns 0 and 3 must keep their colour.
        frame.ClearRect(CRect{11, 21, 13, 100});
        EXPECT_EQ(ReadPixel(frame, 0, 1), c.word);
        EXPECT_EQ(ReadPixel(frame, 1, 1), 0u);
        EXPECT_EQ(ReadPixel(frame, 2, 3), 0u);
        EXPECT_EQ(ReadPixel(frame, 3, 3), c.word);
        frame.Clear();
        // Reaches past the top left corner and is cut to pixels (0, 0) to (1, 1).
        frame.FillRect(CRect{0, 0, 12, 22}, colour);
        EXPECT_EQ(ReadPixel(frame, 1, 1), c.word);
        EXPECT_EQ(ReadPixel(frame, 2, 1), 0u);
        EXPECT_EQ(ReadPixel(frame, 1, 2), 0u);
        frame.SetPixel(14, 23, colour);
        // One past the right end of the last row and, on the next line, one before the first
        // pixel. Without a bounds check both would write outside the block.
        frame.SetPixel(15, 23, colour);
        frame.SetPixel(9, 20, colour);
        EXPECT_EQ(ReadPixel(frame, 4, 3), c.word);
        EXPECT_EQ(ReadPixel(frame, 0, 0), c.word);
        frame.FillBytes(0xAB);
        EXPECT_EQ(ReadPixel(frame, 4, 3) & 0xFF, 0xABu);
        frame.Clear();
        EXPECT_TRUE(EveryPixelIs(frame, 0));
    }
}

TEST_F(Frames, TranslucentFillsInBothForms)
{
    // White at alpha 128 over black gives the 5-6-5 fields 16, 32, 16 (0x8410) in four-lane
    // arithmetic and 15, 31, 15 (0x7BEF) in the plain one. Five pixels make one group of four and
    // one left over, so the first case shows both results in a single row.
    const struct
    {
        bool fourLane;
        uint16_t expected[5];
    } cases[] = {
        {true, {0x8410, 0x8410, 0x8410, 0x8410, 0x7BEF}},
        {false, {0x7BEF, 0x7BEF, 0x7BEF, 0x7BEF, 0x7BEF}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fourLane);
        GetCpuInfo().OverrideMMX(c.fourLane);
        CFrame frame;
        frame.Create(5, 1, 16);
        frame.FillRect(CRect{0, 0, 5, 1}, CColor(255, 255, 255, 128));
        for (int32_t x = 0; x < 5; x++)
            EXPECT_EQ(ReadPixel(frame, x, 0), c.expected[x]) << x;

        // Alpha 255 writes the exact word; alpha 0 changes no word at all.
        CFrame everyWord;
        // 256 x 256 is 65536 pixels, one for each possible 16-bit word.
        everyWord.Create(256, 256, 16);
        for (uint32_t i = 0; i < 65536; i++)
            WritePixel(everyWord, static_cast<int32_t>(i % 256), static_cast<int32_t>(i / 256), i);
        everyWord.FillRect(CRect{0, 0, 256, 256}, CColor(200, 100, 50, 0));
        for (uint32_t i = 0; i < 65536; i++)
            ASSERT_EQ(ReadPixel(everyWord, static_cast<int32_t>(i % 256), static_cast<int32_t>(i / 256)), i);
        everyWord.FillRect(CRect{0, 0, 256, 256}, CColor(200, 100, 50, 255));
        EXPECT_EQ(ReadPixel(everyWord, 255, 255), Pack565(200, 100, 50));
    }
}

// Seeded rectangles of every shape a window draws (one-pixel columns and
// rows, wide bars, rectangles reaching past the frame, empty ones) in
// seeded colours and alphas, one after another over a seeded frame.
TEST_F(Frames, EveryTranslucentRectangleBlendsAsItsPixelsOneByOne)
{
    for (const bool fourLane : {true, false})
    {
        SCOPED_TRACE(fourLane);
        GetCpuInfo().OverrideMMX(fourLane);
        // Seeded anew in each pass, so the four-lane and the plain run draw the same rectangles
        // and colours.
        std::mt19937 random(56);
        CFrame drawn, expected;
        drawn.Create(kFillWidth, kFillHeight, 16);
        expected.Create(kFillWidth, kFillHeight, 16);
        for (int32_t y = 0; y < kFillHeight; y++)
            for (int32_t x = 0; x < kFillWidth; x++)
            {
                const uint32_t word = random() & 0xFFFF;
                WritePixel(drawn, x, y, word);
                WritePixel(expected, x, y, word);
            }
        for (int32_t i = 0; i < 400; i++)
        {
            // Ranges from -5 to 71, so rectangles can start left of the frame or wholly to the
            // right of its 67 columns.
            const int32_t left = static_cast<int32_t>(random() % (kFillWidth + 10)) - 5;
            const int32_t top = static_cast<int32_t>(random() % (kFillHeight + 10)) - 5;
            // Every third rectangle is one pixel wide and, on the next line, another third one
            // pixel high. The rest range from 0 to 39, where 0 gives the empty ones.
            const int32_t width = i % 3 == 0 ? 1 : static_cast<int32_t>(random() % 40);
            const int32_t height = i % 3 == 1 ? 1 : static_cast<int32_t>(random() % 40);
            const CRect rect{left, top, left + width, top + height};
            // Alpha runs from 1 to 254. The two ends, which change nothing or write the exact
            // word, have their own test above.
            const CColor colour(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                static_cast<uint8_t>(random()), static_cast<uint8_t>(1 + random() % 254));
            drawn.FillRect(rect, colour);
            ReferenceFill(expected, rect, colour, fourLane);
        }
        for (int32_t y = 0; y < kFillHeight; y++)
            for (int32_t x = 0; x < kFillWidth; x++)
                ASSERT_EQ(ReadPixel(drawn, x, y), ReadPixel(expected, x, y)) << x << "," << y;
    }
}

TEST_F(Frames, LinesAreClippedToTheFrameAndPlotBothEnds)
{
    CFrame frame;
    frame.Create(20, 20, 16);
    frame.SetUpperLeftOffset(-10, -10);
    // The frame covers -10 to 9 on both axes, so 20 of the diagonal's points are visible, and
    // clipping must not shift them off x == y.
    frame.DrawLine(-50, -50, 50, 50, ColorWhite);
    int32_t set = 0;
    for (int32_t y = 0; y < 20; y++)
        for (int32_t x = 0; x < 20; x++)
            if (ReadPixel(frame, x, y) != 0)
            {
                EXPECT_EQ(x, y);
                set++;
            }
    EXPECT_EQ(set, 20);

    CFrame dot;
    dot.Create(3, 3, 32);
    // A line whose ends coincide still plots its one pixel.
    dot.DrawLine(0, 0, 0, 0, ColorWhite);
    EXPECT_EQ(ReadPixel(dot, 0, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(dot.HasNonZeroPixels());
    dot.Clear();
    // Drawn from right to left with dx = 2 and dy = 1. The middle pixel lies halfway between rows
    // 0 and 1, and the tie goes to row 1.
    dot.DrawLine(2, 0, 0, 1, ColorWhite);
    EXPECT_EQ(ReadPixel(dot, 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPixel(dot, 1, 1), 0xFFFFFFFFu) << "x-major: the error steps y at the middle";
    EXPECT_EQ(ReadPixel(dot, 1, 0), 0u);
    EXPECT_EQ(ReadPixel(dot, 0, 1), 0xFFFFFFFFu);
}

// A point anywhere, on frames whose pixels start either side of the hot
// spot: only the frame's own pixels are set, read or hit.
TEST_F(Frames, PointsFarOutAreNeitherSetNorReadNorHit)
{
    // Subtracting the offset from these can leave the 32-bit range: INT32_MIN + 3 less 4 wraps to
    // a large positive number, and INT32_MAX - 3 plus 4 to a negative one. The two values of a
    // billion are far out without wrapping.
    const int32_t ends[] = {INT32_MIN, INT32_MIN + 3, -1000000000, 1000000000, INT32_MAX - 3, INT32_MAX};
    for (const int32_t offset : {-4, 4})
    {
        CFrame frame;
        frame.Create(8, 8, 16);
        frame.SetUpperLeftOffset(offset, offset);
        // The first two points keep one coordinate on a real column or row, so each axis has to be
        // rejected by its own check.
        for (const int32_t far : ends)
            for (const CPoint point : {CPoint{far, offset + 2}, CPoint{offset + 2, far}, CPoint{far, far}})
            {
                frame.SetPixel(point.x, point.y, ColorWhite);
                EXPECT_EQ(frame.GetPixelValue(point.x, point.y), 0u) << point.x << "," << point.y;
                EXPECT_FALSE(frame.HitTestPixel(point.x, point.y)) << point.x << "," << point.y;
                CColor colour;
                EXPECT_FALSE(frame.GetPixel(point.x, point.y, colour)) << point.x << "," << point.y;
            }
        EXPECT_TRUE(EveryPixelIs(frame, 0));
        // The last pixel, at 7 on both axes, is still set and hit, which rules out a frame that
        // simply refuses every point.
        frame.SetPixel(offset + 7, offset + 7, ColorWhite);
        EXPECT_EQ(ReadPixel(frame, 7, 7), 0xFFFFu);
        EXPECT_TRUE(frame.HitTestPixel(offset + 7, offset + 7));
    }
}

TEST_F(Frames, RunLengthFramesAreNotWrittenInto)
{
    CFrame frame;
    frame.Create(4, 4, 16);
    FillWithCounting(frame);
    // Only the format word changes; the plain counting pixels stay in place. They run from 1 to
    // 16, so a clear or a white fill that got through would show.
    frame.SetFormatWord(FRAME_DEPTH_16 | FRAME_ENCODING_RLE_ALPHA);
    frame.Clear();
    frame.Fill(ColorWhite);
    frame.FillRect(CRect{0, 0, 4, 4}, ColorWhite);
    frame.ClearRect(CRect{0, 0, 4, 4});
    frame.SetPixel(1, 1, ColorWhite);
    frame.DrawLine(0, 0, 3, 3, ColorWhite);
    frame.FillBytes(0);
    // Back to plain before reading, and so that the frame frees its block as ordinary pixels.
    frame.SetFormatWord(FRAME_DEPTH_16);
    for (int32_t i = 0; i < 16; i++)
        EXPECT_EQ(ReadPixel(frame, i % 4, i / 4), static_cast<uint32_t>(i + 1));
}

TEST_F(Frames, OwnPaletteLivesInTheDynamicProperty)
{
    // Created through the class information instead of a plain constructor. The object belongs to
    // the test, which deletes it at the end.
    CObject* created = CFrame::SGetClassInfo()->CreateObject();
    ASSERT_NE(created, nullptr);
    CFrame* frame = static_cast<CFrame*>(created);
    EXPECT_EQ(frame->GetPalette(), nullptr);
    EXPECT_FALSE(frame->HasOwnPalette());
    CColorTable palette;
    palette.SetKind(CColorTable::PALETTE);
    palette.SetEntry(3, 1, 2, 3);
    frame->AttachPalette(palette);
    ASSERT_NE(frame->GetPalette(), nullptr);
    uint8_t r, g, b;
    frame->GetPalette()->GetEntry(3, r, g, b);
    EXPECT_EQ(b, 3);
    // Detaching makes GetPalette return null again, the same state as a new frame.
    frame->DetachPaletteHolder();
    EXPECT_EQ(frame->GetPalette(), nullptr);
    // Sets a palette once more so that the frame is deleted while it still has one.
    frame->SetPalette(palette);
    delete frame;
}
