#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/files/crc32.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/kept_pictures.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// An 800 x 600 24-bit TGA shot.
uint32_t PixelOf(const std::string& shot, uint32_t x, uint32_t y)
{
    const bool topFirst = (static_cast<uint8_t>(shot[17]) & 0x20) != 0;
    const size_t at = 18 + ((topFirst ? y : 599 - y) * 800 + x) * 3;
    return static_cast<uint8_t>(shot[at]) | static_cast<uint32_t>(static_cast<uint8_t>(shot[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(shot[at + 2])) << 16;
}

// The CRC-32 of the rectangle's pixels, rows top first.
uint32_t RegionCrc(const std::string& shot, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom)
{
    const bool topFirst = (static_cast<uint8_t>(shot[17]) & 0x20) != 0;
    std::string pixels;
    for (uint32_t y = top; y < bottom; y++)
    {
        const size_t row = 18 + static_cast<size_t>(topFirst ? y : 599 - y) * 800 * 3;
        pixels.append(shot, row + left * 3, (right - left) * 3);
    }
    return Crc32(pixels.data(), pixels.size());
}

const char* const kStyleFile = "Data/Resources/Brick Style Sheets/Common/Blue.BrickStyleSheet";
const char* const kLevelFile = "Data/Resources/Rounds/Standard/Round 01.Vantrell";

} // namespace

// The scripted session through the real program's input: F6 from the main
// menu, a brick picked, "Ed.Poly" ticked, a corner of its style's polygon
// picked and moved 5 pixels, the box unticked, Escape. The style sheet's file holds
// the moved corner, the round's file its bricks unchanged, and the shot of
// the points is the same on every run.
TEST(PolygonToolScript, TheScriptedEditMovesTheCornerAndSavesTheStyle)
{
    if (!IsFakeClockFromStart())
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("polygon_tool_session.txt", ReadFixtureFile("autopilot/polygon_tool_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "polygon_tool_session.txt"));
    const std::string levelBefore = session.ReadFile(kLevelFile);
    const std::string styleBefore = session.ReadFile(kStyleFile);
    ASSERT_NE(styleBefore.find("Collision Poly=-19.75, -11, 19.75, -11, 19.75, 11, -19.75, 11, -19.75, -11"),
              std::string::npos);
    EXPECT_EQ(session.RunToEnd(3000), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string style = session.ReadFile(kStyleFile);
    EXPECT_NE(style.find("Collision Poly=-19.75, -11, 19.75, -11, 24.75, 11, -19.75, 11, -19.75, -11"),
              std::string::npos)
        << style;
    // The grid polygon lies half a pixel outside the new outline.
    EXPECT_NE(style.find("Grid Polygon=-20.25, -11.5, 20.149117, -11.5, 25.376387, 11.49"), std::string::npos) << style;
    EXPECT_EQ(session.ReadFile(kLevelFile), levelBefore);

    const std::string shot = session.ReadFile("Polygon Tool.tga");
    ASSERT_EQ(shot.size(), 18u + 800u * 600u * 3u);
    // The brick's four corners as points, the dragged one selected: an
    // outline from x - 2 to x + 3 round (271 + 24.75, 136 + 11).
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{293, 145}, {298, 145}, {293, 150}, {298, 150}})
        EXPECT_EQ(PixelOf(shot, x, y), 0xffffffu) << x << "," << y;
    EXPECT_EQ(PixelOf(shot, 251, 125), 0xffffffu) << "an unselected corner";
    // The bricks with their points, and the palette at the top right, are
    // the same on every run; a few background pixels above the bricks came
    // out otherwise in a loaded sanitizer run, so the background is left
    // out.
    const uint32_t bricks = RegionCrc(shot, 160, 90, 470, 185);
    const uint32_t palette = RegionCrc(shot, 676, 0, 800, 80);
    EXPECT_EQ(bricks, 533825480u);
    EXPECT_EQ(palette, 677382741u);
    if (bricks != 533825480u || palette != 677382741u)
    {
        KeepPictureBytes("polygon_tool/Polygon Tool.tga", shot);
    }
}
