/*
 * Decodes a run-length TGA held in a string into 32-bit pixels and computes a checksum over a part
 * of them. ScreenShotRectCrc decodes the whole shot first, so its rectangle counts rows from the
 * top.
 */
#include "tests/support/pictures/screen_shot_pixels.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/files/crc32.h"

std::vector<uint32_t> DecodeScreenShot(const std::string& bytes, int32_t& width, int32_t& height)
{
    const auto byte = [&bytes](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    width = byte(12) | byte(13) << 8;
    height = byte(14) | byte(15) << 8;
    std::vector<uint32_t> pixels;
    const auto pixelAt = [&](size_t at) {
        return static_cast<uint32_t>(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24);
    };
    // Pixel data follows the 18-byte header and the image ID, whose length is byte 0.
    size_t at = 18u + byte(0);
    while (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) && at < bytes.size())
    {
        const uint8_t head = byte(at++);
        // The low seven bits hold the count less one: 0x83 is a run of 4 pixels, 0x03 four literal
        // ones.
        const uint32_t count = (head & 0x7Fu) + 1;
        for (uint32_t i = 0; i < count; i++)
        {
            pixels.push_back(pixelAt(at));
            // A run's single value is passed after its last repeat, a literal's after each pixel.
            if ((head & 0x80) == 0 || i + 1 == count)
                at += 4;
        }
    }
    // Cuts what a last packet ran over, or fills missing pixels with zero.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<uint32_t> topFirst(pixels.size());
    for (int32_t y = 0; y < height; y++)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, width,
                    topFirst.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
    return topFirst;
}

uint32_t ScreenShotRectCrc(const std::string& bytes, const CRect& rect)
{
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> pixels = DecodeScreenShot(bytes, width, height);
    const int32_t left = std::max(rect.left, 0);
    const int32_t right = std::min(rect.right, width);
    uint32_t crc = Crc32Init();
    // A rectangle outside the shot adds no bytes.
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, height) && left < right; y++)
        crc = Crc32Update(crc, &pixels[static_cast<size_t>(y * width + left)], 4u * static_cast<size_t>(right - left));
    return Crc32Final(crc);
}
