#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/files/crc32.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fnv1a.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// The pictures the script takes, in order.
const char* const kShots[] = {"Before Pause.tga",          "Pause Menu.tga",          "Statistics Players.tga",
                              "Game Suspended.tga",        "Game Over Statistics.tga", "High Scores Players.tga"};

// A 24-bit shot of the whole screen, rows stored top first.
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
            const size_t at = 18 + static_cast<size_t>((y * kWidth + rect.left) * 3);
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

// The message shown under the page's list, or none.
std::string MessageUnder(CStatisticsPage& page)
{
    for (CJWindow* child = page.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (CJStaticText* text = dynamic_cast<CJStaticText*>(child))
            return text->GetText().GetText();
    }
    return "";
}

// The text of the given column of the list's row.
std::string Cell(CJListBox& list, int32_t row, size_t column)
{
    CString text;
    list.GetRowText(text, row);
    std::string rest = text.GetText();
    for (size_t skip = 0; skip < column; skip++)
        rest = rest.substr(rest.find('\t') + 1);
    return rest.substr(0, rest.find('\t'));
}

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

} // namespace

// The real program, in-process, scripted from the main menu: "Play Game",
// a new player made on the way, the guest's game at the first checkpoint.
// Escape opens the pause menu centred with "Timeout" in the text box; its
// "High Scores" button shows the players; "Close" brings the menu back;
// Enter resumes play after the fade; Escape, Alt+S, Alt+S suspends the game
// into the records and shows "Game Suspended" over the menu state; the
// guest's game resumed from the menu starts the round again from its first
// score, is lost ball by ball, and two seconds later its score is shown on
// "Normal" with the message; the menu's "High Scores" count the guest's one
// game; "Exit" ends the program with 0. The
// shipped program run twice by scripts/autopilot.sh takes the same pictures.
TEST(PauseSuspendSession, PauseLookAtTheScoresResumeAndSuspend)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("pause_suspend_scores.txt", ReadFixtureFile("autopilot/pause_suspend_scores.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "pause_suspend_scores.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    std::map<std::string, CRect> seen;
    bool deletionTried = false;
    uint32_t playersAfterDeletion = 0;
    int32_t refusalsSaid = 0;
    bool pauseWasCentred = false;
    bool timeoutShown = false;
    uint32_t reserveAtPause = 0;
    int32_t pauseMenusAtOnce = 0;
    // The pointer shows exactly while a window stands over the game; under
    // one the game's clock stops.
    int32_t passesPaused = 0;
    int32_t pointerHiddenUnderPause = 0;
    int32_t passesPlayingAlone = 0;
    int32_t pointerShownInPlay = 0;
    float secondsAtPause = -1.0f;
    bool clockRanUnderPause = false;
    std::string statsWhenSuspended;
    int32_t gameOverTab = -1;
    int32_t gameOverSelection = -1;
    std::string gameOverMessage;
    std::string gameOverScore;
    // Each statistics window's rectangle, in the order they opened.
    std::vector<CRect> statisticsRects;
    bool statisticsShownBefore = false;
    // The passes from the lost game's end to its statistics.
    int32_t gameOverPass = -1;
    int32_t gameOverStatisticsPass = -1;
    uint32_t scoreWhenPaused = 0;
    uint32_t scoreWhenSuspended = 0;
    int64_t scoreWhenResumed = -1;
    int32_t menuScoresTab = -1;
    std::string guestGamesOnMenuScores;
    // The pass just run, counted from 0.
    int32_t pass = -1;
    const int exitCode = session.RunToEnd(30000, [&] {
        pass++;
        CStatisticsWindow* statistics = dynamic_cast<CStatisticsWindow*>(GetScreenWindow()->GetFrontChild());
        if (statistics != nullptr && !deletionTried && controller->IsPlaying() &&
            std::filesystem::exists(session.Folder() + "Statistics Players.tga"))
        {
            // Deleting the player of the game in play, the guest, is
            // refused, each time with a box that says why; the boxes are
            // closed so that the script goes on. (Tried once the page's
            // picture is taken, so the shots stay the program's.)
            CPlayersPage& page = *statistics->GetPlayersPage();
            CDeferredDestroyScope scope;
            page.GetListBox()->SelectId(static_cast<int32_t>(GetStats().m_CurrentPlayer), true);
            page.OnCommand(page.GetDeleteButton(), 0);
            page.DeleteSelectedPlayer();
            deletionTried = true;
            playersAfterDeletion = GetStats().GetPlayerCount();
            while (CJMessageBox* refusal = FrontMessageBox(statistics))
            {
                refusalsSaid++;
                refusal->Close();
            }
        }
        if (statistics != nullptr && !statisticsShownBefore)
        {
            statisticsRects.push_back(statistics->GetScreenRect());
            if (statisticsRects.size() == 2)
                gameOverStatisticsPass = pass;
        }
        statisticsShownBefore = statistics != nullptr;
        if (statistics != nullptr && seen.count("Game Suspended") == 1 &&
            !std::filesystem::exists(session.Folder() + "Game Over Statistics.tga"))
        {
            // The lost game's window as it stands when it is shot.
            gameOverTab = statistics->GetTabs()->GetCurrentPage();
            CStatisticsPage& normal = *statistics->GetHighScoresPage(2);
            gameOverSelection = normal.GetListBox()->GetSelectedRow();
            gameOverMessage = MessageUnder(normal);
            if (gameOverSelection >= 0)
                gameOverScore = Cell(*normal.GetListBox(), gameOverSelection, 1);
        }
        if (statistics != nullptr && statisticsRects.size() == 3 &&
            !std::filesystem::exists(session.Folder() + "High Scores Players.tga"))
        {
            // The menu's high scores: the players, the guest with the one
            // game that ended.
            menuScoresTab = statistics->GetTabs()->GetCurrentPage();
            CJListBox& list = *statistics->GetPlayersPage()->GetListBox();
            const std::string guest = GetStats().GetPlayer(GetStats().GetPlayerCount() - 1)->m_Name.GetText();
            for (int32_t row = 0; row < list.GetRowCount(); row++)
            {
                if (Cell(list, row, 0) == guest)
                    guestGamesOnMenuScores = Cell(list, row, 1);
            }
        }
        if (seen.count("Game Suspended") == 1 && controller->IsPlaying())
        {
            CPlayfield& playfield = *controller->GetPlayfield();
            if (scoreWhenResumed < 0)
                scoreWhenResumed = playfield.GetScore();
            if (playfield.m_GameOver && gameOverPass < 0)
                gameOverPass = pass;
        }
        for (const char* title : {"Pause", "Statistics", "Game Suspended"})
        {
            CRect rect;
            if (seen.count(title) == 0 && FindTopLevel(title, rect))
            {
                seen[title] = rect;
                if (std::string(title) == "Game Suspended")
                {
                    statsWhenSuspended = session.ReadFile("Stats.dat");
                    scoreWhenSuspended = scoreWhenPaused;
                }
            }
        }
        const bool pointerShown = GetMouseState().IsPointerVisible();
        if (controller->IsPlaying() && GetScreenWindow()->GetFrontChild() == nullptr)
        {
            passesPlayingAlone++;
            pointerShownInPlay += pointerShown;
        }
        if (CPauseMenu::GetOpenMenu() != nullptr && controller->IsPlaying())
        {
            passesPaused++;
            pointerHiddenUnderPause += !pointerShown;
            const float seconds = GetStats().GetCurrentGame().m_SecondsPlayed;
            if (secondsAtPause < 0.0f)
                secondsAtPause = seconds;
            clockRanUnderPause = clockRanUnderPause || seconds != secondsAtPause;
        }
        else
            secondsAtPause = -1.0f;
        if (CPauseMenu* menu = CPauseMenu::GetOpenMenu())
        {
            const CRect& rect = menu->GetRect();
            pauseWasCentred = rect.left == (kWidth - (rect.right - rect.left)) / 2 &&
                              rect.top == (kHeight - (rect.bottom - rect.top)) / 2;
            CTessivueDisplay* display = controller->GetTessivueDisplay();
            timeoutShown = timeoutShown || (display != nullptr && display->IsBlinking());
            reserveAtPause = controller->GetPlayfield()->m_BallsInReserve;
            scoreWhenPaused = controller->GetPlayfield()->GetScore();
            // A second pause asked for while one is open opens nothing.
            pauseMenusAtOnce = OpenPauseMenu() ? 2 : 1;
        }
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(deletionTried);
    EXPECT_EQ(playersAfterDeletion, 2u);
    EXPECT_EQ(refusalsSaid, 2);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(pauseMenusAtOnce, 1);
    EXPECT_GT(passesPaused, 0);
    EXPECT_EQ(pointerHiddenUnderPause, 0);
    EXPECT_GT(passesPlayingAlone, 0);
    EXPECT_EQ(pointerShownInPlay, 0);
    EXPECT_FALSE(clockRanUnderPause);
    EXPECT_TRUE(pauseWasCentred);
    EXPECT_TRUE(timeoutShown);
    ASSERT_EQ(seen.size(), 3u);
    // The lost game's window opens on "Normal" with its row selected and
    // the message under the list, two seconds (120 passes) after the end.
    EXPECT_EQ(gameOverTab, 3);
    EXPECT_EQ(gameOverSelection, 0);
    ASSERT_FALSE(gameOverScore.empty());
    EXPECT_NE(gameOverScore, "0");
    EXPECT_EQ(gameOverMessage,
              "Your score of " + gameOverScore + " ranks number 1 in the high scores list and is your personal best.");
    ASSERT_GE(gameOverPass, 0);
    EXPECT_NEAR(gameOverStatisticsPass - gameOverPass, 120, 1);
    // The resumed round started again from its first score, the points of
    // the suspended play gone.
    EXPECT_GT(scoreWhenSuspended, 0u);
    EXPECT_EQ(scoreWhenResumed, 0);
    // The menu's high scores show the players, the guest with one game.
    EXPECT_EQ(menuScoresTab, 0);
    EXPECT_EQ(guestGamesOnMenuScores, "1");

    // Each window's rectangle changed from the shot before it opened.
    const CShot before{session.ReadFile("Before Pause.tga")};
    const CShot pause{session.ReadFile("Pause Menu.tga")};
    const CShot players{session.ReadFile("Statistics Players.tga")};
    const CShot suspended{session.ReadFile("Game Suspended.tga")};
    const CShot gameOver{session.ReadFile("Game Over Statistics.tga")};
    const CShot menuScores{session.ReadFile("High Scores Players.tga")};
    for (const CShot* shot : {&before, &pause, &players, &suspended, &gameOver, &menuScores})
        ASSERT_EQ(shot->bytes.size(), 18u + static_cast<size_t>(kWidth * kHeight * 3));
    ASSERT_EQ(statisticsRects.size(), 3u);
    EXPECT_NE(pause.HashOf(seen["Pause"]), before.HashOf(seen["Pause"]));
    EXPECT_NE(players.HashOf(seen["Statistics"]), pause.HashOf(seen["Statistics"]));
    EXPECT_NE(suspended.HashOf(seen["Game Suspended"]), players.HashOf(seen["Game Suspended"]));
    EXPECT_NE(gameOver.HashOf(statisticsRects[1]), suspended.HashOf(statisticsRects[1]));
    EXPECT_NE(menuScores.HashOf(statisticsRects[2]), gameOver.HashOf(statisticsRects[2]));
    EXPECT_EQ(seen["Statistics"].top, 60);

    // The records kept the game at the round it was in, with its reserve.
    const size_t game = statsWhenSuspended.find("Suspended Game");
    ASSERT_NE(game, std::string::npos) << statsWhenSuspended;
    EXPECT_NE(statsWhenSuspended.find("Ending Round Number=0", game), std::string::npos)
        << statsWhenSuspended.substr(game, 600);
    EXPECT_NE(statsWhenSuspended.find("Balls Left=" + std::to_string(reserveAtPause), game), std::string::npos)
        << statsWhenSuspended.substr(game, 600);
    // Resumed, the suspended game left the records; the lost one is kept.
    const std::string stats = session.ReadFile("Stats.dat");
    EXPECT_EQ(stats.find("CSuspendedGameStats"), std::string::npos) << stats;
    EXPECT_NE(statsWhenSuspended.find("CSuspendedGameStats"), std::string::npos);

    // The program, run twice by scripts/autopilot.sh, takes the same
    // pictures as the in-process session.
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture("autopilot/pause_suspend_scores.txt");
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/pause_suspend_scores.txt",
                                      folder.Path()),
                  0)
            << folder.ReadFile("autopilot.errors");
        for (const char* shot : kShots)
            EXPECT_EQ(Crc(folder.ReadFile(shot)), Crc(session.ReadFile(shot))) << shot;
    }
}
