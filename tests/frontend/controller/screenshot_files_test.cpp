#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "game/frontend/controller/screenshot_files.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

// A 32-bit picture of noise, which no run-length packing shortens: large
// enough that a kill lands inside a write.
void FillNoise(CFrame& frame)
{
    frame.Create(400, 300, 32);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < 300; y++)
    {
        for (int32_t x = 0; x < 400; x++)
        {
            seed = seed * 1664525u + 1013904223u;
            frame.SetPixel(x, y,
                           CColor(static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16),
                                  static_cast<uint8_t>(seed >> 8), 255));
        }
    }
}

} // namespace

// A screenshot is written whole or not at all: a program killed while it
// writes shots leaves under each shot's name the whole picture or nothing.
TEST(ScreenshotFiles, AKillDuringAShotLeavesNoShotHoldingPartOfAPicture)
{
    ScopedTempFolder folder;
    CFrame frame;
    FillNoise(frame);
    ASSERT_TRUE(WriteScreenshotFile((folder.Path() + "Whole.TGA").c_str(), frame));
    const std::string whole = folder.ReadFile("Whole.TGA");
    ASSERT_GT(whole.size(), 400u * 300u * 3u);
    for (uint32_t microseconds = 500; microseconds <= 40000; microseconds += 1500)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            const std::string name = folder.Path() + "Shot " + std::to_string(round % 3) + ".TGA";
            static_cast<void>(WriteScreenshotFile(name.c_str(), frame));
            },
            microseconds));
        for (int32_t shot = 0; shot < 3; shot++)
        {
            const std::string name = "Shot " + std::to_string(shot) + ".TGA";
            if (std::filesystem::exists(folder.Path() + name))
            {
                EXPECT_TRUE(folder.ReadFile(name) == whole) << name << " after a kill at " << microseconds << " us";
            }
        }
    }
}

// A shot's name ending ".jpg" (any case) is written as a JPEG of quality
// 90: its first quantisation table is the standard luminance table scaled
// to that quality (the first eight entries in zig-zag order 16, 11, 12, 14,
// 12, 10, 16, 14 become 3, 2, 2, 3, 2, 2, 3, 3).
TEST(ScreenshotFiles, AJpegShotIsWrittenAtQualityNinety)
{
    ScopedTempFolder folder;
    CFrame picture;
    FillNoise(picture);
    const std::string name = folder.Path() + "Shot 00.JPG";
    ASSERT_TRUE(WriteScreenshotFile(name.c_str(), picture));
    const std::string bytes = folder.ReadFile("Shot 00.JPG");
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFFu);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8u);
    const size_t table = bytes.find("\xFF\xDB");
    ASSERT_NE(table, std::string::npos);
    ASSERT_GT(bytes.size(), table + 5 + 8);
    // Marker, two length bytes, then precision and table number.
    EXPECT_EQ(static_cast<uint8_t>(bytes[table + 4]), 0u);
    const uint8_t expected[] = {3, 2, 2, 3, 2, 2, 3, 3};
    for (size_t i = 0; i < sizeof expected; i++)
        EXPECT_EQ(static_cast<uint8_t>(bytes[table + 5 + i]), expected[i]) << i;
}
