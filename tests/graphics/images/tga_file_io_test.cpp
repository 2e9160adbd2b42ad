/*
 * Builds TGA files byte by byte, feeds them to the reader or through the loading path, and
 * compares frames, rewritten files and error texts with values worked out by hand or by a simpler
 * rule. Header and operator+ assemble a file, Load runs the path that may also rewrite the source
 * on disk, and ViewedRows decodes written files independently of the reader under test. The
 * fixture points the data folder at a temporary folder, so names such as "Art/x.TGA" resolve
 * there. The data folder, the file sync call and the game palette are shared by the whole program,
 * so tests that change them put them back or clear them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/platform/files/durable_save.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/scoped_fatal_throw.h"
#include "tests/support/process/child_test_run.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes Header(uint8_t type, uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor)
{
    // The header is 18 bytes with no picture ID and no colour map. Sizes are stored low byte
    // first: a height of 4097 becomes 0x01, 0x10. Descriptor 0x20 means top row first, 0 bottom
    // row first.
    return Bytes{0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                 static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), bits, descriptor};
}

Bytes operator+(Bytes a, const Bytes& b)
{
    // The left operand is a copy, so a named header or pixel array can be joined without being
    // changed.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The rows of a written file as a picture viewer shows them, top first:
// a colour map is skipped, packets are expanded, and the descriptor's bit
// 5 says whether the file holds the top row first or the bottom row.
std::vector<Bytes> ViewedRows(const std::string& file)
{
    // Reads go through at(), so a file that is too short throws instead of yielding stray bytes.
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(file.at(at)); };
    const auto word = [&](size_t at) { return static_cast<size_t>(byte(at) | byte(at + 1) << 8); };
    const size_t width = word(12), height = word(14), pixelBytes = byte(16) / 8u;
    const bool runLength = (byte(2) & 8) != 0;
    const bool topFirst = (byte(17) & 0x20) != 0;
    // Pixels start behind the header, the ID and the colour map, whose entries are rounded up to
    // whole bytes: 256 entries of 24 bits put them at 18 + 768 = 786.
    size_t at = TGA_HEADER_BYTES + byte(0) + (byte(1) ? word(5) * ((byte(7) + 7u) / 8u) : 0u);
    Bytes pixels;
    while (pixels.size() < width * height * pixelBytes)
    {
        // Plain data is treated as raw packets of one pixel without a header byte. In run-length
        // data the low seven bits hold the count less one, so 0x83 stands for four pixels.
        const uint8_t header = runLength ? byte(at++) : 0;
        const size_t count = runLength ? (header & 0x7Fu) + 1u : 1u;
        for (size_t i = 0; i < count; i++)
        {
            // A repeat packet rereads the same pixel for each copy and then moves on by one pixel;
            // a raw packet moves on by all it holds.
            const size_t from = (runLength && (header & 0x80)) ? at : at + i * pixelBytes;
            for (size_t b = 0; b < pixelBytes; b++)
                pixels.push_back(byte(from + b));
        }
        at += (runLength && (header & 0x80)) ? pixelBytes : count * pixelBytes;
    }
    std::vector<Bytes> rows;
    for (size_t stored = 0; stored < height; stored++)
    {
        const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(stored * width * pixelBytes);
        rows.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(width * pixelBytes));
    }
    if (!topFirst)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

class TgaFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        // The old folder is kept as a string of its own, so that it can still be restored after
        // the setting has changed.
        m_PreviousDataFolder = GetDataFolder();
        SetDataFolder(m_Folder.Path().c_str());
    }
    // This runs before m_Folder is destroyed, so the setting does not go on naming the temporary
    // folder.
    void TearDown() override { SetDataFolder(m_PreviousDataFolder.c_str()); }

    // Loads folder "Art", name "x" without load steps.
    bool Load(CFrame& frame)
    {
        // The caller owns the handler it receives; null means that no source of that name was
        // found.
        std::unique_ptr<CFrameImageIO> handler(CFrameImageIO::CheckDuplicateNames("Art", "x", 0));
        if (!handler)
            return false;
        CImageFilterChain noSteps;
        return handler->LoadFrame(frame, &noSteps, 0);
    }

    ScopedTempFolder m_Folder;
    std::string m_PreviousDataFolder;
};

TEST_F(TgaFileTest, RowsEncodeIntoPacketsThatNeverCrossARow)
{
    struct Case
    {
        int32_t bytesPerPixel;
        Bytes row;
        Bytes packets;
    };
    // At 32 bits a pair is already worth a repeat packet, 0x81. At 8 bits the pair and the three
    // in the last row stay raw, and only the run of four is packed. That row also shows its last
    // pixel split off: 0x03 with four values, then 0x00 with one.
    const Case cases[] = {
        // A A B C D at 32 bits (one byte stands for each pixel's four).
        {4, {1, 1, 2, 3, 4}, {0x81, 1, 0x01, 2, 3, 0x00, 4}},
        {1, {7, 7, 7, 7, 3}, {0x83, 7, 0x00, 3}},
        {1, {7, 7, 3, 3, 3}, {0x03, 7, 7, 3, 3, 0x00, 3}},
    };
    for (const Case& c : cases)
    {
        Bytes pixels;
        for (uint8_t value : c.row)
            pixels.insert(pixels.end(), static_cast<size_t>(c.bytesPerPixel), value);
        Bytes out;
        EncodeTgaRow(pixels.data(), static_cast<int32_t>(c.row.size()), c.bytesPerPixel, out);
        Bytes widened;
        if (c.bytesPerPixel == 1)
            widened = c.packets;
        else
        {
            // Headers stay single bytes, values widen.
            size_t at = 0;
            while (at < c.packets.size())
            {
                const uint8_t header = c.packets[at++];
                widened.push_back(header);
                // A repeat packet carries one value whatever its count, a raw packet one per
                // pixel: 0x81 is followed by 1 value, 0x01 by 2.
                const size_t values = (header & 0x80) ? 1 : (header & 0x7F) + 1u;
                for (size_t v = 0; v < values; v++)
                    widened.insert(widened.end(), 4, c.packets[at++]);
            }
        }
        EXPECT_EQ(out, widened);
    }
}

TEST_F(TgaFileTest, AnUncompressedFileIsRewrittenAsRunLengthOnFirstLoad)
{
    // 2 x 2, bottom row first: black, blue / white, white.
    const Bytes pixels{0, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    m_Folder.WriteFile("Art/x.TGA", AsString(Header(2, 2, 2, 24, 0) + pixels));
    CFrame frame;
    ASSERT_TRUE(Load(frame));
    // A raw packet never takes a row's last pixel with the one before it.
    const Bytes rewritten = Header(10, 2, 2, 24, 0) + Bytes{0x00, 0, 0, 0, 0x00, 255, 0, 0, 0x81, 255, 255, 255};
    EXPECT_EQ(m_Folder.ReadFile("Art/x.TGA"), AsString(rewritten));
    EXPECT_EQ(frame.GetBitsPerPixel(), 24);
    // The first stored row is the lower one, so the file's first pixel is found at y 1.
    EXPECT_EQ(ReadPixel(frame, 0, 1), 0u);
    EXPECT_EQ(ReadPixel(frame, 1, 1), 0x0000FFu);
    EXPECT_EQ(ReadPixel(frame, 0, 0), 0xFFFFFFu);

    // Read into a 32-bit frame, black alone becomes transparent.
    CFrame wide;
    CTGAFileIO reader;
    // A successful read returns the picture's width.
    ASSERT_EQ(reader.Read(wide, rewritten.data(), static_cast<uint32_t>(rewritten.size()), "x", 32), 2);
    EXPECT_EQ(ReadPixel(wide, 0, 1), 0u);
    EXPECT_EQ(ReadPixel(wide, 1, 1), 0xFF0000FFu);
    // Loading again leaves the run-length file alone.
    ASSERT_TRUE(Load(frame));
    EXPECT_EQ(m_Folder.ReadFile("Art/x.TGA"), AsString(rewritten));
}

// Rows are copied or widened a word at a time; every width up to past the
// vector step, and pixels near black, read as the pixel-at-a-time rule says:
// file bytes blue, green, red (and alpha) kept, a three-byte pixel opaque
// unless it is black.
TEST_F(TgaFileTest, EveryPixelOfEveryRowWidthReadsIntoEachDepth)
{
    uint32_t seed = 7;
    const auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (uint8_t fileBits : {uint8_t{24}, uint8_t{32}})
        for (uint16_t width = 1; width <= 19; width++)
        {
            const uint32_t pixelBytes = fileBits / 8u;
            Bytes pixels;
            // About a third of the bytes are forced to zero, so black pixels and pixels with a
            // single non-zero byte turn up often enough to test the opacity rule.
            for (uint32_t i = 0; i < width * 2u * pixelBytes; i++)
                pixels.push_back(next() % 3 == 0 ? 0 : static_cast<uint8_t>(next()));
            const Bytes file = Header(2, width, 2, fileBits, 0x20) + pixels;
            for (int32_t frameBits : {24, 32})
            {
                CFrame frame;
                CTGAFileIO reader;
                ASSERT_EQ(reader.Read(frame, file.data(), static_cast<uint32_t>(file.size()), "w", frameBits), width);
                for (int32_t y = 0; y < 2; y++)
                    for (int32_t x = 0; x < width; x++)
                    {
                        const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * pixelBytes;
                        const uint32_t colour = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
                        uint32_t expected = colour;
                        // A four-byte pixel keeps the alpha of the file even when it is black;
                        // only a three-byte pixel has its alpha derived from its colour. A 24-bit
                        // frame drops alpha altogether.
                        if (frameBits == 32)
                            expected |= pixelBytes == 4 ? uint32_t{p[3]} << 24 : (colour != 0 ? 0xFF000000u : 0u);
                        ASSERT_EQ(ReadPixel(frame, x, y), expected)
                            << "file " << int{fileBits} << " frame " << frameBits << " width " << width << " at " << x;
                    }
            }
        }
}

// Stands in for the file sync call and reports failure, which stops the rewrite before the new
// file can take the source's place.
int FailingSync(int)
{
    return -1;
}

TEST_F(TgaFileTest, ARewriteThatFailsBeforeItsRenameLeavesTheSource)
{
    const Bytes original = Header(2, 1, 1, 32, 0) + Bytes{1, 2, 3, 4};
    m_Folder.WriteFile("Art/x.TGA", AsString(original));
    const FileSyncCall previous = SetFileSyncCall(&FailingSync);
    CFrame frame;
    const bool loaded = Load(frame);
    // Restored before any check runs, so later tests save with the real call again.
    SetFileSyncCall(previous);
    // The failed save does not fail the load: the picture is already read, and the file simply
    // stays uncompressed.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(m_Folder.ReadFile("Art/x.TGA"), AsString(original));
    EXPECT_EQ(ReadPixel(frame, 0, 0), 0x04030201u);
}

TEST_F(TgaFileTest, RefusedHeadersLeaveFrameAndFileAlone)
{
    CTGAFileIO reader;
    CFrame frame;
    const Bytes shortHeader(17, 0);
    // In turn: one byte short of a header, a type the reader does not take, 16-bit pixels, and a
    // size refused from the header alone. The last has no pixel data at all, yet gives 0 instead
    // of the fatal report that missing data causes in an accepted file.
    const Bytes cases[] = {
        shortHeader,
        Header(9, 1, 1, 24, 0) + Bytes{1, 0, 0, 0},
        Header(2, 1, 1, 16, 0) + Bytes{1, 2},
        Header(2, 4096, 4097, 24, 0),
    };
    for (const Bytes& bytes : cases)
    {
        EXPECT_EQ(reader.Read(frame, bytes.data(), static_cast<uint32_t>(bytes.size()), "x", 24), 0);
        EXPECT_EQ(reader.GetDataBitDepth(bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
        EXPECT_EQ(frame.GetPixels(), nullptr);
    }
    // A type-9 source is neither loaded nor rewritten.
    const Bytes mapped = Header(9, 1, 1, 24, 0) + Bytes{0x80, 1, 2, 3};
    m_Folder.WriteFile("Art/x.TGA", AsString(mapped));
    EXPECT_FALSE(Load(frame));
    EXPECT_EQ(m_Folder.ReadFile("Art/x.TGA"), AsString(mapped));
}

TEST_F(TgaFileTest, DataThatRunsOutOrCrossesARowIsFatalNamingTheRow)
{
    struct Case
    {
        Bytes file;
        const char* line;
    };
    const Case cases[] = {
        // A packet of the last stored row (bottom-up: row 0) claims 3 of 2.
        {Header(10, 2, 2, 24, 0) + Bytes{0x81, 1, 1, 1, 0x82, 2, 2, 2}, "(line 0)"},
        // Uncompressed data ending inside the first stored row (row 1).
        {Header(2, 2, 2, 24, 0) + Bytes{1, 2, 3}, "(line 1)"},
        // Run-length data ending inside a packet, top row first.
        {Header(10, 2, 2, 32, 0x20) + Bytes{0x01, 1, 2}, "(line 0)"},
    };
    for (const Case& c : cases)
    {
        // Both guards are made anew for each case: one turns the fatal exit into an exception, and
        // the other holds the boxes of this case alone, so exactly one is expected.
        ScopedMessageBoxCapture boxes;
        ScopedFatalThrow fatal;
        CTGAFileIO reader;
        CFrame frame;
        EXPECT_THROW(reader.Read(frame, c.file.data(), static_cast<uint32_t>(c.file.size()), "bad.tga", 24),
                     FatalReportThrown);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(boxes.Boxes()[0].caption.find("FATAL ERROR"), std::string::npos);
        EXPECT_NE(boxes.Boxes()[0].text.find(std::string("The TGA you loaded 'bad.tga' is corrupt ") + c.line),
                  std::string::npos);
    }
}

TEST_F(TgaFileTest, WrittenFramesReadBackAndRunLengthFramesStartAtTheirCorner)
{
    CFrame frame;
    frame.Create(3, 2, 16);
    WritePixel(frame, 0, 0, 0xF800);
    WritePixel(frame, 2, 1, 0x001F);
    frame.SetUpperLeftOffset(-5, -7);
    CTGAFileIO writer;
    ASSERT_TRUE(writer.Write(frame, "y.TGA", 0));
    const std::string written = m_Folder.ReadFile("y.TGA");
    // A 16-bit frame is written with 24-bit pixels. Full five-bit channels widen to full bytes, so
    // 0xF800 reads back as 0xFF0000.
    EXPECT_EQ(static_cast<uint8_t>(written[16]), 24);
    // Writing must not move the frame it is given.
    EXPECT_EQ(frame.GetUpperLeftXOffset(), -5);

    CFrame back;
    const Bytes bytes(written.begin(), written.end());
    ASSERT_EQ(writer.Read(back, bytes.data(), static_cast<uint32_t>(bytes.size()), "y", 24), 3);
    EXPECT_EQ(ReadPixel(back, 0, 0), 0xFF0000u);
    EXPECT_EQ(ReadPixel(back, 2, 1), 0x0000FFu);
    EXPECT_EQ(ReadPixel(back, 1, 0), 0u);

    CFrame empty;
    EXPECT_FALSE(writer.Write(empty, "z.TGA", 0));

    // 8-bit frames are written colour-mapped, which the reader refuses.
    CFrame indexed;
    indexed.Create(2, 1, 8);
    WritePixel(indexed, 1, 0, 7);
    ASSERT_TRUE(writer.Write(indexed, "i.TGA", 0));
    const std::string mapped = m_Folder.ReadFile("i.TGA");
    // Byte 1 of the header says that a colour map is present.
    EXPECT_EQ(mapped[1], 1);
    CFrame refused;
    EXPECT_EQ(writer.Read(refused, reinterpret_cast<const uint8_t*>(mapped.data()),
                          static_cast<uint32_t>(mapped.size()), "i", 8),
              0);
    EXPECT_EQ(refused.GetPixels(), nullptr);
}

// Read into 8 bits, every pixel of plain and run-length files of 3 and 4
// bytes is the game palette's nearest entry from 1 on (the full search),
// and black stays entry 0; a game palette of another kind answers itself.
TEST_F(TgaFileTest, EightBitReadsTakeTheNearestPaletteEntry)
{
    uint32_t seed = 56;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<uint8_t>(seed >> 24);
    };
    for (CColorTable::Kind kind : {CColorTable::PALETTE, CColorTable::INVERSE_565})
        for (uint8_t type : {uint8_t{2}, uint8_t{10}})
            for (uint8_t bits : {uint8_t{24}, uint8_t{32}})
            {
                SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(type) + " " + std::to_string(bits));
                GamePalette.SetKind(kind);
                // The kind is set first because it decides how many bytes the table has. Random
                // contents give the search no regular palette to lean on.
                for (uint32_t i = 0; i < CColorTable::GetKindSize(kind); i++)
                    GamePalette.GetData()[i] = next();
                const uint16_t width = 37, height = 5;
                const size_t pixelBytes = bits / 8u;
                Bytes pixels;
                // Every seventh pixel has zero blue, green and red but keeps a random alpha in
                // 4-byte files, so black must be recognised by colour alone. Since 37 is not a
                // multiple of 7, the black columns shift from row to row.
                for (size_t i = 0; i < size_t{width} * height; i++)
                    for (size_t b = 0; b < pixelBytes; b++)
                        pixels.push_back(i % 7 == 0 && b < 3 ? 0 : next());
                Bytes file = Header(type, width, height, bits, 0x20);
                for (size_t at = 0; at < pixels.size(); at += pixelBytes)
                {
                    // Run-length files as packets of one raw pixel.
                    if (type == 10)
                        file.push_back(0);
                    file.insert(file.end(), pixels.begin() + std::ptrdiff_t(at),
                                pixels.begin() + std::ptrdiff_t(at + pixelBytes));
                }
                CFrame frame;
                CTGAFileIO reader;
                ASSERT_EQ(reader.Read(frame, file.data(), uint32_t(file.size()), "p", 8), width);
                ASSERT_EQ(frame.GetBitsPerPixel(), 8);
                for (int32_t y = 0; y < height; y++)
                    for (int32_t x = 0; x < width; x++)
                    {
                        const uint8_t* pixel = pixels.data() + (size_t(y) * width + size_t(x)) * pixelBytes;
                        const bool black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
                        // File bytes run blue, green, red, while the search takes red first. It
                        // starts at entry 1, which leaves entry 0 to black.
                        ASSERT_EQ(ReadPixel(frame, x, y),
                                  black ? 0u : GamePalette.FindNearestPaletteIndex(pixel[2], pixel[1], pixel[0], 1, 256))
                            << x << "," << y;
                    }
            }
    // The palette is shared with other tests, so the random one is not left behind.
    GamePalette.SetKind(CColorTable::EMPTY);
}

TEST_F(TgaFileTest, AWrittenPictureOpensWithItsTopRowOnTop)
{
    // A frame with only its top row set opens in a viewer with that row on
    // top, at every depth the writer takes; the dirty-rectangle frame is the
    // kind the game draws its screen into.
    CFrame plain16, plain24, plain32, plain8;
    plain16.Create(4, 3, 16);
    plain24.Create(4, 3, 24);
    plain32.Create(4, 3, 32);
    plain8.Create(4, 3, 8);
    CDirtyRectFrame screen;
    screen.Create(4, 3, 16);
    CFrame* const frames[] = {&plain16, &plain24, &plain32, &plain8, &screen};
    for (CFrame* frame : frames)
    {
        SCOPED_TRACE(frame->GetBitsPerPixel());
        // Rows 1 and 2 are never written; the check relies on new frames starting out as zero. In
        // the 8-bit frame the written value is an index, and ViewedRows returns indices because it
        // skips the colour map.
        for (int32_t x = 0; x < 4; x++)
            WritePixel(*frame, x, 0, 0xFFFFFFFF);
        CTGAFileIO writer;
        ASSERT_TRUE(writer.Write(*frame, "top.TGA", 0));
        const std::vector<Bytes> rows = ViewedRows(m_Folder.ReadFile("top.TGA"));
        ASSERT_EQ(rows.size(), 3u);
        for (size_t y = 0; y < rows.size(); y++)
            for (uint8_t value : rows[y])
                EXPECT_EQ(value != 0, y == 0) << "row " << y;
    }
}

TEST_F(TgaFileTest, AnImageTrimmedToNothingFailsToLoad)
{
    // 2 x 1, 32 bits, one run of two clear pixels.
    m_Folder.WriteFile("Art/x.TGA", AsString(Header(10, 2, 1, 32, 0) + Bytes{0x81, 9, 9, 9, 0}));
    std::unique_ptr<CFrameImageIO> handler(CFrameImageIO::CheckDuplicateNames("Art", "x", 0));
    ASSERT_NE(handler, nullptr);
    CImageFilterChain noSteps;
    CFrame whole;
    // Loading without steps first proves that the file itself is good, so the later failure can
    // only come from the trim.
    ASSERT_TRUE(handler->LoadFrame(whole, &noSteps, 0));
    EXPECT_EQ(whole.GetWidth(), 2);
    CImageFilterChain trim;
    trim.AddStep(IMAGE_STEP_TRIM);
    CFrame frame;
    EXPECT_FALSE(handler->LoadFrame(frame, &trim, 0));
    EXPECT_EQ(frame.GetPixels(), nullptr);
}

TEST_F(TgaFileTest, TheRegistryFindsTheOneSourceOfAName)
{
    // Other tests of the program register handlers of their own for good.
    if (RanAloneInAChildProcess())
        return;
    EXPECT_EQ(CFrameImageIO::GetHandlerCount(), 1);
    EXPECT_STREQ(CFrameImageIO::GetHandlerExtension(0), ".TGA");
    EXPECT_EQ(CFrameImageIO::CheckDuplicateNames("Art", "x", 0), nullptr);
    // An empty file is enough, since the lookup goes by name and reads no picture.
    m_Folder.WriteFile("Art/x.TGA", "");
    std::unique_ptr<CFrameImageIO> handler(CFrameImageIO::CheckDuplicateNames("Art", "x", 0));
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->IsKindOf(CTGAFileIO::SGetClassInfo()));
    EXPECT_STREQ(handler->GetPath().GetText(), "Art/x.TGA");
    // No y.TGA exists in the folder, so opening needs only a handler for the extension. The match
    // ignores case, and the path takes the registered spelling.
    std::unique_ptr<CFrameImageIO> opened(CFrameImageIO::FindAndOpen(nullptr, "y", ".tga"));
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->GetPath().GetText(), "y.TGA");
    EXPECT_EQ(CFrameImageIO::FindAndOpen(nullptr, "y", ".JPG"), nullptr);
}

} // namespace
