#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/window_icon.h"

namespace {

// A TGA of the given form whose pixels number their own bytes, so a row
// out of place shows.
std::vector<uint8_t> Tga(uint8_t type, uint16_t width, uint16_t height, uint8_t bits, uint8_t descriptor,
                         uint8_t idLength = 0)
{
    std::vector<uint8_t> bytes = {idLength, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), bits,
                                  descriptor};
    bytes.resize(bytes.size() + idLength, 'i');
    for (size_t i = 0; i < size_t(width) * height * (bits / 8); i++)
        bytes.push_back(uint8_t(i));
    return bytes;
}

} // namespace

// The generator's form reads as it stands; a file stored bottom row first
// (the TGA default) comes out top row first; the id field is passed over.
TEST(WindowIcon, PlainThirtyTwoBitFilesReadTopRowFirst)
{
    for (const uint8_t descriptor : {uint8_t(0x28), uint8_t(0x08)})
    {
        std::vector<uint8_t> pixels;
        int32_t width = 0;
        int32_t height = 0;
        const std::vector<uint8_t> file = Tga(2, 2, 3, 32, descriptor, 5);
        ASSERT_TRUE(DecodeWindowIcon(file.data(), file.size(), pixels, width, height));
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 3);
        ASSERT_EQ(pixels.size(), 24u);
        const uint8_t firstOfTopRow = descriptor == 0x28 ? 0 : 16;
        EXPECT_EQ(pixels[0], firstOfTopRow) << int(descriptor);
        EXPECT_EQ(pixels[8], 8);
    }
}

// Every other form leaves the desktop's icon: nothing is taken, nothing
// changed, nothing read past the bytes.
TEST(WindowIcon, OtherFormsAreRefused)
{
    std::vector<uint8_t> cut = Tga(2, 4, 4, 32, 0x28);
    cut.pop_back();
    const std::vector<uint8_t> refused[] = {
        Tga(2, 4, 4, 24, 0x28),     // no alpha
        Tga(10, 4, 4, 32, 0x28),    // run-length
        Tga(2, 257, 1, 32, 0x28),   // wider than an icon
        Tga(2, 0, 4, 32, 0x28),     // empty
        cut,                        // short of its last byte
        std::vector<uint8_t>(10, 0) // shorter than a header
    };
    for (const std::vector<uint8_t>& file : refused)
    {
        std::vector<uint8_t> pixels = {7};
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_FALSE(DecodeWindowIcon(file.data(), file.size(), pixels, width, height));
        EXPECT_EQ(pixels, std::vector<uint8_t>{7});
        EXPECT_EQ(width, -1);
    }
}
