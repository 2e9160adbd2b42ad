/*
 * Tests the steps that cut a picture's colours down: box quantizing, narrowing to 24 or 16 bits,
 * error diffusion and conversion to palette indices. Small hand-made frames pin each rule on its
 * own, then seeded pictures go through the whole path, in which a 24-bit frame yields a palette,
 * the palette is copied to the global tables and frames of the same picture are converted against
 * it. Those global palettes outlive a test, so whoever fills them must empty them again, since one
 * test here needs them absent. The lookup tables must be built before packed words are compared.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/formats/color_quantizer.h"
#include "engine/graphics/formats/color_table.h"
#include "engine/graphics/formats/floyd_steinberg.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "tests/support/pictures/fnv1a.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/test_palettes.h"

namespace {

class ColorReduction : public testing::Test
{
protected:
    // Pack565 rounds differently until these tables are built, and Expand5To8 and Expand6To8 are
    // read directly below, so every test builds them first.
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
};

// Runs the quantizer over a histogram given as (cell, count) pairs and returns only the colours it
// reports, three bytes each. A cell is red * 4096 + green * 64 + blue with 6-bit channels. The
// count is assigned, not added, so a cell listed twice keeps its last count.
std::vector<uint8_t> Quantize(const std::vector<std::pair<uint32_t, uint32_t>>& cells, int32_t n)
{
    std::vector<uint32_t> histogram(COLOR_HISTOGRAM_CELLS, 0);
    for (auto [cell, count] : cells)
        histogram[cell] = count;
    std::vector<uint8_t> colours(static_cast<size_t>(n) * 3, 0xEE);
    // Starts at a value no run can report, so a result must come from the call itself; n is the
    // most colours the buffer can take.
    int32_t count = -1;
    EXPECT_EQ(QuantizeBoxes(histogram.data(), n, colours.data(), &count), 0);
    colours.resize(static_cast<size_t>(count) * 3);
    return colours;
}

TEST_F(ColorReduction, BoxesSplitWhereTheErrorFalls)
{
    // Two cells and room for two colours: each gets its own box, and blue 63 comes back as 63 * 4
    // = 252, not 255.
    EXPECT_EQ(Quantize({{63, 1}, {0, 1}}, 2), (std::vector<uint8_t>{0, 0, 0, 0, 0, 252}));
    // One occupied cell cannot be split, so five allowed colours still give one: cell (1, 2, 3)
    // becomes (4, 8, 12), and its count of 7 has no effect on the colour.
    EXPECT_EQ(Quantize({{1 * 4096 + 2 * 64 + 3, 7}}, 5), (std::vector<uint8_t>{4, 8, 12}));
    // An empty histogram is no error: the call still returns 0 and reports no colours.
    EXPECT_EQ(Quantize({}, 5), (std::vector<uint8_t>{}));
    // Three single cells: splitting stops at three colours.
    EXPECT_EQ(Quantize({{0, 1}, {63, 1}, {63 * 4096, 1}}, 10).size(), 9u);
    // Counts whose squares pass 32 bits still cut between the two masses.
    EXPECT_EQ(Quantize({{0, 3000000}, {10, 3000000}}, 2), (std::vector<uint8_t>{0, 0, 0, 0, 0, 40}));
}

TEST_F(ColorReduction, OnlyOpaqueFramesNarrowTo24Bits)
{
    // The two values sit on either side of the limit: alpha 250 still counts as opaque, while a
    // single pixel at 249 keeps the whole frame at 32 bits although its neighbour has 255.
    for (uint8_t alpha : {250, 249})
    {
        CFrame frame;
        frame.Create(2, 1, 32);
        WritePixel(frame, 0, 0, 0xFF010203);
        WritePixel(frame, 1, 0, uint32_t{alpha} << 24 | 0x040506);
        CBitDepthFilter step(24, false);
        // The step answers true whether or not it narrows the frame, so only the depth tells the
        // two outcomes apart.
        EXPECT_TRUE(step.ApplyStep(frame, CRect{0, 0, 2, 1}));
        if (alpha == 250)
        {
            ASSERT_EQ(frame.GetBitsPerPixel(), 24);
            EXPECT_EQ(ReadPixel(frame, 1, 0), 0x040506u);
        }
        else
            EXPECT_EQ(frame.GetBitsPerPixel(), 32);
    }
}

TEST_F(ColorReduction, DitheredGreyMixesTwoLevelsUnditheredKeepsOne)
{
    // Grey 134 lies between the 5-bit levels 16 and 17, which expand to 132 and 140. Diffusion has
    // to alternate between them to keep the average, while plain packing rounds each pixel to the
    // same word.
    for (bool dither : {false, true})
    {
        CFrame frame;
        frame.Create(16, 16, 24);
        for (int32_t y = 0; y < 16; y++)
            for (int32_t x = 0; x < 16; x++)
                WritePixel(frame, x, y, 0x868686);  // between two 5-bit levels
        CBitDepthFilter step(16, dither);
        step.ApplyStep(frame, CRect{0, 0, 16, 16});
        ASSERT_EQ(frame.GetBitsPerPixel(), 16);
        std::set<uint32_t> words;
        for (int32_t y = 0; y < 16; y++)
            for (int32_t x = 0; x < 16; x++)
                words.insert(ReadPixel(frame, x, y));
        if (dither)
            EXPECT_GE(words.size(), 2u);
        else
            EXPECT_EQ(words, (std::set<uint32_t>{Pack565(0x86, 0x86, 0x86)}));
    }
}

TEST_F(ColorReduction, AFarChoiceIsMadeAgainFromTheIncomingColour)
{
    // The 0.5 is the distance beyond which a choice is refused. Diffuse returns true to ask for
    // another choice and false once it has taken the error.
    FloydSteinbergDither ditherer(4, 0.5f, nullptr, nullptr);
    ditherer.TakePixel(1.0f, 1.0f, 1.0f);
    // Choosing black is more than 0.5 away: choose again, unadjusted.
    EXPECT_TRUE(ditherer.Diffuse(0.0f, 0.0f, 0.0f));
    // The second choice starts from the colour given to TakePixel, without any error carried in
    // from neighbours.
    EXPECT_FLOAT_EQ(ditherer.Adjusted(0), 1.0f);
    EXPECT_FALSE(ditherer.Diffuse(0.9f, 0.9f, 0.9f));
    // Only the second choice's error (-0.1) reaches the next pixel.
    ditherer.TakePixel(0.5f, 0.5f, 0.5f);
    // Choosing 0.9 for 1.0 leaves 0.1, of which the pixel to the right gets 7/16, making 0.54375.
    // Had the refused black also been carried, its error of 1.0 would push this to about 0.98.
    EXPECT_NEAR(ditherer.Adjusted(0), 0.5f + 0.1f * 7 / 16, 1e-6);
}

TEST_F(ColorReduction, EightBitFormsNeedThePalettes)
{
    CFrame frame;
    frame.Create(2, 1, 24);
    WritePixel(frame, 0, 0, 0x0000FE);
    WritePixel(frame, 1, 0, 0x7F7F7F);
    // Without palettes the conversion must refuse and leave the frame at 24 bits, so the same
    // frame can be converted successfully further down.
    EXPECT_FALSE(ConvertFrameTo8(frame, false));
    EXPECT_EQ(frame.GetBitsPerPixel(), 24);
    ScopedTestPalette palette;
    ASSERT_TRUE(ConvertFrameTo8(frame, false));
    EXPECT_EQ(frame.GetBitsPerPixel(), 8);
    // An 8-bit pixel reads back as its palette index. The source blue is 0xFE, so a nearest match
    // is needed, not an equal one.
    EXPECT_EQ(ReadPixel(frame, 0, 0), 7u);  // blue
    EXPECT_EQ(ReadPixel(frame, 1, 0), 3u);  // middle grey
}

// A red and a blue half: the frame's own palette becomes black, the two
// colours (cell x 4, the first cut keeping red), black to 254 and white;
// frames without a palette or of another depth are left as they were.
TEST_F(ColorReduction, PaletteReduceRebuildsTheFramesOwnPaletteThroughTheChain)
{
    auto twoColours = [](int32_t bits) {
        CFrame frame;
        frame.Create(4, 2, bits);
        for (int32_t x = 0; x < 4; x++)
        {
            WritePixel(frame, x, 0, 0xFFFF0000);
            WritePixel(frame, x, 1, 0xFF0000FF);
        }
        return frame;
    };
    // Apply succeeds even for frames the step leaves alone, so the callers check the palette and
    // the pixels to see what happened.
    auto reduce = [](CFrame& frame) {
        CImageFilterChain chain;
        EXPECT_TRUE(chain.AddStep(IMAGE_STEP_PALETTE_REDUCE));
        EXPECT_TRUE(chain.Apply(frame));
    };

    CFrame frame = twoColours(24);
    // The holder is what the step fills; a frame without one gets no palette, as the second case
    // below shows.
    frame.AttachPaletteHolder();
    reduce(frame);
    const CColorTable& palette = *frame.GetPalette();
    ASSERT_TRUE(palette.Holds(CColorTable::PALETTE));
    auto entry = [&palette](uint32_t index) {
        uint8_t red, green, blue;
        palette.GetEntry(index, red, green, blue);
        return std::vector<uint8_t>{red, green, blue};
    };
    EXPECT_EQ(entry(1), (std::vector<uint8_t>{252, 0, 0}));
    EXPECT_EQ(entry(2), (std::vector<uint8_t>{0, 0, 252}));
    for (uint32_t index : {0u, 3u, 100u, 254u})
        EXPECT_EQ(entry(index), (std::vector<uint8_t>{0, 0, 0})) << index;
    EXPECT_EQ(entry(255), (std::vector<uint8_t>{255, 255, 255}));
    // Only the palette is rebuilt: the pixels keep their depth and their full red of 255, although
    // the palette's red is 252.
    EXPECT_EQ(frame.GetBitsPerPixel(), 24);
    EXPECT_EQ(ReadPixel(frame, 3, 0), 0xFF0000u);

    CFrame withoutPalette = twoColours(24);
    reduce(withoutPalette);
    EXPECT_EQ(withoutPalette.GetPalette(), nullptr);
    CFrame wide = twoColours(32);
    wide.AttachPaletteHolder();
    reduce(wide);
    // The holder is there but still empty, because the step skipped the 32-bit frame.
    EXPECT_FALSE(wide.GetPalette()->Holds(CColorTable::PALETTE));
    EXPECT_EQ(ReadPixel(wide, 0, 1), 0xFF0000FFu);
}

// Smooth ramps with seeded noise and flat patches, as photographs and
// painted sprites have.
CFrame SeededPicture(int32_t width, int32_t height, int32_t bits, uint32_t seed)
{
    // The C++ standard fixes this generator's sequence, so one seed gives the same picture on
    // every platform, which the stored hashes depend on.
    std::mt19937 random(seed);
    CFrame frame;
    frame.Create(width, height, bits);
    for (int32_t y = 0; y < height; y++)
        for (int32_t x = 0; x < width; x++)
        {
            // Blocks of 8 x 8 pixels, flat on every third diagonal: block (0, 0) is flat, (1, 0)
            // and (2, 0) are not, (3, 0) is again. Flat pixels draw no random number, so changing
            // this pattern shifts the noise of all later pixels.
            const bool flat = (x / 8 + y / 8) % 3 == 0;
            // Channel k = 0 is blue and k = 2 red, so a flat pixel is red 80, green 40, blue 0.
            // Ramps wrap at 256 instead of saturating, which adds hard edges.
            uint32_t colour = 0xFF000000;
            for (uint32_t k = 0; k < 3; k++)
                colour |= uint32_t(flat ? 40 * k : (x * (k + 1) + y * (3 - k) + random() % 24) & 255) << (8 * k);
            WritePixel(frame, x, y, bits == 16 ? Pack565(colour >> 16 & 255, colour >> 8 & 255, colour & 255) : colour);
        }
    return frame;
}

// Hashes row by row, taking each row's address afresh and only its visible pixels, so any padding
// between rows cannot change the result.
uint64_t PixelHash(const CFrame& frame)
{
    uint64_t hash = FNV1A_START;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        hash = Fnv1a(hash, PixelAddress(frame, 0, y), size_t(frame.GetWidth()) * size_t(frame.GetBytesPerPixel()));
    return hash;
}

// Seeded pictures reduced to their own palette (or to its first five
// colours, black and white, so that far choices are made again), then
// converted to 8 bits (plain and dithered) and to 16 bits dithered: the
// plain 8-bit answer is the full search of the palette for every pixel;
// the dithered ones keep their bytes (hashes taken from the error
// diffusion in single-precision floats, carried one row in a ring),
// whatever makes them faster.
TEST_F(ColorReduction, SeededPicturesMapToTheSameBytes)
{
    struct Case
    {
        int32_t width, height, bits;
        bool coarse;
        // For 16-bit sources dithered16 is 0 and not compared, since no conversion takes place.
        // Rows of equal size share this hash across 24 and 32 bits, coarse or not, because
        // dithering to 16 bits does not depend on the palette.
        uint64_t dithered8, dithered16;
    };
    const Case cases[] = {
        {1, 9, 24, false, 0x137e926c0b03ab3du, 0xb4606245c9f80646u},
        {2, 5, 32, false, 0x23b3d996b73350dfu, 0x845e8c010530d58du},
        {37, 23, 24, false, 0x915af6f9d9a8269au, 0x941b1ea7f40a0728u},
        {160, 48, 24, false, 0xc05c5e80c82c7bfdu, 0x4cb3678dc260d629u},
        {83, 31, 32, false, 0xb61f0e1009fde146u, 0xcc1a3ee29981f9fau},
        {64, 40, 16, false, 0x7e1303ee0e0a5755u, 0u},
        {37, 23, 24, true, 0x52d8d4629a324d05u, 0x941b1ea7f40a0728u},
        {160, 48, 32, true, 0x922a81d744b12c03u, 0x4cb3678dc260d629u},
        {64, 40, 16, true, 0x4e8868379d0fd877u, 0u},
    };
    for (const Case& c : cases)
    {
        const std::string context = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                                    std::to_string(c.bits) + (c.coarse ? " coarse" : "");
        const uint32_t seed = uint32_t(c.width * 1000 + c.height);
        // The palette is always drawn from a 24-bit version, because the reduce step would leave
        // the 16-bit and 32-bit cases without one. The shared seed makes it the same picture.
        CFrame source = SeededPicture(c.width, c.height, 24, seed);
        source.AttachPaletteHolder();
        CImageFilterChain chain;
        ASSERT_TRUE(chain.AddStep(IMAGE_STEP_PALETTE_REDUCE));
        ASSERT_TRUE(chain.Apply(source));
        // Entries 1 to 5 keep their colours and 6 to 254 turn black, which puts many pixels far
        // from every entry.
        if (c.coarse)
            for (uint32_t i = 6; i < 255; i++)
                source.GetPalette()->SetEntry(i, 0, 0, 0);
        GamePalette.CopyFrom(*source.GetPalette());
        CurrentPalette.CopyFrom(*source.GetPalette());

        CFrame plain = SeededPicture(c.width, c.height, c.bits, seed);
        const CFrame original = SeededPicture(c.width, c.height, c.bits, seed);
        ASSERT_TRUE(ConvertFrameTo8(plain, false)) << context;
        for (int32_t y = 0; y < c.height; y++)
            for (int32_t x = 0; x < c.width; x++)
            {
                const uint32_t pixel = ReadPixel(original, x, y);
                uint8_t red = uint8_t(pixel >> 16), green = uint8_t(pixel >> 8), blue = uint8_t(pixel);
                if (c.bits == 16)
                {
                    // A 16-bit word must be widened through the same tables before the search, or
                    // the expected index could differ near a tie.
                    red = Expand5To8[pixel >> 11];
                    green = Expand6To8[pixel >> 5 & 63];
                    blue = Expand5To8[pixel & 31];
                }
                // The end of the range is exclusive: entries 1 to 254 are candidates, 0 and 255
                // are not.
                ASSERT_EQ(ReadPixel(plain, x, y), GamePalette.FindNearestPaletteIndex(red, green, blue, 1, 255))
                    << context << " at " << x << "," << y;
            }

        CFrame dithered = SeededPicture(c.width, c.height, c.bits, seed);
        ASSERT_TRUE(ConvertFrameTo8(dithered, true)) << context;
        EXPECT_EQ(PixelHash(dithered), c.dithered8) << context;
        // A 16-bit picture is already at that depth.
        CFrame dithered16 = SeededPicture(c.width, c.height, c.bits, seed);
        ASSERT_EQ(ConvertFrameTo16(dithered16, true), c.bits != 16) << context;
        EXPECT_EQ(PixelHash(dithered16), c.bits != 16 ? c.dithered16 : PixelHash(original)) << context;
    }
    // Empties the globals again for tests that expect no palette.
    GamePalette.SetKind(CColorTable::EMPTY);
    CurrentPalette.SetKind(CColorTable::EMPTY);
}

} // namespace
