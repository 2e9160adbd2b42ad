#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/strings/ref_string.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/image_block.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "tests/support/pictures/compiled_frames.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the bytes from a memory file, mapping in place when asked; the
// file (and so the bytes a borrowing frame uses) lives in the caller.
bool ReadInto(CFrame& frame, CFile& file, const Bytes& bytes, bool mapInPlace)
{
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    file.Attach(new CMemoryStream(copy, static_cast<uint32_t>(bytes.size()), true), OPEN_READ);
    file.SetMapInPlace(mapInPlace);
    return frame.ReadBinary(file);
}

template <typename T>
void Put(Bytes& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// A frame with streams 0, 3 and 4, and upper-left offsets.
CFrame AlphaFormFrame()
{
    CFrame frame;
    frame.Create(7, 3, 32);
    for (int32_t y = 0; y < 3; y++)
        for (int32_t x = 0; x < 7; x++)
            WritePixel(frame, x, y, (x % 3 == 0 ? 0x80u : 0xFFu) << 24 | static_cast<uint32_t>(x * 0x10203 + y));
    frame.SetUpperLeftOffset(-3, 2);
    CImageFilterChain chain;
    chain.AddStep(11);
    chain.AddStep(8);
    chain.Apply(frame);
    return frame;
}

class FrameCacheFiles : public testing::Test
{
protected:
    void SetUp() override { InitPixelFormatTables("Palettes", "GamePalette"); }
    void TearDown() override { SetCompressedStorageMode(true); }
};

TEST_F(FrameCacheFiles, APlainFrameWritesHeaderPixelsAndRowOffsets)
{
    CFrame frame;
    frame.Create(10, 1, 16);
    WritePixel(frame, 9, 0, 0xABCD);
    const Bytes bytes = CompiledForm(frame);
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[0], 0x35);
    EXPECT_EQ(bytes[1], 16);
    CFrame back;
    CFile file;
    ASSERT_TRUE(ReadInto(back, file, bytes, true));
    // One-row frames are copied: a borrowed table would have one entry.
    EXPECT_EQ(back.GetFormat() & FRAME_BORROWED_PIXELS, 0u);
    EXPECT_EQ(back.GetRowOffsets()[1], 10);
    EXPECT_EQ(ReadPixel(back, 9, 0), 0xABCDu);
}

TEST_F(FrameCacheFiles, RunLengthFramesRewriteByteForByteCopiedOrBorrowed)
{
    CFrame frame = AlphaFormFrame();
    ASSERT_NE(frame.GetStream3Data(), nullptr);
    const Bytes bytes = CompiledForm(frame);
    for (bool borrowed : {false, true})
    {
        CFrame back;
        CFile file;
        ASSERT_TRUE(ReadInto(back, file, bytes, borrowed));
        EXPECT_EQ(back.GetUpperLeftXOffset(), -3);
        EXPECT_EQ(CompiledForm(back), bytes);
    }
    CFrame plain;
    plain.Create(3, 2, 32);
    FillWithCounting(plain);
    CFrame back;
    CFile file;
    ASSERT_TRUE(ReadInto(back, file, CompiledForm(plain), true));
    EXPECT_NE(back.GetFormat() & FRAME_BORROWED_PIXELS, 0u);
    EXPECT_EQ(ReadPixel(back, 2, 1), 6u);
}

