#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/window/level_editor_window.h"
#include "engine/app/demo_recorder.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"

// A round's bricks live as long as the round: whatever the editor did
// before (a set switched, a demo replayed over it, which both empty the
// brick list it had lent the round's bricks to), a game started, a search
// of references, a save, a brick placed, the polygon tool and the end of
// the program all meet the round's bricks alive. Under the sanitizers a
// freed brick met is a report that ends the test.

namespace {

constexpr const char* kStandardFirstRound = "Data/Resources/Rounds/Standard/Round 01.Vantrell";

// The "Item Count" of a saved round's "Bricks" block; -1 without one.
int32_t SavedBrickCount(const std::string& roundText)
{
    const std::string key = "Item Count=";
    const size_t at = roundText.find(key);
    return at == std::string::npos ? -1 : std::atoi(roundText.c_str() + at + key.size());
}

// A script made of a fixture's start and the case's own end.
struct CLifetimeCase
{
    const char* name;
    const char* start;
    const char* end;
    // Bricks the end places in the standard round's first level.
    int32_t placed;
};

const CLifetimeCase kLifetimeCases[] = {
    // The program ends: the set the editor left is deleted with its round.
    {"SetSwitchThenExit", "editor_set_switch.txt", "quit\n", 0},
    // "A": a tutorial page's references searched in every library's items.
    {"SetSwitchThenReferenceSearch", "editor_set_switch.txt",
     "type \"a\"\nwait 10\nexpect window \"Asset Dependency Browser\"\nclick 60 287\nwait 30\nquit\n", 0},
    // Escape leaves the editor, saving the round.
    {"DemoReplayThenLeave", "editor_demo_replay.txt", "type \"@\"\nwait 30\nkey Esc\nwait 60\nquit\n", 0},
    // A Steel brick placed: the round laid out again.
    {"DemoReplayThenPlace", "editor_demo_replay.txt",
     "click-window \"Steel\"\nwait 2\ntype \"@\"\nwait 30\nclick 100 400 right\nwait 30\nquit\n", 1},
    // A brick selected: the polygon tool asks about it every pass.
    {"DemoReplayWithSelection", "editor_demo_replay.txt", "click 191 112\nwait 5\ntype \"@\"\nwait 30\nquit\n", 0},
};

class RoundBricksLifetime : public testing::TestWithParam<CLifetimeCase>
{
};

} // namespace

TEST_P(RoundBricksLifetime, TheRoundKeepsItsBricks)
{
    const CLifetimeCase& c = GetParam();
    CGameSessionDriver session;
    const std::string generated = session.ReadFile(kStandardFirstRound);
    ASSERT_GT(SavedBrickCount(generated), 0);
    session.AddFile("lifetime.txt", ReadFixtureFile(std::string("autopilot/") + c.start) + c.end);
    ASSERT_TRUE(session.Start(session.Folder() + "lifetime.txt"));
    EXPECT_EQ(session.RunToEnd(6000), 0);
    session.ShutDown();
    EXPECT_EQ(SavedBrickCount(session.ReadFile(kStandardFirstRound)), SavedBrickCount(generated) + c.placed);
}

INSTANTIATE_TEST_SUITE_P(EditorEdits, RoundBricksLifetime, testing::ValuesIn(kLifetimeCases),
                         [](const testing::TestParamInfo<CLifetimeCase>& info) { return info.param.name; });

// A new player's game on the standard set, after the editor had switched
// from that set's first round to a new set of hers: the round starts with
// all its bricks, and its file is as it was generated.
TEST(RoundBricksLifetime, AGameAfterTheEditorSwitchedSetsStartsOnTheWholeRound)
{
    CGameSessionDriver session;
    const std::string generated = session.ReadFile(kStandardFirstRound);
    session.AddFile("switch.txt", ReadFixtureFile("autopilot/editor_set_switch_game.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "switch.txt"));
    int32_t bricksInPlay = -1;
    const int exitCode = session.RunToEnd(8000, [&] {
        const CPlayfield* playfield = session.GetController()->GetPlayfield();
        const CBrickLayout* round = playfield->GetCurrentRound();
        if (session.GetController()->GetState() == CGameController::STATE_PLAYING && round != nullptr)
            bricksInPlay = static_cast<int32_t>(round->GetBrickCount());
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(bricksInPlay, SavedBrickCount(generated));
    EXPECT_EQ(session.ReadFile(kStandardFirstRound), generated);
}

// A demo played over the editor and stopped goes back to the editor, on
// the round it edits, not to the main menu: the menu's attract round would
// take the playfield's round from under the open editor, and the round
// list's guard against deleting the edited round (which compares with the
// playfield's round) then let that round be deleted, bricks and all, while
// the editor's selection and polygon tool still held them.
TEST(RoundBricksLifetime, ADemoStoppedOverTheEditorGoesBackToTheEditedRound)
{
    CGameSessionDriver session;
    session.AddFile("stopped.txt", ReadFixtureFile("autopilot/editor_demo_replay.txt") +
                                       "type \"@\"\nwait 30\nkey Space\nwait 600\nquit\n");
    ASSERT_TRUE(session.Start(session.Folder() + "stopped.txt"));
    bool played = false;
    int32_t passesAfter = 0;
    ASSERT_TRUE(session.RunUntil(4000, [&] {
        const bool playing = CDemoRecorder::Get().IsPlaying();
        played = played || playing;
        return played && !playing && ++passesAfter > 30;
    }));
    const CPlayfield* playfield = session.GetController()->GetPlayfield();
    const CLevelEditorWindow* editor = GetLevelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(session.GetController()->GetState(), CGameController::STATE_MAIN_MENU);
    EXPECT_EQ(playfield->m_RoundIndex, 0);
    EXPECT_EQ(editor->GetRound(), playfield->GetCurrentRound()) << "the playfield's round is not the edited one";
    session.ShutDown();
}
