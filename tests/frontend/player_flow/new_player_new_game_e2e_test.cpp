#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/app/program_entry.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/player_flow/select_player_dialog.h"
#include "game/records/stats.h"
#include "tests/support/game_session_driver.h"
#include "tests/support/message_box_capture.h"

namespace {

std::string ReadFixture(const std::string& name)
{
    ScopedTempFolder folder;
    folder.CopyFixture(name);
    return folder.ReadFile(name);
}

// Pixels of a 24-bit shot differ inside the rectangle.
bool DiffersIn(const std::string& before, const std::string& after, const CRect& rect)
{
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            // Rows are stored bottom first.
            const size_t at = 18 + (static_cast<size_t>(599 - y) * 800 + static_cast<size_t>(x)) * 3;
            if (before.compare(at, 3, after, at, 3) != 0)
                return true;
        }
    }
    return false;
}

// The dialog over the screen, as the main menu's "Play Game" opens it.
void OpenSelectPlayer()
{
    CScreenWindow* root = GetScreenWindow();
    root->AddChildFront(new CSelectPlayerDialog(root), 6);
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

// The shipped program from generated data, driven by the script through a
// new player, a new game at the first checkpoint, the first tutorial page
// of the first round, and the player's suspended game resumed at round 2.
// Each dialog is shown where its window lies, and the records follow.
TEST(NewPlayerNewGameSession, ANewPlayerStartsAGameAndResumesItLater)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("script.txt", ReadFixture("autopilot/new_player_new_game.txt"));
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
    int32_t phase = 0;
    int exitCode = -1;
    for (int32_t pass = 0; pass < 20000; pass++)
    {
        if (!session.Pass())
        {
            exitCode = GetRequestedExitCode();
            break;
        }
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
        if (phase == 0 && controller->GetState() == CGameController::STATE_MAIN_MENU && pass > 40)
        {
            OpenSelectPlayer();
            phase = 1;
        }
        if (phase == 1 && std::filesystem::exists(session.Folder() + "4 Tutorial.tga") &&
            FindWindow(&IsTutorialPage) == nullptr)
        {
            // Ada puts her game aside at round 2 with two balls to spare.
            CStats& stats = GetStats();
            EXPECT_STREQ(stats.GetCurrentPlayer()->m_Name.GetText(), "Ada");
            auto* suspended = new CSuspendedGameStats;
            suspended->m_EndingRoundNumber = 1;
            suspended->m_LevelOfDifficulty = 1;
            suspended->m_BallsLeft = 2;
            stats.GetCurrentRoundSetStats()->m_pSuspendedGame = suspended;
            controller->GoToMainMenu();
            OpenSelectPlayer();
            phase = 2;
        }
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(phase, 2);
    CStats& stats = GetStats();
    ASSERT_EQ(stats.GetPlayerCount(), 2u);
    EXPECT_STREQ(stats.GetPlayer(0)->m_Name.GetText(), "Ada");
    EXPECT_NE(stats.GetPlayer(0)->m_ShipArt, 0);
    EXPECT_EQ(stats.GetCurrentRoundSetStats()->m_pSuspendedGame, nullptr);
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
}
