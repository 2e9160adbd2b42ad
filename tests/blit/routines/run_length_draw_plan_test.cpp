#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/routines/run_length_draw_plan.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_tiling.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/proxy_frame.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

class RunLengthDrawPlan : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    void TearDown() override { PointOpacityRowAt(255); }
};

CFrame SeededDestination(int32_t width, int32_t height, uint32_t seed)
{
    CFrame destination;
    destination.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 16);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
            WritePixel(destination, x, y, random() & 0xFFFF);
    return destination;
}

std::vector<uint32_t> PixelsOf(const CFrame& frame)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        for (int32_t x = 0; x < frame.GetWidth(); x++)
            pixels.push_back(ReadPixel(frame, x, y));
    return pixels;
}

// The frame drawn at (x, y) onto seeded pixels, and the same frame drawn
// from its codes: through a proxy, which keeps no plan of its own.
struct TwoDrawings
{
    std::vector<uint32_t> planned;
    std::vector<uint32_t> fromCodes;
};

TwoDrawings DrawBothWays(CFrame& frame, int32_t x, int32_t y, CBlitType& blitType, uint32_t seed)
{
    CFrame planned = SeededDestination(96, 24, seed), fromCodes = SeededDestination(96, 24, seed);
    CProxyFrame proxy(&frame);
    planned.BlitAt(&frame, x, y, &blitType);
    fromCodes.BlitAt(&proxy, x, y, &blitType);
    return {PixelsOf(planned), PixelsOf(fromCodes)};
}

// Seeded frames at seeded places, cut at any side or whole, in every
// arithmetic of the 16-bit alpha routine give the bytes the codes give;
// each frame keeps its plan once drawn, a proxy none.
TEST_F(RunLengthDrawPlan, PlannedRowsDrawWhatTheCodesDraw)
{
    std::mt19937 random(4242);
    for (int32_t trial = 0; trial < 300; trial++)
    {
        const int32_t width = 1 + static_cast<int32_t>(random() % 80), height = 1 + static_cast<int32_t>(random() % 20);
        RunLengthFixture f(width, height, 16, FRAME_ENCODING_RLE_ALPHA);
        MakeRandomAlphaFrame(f, random, width, height);
        CBlitNormal normal(trial % 2 == 0);
        normal.SetOpacity(trial % 4 < 2 ? 1.0f : static_cast<float>(random() % 256) / 255.0f);
        // At least one column lands on the destination, 96 columns wide.
        const int32_t x = static_cast<int32_t>(random() % static_cast<uint32_t>(width + 95)) - (width - 1);
        // At least one row lands on the destination, 24 rows high.
        const int32_t y = static_cast<int32_t>(random() % static_cast<uint32_t>(height + 23)) - (height - 1);
        const TwoDrawings drawn = DrawBothWays(f.frame, x, y, normal, static_cast<uint32_t>(trial));
        ASSERT_EQ(drawn.planned, drawn.fromCodes) << "trial " << trial;
        ASSERT_NE(f.frame.GetDrawForm(), nullptr) << "trial " << trial;
        ASSERT_EQ(CRunLengthDrawPlan::Of(&f.frame), f.frame.GetDrawForm());
        CProxyFrame proxy(&f.frame);
        ASSERT_EQ(CRunLengthDrawPlan::Of(&proxy), nullptr);
    }
}

// New streams in the same blocks (the vectors keep their storage, so the
// blocks' addresses may stay) are drawn as they now are, and so are values
// rewritten in place: those of a frame made from the same seed through
// another mapping of its values, copied over the first frame's blocks.
TEST_F(RunLengthDrawPlan, AFrameDrawsWhatItsStreamsHoldNow)
{
    RunLengthFixture f(40, 12, 16, FRAME_ENCODING_RLE_ALPHA);
    CBlitNormal normal(true);
    for (uint32_t trial = 0; trial < 50; trial++)
    {
        std::mt19937 random(trial);
        MakeRandomAlphaFrame(f, random, 40, 12);
        TwoDrawings drawn = DrawBothWays(f.frame, 3, 5, normal, trial);
        ASSERT_EQ(drawn.planned, drawn.fromCodes) << "trial " << trial;

        RunLengthFixture other(40, 12, 16, FRAME_ENCODING_RLE_ALPHA);
        std::mt19937 same(trial);
        MakeRandomAlphaFrame(other, same, 40, 12, [](uint16_t v) { return static_cast<uint16_t>(v ^ 0x5A5A); });
        for (int32_t stream : {0, 4})
        {
            ASSERT_EQ(other.Block(stream).size(), f.Block(stream).size());
            std::copy(other.Block(stream).begin(), other.Block(stream).end(), f.Block(stream).begin());
        }
        drawn = DrawBothWays(f.frame, 3, 5, normal, trial);
        ASSERT_EQ(drawn.planned, drawn.fromCodes) << "trial " << trial << " after the values changed";
    }
}

// Texturing writes values in place and rows may share bytes, so the
// frame's plan goes with it; the textured frame draws as its codes say.
TEST_F(RunLengthDrawPlan, TexturingAFrameDropsItsPlan)
{
    std::mt19937 random(5);
    RunLengthFixture f(30, 8, 16, FRAME_ENCODING_RLE_ALPHA);
    MakeRandomAlphaFrame(f, random, 30, 8);
    CBlitNormal normal(true);
    DrawBothWays(f.frame, 2, 2, normal, 1);
    ASSERT_NE(f.frame.GetDrawForm(), nullptr);

    CFrame texture = SeededDestination(8, 8, 9);
    CRect sourceRect{3, 0, 33, 8}, destinationRect{0, 0, 30, 8};
    f.frame.Blit(&texture, sourceRect, destinationRect, &GetBlitTile());
    EXPECT_EQ(f.frame.GetDrawForm(), nullptr);
    const TwoDrawings drawn = DrawBothWays(f.frame, 2, 2, normal, 1);
    EXPECT_EQ(drawn.planned, drawn.fromCodes);
}

TEST_F(RunLengthDrawPlan, FramesWithoutTranslucentRunsOrTooLargeKeepNone)
{
    RunLengthFixture opaqueOnly(4, 1, 16, FRAME_ENCODING_RLE_ALPHA);
    opaqueOnly.SetStream(0, {Literal(2, {1, 2, 3, 4})});
    EXPECT_EQ(CRunLengthDrawPlan::Of(&opaqueOnly.frame), nullptr);

    const int32_t wide = CRunLengthDrawPlan::MAX_PIXELS / 2 + 1;
    RunLengthFixture large(wide, 2, 16, FRAME_ENCODING_RLE_ALPHA);
    large.SetStream(0, {Skip(1), Skip(1)});
    large.SetStream(4, {Fill(2, 1, 7), Fill(2, 1, 7)});
    large.SetStream(3, {{200}, {200}});
    EXPECT_EQ(CRunLengthDrawPlan::Of(&large.frame), nullptr);
    EXPECT_EQ(large.frame.GetDrawForm(), nullptr);
}

} // namespace
