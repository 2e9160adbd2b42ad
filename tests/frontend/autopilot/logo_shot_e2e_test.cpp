#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/app/program_entry.h"
#include "tests/support/game_session_driver.h"
#include "tests/support/message_box_capture.h"

namespace {

std::string ReadFixture(const std::string& name)
{
    ScopedTempFolder folder;
    folder.CopyFixture(name);
    return folder.ReadFile(name);
}

uint32_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

} // namespace

// The shipped program started in-process from generated data, driven by the
// script to its end: the logo is on the screen, alone, and its picture is
// saved; the close shuts the game down without a report.
TEST(LogoShotSession, TheScriptedRunSavesTheLogoAndEndsCleanly)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("logo_shot.txt", ReadFixture("autopilot/logo_shot.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "logo_shot.txt"));
    EXPECT_NE(session.GetController(), nullptr);
    EXPECT_EQ(session.RunToEnd(600), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string picture = session.ReadFile("Logo.tga");
    ASSERT_EQ(picture.size(), 18u + 800u * 600u * 3u);
    EXPECT_EQ(Word(picture, 12), 800u);
    EXPECT_EQ(Word(picture, 14), 600u);
    EXPECT_EQ(static_cast<uint8_t>(picture[16]), 24u);
    // Something is drawn at the centre of the screen, nothing in its corner.
    auto pixel = [&picture](uint32_t x, uint32_t y) {
        const size_t at = 18 + (y * 800 + x) * 3;
        return static_cast<uint8_t>(picture[at]) | static_cast<uint8_t>(picture[at + 1]) |
               static_cast<uint8_t>(picture[at + 2]);
    };
    uint32_t lit = 0;
    for (uint32_t y = 250; y < 350; y++)
    {
        for (uint32_t x = 350; x < 450; x++)
            lit += pixel(x, y) != 0;
    }
    EXPECT_GT(lit, 0u);
    EXPECT_EQ(pixel(0, 0), 0);
}
