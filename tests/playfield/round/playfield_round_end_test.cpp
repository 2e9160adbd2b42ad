/*
 * Plays rounds to their end and checks when each stage comes, what it scores and what the text box
 * says. Play fills a round with chosen bricks and starts a game on it; the tests then kill bricks
 * or balls and count steps. With step n as the one that sees the round cleared, completion comes
 * at n + 45, the first bonus at n + 164, further ones 19 steps apart, and the end 60 steps after
 * the last. Calls to the outside are read from a shared log of hook names, which runs on within a
 * test, so loops often compare against a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bricks/kinds/brick_optional.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/records/stats.h"
#include "tests/support/playfield_fixtures.h"

namespace {

using Lines = std::vector<std::string>;

class PlayfieldRoundEndTest : public PlayfieldTest
{
protected:
    // A game on the round with its bricks, play begun.
    void Play(int32_t round, std::vector<TestBrickKind> bricks)
    {
        // Put in place before NewGame, which lays the round's bricks. Repeated calls with the same
        // round replace the bricks of the earlier game.
        static_cast<CTestRound*>(m_pRoundSet->GetRound(static_cast<uint32_t>(round)))->m_Bricks = std::move(bricks);
        // A failed ASSERT here leaves this helper and not the test that called it.
        ASSERT_TRUE(m_pPlayfield->NewGame(round, 1, false, false, false, false));
        Step();
        // The step counts in the tests start from a fully laid round, so laying must be over after
        // that one step.
        ASSERT_FALSE(m_pPlayfield->IsLayingBricks());
    }

    // Steps until the score changes or the round changes, at most n steps;
    // answers the steps taken.
    int32_t StepUntilScoreOrRoundChanges(int32_t n)
    {
        const uint32_t score = m_pPlayfield->GetScore();
        const int32_t round = m_pPlayfield->m_RoundIndex;
        for (int32_t i = 1; i <= n; i++)
        {
            Step();
            if (m_pPlayfield->GetScore() != score || m_pPlayfield->m_RoundIndex != round)
                return i;
        }
        // No change within n steps; -1 can't match any expected gap.
        return -1;
    }

    // Matches whole entries, so a hook logged with an argument must be asked for with it, as in
    // "ShowTutorialPage Suggest Harder Setting".
    uint32_t Calls(const std::string& call) const
    {
        return static_cast<uint32_t>(
            std::count(ScopedPlayfieldHooks::s_Calls.begin(), ScopedPlayfieldHooks::s_Calls.end(), call));
    }
};

TEST_F(PlayfieldRoundEndTest, ClearedRoundCompletesTalliesAndGoesOn)
{
    // Two optional bricks, the served ball and the one added next make four things to cash at 500
    // points each: 1000 + 4 x 500 = 3000 at the end.
    Play(0, {TestBrickKind::Required, TestBrickKind::Optional, TestBrickKind::Optional});
    m_pPlayfield->AddBall();
    KillRequiredBricks();
    // Step n.
    Step();
    EXPECT_TRUE(m_pPlayfield->m_RoundCleared);
    EXPECT_EQ(m_pPlayfield->m_LevelEndingCountdown, 45u);

    // Step n + 45: the balls stop and the round is complete.
    EXPECT_EQ(StepUntilScoreOrRoundChanges(100), 45);
    EXPECT_EQ(m_pPlayfield->GetScore(), 1000u);
    for (CSprite* ball = m_pPlayfield->m_pBallsInPlay->GetHead(); ball != nullptr; ball = ball->GetNext())
        EXPECT_TRUE(static_cast<CBallAI*>(ball->GetAI())->m_Stopped);
    EXPECT_EQ(BoxLines(), (Lines{"Round Complete", "1,000 Points"}));

    // n + 164, 183, 202, 221: two optional bricks, then two balls.
    const int32_t gaps[] = {119, 19, 19, 19};
    uint32_t expected = 1000;
    for (int32_t gap : gaps)
    {
        // The gaps add up from completion at 45: 45 + 119 = 164, then 183, 202 and 221.
        EXPECT_EQ(StepUntilScoreOrRoundChanges(200), gap);
        expected += 500;
        EXPECT_EQ(m_pPlayfield->GetScore(), expected);
        EXPECT_EQ(m_pPlayfield->m_RoundIndex, 0);
    }
    EXPECT_EQ(BoxLines()[0], "Bonus Points");
    // One effect for each of the four things cashed.
    EXPECT_EQ(m_pPlayfield->m_pFrontEffects->Count(), 4);
    // The served ball sat on the ship and was cashed with the others, so the ship must let go of
    // it.
    EXPECT_EQ(m_pPlayfield->GetShipAI()->GetHeldBall(), nullptr);
    // n + 281: the next round.
    EXPECT_EQ(StepUntilScoreOrRoundChanges(200), 60);
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 1);
    EXPECT_EQ(m_pPlayfield->GetScore(), 3000u);
}

TEST_F(PlayfieldRoundEndTest, NoShipBonusAndSpecialBallsCountMore)
{
    struct Case
    {
        bool shipActive;
        bool smallBall;
        uint32_t completeScore;
        uint32_t ballScore;
    };
    // An inactive ship adds 3000 to the 1000 for completion, and a small ball is worth 1000
    // instead of 500.
    for (const Case& c : {Case{true, false, 1000, 500}, Case{false, false, 4000, 500}, Case{true, true, 1000, 1000}})
    {
        Play(0, {TestBrickKind::Required});
        CBallAI* ball = static_cast<CBallAI*>(m_pPlayfield->m_pBallsInPlay->GetHead()->GetAI());
        if (c.smallBall)
            ball->MakeSmall();
        // Set before the round is cleared, since the ship bonus is settled with the completion 45
        // steps later.
        m_pPlayfield->GetShipSprite()->SetActive(c.shipActive);
        KillRequiredBricks();
        // One step to notice the clear and 45 to complete the round. With no optional bricks left,
        // the ball is the first thing cashed, 119 steps on.
        Step(46);
        EXPECT_EQ(m_pPlayfield->GetScore(), c.completeScore);
        if (!c.shipActive)
        {
            EXPECT_EQ(BoxLines(), (Lines{"Round Complete", "1,000 Points", "No Ship Bonus", "3,000 Points"}));
        }
        Step(119);
        EXPECT_EQ(m_pPlayfield->GetScore(), c.completeScore + c.ballScore);
    }
}

TEST_F(PlayfieldRoundEndTest, FallingCapsuleHoldsTheEndAStepAtATime)
{
    Play(0, {TestBrickKind::Required});
    KillRequiredBricks();
    // One step for the clear and 164 more, up to the step that cashes the ball.
    Step(165);
    CTestImageSprite* capsule = new CTestImageSprite(600.0f, 300.0f);
    capsule->AddAI(new CPowerUpBase);
    m_pPlayfield->m_pFallingPowerUps->Append(capsule);
    // The ball was cashed at n + 164; the end waits 60 steps, then on the
    // capsule.
    Step(60);
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 0);
    // Without the capsule the 60th step would have ended the round. The countdown is kept at 1
    // instead, so the capsule is looked at again in each following step and the round ends in the
    // first one after its death.
    EXPECT_EQ(m_pPlayfield->m_TallyCountdown, 1u);
    Step(5);
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 0);
    capsule->Kill();
    Step();
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 1);
}

TEST_F(PlayfieldRoundEndTest, LastRoundOfTheSetEndsTheGameAndCountsAFirstCompletionOnce)
{
    struct Case
    {
        bool cheated;
        bool firstCompletion;
        uint32_t highest;
    };
    // The order of the cases matters, as the round set's stats carry over: the cheated game must
    // leave 0 behind, the second sets 2 as a first completion, and the third finds 2 already
    // there.
    for (const Case& c : {Case{true, false, 0}, Case{false, true, 2}, Case{false, false, 2}})
    {
        Play(2, {TestBrickKind::Required});
        GetStats().GetCurrentGame().m_UsedCheat = c.cheated;
        KillRequiredBricks();
        Step();
        EXPECT_EQ(m_pPlayfield->m_FirstCompletion, c.firstCompletion);
        EXPECT_EQ(GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted, c.highest);
        // The clear is at n and the ball is cashed at n + 164, so the end falls 60 steps later at
        // n + 224. This stops one step short of it.
        Step(223);
        EXPECT_FALSE(m_pPlayfield->m_GameOver);
        Step();
        EXPECT_TRUE(m_pPlayfield->m_GameOver);
        EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 0.0f);
        // No delay: the next step leaves play for the game-over screen of
        // the scored game.
        const uint32_t shown = Calls("OpenStatisticsWindow");
        Step();
        EXPECT_EQ(Calls("OpenStatisticsWindow"), shown + 1);
    }
}

TEST_F(PlayfieldRoundEndTest, DeadAndNonRequiredBricksKeepNothingOpen)
{
    // The test counts on the required brick being first in the list, where it is killed by taking
    // the head.
    Play(0, {TestBrickKind::Required, TestBrickKind::Indestructible, TestBrickKind::Optional});
    Step(3);
    EXPECT_FALSE(m_pPlayfield->m_RoundCleared);
    // Killed by a script after this step's update pass: the clear test sees
    // it dead but not yet reaped.
    m_pPlayfield->m_pBricks->GetHead()->Kill();
    Step();
    // The indestructible and the optional brick still stand, and the dead one is no obstacle.
    EXPECT_TRUE(m_pPlayfield->m_RoundCleared);
}

TEST_F(PlayfieldRoundEndTest, AttractPlayAsksForTheNextPatternAndNeverCounts)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, true, false, false, true));
    Step();
    KillRequiredBricks();
    Step();
    EXPECT_EQ(Calls("ShowNextMenuPattern"), 1u);
    // The menu pattern is asked for in place of the usual ending, so neither the cleared flag nor
    // the 45-step countdown is set.
    EXPECT_FALSE(m_pPlayfield->m_RoundCleared);
    EXPECT_EQ(m_pPlayfield->m_LevelEndingCountdown, 0u);
}

TEST_F(PlayfieldRoundEndTest, OnlyPlayedStepsCountTime)
{
    // Makes the laying take steps of its own, so that there are steps in which play has not begun.
    // The first two below add no time.
    CTestBrickLayer::s_Stepped = true;
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    const float before = GetStats().GetCurrentGame().m_SecondsPlayed;
    Step(2);
    EXPECT_EQ(GetStats().GetCurrentGame().m_SecondsPlayed, before);
    Step(3);
    EXPECT_EQ(GetStats().GetCurrentGame().m_SecondsPlayed, before + 0.016666668f * 3.0f);
    EXPECT_FLOAT_EQ(m_pPlayfield->m_RoundTime, 0.016666668f * 3.0f);
    KillRequiredBricks();
    Step();
    // Read after the step that noticed the clear. The ten steps that follow are still inside the
    // 45-step wait and must add nothing.
    const float cleared = m_pPlayfield->m_RoundTime;
    Step(10);
    EXPECT_EQ(m_pPlayfield->m_RoundTime, cleared);
}

// Holds a delayed call until the test fires it.
class CNothingLater : public CDelayedCallback
{
public:
    void Fire() override {}
};

// The first lost ball uses up the single reserve and a new one is served onto the ship. The
// second, with none in reserve, ends the game, but not while a delayed call is pending.
TEST_F(PlayfieldRoundEndTest, LostBallsCostLivesThenTheGame)
{
    Play(0, {TestBrickKind::Required});
    m_pPlayfield->m_BallsInReserve = 1;
    // A loose ball keeps nothing alive.
    CTestImageSprite* loose = new CTestImageSprite(600.0f, 300.0f);
    CBallAI* looseBall = new CBallAI;
    looseBall->Launch(loose, nullptr, false);
    looseBall->SetLoose(true);
    m_pPlayfield->m_pLooseBalls->Append(loose);
    const int32_t lostSounds = SoundPlays("Lost Ball.wav");

    m_pPlayfield->m_pBallsInPlay->GetHead()->Kill();
    Step();
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 0u);
    EXPECT_EQ(GetStats().GetCurrentGame().m_BallsLost, 1u);
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 1);
    EXPECT_EQ(m_pPlayfield->GetShipAI()->GetHeldBall(), m_pPlayfield->m_pBallsInPlay->GetHead());
    EXPECT_EQ(SoundPlays("Lost Ball.wav"), lostSounds + 1);
    EXPECT_EQ(BoxLines(), (Lines{"Out of bounds penalty"}));

    // Due after 0.5 seconds, about 30 steps, so it is still waiting through the three steps below.
    // Its Fire does nothing: being in the queue is what holds the game over back.
    GetDelayedCallQueue().Add(new CNothingLater, 0.5f, 1);
    m_pPlayfield->m_pBallsInPlay->GetHead()->Kill();
    Step(3);
    EXPECT_FALSE(m_pPlayfield->m_GameOver);
    GetDelayedCallQueue().FireAll();
    const int32_t gameOverSounds = SoundPlays("Game Over.wav");
    Step();
    EXPECT_TRUE(m_pPlayfield->m_GameOver);
    EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 2.0f);
    EXPECT_EQ(SoundPlays("Game Over.wav"), gameOverSounds + 1);
    EXPECT_EQ(BoxLines(), (Lines{"Game Over"}));
    EXPECT_TRUE(m_pBox->IsBlinking());
    EXPECT_EQ(m_pBox->GetTimeout(), 0.0f);

    // The lists stand still while the delay runs.
    const Vector2 before = loose->m_Position;
    // If the lists were updated, the ball would drift one unit a step and the comparison after 119
    // steps would fail.
    loose->m_Velocity = {1.0f, 0.0f};
    // The delay of 2 seconds is 120 steps: 119 stay inside it and the next two run past its end.
    Step(119);
    EXPECT_EQ(loose->m_Position.x, before.x);
    EXPECT_EQ(Calls("GoToMainMenu"), 0u);
    Step(2);
    EXPECT_EQ(Calls("GoToMainMenu"), 1u);
}

TEST_F(PlayfieldRoundEndTest, HarderSettingHintAfterManyRoundsOnAnEasySetting)
{
    // Lengthens the set so that rounds up to index 31 exist and are not the last. The added
    // entries are one and the same round object, so Play changes the bricks of them together.
    for (int32_t i = 0; i < 32; i++)
        m_pRoundSet->AddRound(m_Rounds[2].get());
    struct Case
    {
        uint32_t lastDifficulty;
        int32_t round;
        uint32_t reserves;
        bool hint;
    };
    // With two balls in reserve the hint comes at round 31 and not at 30; with three it comes at
    // 22 and not at 21. A last difficulty of 2 gets none even at round 31.
    for (const Case& c : {Case{1, 31, 2, true}, Case{0, 31, 2, true}, Case{2, 31, 2, false}, Case{1, 30, 2, false},
                          Case{1, 22, 3, true}, Case{1, 22, 2, false}, Case{1, 21, 3, false}})
    {
        Play(c.round, {TestBrickKind::Required});
        // Set after Play, on the game in progress, so that the rounds behind the player are
        // counted from the first.
        GetStats().GetCurrentGame().m_StartingRoundNumber = 0;
        GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = c.lastDifficulty;
        m_pPlayfield->m_BallsInReserve = c.reserves;
        const uint32_t before = Calls("ShowTutorialPage Suggest Harder Setting");
        KillRequiredBricks();
        Step();
        EXPECT_EQ(Calls("ShowTutorialPage Suggest Harder Setting") - before, c.hint ? 1u : 0u) << c.round;
    }
}

TEST_F(PlayfieldRoundEndTest, EasierSettingHintFromTheFourthGameOverAtOneCheckPoint)
{
    GetStats().GetCurrentRoundSetStats()->m_LastSelectedCheckPoint = 0;
    for (uint32_t gameOver = 1; gameOver <= 5; gameOver++)
    {
        Play(1, {TestBrickKind::Required});
        m_pPlayfield->m_BallsInReserve = 0;
        m_pPlayfield->m_pBallsInPlay->GetHead()->Kill();
        Step();
        ASSERT_TRUE(m_pPlayfield->m_GameOver);
        EXPECT_EQ(GetStats().GetCurrentRoundSetStats()->m_ConsecutiveGameOversOnSameCheckPoint, gameOver);
        // The log is not cleared between games, so the total grows by one from the fourth on: 1
        // after the fourth, 2 after the fifth.
        EXPECT_EQ(Calls("ShowTutorialPage Suggest Easier Setting"), gameOver >= 4 ? gameOver - 3 : 0u);
    }
    // Not on Easy, and not once the checkpoint's rounds are all completed.
    GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted = 9;
    Play(1, {TestBrickKind::Required});
    m_pPlayfield->m_BallsInReserve = 0;
    m_pPlayfield->m_pBallsInPlay->GetHead()->Kill();
    Step();
    // Still 5 after a sixth game over, because this one was not counted.
    EXPECT_EQ(GetStats().GetCurrentRoundSetStats()->m_ConsecutiveGameOversOnSameCheckPoint, 5u);
}

TEST_F(PlayfieldRoundEndTest, ScoreLinesAndAFloorAtZero)
{
    struct Case
    {
        int32_t factor;
        int32_t points;
        uint32_t scoreAfter;
        const char* line;
    };
    // The factor scales the amount shown and not the amount scored: with 57, a score of 100 is
    // announced as 5,700 while the total goes from 1000 to 1100. A gain needs 100 points to get a
    // line, whereas a loss of 5 already has one. 57 x 40,000,000 is 2,280,000,000, beyond a signed
    // 32-bit number.
    for (const Case& c :
         {Case{1, 99, 1099, nullptr}, Case{1, 100, 1100, "100 Points"}, Case{1, -5, 995, "-5 Points"},
          Case{57, 100, 1100, "5,700 Points"}, Case{1, -5000, 0, "-5,000 Points"},
          // Shown amounts past 2^31 either way keep their sign and digits.
          Case{57, 40000000, 40001000, "2,280,000,000 Points"}, Case{57, -40000000, 0, "-2,280,000,000 Points"}})
    {
        GetStats().GetCurrentGame().m_PointsScored = 1000;
        ScopedPlayfieldHooks::s_PointsFactor = c.factor;
        // Starts each case with one known line and no timeout, so that an added line and its 4
        // seconds can be told apart from what was there.
        m_pBox->ShowText("Round 1", 1, 0.0f, false);
        m_pPlayfield->AddScore(c.points);
        EXPECT_EQ(m_pPlayfield->GetScore(), c.scoreAfter);
        if (c.line == nullptr)
        {
            EXPECT_EQ(BoxLines(), (Lines{"Round 1"}));
            EXPECT_EQ(m_pBox->GetTimeout(), 0.0f);
        }
        else
        {
            EXPECT_EQ(BoxLines(), (Lines{"Round 1", c.line}));
            EXPECT_EQ(m_pBox->GetTimeout(), 4.0f);
        }
    }
    // Ten points less five hundred is no points, not four billion.
    GetStats().GetCurrentGame().m_PointsScored = 10;
    m_pPlayfield->AddScore(-500);
    EXPECT_EQ(m_pPlayfield->GetScore(), 0u);
}

TEST_F(PlayfieldRoundEndTest, AddLifeAndEndGame)
{
    Play(0, {TestBrickKind::Required});
    m_pPlayfield->AddLife();
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 3u);
    EXPECT_EQ(Calls("RestartBallCountIndication"), 1u);
    // A second EndGame is not ignored once the game is over: the call below replaces the 2 second
    // delay with 0, and in editor test play the editor opens without another step.
    m_pPlayfield->EndGame(1);
    EXPECT_TRUE(m_pPlayfield->m_GameOver);
    EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 2.0f);
    m_pPlayfield->m_EditorTestPlay = true;
    m_pPlayfield->EndGame(0);
    EXPECT_EQ(m_pPlayfield->m_GameOverDelay, 0.0f);
    EXPECT_EQ(Calls("OpenLevelEditor"), 1u);
}

TEST_F(PlayfieldRoundEndTest, TallySkipsWhatWasKilledSinceTheLastReap)
{
    Play(0, {TestBrickKind::Required, TestBrickKind::Optional});
    KillRequiredBricks();
    // Ends at n + 163, one step before the first bonus is due.
    Step(164);
    // A shot destroyed the optional brick in the step before the tally's:
    // its score is paid and it must not be cashed again.
    CSprite* optional = m_pPlayfield->m_pBricks->GetHead();
    while (optional != nullptr && !optional->GetAI()->IsKindOf(CBrickOptional::SGetClassInfo()))
        optional = optional->GetNext();
    ASSERT_NE(optional, nullptr);
    optional->Kill();
    const uint32_t before = m_pPlayfield->GetScore();
    Step();
    // Exactly one bonus of 500: a tally that took the dead brick would also pay 500, so the ball's
    // state below is what tells the two apart.
    EXPECT_EQ(m_pPlayfield->GetScore(), before + 500);
    // The ball was cashed instead (reaped with the lists' next move).
    ASSERT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 1);
    EXPECT_TRUE(m_pPlayfield->m_pBallsInPlay->GetHead()->IsDead());
    // The closing wait of 60 and not the 19 between bonuses, as nothing is left to cash.
    EXPECT_EQ(m_pPlayfield->m_TallyCountdown, 60u);
}

} // namespace
