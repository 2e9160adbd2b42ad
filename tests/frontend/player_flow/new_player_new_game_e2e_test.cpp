#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/files/crc32.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// Pixels of a 24-bit shot differ inside the rectangle.
bool DiffersIn(const std::string& before, const std::string& after, const CRect& rect)
{
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            // Rows are stored top first.
            const size_t at = 18 + (static_cast<size_t>(y) * 800 + static_cast<size_t>(x)) * 3;
            if (before.compare(at, 3, after, at, 3) != 0)
                return true;
        }
    }
    return false;
}

// The page window: modal and without a title.
bool IsTutorialPage(CJWindow* window)
{
    return window->IsModal() && window->GetText().IsEmpty();
}

CJWindow* FindWindow(bool (*wanted)(CJWindow*))
{
    CScreenWindow* root = GetScreenWindow();
    for (CJWindow* child = root != nullptr ? root->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (child->IsVisible() && wanted(child))
            return child;
    }
    return nullptr;
}

} // namespace

// The shipped program from generated data, driven by the script from the
// main menu through a new player, a new game at the first checkpoint, the
// first tutorial page of the first round, the game suspended at round 2
// and resumed from the menu. Each dialog is shown where its window lies,
// and the records follow. The program run twice by scripts/autopilot.sh
// takes the same pictures.
TEST(NewPlayerNewGameSession, ANewPlayerStartsAGameAndResumesItLater)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("script.txt", ReadFixtureFile("autopilot/new_player_new_game.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "script.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    // The rectangle each shot's window had when its shot was taken.
    std::map<std::string, CRect> rects;
    const struct
    {
        const char* shot;
        const char* title;
    } shots[] = {{"1 Select Player.tga", "Select Player"},
                 {"2 Ada.tga", "Select Player"},
                 {"3 New Game Options.tga", "New Game Options"},
                 {"5 Resume Game.tga", "Resume Game"}};
    bool suspended = false;
    uint32_t reserveWhenSuspended = 0;
    const int exitCode = session.RunToEnd(20000, [&] {
        for (const auto& shot : shots)
        {
            const std::string title = shot.title;
            if (rects.count(shot.shot) == 0 && std::filesystem::exists(session.Folder() + shot.shot))
            {
                CJWindow* window = nullptr;
                CScreenWindow* root = GetScreenWindow();
                for (CJWindow* child = root->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
                    if (child->IsVisible() && title == child->GetText().GetText())
                        window = child;
                ASSERT_NE(window, nullptr) << shot.shot;
                rects[shot.shot] = window->GetScreenRect();
            }
        }
        // The page as it stood when it was shot: the last one seen.
        if (CJWindow* page = FindWindow(&IsTutorialPage))
            rects["4 Tutorial.tga"] = page->GetScreenRect();
        const CPlayerStats* player = GetStats().GetCurrentPlayer();
        if (!suspended && player != nullptr && GetStats().GetCurrentRoundSetStats() != nullptr &&
            GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame != nullptr)
        {
            suspended = true;
            const CSuspendedGameStats& game = *GetStats().GetCurrentRoundSetStats()->m_pSuspendedGame;
            EXPECT_STREQ(player->m_Name.GetText(), "Ada");
            EXPECT_EQ(game.m_EndingRoundNumber, 1);
            reserveWhenSuspended = game.m_BallsLeft;
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(suspended);
    CStats& stats = GetStats();
    ASSERT_EQ(stats.GetPlayerCount(), 2u);
    EXPECT_STREQ(stats.GetPlayer(0)->m_Name.GetText(), "Ada");
    EXPECT_NE(stats.GetPlayer(0)->m_ShipArt, 0);
    // Resumed at round 2 with the balls it had; the record is gone.
    EXPECT_EQ(controller->GetPlayfield()->m_RoundIndex, 1);
    EXPECT_EQ(controller->GetPlayfield()->m_BallsInReserve, reserveWhenSuspended);
    EXPECT_EQ(stats.GetCurrentRoundSetStats()->m_pSuspendedGame, nullptr);
    // The records file was written when the game resumed, without it.
    CStats onDisk;
    onDisk.Reload();
    ASSERT_EQ(onDisk.GetPlayerCount(), 2u);
    ASSERT_STREQ(onDisk.GetPlayer(0)->m_Name.GetText(), "Ada");
    EXPECT_EQ(onDisk.GetPlayer(0)->GetRoundSetStats(-1)->m_pSuspendedGame, nullptr);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const char* order[] = {"0 Menu.tga", "1 Select Player.tga", "2 Ada.tga", "3 New Game Options.tga",
                           "4 Tutorial.tga", "5 Resume Game.tga"};
    std::string previous = session.ReadFile(order[0]);
    ASSERT_EQ(previous.size(), 18u + 800u * 600u * 3u);
    for (size_t i = 1; i < std::size(order); i++)
    {
        SCOPED_TRACE(order[i]);
        const std::string shot = session.ReadFile(order[i]);
        ASSERT_EQ(shot.size(), previous.size());
        ASSERT_EQ(rects.count(order[i]), 1u);
        EXPECT_TRUE(DiffersIn(previous, shot, rects[order[i]]));
        previous = shot;
    }
    // The page is centred on (300, 300).
    const CRect& page = rects["4 Tutorial.tga"];
    EXPECT_NEAR((page.left + page.right) / 2, 300, 1);
    EXPECT_NEAR((page.top + page.bottom) / 2, 300, 1);

    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture("autopilot/new_player_new_game.txt");
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/new_player_new_game.txt",
                                      folder.Path()),
                  0)
            << folder.ReadFile("autopilot.errors");
        for (const char* shot : order)
        {
            const std::string program = folder.ReadFile(shot);
            const std::string inProcess = session.ReadFile(shot);
            EXPECT_EQ(Crc32(program.data(), program.size()), Crc32(inProcess.data(), inProcess.size())) << shot;
        }
    }
}