TEST_F(FrameCacheFiles, ReadingRefusesEveryInconsistency)
{
    CFrame plain;
    plain.Create(3, 2, 16);
    const Bytes good = CompiledForm(plain);
    CFrame encoded = AlphaFormFrame();
    const Bytes goodRunLength = CompiledForm(encoded);
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    auto with = [&](const char* name, const Bytes& base, auto change) {
        Bytes bytes = base;
        change(bytes);
        cases.push_back({name, bytes});
    };
    with("old version", good, [](Bytes& b) { b[0] = 0x34; });
    with("short", good, [](Bytes& b) { b.resize(b.size() - 1); });
    with("short header", good, [](Bytes& b) { b.resize(20); });
    with("twelve bits", good, [](Bytes& b) { b[1] = 12; });
    with("bits against depth", good, [](Bytes& b) { b[1] = 24; });
    with("palette run-length at 16", good, [](Bytes& b) { b[12] |= FRAME_ENCODING_RLE8; });
    with("unknown format bit", good, [](Bytes& b) { b[13] |= 0x40; });
    with("pitch below width", good, [](Bytes& b) { Put<uint32_t>(b, 16, 8); });
    with("stream size not rows", good, [](Bytes& b) { Put<uint32_t>(b, 16, 13); });
    with("row offset", good, [](Bytes& b) { Put<int32_t>(b, 36 + 12 + 4, 2); });
    with("stream 1 in a plain frame", good, [](Bytes& b) { Put<uint32_t>(b, 20, 4); });
    with("stream above the limit", good, [](Bytes& b) { Put<uint32_t>(b, 24, 16000001); });
    with("zero width", good, [](Bytes& b) { Put<uint16_t>(b, 6, 0); });
    with("block size word", goodRunLength, [](Bytes& b) { b[36] ^= 1; });
    with("run past the width", goodRunLength, [](Bytes& b) { Put<uint16_t>(b, 6, 2); });
    for (const Case& c : cases)
    {
        for (bool borrowed : {false, true})
        {
            CFrame frame;
            CFile file;
            EXPECT_FALSE(ReadInto(frame, file, c.bytes, borrowed)) << c.name;
            EXPECT_EQ(frame.GetPixels(), nullptr) << c.name;
        }
    }
    CFrame frame;
    CFile file;
    ReadInto(frame, file, cases[0].bytes, false);
    EXPECT_EQ(file.Tell(), 36);
}

TEST_F(FrameCacheFiles, CachePathsFollowDepthAndStorageMode)
{
    CString path;
    SetCompressedStorageMode(false);
    CFrame::GetCachePath(path, "Resources/-Bricks", "Normal", nullptr, true);
    EXPECT_STREQ(path.GetText(), "Cache/Resources/-Bricks/Normal.frm16");
    EXPECT_STREQ(CFrame::GetCacheKeyword(), "frm16");
    SetCompressedStorageMode(true);
    CFrame::GetCachePath(path, "Resources/Bricks", "Normal", nullptr, false);
    EXPECT_STREQ(path.GetText(), "Resources/Bricks/-Normal.frm16");
    EXPECT_STREQ(CFrame::GetCacheKeyword(), "FRAME");
    CImageFilterChain chain;
    chain.SetDepthOverride(8);
    CFrame::GetCachePath(path, "Art", "x", &chain, true);
    EXPECT_STREQ(path.GetText(), "Cache/Art/x.frm");
    chain.SetDepthOverride(12);
    CFrame::GetCachePath(path, "Art", "x", &chain, true);
    EXPECT_STREQ(path.GetText(), "");
}

Bytes ImageBlock(const CFrame& frame, int32_t quality = 65, bool losslessOnly = false)
{
    CFile file;
    file.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(EncodeImageBlock(frame, file, quality, losslessOnly));
    const uint32_t size = file.GetSize();
    file.Seek(0);
    const uint8_t* bytes = file.Map(size);
    return Bytes(bytes, bytes + size);
}

TEST_F(FrameCacheFiles, ImageBlocksAreLosslessPlanes)
{
    CFrame white;
    white.Create(1, 1, 32);
    WritePixel(white, 0, 0, 0xFFFFFFFF);
    const Bytes block = ImageBlock(white);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 1);  // the compressed block's marker
    uint32_t raw;
    std::memcpy(&raw, block.data() + 6, 4);
    EXPECT_EQ(raw, 4u);
    EXPECT_EQ(Bytes(block.end() - 8, block.end()), (Bytes{1, 0, 0, 0, 1, 0, 0, 0}));

    CFrame image;
    image.Create(5, 3, 32);
    FillWithCounting(image);
    CFrame back;
    CFile blockFile;
    const Bytes bytes = ImageBlock(image);
    blockFile.Attach(new CMemoryStream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), false),
                     OPEN_READ);
    ASSERT_TRUE(DecodeImageBlock(back, blockFile));
    for (int32_t y = 0; y < 3; y++)
        for (int32_t x = 0; x < 5; x++)
            EXPECT_EQ(ReadPixel(back, x, y), ReadPixel(image, x, y));
}

