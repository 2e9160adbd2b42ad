#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/program_entry.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/files/crc32.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// The menu picture on the fake clock: the title lettered over the attract
// round, the five buttons on their plate, the version text at the bottom
// right. It changes only
// when what the menu shows changes; look at the picture before renewing it.
constexpr uint32_t kMenuShotCrc = 0x466fdb8cu;

uint32_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

// The byte offset of a pixel of the 800 x 600 24-bit shot, whichever way
// its rows are stored (the descriptor's bit 5 says top row first).
size_t ShotPixelOffset(const std::string& picture, int32_t x, int32_t y)
{
    const bool topFirst = (static_cast<uint8_t>(picture[17]) & 0x20) != 0;
    const int32_t row = topFirst ? y : 599 - y;
    return 18 + (static_cast<size_t>(row) * 800 + static_cast<size_t>(x)) * 3;
}

// The shot's pixel brought back to the screen's 5-6-5 word.
uint32_t ShotPixelAs565(const std::string& picture, int32_t x, int32_t y)
{
    const size_t at = ShotPixelOffset(picture, x, y);
    const uint32_t blue = static_cast<uint8_t>(picture[at]);
    const uint32_t green = static_cast<uint8_t>(picture[at + 1]);
    const uint32_t red = static_cast<uint8_t>(picture[at + 2]);
    return (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
}

// A brick's bounds on the screen and the background frame's pixels there,
// row by row.
struct BrickUnderlay
{
    CRect bounds;
    std::vector<uint32_t> background;
};

std::vector<BrickUnderlay> ReadBrickUnderlays(CGameController& controller)
{
    std::vector<BrickUnderlay> bricks;
    const CFrame& background = *controller.GetBackgroundFrame();
    for (CSprite* brick = controller.GetPlayfield()->m_pBricks->GetHead(); brick != nullptr; brick = brick->GetNext())
    {
        BrickUnderlay underlay;
        // Around the hot spot, which stands at the brick's position.
        brick->GetBounds(underlay.bounds);
        CRect& b = underlay.bounds;
        const int32_t x = static_cast<int32_t>(brick->m_Position.x);
        const int32_t y = static_cast<int32_t>(brick->m_Position.y);
        b = CRect{b.left + x, b.top + y, b.right + x, b.bottom + y};
        b = CRect{std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, background.GetWidth()),
                  std::min(b.bottom, background.GetHeight())};
        for (int32_t y = b.top; y < b.bottom; y++)
        {
            for (int32_t x = b.left; x < b.right; x++)
                underlay.background.push_back(ReadPixel(background, x, y));
        }
        if (!underlay.background.empty())
            bricks.push_back(underlay);
    }
    return bricks;
}

} // namespace

// The shipped program started in-process from generated data, driven by the
// script to its end: the main menu stands over its attract round, its
// picture is saved; the close shuts the game down without a report.
TEST(MenuShotSession, TheScriptedRunSavesTheMenuAndEndsCleanly)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("menu_shot.txt", ReadFixtureFile("autopilot/menu_shot.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "menu_shot.txt"));
    EXPECT_NE(session.GetController(), nullptr);
    EXPECT_EQ(session.RunToEnd(600), 0);
    // Where the menu's first button stands, read before the close.
    CRect playGame{};
    if (CMainMenu* menu = GetOpenMainMenu())
        playGame = menu->GetPlayGameButton()->GetScreenRect();
    CFrame background;
    if (CFrame* art = FindNamedFrame("Backgrounds/Menu"))
    {
        background.Create(800, 600, 32);
        background.BlitAt(art, 0, 0, &GetBlitNormal());
    }
    // What stood behind the picture: the controller's background frame
    // under each brick of the attract round, and no score board.
    std::vector<BrickUnderlay> bricks;
    if (CGameController* controller = session.GetController())
    {
        EXPECT_FALSE(controller->GetPlayfield()->m_ScoreBoardShown);
        bricks = ReadBrickUnderlays(*controller);
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string picture = session.ReadFile("Menu Shot.tga");
    ASSERT_EQ(picture.size(), 18u + 800u * 600u * 3u);
    EXPECT_EQ(Word(picture, 12), 800u);
    EXPECT_EQ(Word(picture, 14), 600u);
    EXPECT_EQ(static_cast<uint8_t>(picture[16]), 24u);
    // Rows are stored top first.
    EXPECT_EQ(static_cast<uint8_t>(picture[17]), 0x20u);
    EXPECT_EQ(Crc32Final(Crc32Update(Crc32Init(), picture.data(), picture.size())), kMenuShotCrc)
        << "the menu's picture changed";
    auto pixel = [&picture](uint32_t x, uint32_t y) {
        const size_t at = ShotPixelOffset(picture, x, y);
        return static_cast<uint8_t>(picture[at]) | static_cast<uint8_t>(picture[at + 1]) |
               static_cast<uint8_t>(picture[at + 2]);
    };
    auto litIn = [&pixel](uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
        uint32_t lit = 0;
        for (uint32_t y = top; y < bottom; y++)
        {
            for (uint32_t x = left; x < right; x++)
                lit += pixel(x, y) != 0;
        }
        return lit;
    };
    // The attract round fills the playfield; the version text is inked at
    // the bottom right, right-aligned at x 794.
    EXPECT_GT(litIn(11, 10, 626, 450), 10000u);
    EXPECT_GT(litIn(700, 570, 795, 600), 0u);
    // The main menu stands in the shot: its first button is not the
    // background art it covers.
    ASSERT_GT(playGame.right - playGame.left, 0) << "the menu is open when the picture is taken";
    uint32_t covered = 0;
    for (int32_t y = playGame.top; y < playGame.bottom; y++)
    {
        for (int32_t x = playGame.left; x < playGame.right; x++)
        {
            CColor art;
            ASSERT_TRUE(background.GetPixel(x, y, art));
            const size_t at = ShotPixelOffset(picture, x, y);
            covered += std::abs(int32_t{static_cast<uint8_t>(picture[at + 2])} - int32_t{art.m_Red}) > 8 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 100u);
    // Each brick is drawn over the background: most of its pixels differ
    // from what the background frame holds there.
    ASSERT_FALSE(bricks.empty());
    for (const BrickUnderlay& brick : bricks)
    {
        uint32_t differing = 0;
        size_t index = 0;
        for (int32_t y = brick.bounds.top; y < brick.bounds.bottom; y++)
        {
            for (int32_t x = brick.bounds.left; x < brick.bounds.right; x++)
                differing += ShotPixelAs565(picture, x, y) != brick.background[index++];
        }
        EXPECT_GT(differing, brick.background.size() / 2)
            << "brick at " << brick.bounds.left << ", " << brick.bounds.top;
    }

    // The shipped program run by scripts/autopilot.sh, headless, saves the
    // same picture to the byte, run after run.
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture("autopilot/menu_shot.txt");
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/menu_shot.txt", folder.Path()), 0)
            << folder.ReadFile("autopilot.errors");
        EXPECT_TRUE(folder.ReadFile("Menu Shot.tga") == picture) << "the program's picture differs";
    }
}
