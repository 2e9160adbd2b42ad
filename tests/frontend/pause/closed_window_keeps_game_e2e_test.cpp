#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/sessions/replay_match_fixture.h"
#include "tests/support/sessions/resume_game_script.h"
#include "tests/support/ui/message_box_capture.h"

// The window closed during a game of a new player "Ada" on round 2 of a
// small set, the first round cleared and scored, a demo being recorded: the game is put aside as "Suspend
// Game" puts it, not ended into the records, and the recording is stored.
// At the next start "Play Game" with Ada offers "Resume Game", and the game
// goes on at round 2 with the score it began that round with.

namespace {

constexpr const char* kRecords = "Stats.dat";

// Ada chooses the small set and plays its first round to its end; on the
// second, a demo recording, the window is closed.
constexpr const char* kSecondRoundThenClose = "click-window \"Change\"\n"
                                              "wait-until window \"Select Round Set\" 120\n"
                                              "wait 5\n"
                                              "key Up\n"
                                              "wait 2\n"
                                              "click-window \"Select\"\n"
                                              "wait-until window \"Select Player\" 120\n"
                                              "wait 5\n"
                                              "key Enter\n"
                                              "wait-until window \"New Game Options\" 120\n"
                                              "wait 5\n"
                                              "click-window \"1\"\n"
                                              "wait-until state 0 120\n"
                                              "tutorials dismiss\n"
                                              "wait 600\n"
                                              "wait-until no-window 300\n"
                                              "follow-ball on\n"
                                              "wait-until round 1 30000\n"
                                              "follow-ball off\n"
                                              "tutorials dismiss\n"
                                              "wait-until no-window 300\n"
                                              "wait 30\n"
                                              "type \"!\"\n"
                                              "wait 60\n"
                                              "window close\n"
                                              "wait 600\n";

const std::string kResumeAdasGame = "wait-until state 1 600\nwait 30\n" + ResumeGameScript("Ada") + "wait 100000\n";

} // namespace

TEST(ClosedWindowKeepsGame, SuspendedNotRecordedAndResumedAtTheNextStart)
{
    ScopedMessageBoxCapture boxes;
    std::string records;
    std::string demo;
    uint32_t scoreAtTheClose = 0;
    {
        CGameSessionDriver session;
        WriteReplayMatchFixture(session.Folder());
        session.AddFile("close.txt", ReadFixtureFile("autopilot/new_player_ada.txt") + kSecondRoundThenClose);
        ASSERT_TRUE(session.Start(session.Folder() + "close.txt"));
        const CPlayfield& playfield = *session.GetController()->GetPlayfield();
        EXPECT_EQ(session.RunToEnd(40000, [&] { scoreAtTheClose = playfield.GetScore(); }), 0);
        EXPECT_EQ(playfield.m_RoundIndex, 1);
        EXPECT_GT(scoreAtTheClose, 0u) << "a game the high scores would take";
        session.ShutDown();

        CStats stats;
        ReadRecordsInFolder(session.Folder(), stats);
        ASSERT_GT(stats.GetPlayerCount(), 0u);
        const CPlayerStats& ada = *stats.GetCurrentPlayer();
        EXPECT_STREQ(ada.m_Name.GetText(), "Ada");
        const CSuspendedGameStats* suspended = nullptr;
        for (uint32_t i = 0; i < ada.m_RoundSetCount; i++)
        {
            EXPECT_EQ(ada.m_RoundSets[i]->m_AllGamesPlayedCount, 0u) << "the game went into the high scores";
            if (ada.m_RoundSets[i]->m_pSuspendedGame != nullptr)
                suspended = ada.m_RoundSets[i]->m_pSuspendedGame;
        }
        ASSERT_NE(suspended, nullptr) << "the game was not suspended";
        EXPECT_EQ(suspended->m_EndingRoundNumber, 1u);
        EXPECT_EQ(suspended->m_PointsScored, scoreAtTheClose) << "the ball waited on the ship";
        records = session.ReadFile(kRecords);
        demo = session.ReadFile("Data/Demo.Demo");
    }
    EXPECT_FALSE(demo.empty()) << "the recording under way was thrown away";
    ASSERT_FALSE(records.empty());

    CGameSessionDriver session;
    WriteReplayMatchFixture(session.Folder());
    session.AddFile(kRecords, records);
    session.AddFile("resume.txt", kResumeAdasGame);
    ASSERT_TRUE(session.Start(session.Folder() + "resume.txt"));
    const CPlayfield& playfield = *session.GetController()->GetPlayfield();
    ASSERT_TRUE(session.RunUntil(6000, [&] { return session.GetController()->IsPlaying(); }))
        << "\"Play Game\" with Ada offered no \"Resume Game\"";
    EXPECT_EQ(playfield.m_RoundIndex, 1);
    EXPECT_EQ(playfield.GetScore(), scoreAtTheClose);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