// A lossy block as another writer may lay it out: the colour as a JPEG
// after a length word that counts itself, then the alpha plane as running
// differences. It reads as its colour, near, and its alpha, exactly.
TEST_F(FrameCacheFiles, LossyImageBlocksReadAsTheirColourAndAlpha)
{
    constexpr int32_t WIDTH = 16, HEIGHT = 8;
    Bytes rgb, alpha;
    for (int32_t y = 0; y < HEIGHT; y++)
        for (int32_t x = 0; x < WIDTH; x++)
        {
            rgb.insert(rgb.end(), {static_cast<uint8_t>(40 + x * 8), static_cast<uint8_t>(60 + y * 16), 200});
            alpha.push_back(static_cast<uint8_t>((x + y) * 13));
        }
    Bytes differences(alpha);
    for (size_t i = differences.size(); i-- > 1;)
        differences[i] = static_cast<uint8_t>(alpha[i] - alpha[i - 1]);
    CFile file;
    file.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    file.WriteByte(0);
    const int32_t start = file.Tell();
    file.WriteInt(0);
    ASSERT_TRUE(EncodeJpeg(file, rgb.data(), WIDTH, HEIGHT, true, 95));
    const int32_t length = file.Tell() - start;
    file.Seek(static_cast<uint32_t>(start));
    file.WriteInt(length);
    file.Seek(static_cast<uint32_t>(start + length));
    ASSERT_TRUE(WriteZlibBlock(file, differences.data(), static_cast<uint32_t>(differences.size()), 9));
    file.Seek(0);

    CFrame frame;
    ASSERT_TRUE(DecodeImageBlock(frame, file));
    ASSERT_EQ(frame.GetBitsPerPixel(), 32);
    ASSERT_EQ(frame.GetWidth(), WIDTH);
    ASSERT_EQ(frame.GetHeight(), HEIGHT);
    for (int32_t y = 0; y < HEIGHT; y++)
        for (int32_t x = 0; x < WIDTH; x++)
        {
            const size_t i = static_cast<size_t>(y * WIDTH + x);
            const uint32_t pixel = ReadPixel(frame, x, y);
            EXPECT_EQ(pixel >> 24, alpha[i]) << x << "," << y;
            for (int32_t channel = 0; channel < 3; channel++)
                EXPECT_NEAR(static_cast<int32_t>(pixel >> (16 - 8 * channel) & 0xFF),
                            rgb[i * 3 + static_cast<size_t>(channel)], 12)
                    << x << "," << y << " channel " << channel;
        }
}

// Smooth colour ramps, each pixel moved in every channel by the grain drawn
// for it from a seeded sequence; with every alpha, the alpha of every kind
// (opaque, clear, translucent edges) whose colour must survive beneath it,
// else opaque.
CFrame RampFrame(const std::function<int32_t(uint32_t draw)>& grainOf, bool everyAlpha)
{
    CFrame frame;
    frame.Create(96, 64, 32);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 96; x++)
        {
            seed = seed * 1103515245u + 12345u;
            const int32_t grain = grainOf(seed >> 16);
            const auto channel = [grain](int32_t value) {
                return static_cast<uint32_t>(std::clamp(value + grain, 0, 255));
            };
            const uint32_t alpha =
                !everyAlpha || x < 32 ? 255u : x < 64 ? static_cast<uint32_t>(x * 4 + y) & 0xFF : 0u;
            WritePixel(frame, x, y,
                       alpha << 24 | channel(40 + x * 2) << 16 | channel(200 - y * 2) << 8 | channel(90 + x + y));
        }
    return frame;
}

