/*
 * Checks the brightening blit on run-length frames with alpha, in both its plain and its four-lane
 * routine. Hand-made streams pin down single rules: the order of brightening and blending, runs of
 * no length, and which blit types draw such frames at all. A random test then compares both
 * routines, pixel by pixel, with the "Normal" blit of a frame brightened beforehand. In the
 * fixtures stream 0 holds the opaque runs, stream 4 the translucent ones and stream 3 their alpha
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/routines/run_length_validator.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/screen_blit_types.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

class BrightenRunLength : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    // The opacity row is shared state that the blits change, so it goes back to full opacity for
    // the next test.
    void TearDown() override { PointOpacityRowAt(255); }

    static std::vector<uint32_t> Row(const CFrame& frame)
    {
        std::vector<uint32_t> row;
        for (int32_t x = 0; x < frame.GetWidth(); x++)
            row.push_back(ReadPixel(frame, x, 0));
        return row;
    }
};

// Amount 8: red and blue up one level, green up two. Opaque pixels are
// brightened; translucent ones are brightened, then blended.
TEST_F(BrightenRunLength, OpaquePixelsAreBrightenedAndTranslucentOnesBlendedAfterwards)
{
    RunLengthFixture f(4, 1, 16, FRAME_ENCODING_RLE_ALPHA);
    // The streams cover the row between them: each skips the two pixels that the other draws, once
    // by a literal and once by a fill.
    f.SetStream(0, {Codes({Literal(2, {0x0000}), Fill(2, 1, 0x0000), Skip(2)})});
    f.SetStream(4, {Codes({Skip(2), Literal(2, {0xF800}), Fill(2, 1, 0xF800)})});
    f.SetStream(3, {{128, 128}});
    // Checked before it is drawn, so that a mistake in the hand-made codes fails here and not
    // inside a blit.
    ASSERT_TRUE(ValidateRunLengthFrame(f.frame, f.Bytes()));
    for (bool fourLane : {false, true})
    {
        CBlitBrighten565 brighten(fourLane);
        brighten.SetAmount(8);
        CFrame destination;
        destination.Create(4, 1, 16);
        destination.BlitAt(&f.frame, 0, 0, &brighten);
        // Black becomes one level of red, two of green and one of blue: 0x0841. Red 0xF800 is
        // already at 31 and stays there, giving 0xF841, and half of that over black is 15, 1 and
        // 0: 0x7820.
        EXPECT_EQ(Row(destination), (std::vector<uint32_t>{0x0841, 0x0841, 0x7820, 0x7820})) << fourLane;
    }
}

// Zero-length literal, fill and skip codes in both streams: the fill
// consumes its value and its alpha byte, and nothing is drawn.
TEST_F(BrightenRunLength, ZeroLengthRunsDrawNothing)
{
    RunLengthFixture f(2, 1, 16, FRAME_ENCODING_RLE_ALPHA);
    const RunRow empty = Codes({Literal(2, {}), Fill(2, 0, 0x1234), Skip(0), Skip(2)});
    f.SetStream(0, {empty});
    f.SetStream(4, {empty});
    f.SetStream(3, {{0xFF}});
    ASSERT_TRUE(ValidateRunLengthFrame(f.frame, f.Bytes()));
    for (bool fourLane : {false, true})
    {
        CBlitBrighten565 brighten(fourLane);
        // With the largest amount a pixel drawn by mistake would turn white, far from either
        // background value.
        brighten.SetAmount(255);
        CFrame destination;
        destination.Create(2, 1, 16);
        WritePixel(destination, 0, 0, 0x1111);
        WritePixel(destination, 1, 0, 0x2222);
        destination.BlitAt(&f.frame, 0, 0, &brighten);
        EXPECT_EQ(Row(destination), (std::vector<uint32_t>{0x1111, 0x2222})) << fourLane;
    }
}

// The other screen types have no run-length entry: such frames draw
// nothing through them.
TEST_F(BrightenRunLength, OnlyTheBrighteningTypeDrawsRunLengthFrames)
{
    RunLengthFixture f(1, 1, 16, FRAME_ENCODING_RLE_ALPHA);
    f.SetStream(0, {Literal(2, {0x1234})});
    CBlitBrighten565 brighten(false);
    CBlitDarken565 darken(false);
    CBlitConvert555 convert(false);
    CBlitBrighten555 brighten555(false);
    CBlitDarken555 darken555(false);
    // The list's type is spelled out because pointers to different classes give the compiler no
    // common type to deduce.
    for (CBlitType* type : std::initializer_list<CBlitType*>{&brighten, &darken, &convert, &brighten555, &darken555})
    {
        CFrame destination;
        destination.Create(1, 1, 16);
        destination.BlitAt(&f.frame, 0, 0, type);
        // No amount was set, and the brightening type passes 0x1234 on unchanged.
        EXPECT_EQ(ReadPixel(destination, 0, 0), type == &brighten ? 0x1234u : 0u);
    }
}

// A reference written apart from the blit. Five-bit channels gain amount / 8 and green amount / 4,
// so 255 adds 31 and 63, amounts 4 to 7 raise green alone, and less than 4 changes nothing. Each
// channel is capped on its own, which keeps a carry out of its neighbour.
uint16_t Brightened(uint16_t v, int32_t amount)
{
    const uint32_t k5 = static_cast<uint32_t>(amount) >> 3, k6 = static_cast<uint32_t>(amount) >> 2;
    return static_cast<uint16_t>(std::min(31u, (v >> 11) + k5) << 11 | std::min(63u, ((v >> 5) & 63) + k6) << 5 |
                                 std::min(31u, (v & 31u) + k5));
}

// Random frames, windows, amounts and opacities: either routine draws
// what "Normal"'s plain routine draws from the same frame with every
// stored value brightened beforehand. That covers all nine run tables,
// whole and clipped rows.
TEST_F(BrightenRunLength, EitherRoutineDrawsWhatNormalDrawsOfTheBrightenedFrame)
{
    // The fixed seed repeats the same trials on every run, so the trial number in a failure is
    // enough to find it again.
    std::mt19937 random(17);
    CBlitNormal normal(false);
    for (int32_t trial = 0; trial < 400; trial++)
    {
        const int32_t width = 1 + static_cast<int32_t>(random() % 80), height = 1 + static_cast<int32_t>(random() % 3);
        const int32_t amount = static_cast<int32_t>(random() % 256);
        const uint32_t seed = static_cast<uint32_t>(random());
        RunLengthFixture plain(width, height, 16, FRAME_ENCODING_RLE_ALPHA);
        RunLengthFixture brightened(width, height, 16, FRAME_ENCODING_RLE_ALPHA);
        // Two generators with one seed give both frames the same runs and alphas; only the stored
        // values differ, by Brightened.
        std::mt19937 plainValues(seed), brightenedValues(seed);
        MakeRandomAlphaFrame(plain, plainValues, width, height);
        MakeRandomAlphaFrame(brightened, brightenedValues, width, height,
                             [amount](uint16_t v) { return Brightened(v, amount); });
        const int32_t left = trial % 2 == 0 ? 0 : static_cast<int32_t>(random() % static_cast<uint32_t>(width));
        // Even trials draw the whole width. Odd ones cut a window of at least one pixel: with
        // width 80 and left 79 the remainder is 0 and right is 80, never beyond the frame.
        const int32_t right = trial % 2 == 0 ? width : left + 1 + static_cast<int32_t>(random() % (width - left));
        const float opacity = trial % 3 == 0 ? 1.0f : static_cast<float>(random() % 256) / 255.0f;
        // The destination lies one pixel to the right on a background two pixels wider, so a spare
        // column on either side catches writes past the ends of a row.
        const CRect sourceRect{left, 0, right, height}, destinationRect{left + 1, 0, right + 1, height};

        const uint32_t backgroundSeed = static_cast<uint32_t>(random());
        // Every frame made in one trial starts from the same seed and so from the same background;
        // translucent pixels could not be compared otherwise.
        auto makeBackground = [&](CFrame& frame) {
            frame.Create(static_cast<uint32_t>(width) + 2, static_cast<uint32_t>(height), 16);
            std::mt19937 pixels(backgroundSeed);
            for (int32_t y = 0; y < height; y++)
                for (int32_t x = 0; x < width + 2; x++)
                    WritePixel(frame, x, y, pixels() & 0xFFFF);
        };

        CFrame expected;
        makeBackground(expected);
        normal.SetOpacity(opacity);
        // Lookup returns the routine for this pair of frames, and calling it directly lets the
        // test choose the clipped rectangles itself.
        normal.Lookup(&brightened.frame, &expected)(&brightened.frame, sourceRect, &expected, destinationRect, &normal);
        for (bool fourLane : {false, true})
        {
            CBlitBrighten565 brighten(fourLane);
            brighten.SetAmount(amount);
            brighten.SetOpacity(opacity);
            CFrame drawn;
            makeBackground(drawn);
            brighten.Lookup(&plain.frame, &drawn)(&plain.frame, sourceRect, &drawn, destinationRect, &brighten);
            // Covers the spare columns as well, where both pictures must still show the
            // background.
            for (int32_t y = 0; y < height; y++)
                for (int32_t x = 0; x < width + 2; x++)
                    ASSERT_EQ(ReadPixel(drawn, x, y), ReadPixel(expected, x, y))
                        << "trial " << trial << " four-lane " << fourLane << " at " << x << "," << y;
        }
    }
}

} // namespace
