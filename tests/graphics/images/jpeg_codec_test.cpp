/*
 * Checks the JPEG encoder and decoder on pictures made in memory, so no image files are needed.
 * Encode and Decode wrap the codec around a CFile on a memory stream, and DecodedJpeg holds the
 * result and frees it. Input to EncodeJpeg is red first while decoded pixels are blue first, so
 * comparisons swap the outer channels. The remaining tests cover damaged and refused input, limits
 * on pixels and scans, reading from an archive and the path through CFrame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/core/settings/paths.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_pixel_limit.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/library_jpeg_decode.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& rgb, int32_t width, int32_t height, bool colour, int32_t quality)
{
    CFile file;
    file.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has one to return.
    EXPECT_TRUE(EncodeJpeg(file, rgb.data(), width, height, colour, quality));
    const uint32_t size = file.GetSize();
    // Writing leaves the position at the end, so it goes back to the start before mapping. The
    // bytes are copied out because the file ends with this function.
    file.Seek(0);
    const uint8_t* bytes = file.Map(size);
    return Bytes(bytes, bytes + size);
}

// Owns the decoded block. It is passed by reference, since a copy would free the same block twice.
struct DecodedJpeg
{
    uint8_t* pixels = nullptr;
    // Starting at -1 lets a test see that a refused decode really wrote 0.
    int32_t width = -1, height = -1;
    ~DecodedJpeg() { FreePixelBlock(pixels); }
};

void Decode(const Bytes& bytes, DecodedJpeg& out)
{
    CFile file;
    file.Attach(new CMemoryStream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), false),
                OPEN_READ);
    out.pixels = DecodeJpeg(file, out.width, out.height);
}

// A smooth 64 x 64 picture, red-green-blue.
Bytes Gradient()
{
    Bytes rgb;
    for (int32_t y = 0; y < 64; y++)
        for (int32_t x = 0; x < 64; x++)
        {
            // The values fit a byte without wrapping: 63 * 4 is 252, and 128 + (x - y) stays
            // between 65 and 191.
            rgb.push_back(static_cast<uint8_t>(x * 4));
            rgb.push_back(static_cast<uint8_t>(y * 4));
            rgb.push_back(static_cast<uint8_t>(128 + (x - y)));
        }
    return rgb;
}

TEST(JpegCodec, ColourRoundTripsClosely)
{
    const Bytes rgb = Gradient();
    DecodedJpeg out;
    Decode(Encode(rgb, 64, 64, true, 90), out);
    ASSERT_NE(out.pixels, nullptr);
    ASSERT_EQ(out.width, 64);
    ASSERT_EQ(out.height, 64);
    int32_t worst = 0;
    for (size_t i = 0; i < 64 * 64; i++)
        for (int32_t c = 0; c < 3; c++)
            worst = std::max(worst, std::abs(out.pixels[i * 3 + static_cast<size_t>(2 - c)] - rgb[i * 3 + static_cast<size_t>(c)]));
    // JPEG is lossy, so a small difference per channel is allowed.
    EXPECT_LE(worst, 8);
}

// A colour picture decodes to libjpeg's own values, blue first, on a width
// that is no multiple of any step.
TEST(JpegCodec, ColourDecodesToTheLibrarysValuesInBlueGreenRedOrder)
{
    const int32_t width = 61, height = 23;
    Bytes rgb;
    uint32_t seed = 7;
    for (int32_t i = 0; i < width * height * 3; i++)
    {
        // Unsigned wrap-around is intended here. The top four bits add noise of 0 to 15 to a slow
        // ramp, so neighbouring pixels differ.
        seed = seed * 1664525u + 1013904223u;
        rgb.push_back(static_cast<uint8_t>(i / 5 + (seed >> 28)));
    }
    const Bytes jpeg = Encode(rgb, width, height, true, 90);

    Bytes library;
    LibraryJpegDecode(jpeg, library);

    DecodedJpeg decoded;
    Decode(jpeg, decoded);
    ASSERT_NE(decoded.pixels, nullptr);
    ASSERT_EQ(decoded.width, width);
    // No tolerance this time: both decoders read the same JPEG, so the loss from encoding is the
    // same on both sides.
    for (size_t i = 0; i < library.size(); i += 3)
        ASSERT_TRUE(decoded.pixels[i] == library[i + 2] && decoded.pixels[i + 1] == library[i + 1] &&
                    decoded.pixels[i + 2] == library[i])
            << i / 3;
}

TEST(JpegCodec, GreyDecodesToEqualChannels)
{
    DecodedJpeg out;
    // Encoded as grey, the file has one channel, which the decoder must repeat in all three bytes
    // of a pixel.
    Decode(Encode(Gradient(), 64, 64, false, 75), out);
    ASSERT_NE(out.pixels, nullptr);
    for (size_t i = 0; i < 64 * 64; i++)
    {
        EXPECT_EQ(out.pixels[i * 3], out.pixels[i * 3 + 1]);
        EXPECT_EQ(out.pixels[i * 3], out.pixels[i * 3 + 2]);
    }
}

TEST(JpegCodec, ATruncatedFileDecodesWithOneWarning)
{
    const Bytes whole = Encode(Gradient(), 64, 64, true, 90);
    // Keeps the headers and cuts into the image data. libjpeg treats that as a warning and carries
    // on, so pixels still come back.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 2 / 3));
    ScopedMessageBoxCapture boxes;
    DecodedJpeg out;
    Decode(cut, out);
    EXPECT_NE(out.pixels, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].caption.find("JPEG Error"), std::string::npos);
    EXPECT_NE(boxes.Boxes()[0].text.find("Premature end of JPEG file"), std::string::npos);
}

// A CMYK image: an Adobe marker would be needed for the library to keep
// four components, but any four-component frame header is refused.
Bytes FourComponents(Bytes jpeg)
{
    // Find the frame header (FF C0) and claim four components.
    for (size_t i = 0; i + 9 < jpeg.size(); i++)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
        {
            // After the two marker bytes come the length (2), precision (1), height (2) and width
            // (2), which puts the component count at offset 9. Changing only the first match
            // leaves the rest of the file as it was.
            jpeg[i + 9] = 4;
            break;
        }
    return jpeg;
}

TEST(JpegCodec, RefusedInputsAnswerNull)
{
    const Bytes good = Encode(Gradient(), 64, 64, true, 90);
    const uint64_t limit = GetImagePixelLimit();
    ScopedMessageBoxCapture boxes;
    for (const Bytes& bytes : {Bytes{}, Bytes{1, 2, 3}, FourComponents(good)})
    {
        DecodedJpeg out;
        Decode(bytes, out);
        EXPECT_EQ(out.pixels, nullptr);
        EXPECT_EQ(out.width, 0);
    }
    // 64 * 63 is 4032, just short of the picture's 4096 pixels. The limit is global, so it is put
    // back right after the decode.
    SetImagePixelLimit(64 * 63);
    DecodedJpeg out;
    Decode(good, out);
    SetImagePixelLimit(limit);
    EXPECT_EQ(out.pixels, nullptr);
}

// A progressive 16 x 16 grey image of many scans: the DC coefficient in a
// first scan at point transform dcShift and dcShift refinements, then each
// of the 63 AC coefficients in a scan of its own at shift 3 and three
// refinements: dcShift + 1 + 252 scans.
Bytes ProgressiveGrey(int32_t dcShift)
{
    std::vector<jpeg_scan_info> scans;
    // Ss and Se are the first and last coefficient of the scan. Ah is the bit shift reached by the
    // scan before, 0 for a first scan, and Al the shift this one reaches.
    auto add = [&scans](int32_t first, int32_t last, int32_t high, int32_t low) {
        jpeg_scan_info scan{};
        scan.comps_in_scan = 1;
        scan.Ss = first;
        scan.Se = last;
        scan.Ah = high;
        scan.Al = low;
        scans.push_back(scan);
    };
    add(0, 0, 0, dcShift);
    for (int32_t shift = dcShift; shift > 0; shift--)
        add(0, 0, shift, shift - 1);
    for (int32_t k = 1; k < 64; k++)
    {
        add(k, k, 0, 3);
        // Each refinement adds one bit, from shift 3 down to 0, so a coefficient takes 4 scans and
        // the 63 of them 252.
        for (int32_t shift = 3; shift > 0; shift--)
            add(k, k, shift, shift - 1);
    }
    Bytes grey(16 * 16);
    for (size_t i = 0; i < grey.size(); i++)
        grey[i] = static_cast<uint8_t>(i * 7);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be set before jpeg_create_compress, which already reports through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one itself. The pointer and size are final only
    // after jpeg_finish_compress, and the caller has to free the buffer.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // Needs the colour space set beforehand, and clears the scan script, so scan_info has to
    // follow it. The library keeps only the pointer, so scans must outlive the compression.
    jpeg_set_defaults(&info);
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < 16)
    {
        JSAMPROW row = grey.data() + info.next_scanline * 16;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

// Every scan is a pass over the whole image: 256 decode, the 257th is
// refused before it is decoded.
TEST(JpegCodec, ProgressiveImagesOfMoreThan256ScansAnswerNull)
{
    ScopedMessageBoxCapture boxes;
    DecodedJpeg most;
    // 3 + 1 + 252 makes 256 scans, the most that is accepted; a shift of 4 below makes 257.
    Decode(ProgressiveGrey(3), most);
    ASSERT_NE(most.pixels, nullptr);
    EXPECT_EQ(most.width, 16);
    EXPECT_EQ(most.height, 16);
    DecodedJpeg tooMany;
    Decode(ProgressiveGrey(4), tooMany);
    EXPECT_EQ(tooMany.pixels, nullptr);
    EXPECT_EQ(tooMany.width, 0);
    // Going over the scan limit is refused without a message box, unlike the truncated file above.
    EXPECT_TRUE(boxes.Boxes().empty());
}

class JpegArchiveMember : public ArchiveTestFolder
{
};

TEST_F(JpegArchiveMember, DecodesInBlocksFromTheArchive)
{
    const Bytes jpeg = Encode(Gradient(), 64, 64, true, 90);
    TestZipMember member;
    member.name = "pic.jpg";
    member.data.assign(jpeg.begin(), jpeg.end());
    WriteZip("Data/Pics.zip", {member});
    CArchiveTree tree;
    ASSERT_TRUE(tree.Mount("Pics.zip", true, false, "/", false, 0));
    CFile file;
    ASSERT_TRUE(file.Attach(tree.OpenMember("pic.jpg", OPEN_READ), OPEN_READ));
    int32_t width, height;
    uint8_t* pixels = DecodeJpeg(file, width, height);
    EXPECT_NE(pixels, nullptr);
    EXPECT_EQ(width, 64);
    // Freed by hand, because this test holds the raw pointer without a DecodedJpeg.
    FreePixelBlock(pixels);
}

TEST(JpegCodec, FramesEncodeThroughTheFallbackOnly)
{
    InitPixelFormatTables("Palettes", "GamePalette");
    CFrame frame;
    frame.Create(8, 8, 16);
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++)
            WritePixel(frame, x, y, 0xF800);
    CFile file;
    file.Attach(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    // With the last argument false the call fails and must leave the file empty; with true it
    // encodes.
    EXPECT_FALSE(EncodeJpegExternal(frame, file, 90, false));
    EXPECT_EQ(file.GetSize(), 0u);
    ASSERT_TRUE(EncodeJpegExternal(frame, file, 90, true));
    file.Seek(0);
    CFrame decoded;
    ASSERT_TRUE(DecodeJpegIntoFrame(decoded, file));
    EXPECT_EQ(decoded.GetBitsPerPixel(), 24);
    // Red stays red: the copy was handed over in red-green-blue order.
    const uint32_t pixel = ReadPixel(decoded, 0, 0);
    // Bounds instead of exact values, because the encoding is lossy. Swapped channels would give a
    // low red and a high blue and fail both checks.
    EXPECT_GT(pixel >> 16 & 0xFF, 240u);
    EXPECT_LT(pixel & 0xFF, 16u);
}

} // namespace