// A picture as painted art is: smooth colour with grain, which running
// differences barely shrink, and an alpha of every kind.
CFrame PaintedFrame()
{
    return RampFrame([](uint32_t draw) { return static_cast<int32_t>(draw & 15) - 8; }, true);
}

CFrame Decoded(const Bytes& bytes)
{
    CFrame frame;
    CFile file;
    file.Attach(new CMemoryStream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), false),
                OPEN_READ);
    EXPECT_TRUE(DecodeImageBlock(frame, file));
    return frame;
}

// Painted art is stored lossy at the quality asked: each colour channel
// stays within that quality's bound on average and at worst, higher
// qualities keeping closer and costing more bytes, while alpha comes back
// exact and the colour under translucent pixels is not darkened.
TEST_F(FrameCacheFiles, LossyBlocksKeepAlphaExactAndColourWithinTheQualitysBound)
{
    const CFrame painted = PaintedFrame();
    const Bytes lossless = ImageBlock(painted, 80, true);
    struct Case
    {
        int32_t quality;
        double meanBound;
        int32_t worstBound;
    };
    const Case cases[] = {{95, 2.0, 10}, {80, 4.0, 20}, {50, 5.0, 24}};
    size_t previousSize = SIZE_MAX;
    for (const Case& c : cases)
    {
        const Bytes block = ImageBlock(painted, c.quality);
        ASSERT_EQ(block[0], 0) << c.quality;
        EXPECT_LT(block.size(), lossless.size() * 95 / 100 - 200) << c.quality;
        EXPECT_LT(block.size(), previousSize) << c.quality;
        previousSize = block.size();
        const CFrame back = Decoded(block);
        ASSERT_EQ(back.GetWidth(), 96);
        ASSERT_EQ(back.GetHeight(), 64);
        int64_t total = 0;
        int32_t worst = 0;
        for (int32_t y = 0; y < 64; y++)
            for (int32_t x = 0; x < 96; x++)
            {
                const uint32_t want = ReadPixel(painted, x, y), got = ReadPixel(back, x, y);
                ASSERT_EQ(got >> 24, want >> 24) << x << "," << y;
                for (int32_t shift = 0; shift < 24; shift += 8)
                {
                    const int32_t error = std::abs(static_cast<int32_t>(got >> shift & 0xFF) -
                                                   static_cast<int32_t>(want >> shift & 0xFF));
                    total += error;
                    worst = std::max(worst, error);
                }
            }
        EXPECT_LE(static_cast<double>(total) / (96 * 64 * 3), c.meanBound) << c.quality;
        EXPECT_LE(worst, c.worstBound) << c.quality;
    }
}

// The lossless form is kept whenever asked for, by the caller or by
// "/NoJPEG", and for pictures the lossy form would not shrink enough.
TEST_F(FrameCacheFiles, LosslessBlocksWhenAskedOrWhenLossyIsNoSmaller)
{
    CFrame flat;
    flat.Create(96, 64, 32);
    flat.Fill(CColor(10, 20, 30, 255));
    struct Case
    {
        const char* name;
        const CFrame& frame;
        bool losslessOnly;
        bool noLossy;
        uint8_t kind;
    };
    const CFrame painted = PaintedFrame();
    const Case cases[] = {
        {"painted", painted, false, false, 0},
        {"asked lossless", painted, true, false, 1},
        {"no JPEG", painted, false, true, 1},
        {"flat colour", flat, false, false, 1},
    };
    for (const Case& c : cases)
    {
        SetNoLossyFrameImages(c.noLossy);
        const Bytes block = ImageBlock(c.frame, 80, c.losslessOnly);
        SetNoLossyFrameImages(false);
        ASSERT_FALSE(block.empty()) << c.name;
        EXPECT_EQ(block[0], c.kind) << c.name;
        const CFrame back = Decoded(block);
        if (c.kind != 1)
            continue;
        for (int32_t y = 0; y < 64; y++)
            for (int32_t x = 0; x < 96; x++)
                ASSERT_EQ(ReadPixel(back, x, y), ReadPixel(c.frame, x, y)) << c.name;
    }
}

