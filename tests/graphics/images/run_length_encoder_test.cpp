/*
 * Encodes small pictures as runs and checks the result byte for byte, pixel by pixel or after
 * drawing. Single rows go straight to the row encoder through EncodeRow; frames pass through a
 * filter chain or a step, and their streams are read back through StreamCodes, ReadRunPixel8 or a
 * blit. In the expected rows, 0x80 plus a count skips pixels, 0x40 plus a count precedes that many
 * pixels, and a bare count precedes one pixel to repeat. The fill threshold and the palette live
 * outside the fixture, so TearDown resets the first and a ScopedTestPalette supplies the second
 * while a test encodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/blit/routines/run_length_validator.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/run_pixel_queries.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/run_length_encoder.h"
#include "engine/graphics/images/row_shares.h"
#include "engine/graphics/images/run_length_stream.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/test_palettes.h"

namespace {

class RunLengthEncoderTest : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    // The threshold outlives the fixture. One test raises it to 64, while others count on 8, for
    // instance when 20 equal pixels must become a fill.
    void TearDown() override { SetRleFillThreshold(8); }
};

// A 32-bit row given as (value, count) pieces; value 0 is transparent.
std::vector<uint8_t> EncodeRow(std::initializer_list<std::pair<uint32_t, int32_t>> pieces)
{
    std::vector<uint32_t> pixels;
    for (auto [value, count] : pieces)
        pixels.insert(pixels.end(), static_cast<size_t>(count), value);
    // The encoder takes pixel bytes, keys and empty flags as parallel arrays with one entry per
    // pixel; at 32 bits the pixel itself serves as its key.
    std::vector<uint32_t> keys(pixels);
    std::vector<uint8_t> empty(pixels.size());
    // Only the top byte decides: opaque black, 0xFF000000, is kept, while a piece of value 0 is
    // skipped.
    for (size_t i = 0; i < pixels.size(); i++)
        empty[i] = (pixels[i] >> 24) == 0;
    std::vector<uint8_t> out;
    EncodeRunLengthRow({reinterpret_cast<const uint8_t*>(pixels.data()), 4, keys.data(), empty.data(),
                        static_cast<int32_t>(pixels.size())},
                       out);
    return out;
}

std::vector<uint8_t> RunOfBytes(std::initializer_list<uint8_t> codes, uint32_t value, size_t count)
{
    // Values follow the codes low byte first, as the pixels lie in memory: 0xFF102030 becomes 30
    // 20 10 FF. A fill is expected with count 1, a literal with its full length.
    std::vector<uint8_t> out(codes);
    for (size_t i = 0; i < count; i++)
        for (int32_t k = 0; k < 4; k++)
            out.push_back(static_cast<uint8_t>(value >> (8 * k)));
    return out;
}

TEST_F(RunLengthEncoderTest, RowCodesFollowTheFillThreshold)
{
    const uint32_t pixel = 0xFF102030;
    // A skip holds at most 127 pixels, so 300 splits into 127 + 127 + 46, and 0x80 | 46 is 0xAE.
    EXPECT_EQ(EncodeRow({{0, 300}}), (std::vector<uint8_t>{0xFF, 0xFF, 0xAE}));
    // A fill needs more equal pixels than the threshold of 8: twenty give the count 0x14 and one
    // pixel, exactly eight stay a literal, 0x48 and eight pixels.
    EXPECT_EQ(EncodeRow({{pixel, 20}}), RunOfBytes({0x14}, pixel, 1));
    EXPECT_EQ(EncodeRow({{pixel, 8}}), RunOfBytes({0x48}, pixel, 8));

    std::vector<uint32_t> row;
    for (uint32_t i = 0; i < 70; i++)
        row.push_back(0xFF000000 | i);
    std::vector<uint8_t> empty(70, 0);
    std::vector<uint8_t> out;
    EncodeRunLengthRow({reinterpret_cast<const uint8_t*>(row.data()), 4, row.data(), empty.data(), 70}, out);
    // A literal holds at most 63 pixels, so 70 different ones need two codes. The second sits
    // behind one code and 63 * 4 = 252 bytes, at index 253.
    ASSERT_EQ(out.size(), 2u + 70 * 4);
    EXPECT_EQ(out[0], 0x40 | 63);
    EXPECT_EQ(out[1 + 63 * 4], 0x40 | 7);

    SetRleFillThreshold(64);
    EXPECT_EQ(EncodeRow({{pixel, 63}}), RunOfBytes({0x40 | 63}, pixel, 63));
}

// One row of pixels with the given alphas, encoded in a form.
CFrame EncodedRow(const std::vector<uint8_t>& alphas, int32_t depthOverride, int32_t mode)
{
    // The colour is white throughout, so only alpha can part the pixels. No depth filter joins the
    // chain, which is why the alpha form below still shows four bytes a pixel despite an override
    // of 16.
    CFrame frame;
    frame.Create(static_cast<uint32_t>(alphas.size()), 1, 32);
    for (size_t i = 0; i < alphas.size(); i++)
        WritePixel(frame, static_cast<int32_t>(i), 0, uint32_t{alphas[i]} << 24 | 0xFFFFFF);
    CImageFilterChain chain;
    chain.SetDepthOverride(depthOverride);
    chain.InsertStep(new CImageStepRunLength(mode));
    chain.Apply(frame);
    return frame;
}

// The codes of row 0 of a stream, without the size word.
std::vector<uint8_t> StreamCodes(const CFrame& frame, int32_t index)
{
    // An absent stream gives an empty vector, so a caller may index the result only where the
    // layer must exist.
    const RunLengthStream stream = GetRunLengthStream(frame, index);
    if (stream.data == nullptr)
        return {};
    // The size word counts its own four bytes: a stream of 7 code bytes says 11, and the codes end
    // at data + 11.
    uint32_t size;
    std::memcpy(&size, stream.data, 4);
    return std::vector<uint8_t>(stream.data + 4, stream.data + size);
}

TEST_F(RunLengthEncoderTest, FiveLayerFormSplitsByAlpha)
{
    ScopedTestPalette palette;
    // Each pixel's stream: 230 in 0, 229 in 4, 26 in 1, 25 nowhere.
    const CFrame frame = EncodedRow({230, 229, 26, 25}, 8, CImageStepRunLength::FIVE_LAYERS);
    ASSERT_EQ(frame.GetFormat() & FRAME_ENCODING_MASK, FRAME_ENCODING_RLE8);
    EXPECT_EQ(StreamCodes(frame, 0)[0], 0x41);
    // Each layer's row starts at the left edge, and pixels of other layers are skips in it: 229 at
    // x 1 follows 0x81, 26 at x 2 follows 0x82.
    EXPECT_EQ(StreamCodes(frame, 4)[0], 0x81);
    EXPECT_EQ(StreamCodes(frame, 4)[1], 0x41);
    EXPECT_EQ(StreamCodes(frame, 1)[0], 0x82);
    EXPECT_EQ(StreamCodes(frame, 1)[1], 0x41);
    // Index 6 lies behind two codes and four bytes for the one pixel; the closing skip covers
    // alpha 25.
    EXPECT_EQ(StreamCodes(frame, 1)[6], 0x81);
    EXPECT_EQ(frame.GetStream2Data(), nullptr);
    EXPECT_EQ(frame.GetStream3Data(), nullptr);
}

TEST_F(RunLengthEncoderTest, FiveLayerFormNeedsThePalette)
{
    // With no ScopedTestPalette in place the step must leave the frame as it was, neither encoded
    // nor converted.
    const CFrame frame = EncodedRow({255}, 8, CImageStepRunLength::FIVE_LAYERS);
    EXPECT_FALSE(IsRunLengthFormat(frame.GetFormat()));
    EXPECT_EQ(frame.GetBitsPerPixel(), 32);
}

// Grey 88 lies between the palette's greys 64 (entry 2) and 128 (entry 3).
// Through a dithering conversion to 8 bits the opaque stream mixes both,
// their mean near 88; without it every pixel takes the nearer 64. The
// translucent row (stream 4) is never dithered.
TEST_F(RunLengthEncoderTest, FiveLayerFormDithersOnlyTheOpaqueLayerToThePalette)
{
    ScopedTestPalette palette;
    constexpr int32_t SIDE = 16;
    for (bool dither : {false, true})
    {
        CFrame frame;
        frame.Create(SIDE, SIDE + 1, 32);
        // Rows 0 to 15 are opaque. The extra row 16 has the same grey at alpha 0xC8, 200, which
        // puts it in stream 4.
        for (int32_t y = 0; y <= SIDE; y++)
            for (int32_t x = 0; x < SIDE; x++)
                WritePixel(frame, x, y, (y < SIDE ? 0xFF585858u : 0xC8585858u));
        CImageFilterChain chain;
        chain.SetDepthOverride(8);
        chain.InsertStep(new CImageStepRunLength(CImageStepRunLength::FIVE_LAYERS));
        chain.InsertStep(new CBitDepthFilter(8, dither));
        ASSERT_TRUE(chain.Apply(frame));
        ASSERT_EQ(frame.GetFormat() & 0x1EE, FRAME_ENCODING_RLE8 | FRAME_DEPTH_8);

        const RunLengthStream opaque = GetRunLengthStream(frame, 0);
        int32_t counts[256] = {};
        for (int32_t y = 0; y < SIDE; y++)
            for (int32_t x = 0; x < SIDE; x++)
                counts[ReadRunPixel8(opaque.data, opaque.rowOffsets, SIDE, x, y)]++;
        const int32_t pixels = SIDE * SIDE;
        ASSERT_EQ(counts[2] + counts[3], pixels) << dither;
        if (dither)
        {
            // A mean of 88 needs (88 - 64) / (128 - 64) = 0.375 of the pixels at entry 3, 96 of
            // 256. The tolerance of 6 admits 72 to 120 of them.
            const double mean = (64.0 * counts[2] + 128.0 * counts[3]) / pixels;
            EXPECT_GT(counts[3], 0);
            EXPECT_NEAR(mean, 88.0, 6.0);
        }
        else
            EXPECT_EQ(counts[2], pixels);

        const RunLengthStream translucent = GetRunLengthStream(frame, 4);
        ASSERT_NE(translucent.data, nullptr);
        for (int32_t x = 0; x < SIDE; x++)
            EXPECT_EQ(ReadRunPixel8(translucent.data, translucent.rowOffsets, SIDE, x, SIDE), 2) << x;
    }
}

TEST_F(RunLengthEncoderTest, AlphaFormSplitsByAlpha)
{
    const CFrame frame = EncodedRow({251, 250, 6, 5}, 16, CImageStepRunLength::ALPHA);
    ASSERT_EQ(frame.GetFormat() & FRAME_ENCODING_MASK, FRAME_ENCODING_RLE_ALPHA);
    std::vector<uint8_t> opaque = RunOfBytes({0x41}, 0xFBFFFFFF, 1);
    opaque.push_back(0x83);
    EXPECT_EQ(StreamCodes(frame, 0), opaque);
    // Alphas 250 and 6 are neighbours and share one literal of two, 0x42; 251 before them and 5
    // after them are skips. With 32-bit pixels the alpha travels inside the pixel, so streams 3
    // and 4 hold the same bytes.
    std::vector<uint8_t> translucent{0x81, 0x42, 0xFF, 0xFF, 0xFF, 0xFA, 0xFF, 0xFF, 0xFF, 0x06, 0x81};
    EXPECT_EQ(StreamCodes(frame, 4), translucent);
    EXPECT_EQ(StreamCodes(frame, 3), translucent);
}

TEST_F(RunLengthEncoderTest, OffsetsSurviveAndEncodedFramesAreRefusedAgain)
{
    CFrame frame;
    frame.Create(3, 2, 16);
    // A 16-bit pixel has no alpha, and here zero means transparent. Row 0 is therefore the single
    // skip 0x83, and row 1 is a skip, a literal with 0x1234 low byte first, and a skip.
    WritePixel(frame, 1, 1, 0x1234);
    frame.SetUpperLeftOffset(-5, 7);
    CImageStepRunLength step(CImageStepRunLength::ALPHA);
    const CRect context{0, 0, 3, 2};
    EXPECT_TRUE(step.ApplyStep(frame, context));
    EXPECT_EQ(frame.GetFormat() & (FRAME_ENCODING_MASK | FRAME_DEPTH_MASK), FRAME_ENCODING_RLE_ALPHA | FRAME_DEPTH_16);
    EXPECT_EQ(frame.GetUpperLeftXOffset(), -5);
    EXPECT_EQ(frame.GetUpperLeftYOffset(), 7);
    EXPECT_EQ(StreamCodes(frame, 0), (std::vector<uint8_t>{0x83, 0x81, 0x41, 0x34, 0x12, 0x81}));
    // With no translucent pixel the layer is absent, not a stream of skips.
    EXPECT_EQ(frame.GetStream4Data(), nullptr);
    EXPECT_FALSE(step.ApplyStep(frame, context));
}

// Random images with alpha 0, 128 and 255 through the loaders' chain and
// drawn: each pixel is the background, the colour, or the colour blended
// at 128 over the background, by its alpha.
TEST_F(RunLengthEncoderTest, EncodedImagesDrawAsTheirPixels)
{
    std::mt19937 random(19);
    for (int32_t round = 0; round < 20; round++)
    {
        // The seed is fixed, so a failure repeats. Widths reach 90, past the 63 pixels one literal
        // can hold.
        const uint32_t width = 1 + random() % 90, height = 1 + random() % 12;
        CFrame source;
        source.Create(width, height, 32);
        for (uint32_t y = 0; y < height; y++)
            for (uint32_t x = 0; x < width; x++)
            {
                static const uint32_t ALPHAS[] = {0, 128, 255};
                // Few colours, so that fills occur.
                const uint32_t colour = (random() % 4) * 0x3F1F2F;
                WritePixel(source, static_cast<int32_t>(x), static_cast<int32_t>(y),
                           ALPHAS[random() % 3] << 24 | (colour & 0xFFFFFF));
            }
        CFrame reference;
        reference.CopyFrom(source);
        CImageFilterChain cleaning;
        for (int32_t id : {3, 6, 7})
            cleaning.AddStep(id);
        // The reference gets just the steps both chains share, so it shows the pixels as they
        // stand without the conversion to 16-bit runs.
        cleaning.Apply(reference);

        CFrame encoded;
        encoded.CopyFrom(source);
        CImageFilterChain chain;
        for (int32_t id : {3, 6, 7, 11, 8})
            chain.AddStep(id);
        // Nothing may be left of an image after these steps. A false result is accepted only then,
        // and the reference must have come out empty too.
        EXPECT_TRUE(chain.Apply(encoded) || encoded.GetPixels() == nullptr);
        if (reference.GetPixels() == nullptr)
        {
            EXPECT_EQ(encoded.GetPixels(), nullptr);
            continue;
        }
        ASSERT_EQ(encoded.GetFormat() & 0x1EE, FRAME_ENCODING_RLE_ALPHA | FRAME_DEPTH_16);
        // An absent stream keeps size 0; for the others the validator is given the size the stream
        // itself declares.
        std::array<uint32_t, 5> sizes{};
        for (int32_t i = 0; i < 5; i++)
            if (const uint8_t* data = GetRunLengthStream(encoded, i).data)
                std::memcpy(&sizes[static_cast<size_t>(i)], data, 4);
        EXPECT_TRUE(ValidateRunLengthFrame(encoded, sizes));

        CFrame canvas;
        canvas.Create(width, height, 16);
        canvas.BlitAt(&encoded, 0, 0, &GetBlitNormal());
        for (int32_t y = 0; y < reference.GetHeight(); y++)
            for (int32_t x = 0; x < reference.GetWidth(); x++)
            {
                const uint32_t pixel = ReadPixel(reference, x, y);
                const uint16_t colour = Pack565(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                                static_cast<uint8_t>(pixel));
                const uint32_t alpha = pixel >> 24;
                // The reference can be smaller than the source and carry an offset, which leads
                // back to the canvas: with offset (2, 1) its pixel (0, 0) is drawn at (2, 1).
                const uint32_t drawn =
                    ReadPixel(canvas, x + reference.GetUpperLeftXOffset(), y + reference.GetUpperLeftYOffset());
                if (alpha == 0)
                    EXPECT_EQ(drawn, 0u);
                else if (alpha == 255)
                    EXPECT_EQ(drawn, colour);
                else
                    EXPECT_TRUE(drawn == Blend565(0, colour, 128) || drawn == Blend565FourLane(0, colour, 128))
                        << x << "," << y;
            }
    }
}

// A full-screen picture is dithered and encoded a band of rows a share by
// a caller with time to spare: the error carried across a band's edge and
// the layers kept must give exactly the form the step builds whole, which
// the frame's cache then holds.
TEST_F(RunLengthEncoderTest, AFormBuiltABandOfRowsAShareIsTheFormBuiltWhole)
{
    ScopedTestPalette palette;
    struct Case
    {
        int32_t mode;
        int32_t depth;
    };
    for (const Case& form : {Case{CImageStepRunLength::ALPHA, 16}, Case{CImageStepRunLength::ALPHA, 8},
                             Case{CImageStepRunLength::FIVE_LAYERS, 8}})
    {
        // Three bands, the last short.
        constexpr int32_t kWidth = 64;
        constexpr int32_t kHeight = 2 * RowsPerShare(kWidth) + 5;
        auto paint = [](CFrame& frame) {
            frame.Create(kWidth, kHeight, 32);
            // The generator restarts with each call, so both frames get the same picture. Columns
            // 0 to 15 share one colour and one alpha within a row, a run of 16 and so long enough
            // for a fill.
            std::mt19937 random(7);
            const uint32_t alphas[] = {0, 10, 60, 100, 200, 240, 255, 255};
            // Stretches of one colour among noise, so that fills and
            // literals both occur, in every layer.
            for (int32_t y = 0; y < kHeight; y++)
                for (int32_t x = 0; x < kWidth; x++)
                    WritePixel(frame, x, y,
                               alphas[(x / 16 + y) % 8] << 24 |
                                   ((x / 24) % 2 == 0 ? 0x405060u : random() & 0xFFFFFFu));
        };
        auto finishing = [&form](CImageFilterChain& chain) {
            chain.SetDepthOverride(form.depth);
            chain.InsertStep(new CImageStepRunLength(form.mode));
            chain.InsertStep(new CBitDepthFilter(form.depth, true));
        };
        CFrame whole;
        paint(whole);
        CImageFilterChain wholeChain;
        finishing(wholeChain);
        ASSERT_TRUE(wholeChain.Apply(whole));

        CFrame shared;
        paint(shared);
        CImageFilterChain sharedChain;
        finishing(sharedChain);
        const auto* step = static_cast<const CImageStepRunLength*>(sharedChain.FindStep(IMAGE_STEP_RUN_LENGTH));
        std::unique_ptr<CRunLengthFormBuild> build = CRunLengthFormBuild::Begin(*step, shared);
        ASSERT_NE(build, nullptr);
        // The call that returns true ends the loop uncounted, hence the start at 1: false, false,
        // true makes 3.
        int32_t shares = 1;
        while (!build->EncodeShare())
            shares++;
        EXPECT_EQ(shares, 3);
        build->Install(shared);
        sharedChain.Apply(shared);

        ASSERT_EQ(shared.GetFormat(), whole.GetFormat()) << form.mode << " " << form.depth;
        for (int32_t stream = 0; stream < 5; stream++)
        {
            EXPECT_EQ(StreamCodes(shared, stream), StreamCodes(whole, stream))
                << form.mode << " " << form.depth << " stream " << stream;
            const RunLengthStream a = GetRunLengthStream(shared, stream), b = GetRunLengthStream(whole, stream);
            // Both sides must agree on whether offsets exist before they are compared, one entry
            // per row.
            ASSERT_EQ(a.rowOffsets == nullptr, b.rowOffsets == nullptr) << stream;
            if (a.rowOffsets != nullptr)
            {
                EXPECT_TRUE(std::equal(a.rowOffsets, a.rowOffsets + kHeight, b.rowOffsets)) << stream;
            }
        }
    }
}

TEST_F(RunLengthEncoderTest, AlphaStreamKeepsOneByteForAFill)
{
    std::vector<uint8_t> alphas(20, 128);
    CFrame frame;
    frame.Create(20, 1, 32);
    for (int32_t x = 0; x < 20; x++)
        WritePixel(frame, x, 0, 0x80102030);
    CImageFilterChain chain;
    chain.AddStep(11);
    chain.AddStep(8);
    chain.Apply(frame);
    // With 16-bit pixels, stream 3 holds bare alpha bytes without codes, and the fill in stream 4
    // needs just one of them for its 20 pixels.
    EXPECT_EQ(StreamCodes(frame, 3), (std::vector<uint8_t>{128}));
    // The colour packs to 0x1106, so stream 4 reads 20, 0x06, 0x11.
    const uint16_t word = Pack565(0x10, 0x20, 0x30);
    EXPECT_EQ(StreamCodes(frame, 4),
              (std::vector<uint8_t>{20, static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)}));
}

} // namespace
