/*
 * Draws one-row frames through the shadow, amplify and black bias types and compares whole rows of
 * result pixels. The sprites are run-length frames with separate streams for opaque codes,
 * translucent codes and alpha bytes, so a test can place each kind of pixel where it wants it.
 * Expected values come from Blend565 and Blend565FourLane or are written out as words, and the
 * tests mostly run both the plain and the four-lane form. A draw changes its destination, so a row
 * is set again before it is used for a second draw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/blit/types/blit_amplify_light.h"
#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_shadow.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/run_length_frames.h"

namespace {

class ShadowAndLight : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

// A one-row 16-bit frame of one value.
struct Row : CFrame
{
    Row(int32_t width, uint16_t value)
    {
        Create(static_cast<uint32_t>(width), 1, 16);
        Set(value);
    }
    // Refills the row without creating it anew, so one destination can serve several draws.
    void Set(uint16_t value)
    {
        for (int32_t x = 0; x < GetWidth(); x++)
            WritePixel(*this, x, 0, value);
    }
};

// Reads row 0 alone, which is enough for the one-row frames of these tests.
std::vector<uint32_t> Pixels(const CFrame& frame)
{
    std::vector<uint32_t> pixels;
    for (int32_t x = 0; x < frame.GetWidth(); x++)
        pixels.push_back(ReadPixel(frame, x, 0));
    return pixels;
}

// One row: stream 0 and stream 4 codes, stream 3 alpha bytes.
struct AlphaSprite
{
    RunLengthFixture fixture;

    // The two code rows of a sprite both span the full width, with Skip standing in for the pixels
    // that the other stream draws. The alpha bytes belong to the translucent pixels, so a sprite
    // without any passes an empty list.
    AlphaSprite(int32_t width, const RunRow& opaque, const RunRow& translucent, const RunRow& alpha)
        : fixture(width, 1, 16, FRAME_ENCODING_RLE_ALPHA)
    {
        fixture.SetStream(0, {opaque});
        fixture.SetStream(4, {translucent});
        fixture.SetStream(3, {alpha});
    }
};

} // namespace

TEST_F(ShadowAndLight, ShadowOpaqueRunsDarkenByTheirWeightInEachForm)
{
    // The first argument of Literal and Fill is the size of a pixel in bytes, 2 here and 1 for the
    // 8-bit runs further down. The colours 1, 2 and 3 do not affect the result: a shadow uses the
    // shape of the sprite and darkens by weight 100.
    AlphaSprite sprite(6, Codes({Literal(2, {1, 2}), Fill(2, 4, 3)}), Skip(6), {});
    const uint16_t plain = Blend565(0x7BEF, 0, 100);
    const uint16_t lanes = Blend565FourLane(0x7BEF, 0, 100);
    // If both arithmetics gave the same word for this grey, the rows below could not tell which
    // one had been used.
    ASSERT_NE(plain, lanes);
    const struct
    {
        bool fourLane;
        // In the four-lane form the literal of two pixels is still blended plainly, while the fill
        // of four goes through the lanes.
        std::vector<uint32_t> expected;
    } cases[] = {{false, {plain, plain, plain, plain, plain, plain}},
                 {true, {plain, plain, lanes, lanes, lanes, lanes}}};
    for (const auto& c : cases)
    {
        CBlitAsShadow shadow(c.fourLane);
        Row destination(6, 0x7BEF);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &shadow);
        EXPECT_EQ(Pixels(destination), c.expected) << c.fourLane;
        // Over white both arithmetics give red and blue 19, green 38.
        destination.Set(0xFFFF);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &shadow);
        EXPECT_EQ(Pixels(destination), std::vector<uint32_t>(6, 0x9CD3)) << c.fourLane;
    }
}

TEST_F(ShadowAndLight, ShadowTranslucentPixelsDarkenByTheirAlpha)
{
    AlphaSprite sprite(3, Skip(3), Codes({Literal(2, {7, 8}), Fill(2, 1, 9)}), {255, 0, 255});
    for (bool fourLane : {false, true})
    {
        CBlitAsShadow shadow(fourLane);
        Row destination(3, 0xFFFF);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &shadow);
        // Alpha 255 in the literal darkens by the full weight 100, and alpha 0 leaves white as it
        // was. The fill at alpha 255 weighs 99, which shows in green alone: 39 in 0x9CF3 against
        // 38 in 0x9CD3.
        EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{0x9CD3, 0xFFFF, 0x9CF3})) << fourLane;
    }
}

TEST_F(ShadowAndLight, ShadowUnderAnOpacityWeighsThroughTheOpacityRow)
{
    AlphaSprite sprite(3, Codes({Fill(2, 2, 5), Skip(1)}), Codes({Skip(2), Fill(2, 1, 9)}), {255});
    for (bool fourLane : {false, true})
    {
        CBlitAsShadow shadow(fourLane);
        shadow.SetOpacity(0.5f);
        Row destination(3, 0xFFFF);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &shadow);
        // Weight 50 = floor(128 x 100 / 255); the fill floor(128 x 99 / 255).
        EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{0xCE79, 0xCE79, Blend565(0xFFFF, 0, 49)})) << fourLane;
    }
}

TEST_F(ShadowAndLight, AmplifyDoublesUnderWhiteAndLeavesBlackAlone)
{
    const struct
    {
        uint16_t destination;
        uint16_t source;
        uint16_t expected;
    } cases[] = {
        {(10 << 11) | (20 << 5) | 10, 0xFFFF, (20 << 11) | (40 << 5) | 20},
        {(16 << 11) | (32 << 5) | 16, 0xFFFF, 0xFFDF},
        {(16 << 11) | (32 << 5) | 16, 0x0000, (16 << 11) | (32 << 5) | 16},
        {0x0000, 0xFFFF, 0x0000},
    };
    for (const auto& c : cases)
    {
        // The same colour is given once as a literal and once as a fill, so one draw covers both
        // kinds of run.
        AlphaSprite sprite(2, Codes({Literal(2, {c.source}), Fill(2, 1, c.source)}), Skip(2), {});
        for (bool fourLane : {false, true})
        {
            CBlitBlendAmplifyLight amplify(fourLane);
            Row destination(2, c.destination);
            destination.BlitAt(&sprite.fixture.frame, 0, 0, &amplify);
            EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{c.expected, c.expected}))
                << std::hex << c.destination << " under " << c.source;
        }
    }
}

TEST_F(ShadowAndLight, AmplifyTurnsTranslucentPixelsWhiteAndFadesWithoutAmplifying)
{
    AlphaSprite sprite(4, Codes({Fill(2, 2, 0xFFFF), Skip(2)}), Codes({Skip(2), Literal(2, {0}), Fill(2, 1, 0)}),
                       {0, 0});
    for (bool fourLane : {false, true})
    {
        CBlitBlendAmplifyLight amplify(fourLane);
        Row destination(4, 0x4208);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &amplify);
        // The opaque half doubles from 8, 16, 8 to 16, 32, 16, which is 0x8410. The translucent
        // half turns white although its colour and its alpha are both 0.
        EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{0x8410, 0x8410, 0xFFFF, 0xFFFF}));
        amplify.SetOpacity(0.5f);
        destination.Set(0x4208);
        destination.BlitAt(&sprite.fixture.frame, 0, 0, &amplify);
        // Below full opacity the opaque pixels are an ordinary blend towards the source at weight
        // 128, in both forms, and the doubling no longer takes part.
        const uint32_t faded = Blend565(0x4208, 0xFFFF, 128);
        EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{faded, faded, 0xFFFF, 0xFFFF}));
    }
}

TEST_F(ShadowAndLight, BlackBiasBlends16BitRowsInFourLaneGroupsAndCopiesWhenOpaque)
{
    Row source(6, 0xFFFF);
    CBlitBlendBlackBias lanes(true);
    Row destination(6, 0x1082);
    destination.BlitAt(&source, 0, 0, &lanes);
    // At full opacity the source is copied, so nothing of the dark destination remains.
    EXPECT_EQ(Pixels(destination), std::vector<uint32_t>(6, 0xFFFF));
    lanes.SetOpacity(0.5f);
    destination.Set(0x1082);
    destination.BlitAt(&source, 0, 0, &lanes);
    const uint32_t four = Blend565FourLane(0x1082, 0xFFFF, 128), plain = Blend565(0x1082, 0xFFFF, 128);
    ASSERT_NE(four, plain);
    // Six pixels make one group of four lanes and two left over, and the leftovers use the plain
    // arithmetic.
    EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{four, four, four, four, plain, plain}));
}

TEST_F(ShadowAndLight, BlackBiasBlends32BitSourcesByAlphaOnEveryProcessor)
{
    for (bool fourLane : {false, true})
    {
        CFrame source;
        source.Create(2, 1, 32);
        // The top byte is the alpha: at 0 the destination keeps 0x1234, at 255 it becomes the
        // source's white.
        WritePixel(source, 0, 0, 0x00FFFFFF);
        WritePixel(source, 1, 0, 0xFFFFFFFF);
        Row destination(2, 0x1234);
        CBlitBlendBlackBias blackBias(fourLane);
        destination.BlitAt(&source, 0, 0, &blackBias);
        EXPECT_EQ(Pixels(destination), (std::vector<uint32_t>{0x1234, 0xFFFF})) << fourLane;
    }
}

TEST_F(ShadowAndLight, BlackBias8BitPairsUseTheBlendTableOnlyWhenItIsWhole)
{
    CFrame source;
    source.Create(2, 1, 8);
    WritePixel(source, 0, 0, 7);
    WritePixel(source, 1, 0, 9);
    RunLengthFixture runs(2, 1, 8, FRAME_ENCODING_RLE8);
    runs.SetStream(0, {Codes({Literal(1, {7}), Fill(1, 1, 9)})});
    // The plain 8-bit frame and the run-length one hold the same pixels 7 and 9, so both ways of
    // drawing must give the same answers.
    for (CFrame* from : {&source, &runs.frame})
    {
        CBlitBlendBlackBias blackBias(false);
        // A palette of 768 bytes is no blend table: drawn as Normal.
        blackBias.GetPalette()->SetKind(CColorTable::PALETTE);
        CFrame destination;
        destination.Create(2, 1, 8);
        WritePixel(destination, 0, 0, 3);
        WritePixel(destination, 1, 0, 4);
        destination.BlitAt(from, 0, 0, &blackBias);
        EXPECT_EQ(ReadPixel(destination, 0, 0), 7u);
        EXPECT_EQ(ReadPixel(destination, 1, 0), 9u);
        // T[source][destination]: this table answers the second index.
        blackBias.GetPalette()->SetKind(CColorTable::BLEND_TABLE);
        // The first draw left 7 and 9 behind. The old values have to go back in, or a result equal
        // to the destination could not be told from a copy of the source.
        WritePixel(destination, 0, 0, 3);
        WritePixel(destination, 1, 0, 4);
        destination.BlitAt(from, 0, 0, &blackBias);
        EXPECT_EQ(ReadPixel(destination, 0, 0), 3u);
        EXPECT_EQ(ReadPixel(destination, 1, 0), 4u);
    }
}

TEST_F(ShadowAndLight, TheRegistryHoldsTheRealTypesAndTheTwinsDrawAlike)
{
    CBlitTypeRegistry& registry = GetBlitTypeRegistry();
    EXPECT_EQ(registry.GetBlitType(2), &GetBlitBlendBlackBias());
    EXPECT_EQ(registry.GetBlitType(3), &GetBlitBlendTestLight());
    // Black bias and test light are separate objects under their own indices, not one object
    // registered twice.
    EXPECT_NE(registry.GetBlitType(2), registry.GetBlitType(3));
    EXPECT_EQ(registry.GetBlitType(4), &GetBlitAsShadow());
    EXPECT_EQ(registry.GetBlitType(6), &GetBlitBlendAmplifyLight());
    EXPECT_EQ(GetBlitBlendBlackBias().GetEntryCount(), 9u);
    EXPECT_EQ(GetBlitAsShadow().GetEntryCount(), 1u);
    EXPECT_EQ(GetBlitBlendAmplifyLight().GetEntryCount(), 8u);

    CFrame source;
    source.Create(5, 3, 32);
    FillWithCounting(source);
    CFrame first, second;
    first.Create(5, 3, 16);
    second.Create(5, 3, 16);
    first.BlitAt(&source, 0, 0, &GetBlitBlendBlackBias());
    second.BlitAt(&source, 0, 0, &GetBlitBlendTestLight());
    EXPECT_EQ(std::memcmp(first.GetPixels(), second.GetPixels(), 5 * 3 * 2), 0);
}