// A smooth opaque picture with one speck (a step of 1 in every channel) in
// about every pixels: the lossless planes pay for each speck, while the
// JPEG, all but blind to them, keeps its size.
CFrame SpeckledFrame(uint32_t every)
{
    return RampFrame([every](uint32_t draw) { return draw % every == 0 ? 1 : 0; }, false);
}

// The rule applied by the encoder to the sizes of the forms it made: two
// pictures whose lossless blocks lie just either side of the least size at
// which their lossy block is worth its loss; the lossy one is smaller in
// both, and chosen only where the rule says so.
TEST_F(FrameCacheFiles, TheEncoderChoosesByTheSizesOfTheFormsItMadeAtTheEdgeOfTheRule)
{
    const struct
    {
        uint32_t speckEvery;
        uint8_t kind;
    } cases[] = {{26, 0}, {32, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.speckEvery);
        const CFrame frame = SpeckledFrame(c.speckEvery);
        const size_t lossless = ImageBlock(frame, 80, true).size();
        CFile lossyFile;
        lossyFile.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
        ASSERT_EQ(lossyFile.WriteByte(0), 1u);
        ASSERT_TRUE(EncodeJpegWithAlpha(frame, lossyFile, 80));
        const size_t lossy = lossyFile.GetSize();
        // The least lossless size at which this lossy block is chosen.
        size_t edge = lossy;
        while (!IsLossyBlockWorthItsLoss(lossy, edge))
            edge++;
        ASSERT_LT(lossy, lossless);
        ASSERT_LT(std::max(lossless, edge) - std::min(lossless, edge), edge / 8)
            << lossless << " lossless, the edge at " << edge;
        EXPECT_EQ(ImageBlock(frame, 80).at(0), c.kind) << lossy << " lossy of " << lossless << " lossless";
    }
}

// The edge of the rule, where a picture's two forms come close: a large
// block is lossy only below 95 % of its lossless size, a small one only
// 200 bytes further below.
TEST(LossyBlockChoice, TheLossyFormMustSaveFivePercentAndTwoHundredBytes)
{
    const struct
    {
        uint64_t lossy;
        uint64_t lossless;
        bool chosen;
    } cases[] = {
        {9299, 10000, true},   {9300, 10000, false}, {749, 1000, true},     {750, 1000, false},
        {0, 211, true},        {0, 210, false},      {950000, 1000000, false}, {949799, 1000000, true},
        {949800, 1000000, false}, {10000, 10000, false}, {20000, 10000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLossyBlockWorthItsLoss(c.lossy, c.lossless), c.chosen) << c.lossy << " of " << c.lossless;
}

TEST_F(FrameCacheFiles, DamagedImageBlocksAnswerFalse)
{
    CFrame image;
    image.Create(2, 2, 32);
    const Bytes good = ImageBlock(image);
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    Bytes zeroWidth = good;
    std::memset(zeroWidth.data() + zeroWidth.size() - 8, 0, 4);
    Bytes wideSide = good;
    Put<int32_t>(wideSide, wideSide.size() - 8, 65536);
    Bytes otherSize = good;
    Put<int32_t>(otherSize, otherSize.size() - 8, 1);
    const Case cases[] = {
        {"empty", {}},
        {"no block", {1, 0}},
        {"zero width", zeroWidth},
        {"side past 65535", wideSide},
        {"planes of another size", otherSize},
        {"lossy length below 4", {0, 3, 0, 0, 0}},
        {"lossy length past the data", {0, 40, 0, 0, 0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        CFrame frame;
        CFile file;
        file.Attach(new CMemoryStream(const_cast<uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()),
                                      false),
                    OPEN_READ);
        EXPECT_FALSE(DecodeImageBlock(frame, file)) << c.name;
        EXPECT_EQ(frame.GetPixels(), nullptr) << c.name;
    }
}

} // namespace
