/*
 * Turns a saved screenshot into a CRC of one window's rectangle, so a test can compare what was
 * drawn with a known number. The file's bytes come from the session, are unpacked into rows from
 * the top down, and the rectangle's rows then run through one CRC. The shot must already be saved
 * when this is called.
 */
#include "tests/support/window_shot_crc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/files/crc32.h"
#include "tests/support/game_session_driver.h"

namespace {
const char* const kTestOutFolder = VP_TEST_OUT_DIR;
} // namespace

std::vector<uint32_t> DecodeShot(const std::string& bytes, int32_t& width, int32_t& height)
{
    const auto byte = [&bytes](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    width = byte(12) | byte(13) << 8;
    height = byte(14) | byte(15) << 8;
    std::vector<uint32_t> pixels;
    const auto pixelAt = [&](size_t at) {
        return static_cast<uint32_t>(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24);
    };
    // The pixel data starts after the 18-byte header and the ID field, whose length is the
    // header's first byte.
    size_t at = 18u + byte(0);
    while (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) && at < bytes.size())
    {
        const uint8_t head = byte(at++);
        const uint32_t count = (head & 0x7Fu) + 1;
        for (uint32_t i = 0; i < count; i++)
        {
            // With head 0x82 one stored pixel is pushed three times and at moves 4 bytes, on the
            // last turn; with 0x02 three stored pixels are read and at moves 12.
            pixels.push_back(pixelAt(at));
            if ((head & 0x80) == 0 || i + 1 == count)
                at += 4;
        }
    }
    std::vector<uint32_t> topFirst(pixels.size());
    for (int32_t y = 0; y < height; y++)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y) * width, width,
                    topFirst.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
    return topFirst;
}

uint32_t WindowShotCrc(CGameSessionDriver& session, int32_t number, const CRect& window, uint32_t expected,
                       const char* keptPrefix)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Vantrell Screen Shot %02d.TGA", number);
    const std::string bytes = session.ReadFile(name);
    EXPECT_GT(bytes.size(), 18u) << name;
    // EXPECT_GT lets the function go on, so this return keeps DecodeShot from reading a header
    // that is not there.
    if (bytes.size() <= 18u)
        return 0;
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> pixels = DecodeShot(bytes, width, height);
    uint32_t crc = Crc32Init();
    // The rectangle is clipped to the picture, its right and bottom edges left out: columns 10 to
    // 20 give 40 bytes a row.
    for (int32_t y = std::max(window.top, 0); y < std::min(window.bottom, height); y++)
        crc = Crc32Update(crc, &pixels[static_cast<size_t>(y * width + std::max(window.left, 0))],
                          4u * static_cast<size_t>(std::min(window.right, width) - std::max(window.left, 0)));
    crc = Crc32Final(crc);
    // A mismatch keeps the whole shot but fails nothing here; the caller has to compare the
    // returned CRC.
    if (crc != expected)
    {
        std::filesystem::create_directories(kTestOutFolder);
        std::ofstream(std::string(kTestOutFolder) + "/" + keptPrefix + name, std::ios::binary) << bytes;
    }
    return crc;
}
