/*
 * Checks filtered scaling at two levels: the taps, kernel and packing of CScaleResampler by their
 * numbers, and whole blits through GetBlitFilteredScale() by their pixels. BuildTaps gives each
 * destination column a list of source positions with weights; the filter reaches two source pixels
 * each way at scale 1 and further as the picture shrinks. Positions beyond an edge are folded back
 * inside. The resampler behind GetScaleResampler() keeps its taps between blits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/blit/routines/scale_resampler.h"
#include "engine/blit/types/blit_filtered_scale.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/test_palettes.h"

namespace {

class FilteredScale : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

std::vector<int32_t> Positions(const CScaleResampler::TapList& taps)
{
    std::vector<int32_t> positions;
    for (const CScaleResampler::Tap& tap : taps)
        positions.push_back(tap.position);
    return positions;
}

} // namespace

TEST_F(FilteredScale, ShrinkingBySixSpreadsTapsTwelvePixelsEachWay)
{
    std::vector<CScaleResampler::TapList> taps;
    // Scale 1/6 stretches the reach of 2 to 12 source pixels. Column 10 centres on 10 * 6 = 60, so
    // its taps run from 48 to 72, which makes 25.
    CScaleResampler::BuildTaps(taps, 630, 105, 105.0f / 630.0f);
    ASSERT_EQ(taps.size(), 105u);
    const CScaleResampler::TapList& column = taps[10];
    ASSERT_EQ(column.size(), 25u);
    EXPECT_EQ(column.front().position, 48);
    EXPECT_EQ(column.back().position, 72);
    EXPECT_EQ(column[12].position, 60);
    // The kernel's peak of 8/9 times the scale 1/6 is 8/54 = 4/27; the scale makes up for the
    // larger number of taps.
    EXPECT_NEAR(column[12].weight, 4.0 / 27.0, 1e-6);
    // Past the left edge the taps reflect.
    EXPECT_EQ(Positions(taps[0]).front(), 12);
}

TEST_F(FilteredScale, AtScaleOneTapsReflectAndWeighEightNinthsAndOneEighteenth)
{
    std::vector<CScaleResampler::TapList> taps;
    CScaleResampler::BuildTaps(taps, 3, 3, 1.0f);
    // The two edges fold differently. On the left -2 and -1 become 2 and 1, without repeating
    // pixel 0; on the right 3 and 4 become 2 and 1, so the last pixel appears twice.
    EXPECT_EQ(Positions(taps[0]), (std::vector<int32_t>{2, 1, 0, 1, 2}));
    EXPECT_EQ(Positions(taps[2]), (std::vector<int32_t>{0, 1, 2, 2, 1}));
    // The outer taps sit at distance 2, where the kernel is 0, and the inner three add up to 1.
    const float expected[] = {0.0f, 1.0f / 18.0f, 8.0f / 9.0f, 1.0f / 18.0f, 0.0f};
    for (size_t k = 0; k < 5; k++)
        EXPECT_NEAR(taps[1][k].weight, expected[k], 1e-6) << k;
    // Narrower than the filter: reflected, then held inside.
    CScaleResampler::BuildTaps(taps, 1, 4, 4.0f);
    for (const auto& list : taps)
        for (const auto& tap : list)
            EXPECT_EQ(tap.position, 0);
}

TEST_F(FilteredScale, TheFilterHasItsThreeRegions)
{
    EXPECT_NEAR(CScaleResampler::Kernel(0.0), 8.0 / 9.0, 1e-12);
    EXPECT_NEAR(CScaleResampler::Kernel(-1.0), 1.0 / 18.0, 1e-12);
    // Works out to about -0.035. Weights can be negative beyond distance 1, so a weighted sum can
    // leave the range 0 to 255 and Pack has to clamp.
    EXPECT_NEAR(CScaleResampler::Kernel(1.5), (-7.0 / 3.0 * 3.375 + 27.0 - 30.0 + 32.0 / 3.0) / 6.0, 1e-12);
    EXPECT_EQ(CScaleResampler::Kernel(2.0), 0.0);
    // The channels come in as blue, green, red: -200 is held at 0, 400 at 255, which is 63 in six
    // bits, and 128 becomes 16 in the top five.
    EXPECT_EQ(CScaleResampler::Pack(-200.0, 400.0, 128.0), (16 << 11) | (63 << 5));
    EXPECT_EQ(CScaleResampler::Pack(255.0, 255.0, 255.0), 0xFFFF);
}

TEST_F(FilteredScale, TinyUniformSourcesEnlargedStayUniform)
{
    // With sides of 1 and 2 the filter reaches past the source at each destination pixel, so the
    // colour survives only if folded taps stay inside and the weights add up to 1.
    for (uint32_t side : {1u, 2u})
    {
        CFrame source;
        source.Create(side, side, 16);
        for (int32_t y = 0; y < static_cast<int32_t>(side); y++)
            for (int32_t x = 0; x < static_cast<int32_t>(side); x++)
                WritePixel(source, x, y, 0x5AEB);
        CFrame destination;
        destination.Create(50, 50, 16);
        CRect from{0, 0, static_cast<int32_t>(side), static_cast<int32_t>(side)};
        CRect into{0, 0, 50, 50};
        ASSERT_TRUE(destination.Blit(&source, from, into, &GetBlitFilteredScale()));
        for (int32_t y = 0; y < 50; y++)
            for (int32_t x = 0; x < 50; x++)
                ASSERT_EQ(ReadPixel(destination, x, y), 0x5AEBu) << side << " at " << x << ", " << y;
    }
}

TEST_F(FilteredScale, FramesWithOffsetsLandWhereTheirRectanglesSay)
{
    CFrame source;
    source.Create(4, 4, 24);
    source.SetUpperLeftOffset(-2, -2);
    for (int32_t y = 0; y < 4; y++)
        for (int32_t x = 0; x < 4; x++)
            WritePixel(source, x, y, 0xFFFFFF);
    CFrame destination;
    destination.Create(20, 20, 24);
    destination.SetUpperLeftOffset(-10, -10);
    // Here the rectangles count in the frames' offset coordinates. Taking off the source's -2
    // turns -2 to 2 into its pixels 0 to 3, and taking off the destination's -10 turns -5 to 3
    // into pixels 5 to 12, so 4 pixels become 8.
    CRect from{-2, -2, 2, 2};
    CRect into{-5, -5, 3, 3};
    ASSERT_TRUE(destination.Blit(&source, from, into, &GetBlitFilteredScale()));
    for (int32_t y = 0; y < 20; y++)
        for (int32_t x = 0; x < 20; x++)
        {
            const bool inside = x >= 5 && x < 13 && y >= 5 && y < 13;
            ASSERT_EQ(ReadPixel(destination, x, y), inside ? 0xFFFFFFu : 0u) << x << ", " << y;
        }
}

TEST_F(FilteredScale, OnlyItsPairsHaveRoutines)
{
    CFrame source, destination;
    source.Create(2, 2, 32);
    destination.Create(2, 2, 32);
    EXPECT_EQ(GetBlitFilteredScale().Lookup(&source, &destination), nullptr);
    CFrame truecolour;
    truecolour.Create(2, 2, 24);
    // The same 32-bit source that finds no routine for a 32-bit destination finds one for 24 bits.
    EXPECT_NE(GetBlitFilteredScale().Lookup(&source, &truecolour), nullptr);
    EXPECT_EQ(GetBlitFilteredScale().GetKind(), CBlitType::SCALES);
}

TEST_F(FilteredScale, ThumbnailsOfTheScreenAreFilteredAndTheTapsReused)
{
    CFrame screen;
    screen.Create(630, 480, 16);
    FillWithCounting(screen);
    CFrame thumbnail;
    thumbnail.Create(105, 80, 16);
    CRect from{0, 0, 630, 480};
    CRect into{0, 0, 105, 80};
    ASSERT_TRUE(thumbnail.Blit(&screen, from, into, &GetBlitFilteredScale()));
    EXPECT_FALSE(EveryPixelIs(thumbnail, 0));
    // Read after the blit, since the shared resampler holds the taps of the latest mapping; 630 to
    // 105 gives 25 for this column, as BuildTaps did directly.
    const CScaleResampler::TapList* first = &GetScaleResampler().GetHorizontalTaps()[10];
    EXPECT_EQ(first->size(), 25u);
    // Both rectangles are set again so that the second blit asks for the same mapping whatever the
    // first call did to them.
    from = CRect{0, 0, 630, 480};
    into = CRect{0, 0, 105, 80};
    ASSERT_TRUE(thumbnail.Blit(&screen, from, into, &GetBlitFilteredScale()));
    EXPECT_EQ(&GetScaleResampler().GetHorizontalTaps()[10], first);
}

TEST_F(FilteredScale, EightBitPairsComeBackAsDitheredPaletteIndices)
{
    ScopedTestPalette palette;
    // Filtered colours need this table to find their way back to an index of the test palette.
    Build16BitPaletteLookup(CurrentPalette);
    CFrame source;
    source.Create(4, 4, 8);
    source.FillBytes(5);
    CFrame destination;
    destination.Create(8, 8, 8);
    CRect from{0, 0, 4, 4};
    CRect into{0, 0, 8, 8};
    ASSERT_TRUE(destination.Blit(&source, from, into, &GetBlitFilteredScale()));
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++)
            ASSERT_EQ(ReadPixel(destination, x, y), 5u) << x << ", " << y;
    // Rebuilds the lookup from a default table, so that it no longer reflects the test palette
    // when the next test runs.
    CColorTable none;
    Build16BitPaletteLookup(none);
}
