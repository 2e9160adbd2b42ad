#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "engine/app/game_base.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/fnv1a.h"
#include "tests/support/game_session_driver.h"
#include "tests/support/message_box_capture.h"

namespace {

std::string ReadFixture(const std::string& name)
{
    ScopedTempFolder folder;
    folder.CopyFixture(name);
    return folder.ReadFile(name);
}

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// A 24-bit shot of the whole screen, rows stored bottom first.
struct CShot
{
    std::string bytes;

    uint64_t Hash() const { return Fnv1a(FNV1A_START, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

    // The hash of the pixels inside the rectangle.
    uint64_t HashOf(const CRect& rect) const
    {
        uint64_t hash = FNV1A_START;
        for (int32_t y = rect.top; y < rect.bottom; y++)
        {
            const size_t at = 18 + static_cast<size_t>(((kHeight - 1 - y) * kWidth + rect.left) * 3);
            hash = Fnv1a(hash, reinterpret_cast<const uint8_t*>(bytes.data()) + at,
                         static_cast<size_t>(rect.right - rect.left) * 3);
        }
        return hash;
    }
};

// The screen rectangle of the first top-level window with the title.
bool FindTopLevel(const char* title, CRect& rect)
{
    CScreenWindow* root = GetScreenWindow();
    if (root == nullptr)
        return false;
    for (CJWindow* window = root->GetFrontChild(); window != nullptr; window = window->GetNextSibling())
    {
        if (std::string(window->GetText().GetText()) == title && window->IsVisible())
        {
            rect = window->GetScreenRect();
            return true;
        }
    }
    return false;
}

} // namespace

// The real program, in-process, scripted: Escape opens the pause menu
// centred with "Timeout" in the text box; its "High Scores" shows the
// players; "Close" brings the menu back; Enter resumes play after the fade;
// Escape, Alt+S, Alt+S suspends the game into the records and shows
// "Game Suspended" over the menu state.
TEST(PauseSuspendSession, PauseLookAtTheScoresResumeAndSuspend)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("pause_suspend_scores.txt", ReadFixture("autopilot/pause_suspend_scores.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "pause_suspend_scores.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    std::map<std::string, CRect> seen;
    bool started = false;
    bool deletionTried = false;
    uint32_t playersAfterDeletion = 0;
    bool pauseWasCentred = false;
    bool timeoutShown = false;
    uint32_t reserveAtPause = 0;
    int32_t passes = 0;
    int32_t pauseMenusAtOnce = 0;
    while (session.Pass() && passes++ < 20000)
    {
        if (!started && controller->GetState() == CGameController::STATE_MAIN_MENU)
        {
            // Ada plays, so that her profile could be chosen for deletion.
            CPlayerStats* ada = new CPlayerStats;
            ada->m_Name = "Ada";
            GetStats().AddPlayer(ada);
            started = controller->StartNewGame(1, 0);
        }
        if (CStatisticsWindow* window = dynamic_cast<CStatisticsWindow*>(GetScreenWindow()->GetFrontChild());
            window != nullptr && !deletionTried)
        {
            // Deleting the player of the game in play is refused: the game's
            // end would go into another profile's records.
            CPlayersPage& page = *window->GetPlayersPage();
            CDeferredDestroyScope scope;
            page.GetListBox()->SelectId(static_cast<int32_t>(GetStats().m_CurrentPlayer), true);
            page.OnCommand(page.GetDeleteButton(), 0);
            page.DeleteSelectedPlayer();
            deletionTried = true;
            playersAfterDeletion = GetStats().GetPlayerCount();
        }
        for (const char* title : {"Pause", "Statistics", "Game Suspended"})
        {
            CRect rect;
            if (seen.count(title) == 0 && FindTopLevel(title, rect))
                seen[title] = rect;
        }
        if (CPauseMenu* menu = CPauseMenu::GetOpenMenu())
        {
            const CRect& rect = menu->GetRect();
            pauseWasCentred = rect.left == (kWidth - (rect.right - rect.left)) / 2 &&
                              rect.top == (kHeight - (rect.bottom - rect.top)) / 2;
            CTessivueDisplay* display = controller->GetTessivueDisplay();
            timeoutShown = timeoutShown || (display != nullptr && display->IsBlinking());
            reserveAtPause = controller->GetPlayfield()->m_BallsInReserve;
            // A second pause asked for while one is open opens nothing.
            pauseMenusAtOnce = OpenPauseMenu() ? 2 : 1;
        }
    }
    EXPECT_EQ(session.RunToEnd(1), 0);
    session.ShutDown();
    EXPECT_TRUE(started);
    EXPECT_TRUE(deletionTried);
    EXPECT_EQ(playersAfterDeletion, 2u);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(pauseMenusAtOnce, 1);
    EXPECT_TRUE(pauseWasCentred);
    EXPECT_TRUE(timeoutShown);
    ASSERT_EQ(seen.size(), 3u);

    // Each window's rectangle changed from the shot before it opened.
    const CShot before{session.ReadFile("Before Pause.tga")};
    const CShot pause{session.ReadFile("Pause Menu.tga")};
    const CShot players{session.ReadFile("Statistics Players.tga")};
    const CShot suspended{session.ReadFile("Game Suspended.tga")};
    for (const CShot* shot : {&before, &pause, &players, &suspended})
        ASSERT_EQ(shot->bytes.size(), 18u + static_cast<size_t>(kWidth * kHeight * 3));
    EXPECT_NE(pause.HashOf(seen["Pause"]), before.HashOf(seen["Pause"]));
    EXPECT_NE(players.HashOf(seen["Statistics"]), pause.HashOf(seen["Statistics"]));
    EXPECT_NE(suspended.HashOf(seen["Game Suspended"]), players.HashOf(seen["Game Suspended"]));
    EXPECT_EQ(seen["Statistics"].top, 60);

    // The records keep the game at the round it was in, with its reserve.
    const std::string stats = session.ReadFile("Stats.dat");
    const size_t game = stats.find("Suspended Game");
    ASSERT_NE(game, std::string::npos) << stats;
    EXPECT_NE(stats.find("Ending Round Number=0", game), std::string::npos) << stats.substr(game, 600);
    EXPECT_NE(stats.find("Balls Left=" + std::to_string(reserveAtPause), game), std::string::npos)
        << stats.substr(game, 600);
    std::printf("shot hashes: %016llx %016llx %016llx %016llx\n", static_cast<unsigned long long>(before.Hash()),
                static_cast<unsigned long long>(pause.Hash()), static_cast<unsigned long long>(players.Hash()),
                static_cast<unsigned long long>(suspended.Hash()));
}
