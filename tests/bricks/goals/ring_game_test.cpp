/*
 * Exercises the ring game from the collected coin to its delayed rewards: bonus rings for a
 * round's fifth coin, a reserve ball for 25 rings, and the win when a set's last round becomes
 * whole. A hit on a coin changes the counters at once and leaves the slower payments to the
 * delayed-call queue, which the tests advance with Wait. Results are read from the game's
 * statistics, the playfield's counters, sound counts and recorded playfield calls. Where a test
 * runs several scripts or cases, it first drains or resets what the next one reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/bricks/goals/brick_coin.h"
#include "game/playfield/power_ups/print_power_up_text_ai.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/records/stats.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

// Coins of the test style "Coin" (the default rules, the sounds named in
// the test data) collected by the test hitter in a game round of the test
// set; time passes on the delayed-call queue alone, as the game advances it
// before the playfield.
class RingGameTest : public BrickTestField
{
protected:
    void TearDown() override
    {
        // Nothing queued outlives the test's playfield.
        GetDelayedCallQueue().FireAll();
        BrickTestField::TearDown();
    }

    CBrickCoin* AddCoin()
    {
        // Twelve coins make a row. The braces evaluate left to right, so the row is taken from the
        // count after its increase: the first coin stands at (60, 100), the twelfth already at
        // (555, 145) and the thirteenth at (60, 145).
        const Vector2 at{60.0f + 45.0f * static_cast<float>(m_Coins++ % 12), 100.0f + 45.0f * (m_Coins / 12)};
        return static_cast<CBrickCoin*>(AddBrick("CBrickCoin", "Coin", at));
    }

    void Collect() { AddCoin()->HitByBallOrShot(Hitter(), {0.0f, -1.0f}); }

    static void Wait(float seconds)
    {
        // Rounding rather than truncating keeps a product that lands just under a whole number
        // from losing a step: 0.5 s gives 30 steps, 1.4 s gives 84.
        const int32_t steps = static_cast<int32_t>(std::lround(seconds * 60.0f));
        for (int32_t i = 0; i < steps; i++)
            GetDelayedCallQueue().Update(CPlayfield::kStepSeconds);
    }

    static uint32_t& Rings() { return GetStats().GetCurrentGame().m_CoinsCollected; }
    static CPlayerStatsForRoundSet& Record() { return *GetStats().GetCurrentRoundSetStats(); }

    int32_t Count(const std::string& call) const
    {
        int32_t count = 0;
        for (const std::string& made : ScopedPlayfieldHooks::s_Calls)
            count += made == call ? 1 : 0;
        return count;
    }

    static CBrickStyleSheetCoin& CoinStyle()
    {
        return *static_cast<CBrickStyleSheetCoin*>(
            GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Coin"))));
    }

    // Every round of the test set but the first has all its rings.
    void FindAllRingsButInRoundZero()
    {
        for (uint32_t round = 1; round < m_pRoundSet->GetRoundCount(); round++)
            Record().RecordRingsFound(round, 5);
    }

    int32_t m_Coins = 0;
};

// One step of a ring-game script and what stands after it.
struct RingStep
{
    enum Kind
    {
        Coin,
        Wait
    } kind;
    float seconds;
    // The full ring count after the step, whereas extraBalls counts from the start of the script.
    uint32_t rings;
    uint32_t extraBalls;
    // The text box's first two lines after the step; none: not checked.
    const char* firstLine = nullptr;
    const char* secondLine = nullptr;
};

// The last script lets both payments run together: 20 rings, 5 coins and 5 bonus rings less the 25
// redeemed leave 5 rings and one ball.
TEST_F(RingGameTest, RingsAreCountedUpAndRedeemedAtTheirPace)
{
    // A first wait of half a second puts the following checks midway between ticks. With 4 rings
    // the fifth coin gives 5 at once, then 6 at 1.5 s and so on up to 10 at 5.5 s. From 25 the
    // count is 24 at 1.5 s and 0 at 25.5 s; the ball is still missing at 26.9 s and there at 27.1
    // s. A coin at 3.5 s settles the running redemption at once: 22 rings plus 1, less the 22
    // still owed, leave 1, and the ball arrives with it.
    const struct
    {
        const char* name;
        uint32_t startRings;
        uint32_t roundRings;
        std::vector<RingStep> steps;
    } scripts[] = {
        {"the fifth coin of the round",
         4,
         4,
         {{RingStep::Coin, 0, 5, 0, "All Rings Collected", "5 bonus rings awarded"},
          {RingStep::Wait, 0.5f, 5, 0},
          {RingStep::Wait, 1.0f, 6, 0},
          {RingStep::Wait, 1.0f, 7, 0},
          {RingStep::Wait, 1.0f, 8, 0},
          {RingStep::Wait, 1.0f, 9, 0},
          {RingStep::Wait, 1.0f, 10, 0},
          {RingStep::Wait, 10.0f, 10, 0}}},
        {"24 rings and a coin",
         24,
         0,
         {{RingStep::Coin, 0, 25, 0, "Quellorb", "25 Rings Redeemed for Additional Quellorb"},
          {RingStep::Wait, 0.5f, 25, 0},
          {RingStep::Wait, 1.0f, 24, 0},
          {RingStep::Wait, 1.0f, 23, 0},
          {RingStep::Wait, 23.0f, 0, 0},
          {RingStep::Wait, 1.4f, 0, 0},
          {RingStep::Wait, 0.2f, 0, 1},
          {RingStep::Wait, 10.0f, 0, 1}}},
        {"a pickup during the count-down",
         24,
         0,
         {{RingStep::Coin, 0, 25, 0},
          {RingStep::Wait, 3.5f, 22, 0},
          {RingStep::Coin, 0, 1, 1},
          {RingStep::Wait, 30.0f, 1, 1}}},
        {"a five-coin round from 20 rings",
         20,
         0,
         {{RingStep::Coin, 0, 21, 0},
          {RingStep::Coin, 0, 22, 0},
          {RingStep::Coin, 0, 23, 0},
          {RingStep::Coin, 0, 24, 0},
          {RingStep::Coin, 0, 25, 0},
          {RingStep::Wait, 30.0f, 5, 1}}},
    };
    for (const auto& script : scripts)
    {
        SCOPED_TRACE(script.name);
        // Draining comes before the counters are set, because a leftover call could change them
        // when it fires.
        GetDelayedCallQueue().FireAll();
        Rings() = script.startRings;
        m_pPlayfield->m_RingsThisRound = script.roundRings;
        m_pPlayfield->m_RingsPromised = 0;
        const uint32_t ballsBefore = m_pPlayfield->m_BallsInReserve;
        for (size_t i = 0; i < script.steps.size(); i++)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const RingStep& step = script.steps[i];
            if (step.kind == RingStep::Coin)
                Collect();
            else
                Wait(step.seconds);
            EXPECT_EQ(Rings(), step.rings);
            EXPECT_EQ(m_pPlayfield->m_BallsInReserve - ballsBefore, step.extraBalls);
            if (step.firstLine != nullptr)
            {
                const std::vector<std::string> lines = BoxLines();
                ASSERT_GE(lines.size(), 2u);
                EXPECT_EQ(lines[0], step.firstLine);
                EXPECT_EQ(lines[1], step.secondLine);
            }
        }
        // A finished script must owe nothing: no call is waiting and the promised rings are back
        // at zero.
        EXPECT_FALSE(GetDelayedCallQueue().IsPending());
        EXPECT_EQ(m_pPlayfield->m_RingsPromised, 0u);
    }
}

// Four rings already in the round make the next coin the fifth. The 5000 bonus points and the
// coin's own score arrive within the hit, while the five bonus rings follow one a second, each
// with a Clink.
TEST_F(RingGameTest, TheFifthCoinPaysItsPointsAtOnceAndCountsUpWithItsSound)
{
    CoinStyle().m_AllCoinsTutorial = 7;
    m_pPlayfield->m_RingsThisRound = 4;
    const uint32_t score = m_pPlayfield->GetScore();
    const int32_t frontEffects = m_pPlayfield->m_pFrontEffects->Count();
    Collect();
    EXPECT_EQ(m_pPlayfield->GetScore(), score + 5000u + static_cast<uint32_t>(CoinStyle().m_Score));
    EXPECT_EQ(SoundPlays("Brick Turned On.wav"), 1);
    EXPECT_EQ(SoundPlays("Pop Brick.wav"), 1);
    // The pickup's sequence, its burst and the rising bonus text.
    EXPECT_GT(m_pPlayfield->m_pFrontEffects->Count(), frontEffects + 2);
    bool risingText = false;
    for (CSprite* sprite = m_pPlayfield->m_pFrontEffects->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
        risingText = risingText || FirstBehaviourAs<CPrintPowerUpTextAI>(sprite) != nullptr;
    EXPECT_TRUE(risingText);
    const std::vector<std::string> tutorials = Tutorials();
    EXPECT_EQ(std::count(tutorials.begin(), tutorials.end(), "7"), 1);

    // Five ticks, at 1 s to 5 s, lie inside 5.5 s. The six ring-counter flashes match the coin
    // itself and the five bonus rings.
    Wait(5.5f);
    EXPECT_EQ(SoundPlays("Clink.wav"), 5);
    EXPECT_EQ(Count("FlashRingCounter"), 6);
    EXPECT_EQ(Count("FlashRoundRingCount"), 1);
}

TEST_F(RingGameTest, TheRedemptionSoundsEachRingAndTheBallWithTheReserveFlash)
{
    Rings() = 24;
    Collect();
    EXPECT_EQ(SoundPlays("Brick Turned On.wav"), 1);
    // Long enough for the 25 one-second ticks and for the ball, which follows at about 27 s.
    Wait(28.0f);
    EXPECT_EQ(SoundPlays("Partial Damage.wav"), 25);
    EXPECT_EQ(SoundPlays("Brick Turned Off.wav"), 1);
    EXPECT_EQ(Count("FlashReserveCounter"), 1);
    EXPECT_EQ(Count("RestartBallCountIndication"), 1);
}

TEST_F(RingGameTest, TheCountDownStopsAtNoRings)
{
    Rings() = 24;
    Collect();
    Wait(2.5f);
    // Two ticks have passed, leaving 23, when the count is forced down to 1. The third tick takes
    // that ring and makes the third sound. Later ticks find nothing to take and stay silent, but
    // the ball of this redemption is still given.
    Rings() = 1;
    Wait(30.0f);
    EXPECT_EQ(Rings(), 0u);
    EXPECT_EQ(SoundPlays("Partial Damage.wav"), 3);
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 1u);
    EXPECT_EQ(m_pPlayfield->m_RingsPromised, 0u);
}

TEST_F(RingGameTest, ANonGameRoundCountsAndPaysNothing)
{
    // The value 0 makes this a non-game round. From 24 rings a single counted coin would be enough
    // to start a redemption, so the test would notice even one coin that slipped through.
    m_pPlayfield->m_StandAloneRound = 0;
    Rings() = 24;
    const uint32_t score = m_pPlayfield->GetScore();
    for (int32_t coin = 0; coin < 5; coin++)
        Collect();
    EXPECT_EQ(Rings(), 24u);
    EXPECT_EQ(m_pPlayfield->m_RingsThisRound, 0u);
    EXPECT_EQ(m_pPlayfield->GetScore(), score);
    EXPECT_EQ(Record().GetRingsFound(0), 0u);
    EXPECT_FALSE(GetDelayedCallQueue().IsPending());
    EXPECT_TRUE(BoxLines().empty() || BoxLines()[0] != "All Rings Collected");
    // The pickup itself still shows and sounds, and the coins are gone.
    EXPECT_EQ(SoundPlays("Pop Brick.wav"), 5);
    for (CBrickBase* brick : Bricks())
        EXPECT_TRUE(brick->IsDestroyed());
}

TEST_F(RingGameTest, TheRoundsBestIsKeptAndTheRingGameWonOnceWhenTheLastRoundBecomesWhole)
{
    // Rounds 1 and 2 become whole in each case, so round 0 decides. Five rings complete it and
    // four do not. A round without rings is exempt by its name or its first note, whatever the
    // letter case, but the phrase has to be "no rings": "No Ring" leaves the set open.
    const struct
    {
        const char* firstRoundName;
        const char* firstRoundNote;
        uint32_t ringsInRoundZero;
        int32_t completions;
    } cases[] = {
        {"Gates", "", 5, 1},
        {"Gates", "", 4, 0},
        {"No Rings Here", "", 0, 1},
        {"no rings", "", 0, 1},
        {"No Ring", "", 0, 0},
        {"Gates", "NO RINGS: a tutorial", 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.firstRoundName) + " / " + c.firstRoundNote + " " +
                     std::to_string(c.ringsInRoundZero));
        m_Rounds[0]->m_Note1 = c.firstRoundNote;
        // Round 1 ends a case at 6 rings. If the record were not cleared, the next case would
        // start with that round already whole.
        for (uint32_t round = 0; round < Record().m_MostRingsFoundCount; round++)
            Record().m_MostRingFoundPerRound[round] = 0;
        ScopedPlayfieldHooks::s_Calls.clear();
        m_Rounds[0]->m_DisplayName.m_Source = c.firstRoundName;
        // Round 1 becomes whole last, with the coins collected there.
        Record().RecordRingsFound(0, c.ringsInRoundZero);
        Record().RecordRingsFound(2, 5);
        m_pPlayfield->m_RoundIndex = 1;
        m_pPlayfield->m_RingsThisRound = 0;
        for (int32_t coin = 0; coin < 5; coin++)
            Collect();
        EXPECT_EQ(Record().GetRingsFound(1), 5u);
        EXPECT_EQ(Count("OpenPauseMenu"), c.completions);
        // A later best of a whole set is no new completion.
        Collect();
        EXPECT_EQ(Record().GetRingsFound(1), 6u);
        EXPECT_EQ(Count("OpenPauseMenu"), c.completions);
    }
}

TEST_F(RingGameTest, ACheatRecordsNoBestAndNeverWinsButRingsStillPay)
{
    // The set is one round short, so without the cheat flag these five coins would win it. The
    // payments run as usual: 20 + 5 + 5 - 25 leaves 5 rings and one ball.
    FindAllRingsButInRoundZero();
    GetStats().GetCurrentGame().m_UsedCheat = true;
    Rings() = 20;
    for (int32_t coin = 0; coin < 5; coin++)
        Collect();
    EXPECT_EQ(Record().GetRingsFound(0), 0u);
    EXPECT_EQ(Count("OpenPauseMenu"), 0);
    Wait(30.0f);
    EXPECT_EQ(Rings(), 5u);
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 1u);
}

TEST_F(RingGameTest, ACoinGoesOnlyByTheBall)
{
    CBrickBase* neighbour = AddBrick("CBrickNormal", "Normal", {300.0f, 230.0f});
    CBrickCoin* coin = AddCoin();
    coin->MoveTo({300.0f, 200.0f}, false, false);
    const struct
    {
        const char* name;
        std::function<void()> attempt;
    } attempts[] = {
        {"destruction", [&] { coin->Destroy(BrickDestroyInfo{nullptr, false}); }},
        {"an explosion beside it", [&] { neighbour->DestroyByExplosion(2.0f, 0.0f); }},
        {"area damage with a delay", [&] {
             // Ten steps at 60 a second last about 0.17 s, longer than the 0.1 s delay, so the
             // damage has fallen due before the check.
             DamageArea(coin->GetSprite(), 60.0f, 60.0f, 0.1f);
             Step(10);
         }},
        {"a hard push out of the field", [&] { coin->Move({-600.0f, 0.0f}, true, true); }},
    };
    // One coin goes through the attempts in turn and must survive each, since the ball's hit at
    // the end needs it whole.
    for (const auto& attempt : attempts)
    {
        SCOPED_TRACE(attempt.name);
        attempt.attempt();
        EXPECT_FALSE(coin->IsDestroyed());
    }
    AcidHitQuery acid{nullptr, false};
    coin->OnAcidHit(acid);
    EXPECT_TRUE(acid.refuse);
    // A destroyed Change Area changes bricks that accept a new style only.
    EXPECT_FALSE(coin->AcceptsStyleChange());
    EXPECT_TRUE(coin->LetsBallPassThrough(Hitter()));
    EXPECT_FALSE(coin->MustBeDestroyedToFinish());
    EXPECT_FALSE(coin->BlocksBricks());
    EXPECT_EQ(Rings(), 0u);

    EXPECT_TRUE(coin->HitByBallOrShot(Hitter(), {0.0f, -1.0f}));
    EXPECT_TRUE(coin->IsCollected());
    EXPECT_TRUE(coin->IsDestroyed());
    EXPECT_EQ(Rings(), 1u);
}

TEST_F(RingGameTest, StyleDefaults)
{
    CBrickStyleSheetCoin style;
    EXPECT_EQ(style.m_CoinsPerLevel, 5u);
    EXPECT_EQ(style.m_BonusCoins, 5u);
    EXPECT_EQ(style.m_BonusPoints, 5000u);
    EXPECT_EQ(style.m_CoinsForExtraLife, 25u);
    EXPECT_EQ(style.m_BonusCountUpSeconds, 1.0f);
    EXPECT_EQ(style.m_RedeemCountDownSeconds, 1.0f);
    // The marker is still raw in the style; in the text box the amount replaces it, giving "5
    // bonus rings awarded".
    EXPECT_STREQ(style.m_AllCoinsMessage2.m_Shown.GetText(), "%d[BonusAmount] bonus rings awarded");
    EXPECT_STREQ(style.m_ExtraLifeMessage1.m_Shown.GetText(), "Quellorb");
    EXPECT_EQ(style.m_PickupSequence, 0);
    EXPECT_EQ(style.GetBrickClass(), CBrickCoin::SGetClassInfo());
    const struct
    {
        const Polygon2D& polygon;
        // Half sizes about the centre: the collision shape measures 24 by 22, the grid shape 42 by
        // 40. Points 0 and 2 are opposite corners.
        float right;
        float bottom;
    } shapes[] = {{style.m_CollisionPoly, 12.0f, 11.0f}, {style.m_GridPolygon, 21.0f, 20.0f}};
    for (const auto& shape : shapes)
    {
        // Closed: the first corner again at the end.
        ASSERT_EQ(shape.polygon.GetCount(), 5u);
        EXPECT_EQ(shape.polygon.GetPoint(0).x, -shape.right);
        EXPECT_EQ(shape.polygon.GetPoint(0).y, -shape.bottom);
        EXPECT_EQ(shape.polygon.GetPoint(2).x, shape.right);
        EXPECT_EQ(shape.polygon.GetPoint(2).y, shape.bottom);
    }
    // Other kinds keep the brick's own shape.
    CBrickStyleSheet* normal = GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Normal")));
    EXPECT_EQ(normal->m_CollisionPoly.GetPoint(2).x, 19.75f);
}

} // namespace
