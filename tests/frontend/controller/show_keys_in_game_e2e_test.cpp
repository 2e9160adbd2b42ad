#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/guest_game_script.h"
#include "tests/support/ui/message_box_capture.h"

// "#" (the last commercial) and "@" (the demo) typed during a player's game,
// the ball still on the ship of the first round, end nothing at once: they
// ask, as the edit-mode key asks. "Continue Playing" leaves the game as it
// was; the key's own button ends the game into the records and plays. The
// ways into the level editor during a game that has scored ask the same,
// and their "Edit" ends the game into the records as well.

namespace {

struct ShowKeyCase
{
    const char* name;
    const char* key;
    // The button that ends the game for the show.
    const char* play;
};

const ShowKeyCase kCases[] = {
    {"Commercial", "#", "Play Commercial"},
    {"Demo", "@", "Play Demo"},
};

void PrintTo(const ShowKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr const char* kQuestionTitle = "End Game Confirmation";

// A demo recorded at the main menu, so that "@" has one to play; then a
// guest's game; the key asked twice: first kept playing, then played.
std::string ScriptFor(const ShowKeyCase& c)
{
    const std::string key = std::string("type \"") + c.key + "\"\n";
    const std::string asked = std::string("wait-until window \"") + kQuestionTitle + "\" 60\nwait 5\n";
    return std::string("wait-until state 1 600\nwait 30\ntype \"!\"\nwait 60\ntype \"!\"\nwait 2\n") +
           kGuestGameScript + "tutorials dismiss\nwait-until no-window 300\nwait 30\n" + key + asked +
           "click-window \"Continue Playing\"\nwait-until no-window 60\nwait 30\n" + key + asked + "click-window \"" +
           c.play + "\"\nwait-until recorder playing 60\nwait 100000\n";
}

std::string FrontWindowTitle()
{
    CScreenWindow* root = GetScreenWindow();
    CJWindow* front = root != nullptr ? root->GetFrontChild() : nullptr;
    return front != nullptr ? front->GetText().GetText() : "";
}

class ShowKeyInGame : public testing::TestWithParam<ShowKeyCase>
{
};

} // namespace

TEST_P(ShowKeyInGame, AsksBeforeEndingTheGame)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("show_key.txt", ScriptFor(GetParam()));
    ASSERT_TRUE(session.Start(session.Folder() + "show_key.txt"));
    CGameController& controller = *session.GetController();
    CPlayfield& playfield = *controller.GetPlayfield();
    CDemoRecorder& recorder = CDemoRecorder::Get();
    const auto asked = [&] { return FrontWindowTitle() == kQuestionTitle; };

    ASSERT_TRUE(session.RunUntil(6000, asked)) << "the key acted without asking";
    EXPECT_TRUE(controller.IsPlaying());
    EXPECT_FALSE(playfield.m_GameOver);
    EXPECT_EQ(playfield.m_RoundIndex, 0);
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);
    EXPECT_TRUE(GetScreenWindow()->GetFrontChild()->IsModal());

    // "Continue Playing": the game goes on, the question comes again.
    ASSERT_TRUE(session.RunUntil(600, [&] { return !asked(); }));
    ASSERT_TRUE(session.RunUntil(600, asked));
    EXPECT_FALSE(playfield.m_GameOver) << "kept playing";
    EXPECT_EQ(recorder.GetState(), CDemoRecorder::STATE_IDLE);

    // The key's button: the game is over, the show plays.
    ASSERT_TRUE(session.RunUntil(600, [&] { return recorder.IsPlaying(); }));
    EXPECT_TRUE(playfield.m_GameOver);
    EXPECT_NE(FrontWindowTitle(), kQuestionTitle);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, ShowKeyInGame, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ShowKeyCase>& info) { return info.param.name; });

namespace {

struct EditRoad
{
    const char* name;
    // Script lines from play to the question.
    const char* road;
};

const EditRoad kRoads[] = {
    {"F6", "key F6\n"},
    {"F7", "key F7\n"},
    {"PauseMenuOptions", "key Esc\n"
                         "wait-until window \"Pause\" 60\n"
                         "wait 20\n"
                         "click-window \"Options\"\n"
                         "wait-until window \"Edit Round (F6)\" 60\n"
                         "wait 5\n"
                         "click-window \"Edit Round (F6)\"\n"},
};

void PrintTo(const EditRoad& road, std::ostream* out)
{
    *out << road.name;
}

// A guest's game on the first round played until it scores, the ball then
// left to itself; the road to the question, answered "Edit".
std::string ScriptFor(const EditRoad& road)
{
    return std::string("wait-until state 1 600\nwait 30\n") + kGuestGameScript +
           "tutorials dismiss\nfollow-ball on\nwait-until score > 0 6000\nfollow-ball off\n"
           "wait-until no-window 300\nwait 30\n" +
           road.road + "wait-until window \"" + kQuestionTitle +
           "\" 60\nwait 5\nclick-window \"Edit\"\nwait-until window \"Editor\" 120\nwait 5\nquit\n";
}

class EditInGame : public testing::TestWithParam<EditRoad>
{
};

} // namespace

// Each way into the level editor during a guest's game that has scored
// asks first, since the editor ends the game; "Edit" ends it as "End Game"
// does: the game is one more of the player's games and stands in the high
// scores with its points, before the editor opens over the round.
TEST_P(EditInGame, EndsTheGameIntoTheRecords)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("edit.txt", ScriptFor(GetParam()));
    ASSERT_TRUE(session.Start(session.Folder() + "edit.txt"));
    const CPlayfield& playfield = *session.GetController()->GetPlayfield();

    ASSERT_TRUE(session.RunUntil(9000, [] { return FrontWindowTitle() == kQuestionTitle; }))
        << "the road opened no question";
    const uint32_t score = playfield.GetScore();
    ASSERT_GT(score, 0u);
    const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    EXPECT_EQ(record.m_CareerTotals.m_GamesFinished, 0u);
    EXPECT_EQ(record.m_AllGamesPlayedCount, 0u);

    ASSERT_TRUE(session.RunUntil(600, [] { return GetEditorHooks().IsLevelEditorOpen(); }));
    EXPECT_EQ(record.m_CareerTotals.m_GamesFinished, 1u) << "the player's games did not count it";
    ASSERT_EQ(record.m_AllGamesPlayedCount, 1u) << "the game is in no high-score list";
    EXPECT_EQ(record.m_AllGamesPlayed[0]->m_PointsScored, score);
    EXPECT_EQ(session.RunToEnd(600), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, EditInGame, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<EditRoad>& info) { return info.param.name; });
