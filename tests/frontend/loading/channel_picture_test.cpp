/*
 * Checks what LoadChannelPicture makes of Data/Channel.jpg when it is absent, not a JPEG, cut
 * short or whole, by running a table of cases that each set up the file afresh, with the good JPEG
 * encoded in memory.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/files/file.h"
#include "engine/core/files/memory_stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/jpeg_codec.h"
#include "game/frontend/loading/channel_picture.h"
#include "tests/support/files/archive_test_folder.h"

namespace {

// A JPEG file of the size, all one grey.
std::string GreyJpeg(int32_t width, int32_t height)
{
    // Three bytes a pixel, all 128, so the order of the colour channels makes no difference.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 128);
    CMemoryStream* stream = new CMemoryStream;
    CFile file;
    file.Attach(stream, OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    EXPECT_TRUE(EncodeJpeg(file, pixels.data(), width, height, true, 80));
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

class ChannelPictureTest : public ArchiveTestFolder
{
};

} // namespace

// The loading slide show takes the picture in the display's format; a
// missing file or one that is no JPEG shows nothing and stops nothing.
TEST_F(ChannelPictureTest, AJpegLoadsInTheDisplayFormatAnythingElseGivesNone)
{
    // Set before any load, since the last check expects 16 bits a pixel although the encoder was
    // given 24.
    SetDisplayBitDepth(16);
    const struct
    {
        // Without a value no file is written, which is the missing-file case.
        std::optional<std::string> bytes;
        // 0 marks a case that must give no picture.
        int32_t width;
    } cases[] = {
        {std::nullopt, 0},
        {std::string("not a picture at all"), 0},
        {std::string("\xFF\xD8\xFF\xE0 cut short", 10), 0},
        {GreyJpeg(40, 24), 40},
    };
    for (const auto& c : cases)
    {
        // Clears the previous case's file; on the first pass there may be none, so the result is
        // ignored.
        std::remove(Absolute("Data/Channel.jpg").c_str());
        if (c.bytes)
            m_Folder.WriteFile("Data/Channel.jpg", *c.bytes);
        const std::unique_ptr<CFrame> picture = LoadChannelPicture();
        if (c.width == 0)
        {
            EXPECT_EQ(picture, nullptr) << (c.bytes ? *c.bytes : "(absent)");
            continue;
        }
        // Stops here on null, as the checks below dereference the picture.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetWidth(), 40u);
        EXPECT_EQ(picture->GetHeight(), 24u);
        EXPECT_EQ(picture->GetBitsPerPixel(), 16);
    }
}
