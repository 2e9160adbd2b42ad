/*
 * Checks how a ball bounces, changes speed, splits, meets the ship and manages its plug-ins. Balls
 * are put on a test playfield with a chosen position and velocity, and are then driven by a full
 * ball step or by a direct call to the one method in question. The results are read from the
 * sprite, which carries position and velocity, while the behaviour keeps the base speed and the
 * plug-ins. Sound counts, the plug-in log, the random generator and the clock are shared state, so
 * the tests compare, clear, seed or restore them as needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/maths/random_r250.h"
#include "engine/core/messages/message_type.h"
#include "engine/platform/system/tick_counter.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ball/ball_plug_in.h"
#include "game/playfield/ball/ball_plug_in_bomb.h"
#include "game/playfield/ball/ball_plug_in_type1.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/records/stats.h"
#include "tests/support/playfield/ball_fixtures.h"

namespace {

// Shared by all logging plug-ins, so it keeps the order of events even when a plug-in has been
// deleted. The fixture clears it before each test.
std::vector<std::string> s_PlugInLog;

// Plug-ins that log what the ball tells them; the refusing one refuses
// every newcomer.
class CLoggingPlugIn : public CBallPlugIn
{
    VP_DECLARE_CLASS(CLoggingPlugIn)
public:
    // The constructor and destructor pair the two property calls, each with the info of this very
    // class.
    CLoggingPlugIn() { ConstructProperties(SGetClassInfo()); }
    ~CLoggingPlugIn() override { DestroyProperties(SGetClassInfo()); }
    void OnAttached() override { s_PlugInLog.push_back("attached"); }
    void OnAddedAgain() override { s_PlugInLog.push_back("again"); }
    void OnMessage(CMessage& message) override
    {
        // Messages are told apart by the type registered under this name; others leave no trace in
        // the log.
        if (message.GetTypeId() == GetMessageTypeId("BallOutOfPlay"))
            s_PlugInLog.push_back("out of play");
    }
};

// Answers false for every newcomer, which lets a test see whether this answer was asked for and
// acted upon.
class CRefusingPlugIn : public CBallPlugIn
{
    VP_DECLARE_CLASS(CRefusingPlugIn)
public:
    CRefusingPlugIn() { ConstructProperties(SGetClassInfo()); }
    ~CRefusingPlugIn() override { DestroyProperties(SGetClassInfo()); }
    void OnAttached() override {}
    bool KeepWhenAdding(CBallPlugIn*) override { return false; }
};

VP_IMPLEMENT_ABSTRACT_CLASS(CLoggingPlugIn, CBallPlugIn, 0.0f)
VP_IMPLEMENT_ABSTRACT_CLASS(CRefusingPlugIn, CBallPlugIn, 0.0f)

void CLoggingPlugIn::RegisterProperties(CClassInfo*)
{
}

// The class macro declares this method, so it needs a body, though the class has no properties of
// its own.
void CRefusingPlugIn::RegisterProperties(CClassInfo*)
{
}

float Length(const Vector2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

class BallTest : public PlayfieldTest
{
protected:
    // The difficulty is set after the base set-up so that nothing there can replace it. Level 1
    // fixes the numbers used below: a gain of 0.0125 for each bounce and a base speed of
    // 5.4166665.
    void SetUp() override
    {
        PlayfieldTest::SetUp();
        GetStats().GetCurrentGame().m_LevelOfDifficulty = 1;
        s_PlugInLog.clear();
    }

    // The ball joins the playfield's list of balls in play, so tests that count balls must include
    // those made here. The pointer is not for the test to delete.
    CBallAI* Ball(const Vector2& at, const Vector2& velocity, bool small = false)
    {
        return AddTestBall(*m_pPlayfield, at, velocity, small);
    }
};

// The expected position is where the ball stands after one step. Without a bounce it equals the
// start, because the step does not add the velocity to the position.
struct WallCase
{
    const char* name;
    bool small;
    bool scoreBoard;
    Vector2 at;
    Vector2 velocity;
    Vector2 expectedAt;
    bool bounces;
};

TEST_F(BallTest, WallsTurnTheBallAndPutItBackInside)
{
    // The score board moves the right wall inward: at 630 a large ball bounces only when the board
    // is shown. A small ball may come 8 px nearer to a side wall, 622.9 against 614.9. The last
    // ball is well inside the left wall's limit but already flying away, so it is left alone;
    // turning it would send it back into the wall.
    const WallCase cases[] = {
        {"top", false, true, {300.0f, 19.0f}, {1.0f, -3.0f}, {300.0f, 21.1f}, true},
        {"right, no score board", false, false, {630.0f, 300.0f}, {3.0f, 1.0f}, {630.0f, 300.0f}, false},
        {"right, score board", false, true, {630.0f, 300.0f}, {3.0f, 1.0f}, {614.9f, 300.0f}, true},
        {"left, small", true, true, {5.0f, 300.0f}, {-2.0f, 1.0f}, {14.1f, 300.0f}, true},
        {"right, small", true, true, {625.0f, 300.0f}, {2.0f, 1.0f}, {622.9f, 300.0f}, true},
        {"moving away from the wall", false, true, {10.0f, 300.0f}, {2.0f, 1.0f}, {10.0f, 300.0f}, false},
    };
    for (const WallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pPlayfield->m_ScoreBoardShown = c.scoreBoard;
        CBallAI* ball = Ball(c.at, c.velocity, c.small);
        // Sound plays add up over the cases, so only the difference made by this step counts.
        const int32_t bounces = SoundPlays("Bounce.wav");
        RunBallStep(ball);
        const CSprite* sprite = ball->GetSprite();
        EXPECT_FLOAT_EQ(sprite->m_Position.x, c.expectedAt.x);
        EXPECT_FLOAT_EQ(sprite->m_Position.y, c.expectedAt.y);
        EXPECT_EQ(SoundPlays("Bounce.wav"), bounces + (c.bounces ? 1 : 0));
        EXPECT_EQ(ball->HasBounced(), c.bounces);
        if (c.bounces)
        {
            // Reflected on the wall's axis, one bounce's gain faster.
            EXPECT_NEAR(Length(sprite->m_Velocity), Length(c.velocity) + 0.0125f, 1e-4f);
            // The first case meets the top wall and must now move down; the others must have
            // changed their horizontal sense.
            EXPECT_TRUE(c.at.y < 21.0f ? sprite->m_Velocity.y > 0.0f
                                       : (sprite->m_Velocity.x > 0.0f) == (c.velocity.x < 0.0f));
        }
    }
}

TEST_F(BallTest, BelowTheFieldTheBallDiesTellsItsPlugInsAndTheStepGoesOn)
{
    // The ball is below the field and beyond the left wall at once, so one step has to deal with
    // both.
    CBallAI* ball = Ball({5.0f, 625.0f}, {-1.0f, 2.0f});
    ball->AddPlugIn(new CLoggingPlugIn);
    RunBallStep(ball);
    // Dying only marks the sprite; it and its behaviour can still be read after the step.
    EXPECT_TRUE(ball->GetSprite()->IsDead());
    EXPECT_EQ(s_PlugInLog, (std::vector<std::string>{"attached", "out of play"}));
    // The left wall still turned it.
    EXPECT_FLOAT_EQ(ball->GetSprite()->m_Position.x, 22.1f);
    EXPECT_GT(ball->GetSprite()->m_Velocity.x, 0.0f);
}

TEST_F(BallTest, ShipAimsByWhereTheBallMeetsTheShield)
{
    AddTestShip(*m_pPlayfield, {320.0f, 560.0f});
    CSprite* ship = m_pPlayfield->GetShipSprite();
    // The base speed at difficulty 1. A ball aimed by the shield leaves at this speed plus the
    // gain, whatever speed it came with: here 4 becomes about 5.43, or 3.84 on each axis.
    const float base = 5.4166665f;
    struct Case
    {
        Vector2 at;
        Vector2 velocity;
        Vector2 expected;
    } cases[] = {
        // 62 px right of the centre: 45 degrees up-right at base + one gain.
        {{382.0f, 540.0f}, {0.0f, 4.0f}, {(base + 0.0125f) * 0.70710677f, -(base + 0.0125f) * 0.70710677f}},
        // From the side: 45 degrees at its own speed.
        {{300.0f, 550.0f}, {0.0f, 4.0f}, {-4.0f * 0.70710677f, -4.0f * 0.70710677f}},
        // Moving up: nothing.
        {{382.0f, 540.0f}, {0.0f, -4.0f}, {0.0f, -4.0f}},
    };
    for (const Case& c : cases)
    {
        CBallAI* ball = Ball(c.at, c.velocity);
        // The hit is called directly, so the positions matter only for the aim and need not
        // overlap. A ball that is moving up is ignored, which keeps one just sent off from being
        // aimed again while it is still near the ship.
        ball->HitShip(ball->GetSprite(), ship);
        EXPECT_NEAR(ball->GetSprite()->m_Velocity.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(ball->GetSprite()->m_Velocity.y, c.expected.y, 1e-3f);
    }
}

TEST_F(BallTest, LooseSmallBallAtTheShipBecomesAPlainBallInPlayAtTheFirstBallsSpeed)
{
    AddTestShip(*m_pPlayfield, {320.0f, 560.0f});
    // The ball already in play supplies the speed that the loose one must take over, so both its
    // velocity and its base speed are set to 7.
    CBallAI* first = Ball({300.0f, 300.0f}, {0.0f, 7.0f});
    first->SetBaseSpeed(7.0f);
    CGameSprite* looseSprite = new CGameSprite;
    looseSprite->SetPosition({330.0f, 540.0f});
    looseSprite->m_Velocity = {0.0f, 2.0f};
    CBallAI* loose = new CBallAI;
    // Launch ties the behaviour to its sprite, so it comes before the other calls. The ball is
    // small, loose and carries a plug-in, three things that must be gone afterwards.
    loose->Launch(looseSprite, nullptr, true);
    loose->SetLoose(true);
    loose->AddPlugIn(Configured<CBallPlugInFireBall>());
    m_pPlayfield->m_pLooseBalls->Append(looseSprite);

    // The loose ball is not converted: its sprite dies and a new ball is added to the balls in
    // play.
    loose->HitShip(looseSprite, m_pPlayfield->GetShipSprite());

    EXPECT_TRUE(looseSprite->IsDead());
    ASSERT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 2);
    // The new ball is appended, so it is the tail of the list.
    CSprite* joined = m_pPlayfield->m_pBallsInPlay->GetTail();
    const CBallAI* ball = dynamic_cast<const CBallAI*>(joined->GetAI());
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(ball->IsSmall());
    EXPECT_FALSE(ball->IsLoose());
    EXPECT_EQ(ball->GetPlugInCount(), 0u);
    // The direction of the loose ball is kept while its speed goes from 2 to the 7 of the first
    // ball. It also starts where the loose one was.
    EXPECT_FLOAT_EQ(joined->m_Velocity.y, 7.0f);
    EXPECT_EQ(joined->m_Position.x, 330.0f);
}

TEST_F(BallTest, EveryBounceAddsTheGainOfTheDifficulty)
{
    // A hundred bounces add 100 * 0.0125 = 1.25, and 5.4166665 + 1.25 = 6.6666665.
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, -5.4166665f});
    for (int32_t i = 0; i < 100; i++)
        ball->PreventStall(false);
    EXPECT_NEAR(Length(ball->GetSprite()->m_Velocity), 6.6666665f, 1e-4f);

    // However long the round, bounces stop at the speed ceiling.
    CBallAI* fast = Ball({300.0f, 300.0f}, {0.0f, -49.99f});
    // 49.99 + 0.0125 would pass the ceiling, so the speed is cut to it, and the next bounce leaves
    // it there.
    fast->PreventStall(false);
    EXPECT_FLOAT_EQ(Length(fast->GetSprite()->m_Velocity), CBallAI::kSpeedCeiling);
    fast->PreventStall(false);
    EXPECT_FLOAT_EQ(Length(fast->GetSprite()->m_Velocity), CBallAI::kSpeedCeiling);
}

TEST_F(BallTest, TimedSpeedChangeEasesBackToTheBaseSpeed)
{
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, -6.0f});
    // The base speed is what the ball returns to, so it has to be set before the change starts.
    ball->SetBaseSpeed(6.0f);
    // The factor applies at once, 6 * 0.01 = 0.06, and the speed then climbs evenly over 120
    // steps. Halfway it is 0.06 + (6 - 0.06) / 2 = 3.03. The ball is far from any wall, so no
    // bounce adds its gain.
    ball->SetSpeedChange(0.01f, 120);
    EXPECT_NEAR(Length(ball->GetSprite()->m_Velocity), 0.06f, 1e-5f);
    for (int32_t step = 1; step <= 120; step++)
    {
        RunBallStep(ball);
        if (step == 60)
        {
            EXPECT_NEAR(Length(ball->GetSprite()->m_Velocity), 3.03f, 1e-4f);
        }
    }
    EXPECT_NEAR(Length(ball->GetSprite()->m_Velocity), 6.0f, 1e-5f);
}

TEST_F(BallTest, MultipliedSpeedIsRefusedFromTwentyFiveAndHeldAtFifty)
{
    // 24 * 2 = 48 is allowed, but 48 is past 25, so the second call changes nothing. 24.9 * 10
    // would be 249 and is held at 50. From 3 both calls count: 9, then 27.
    struct Case
    {
        float base;
        float factor;
        float once;
        float twice;
    } cases[] = {{24.0f, 2.0f, 48.0f, 48.0f}, {24.9f, 10.0f, 50.0f, 50.0f}, {3.0f, 3.0f, 9.0f, 27.0f}};
    for (const Case& c : cases)
    {
        CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, -c.base});
        ball->SetBaseSpeed(c.base);
        ball->MultiplySpeed(c.factor);
        EXPECT_FLOAT_EQ(ball->GetBaseSpeed(), c.once);
        // The base speed and the actual velocity must change together, or the ball would later
        // ease back to the old speed.
        EXPECT_FLOAT_EQ(Length(ball->GetSprite()->m_Velocity), c.once);
        ball->MultiplySpeed(c.factor);
        EXPECT_FLOAT_EQ(ball->GetBaseSpeed(), c.twice);
    }
}

int64_t s_Nanoseconds = 0;

// A plain function, because the clock is set as a function pointer; the time it returns is
// therefore kept in a variable outside the test.
int64_t ManualClock()
{
    return s_Nanoseconds;
}

// Since y grows downward, negative angles point up: -90 is straight up.
float Degrees(const Vector2& v)
{
    return std::atan2(v.y, v.x) * 57.29578f;
}

// The next bounce draws no random turn (one in ten does).
void SeedWithoutRandomTurn()
{
    // Tries seeds until the first number drawn below 10 is not 3, the value that would cause a
    // random turn. The draw is made on a copy, so the real generator still has that number to
    // give. Call it again before each bounce, since a bounce uses up draws.
    for (uint32_t seed = 1;; seed++)
    {
        GameRandom().SeedFromTick(seed);
        CRandom copy = GameRandom();
        if (copy.Below(10) != 3)
            return;
    }
}

TEST_F(BallTest, FlatBouncesTurnAwayFromHorizontalAfterTheStallTime)
{
    // The clock is global, so the old one is kept and put back at the end. The checks in between
    // do not leave the test early, so that line is reached.
    const NanosecondClock previous = SetNanosecondClock(&ManualClock);
    s_Nanoseconds = 5'000'000'000;
    // Lower on the field the ball may fly flat for longer and is turned less: 8 s and 2 degrees at
    // 500, against 2 s and 8 degrees at 300.
    struct Case
    {
        float y;
        int64_t stallMilliseconds;
        float turn;
    } cases[] = {{300.0f, 2000, 8.0f}, {500.0f, 8000, 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        CBallAI* ball = Ball({300.0f, c.y}, {5.0f, -0.1f});
        Vector2& velocity = ball->GetSprite()->m_Velocity;
        // Thirty flat bounces within the time stay flat. They draw no random
        // turn: one that left the flat band would start the stall time
        // again and make the later turns depend on the seed.
        for (int32_t i = 0; i < 30; i++)
        {
            SeedWithoutRandomTurn();
            // Each bounce changes the velocity through this reference, so the same flat flight is
            // set again every time.
            velocity = {5.0f, -0.1f};
            ball->PreventStall(true);
            EXPECT_NEAR(Degrees(velocity), -1.1457628f, 0.1f);
            // The thirty bounces together take 100 ms less than the stall time: for 2000 ms each
            // adds about 63 ms, 1.9 s in all. The 200 ms added after the loop take it to 2.1 s,
            // past the limit.
            s_Nanoseconds += (c.stallMilliseconds - 100) * 1'000'000 / 30;
        }
        s_Nanoseconds += 200'000'000;
        // Every later flat bounce of the run turns at once, keeping its
        // vertical sense, whichever way it flies.
        struct Turn
        {
            Vector2 velocity;
            float expectedDegrees;
        } turns[] = {{{5.0f, -0.1f}, -1.1457628f - c.turn}, {{-5.0f, 0.1f}, 178.85424f - c.turn}};
        // Both expected angles are smaller by the turn, yet both are steeper. Flying right and up
        // goes from -1.1 to -9.1 degrees, flying left and down from 178.9 to 170.9.
        for (const Turn& t : turns)
        {
            SeedWithoutRandomTurn();
            velocity = t.velocity;
            ball->PreventStall(true);
            // The engine's sine table is good to about a tenth of a degree.
            EXPECT_NEAR(Degrees(velocity), t.expectedDegrees, 0.1f);
        }
    }
    SetNanosecondClock(previous);
}

TEST_F(BallTest, SplitFansTheCopiesOverTheCircleUpToTheLimit)
{
    // Fillers that bring the count near the limit of 100. With the ball below there are 98, and a
    // split in three adds two.
    for (int32_t i = 0; i < 97; i++)
        Ball({300.0f, 300.0f}, {0.0f, 0.0f});
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, -4.0f});
    ball->AddPlugIn(Configured<CBallPlugInBombBall>());
    ball->SplitBall(3, 0, 0);
    ASSERT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 100);
    // Starts one before the tail, so it visits just the two copies, which were appended last. Each
    // keeps the speed and has a plug-in like the original.
    for (CSprite* sprite = m_pPlayfield->m_pBallsInPlay->GetTail()->GetPrevious(); sprite != nullptr;
         sprite = sprite->GetNext())
    {
        EXPECT_NEAR(Length(sprite->m_Velocity), 4.0f, 1e-4f);
        EXPECT_EQ(static_cast<CBallAI*>(sprite->GetAI())->GetPlugInCount(), 1u);
    }
    const Vector2 second = m_pPlayfield->m_pBallsInPlay->GetTail()->GetPrevious()->m_Velocity;
    // Three balls share the circle at 120 degrees apart, and the first copy is one share on from
    // the original's -90.
    EXPECT_NEAR(Degrees(second), -90.0f + 120.0f, 0.1f);
    // The field now holds 100 balls, so this split is refused as a whole.
    ball->SplitBall(3, 0, 0);
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 100);
}

TEST_F(BallTest, SplitCountIsNotCutAndAStillBallSplitsAsIfGoingUp)
{
    for (int32_t i = 0; i < 98; i++)
        Ball({300.0f, 300.0f}, {0.0f, 0.0f});
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, 0.05f});
    // With 99 balls the split is still allowed, and the limit is not applied to its result: four
    // copies make 103. A speed of 0.05 counts as standing still, so the copies fly at the base
    // speed instead.
    ball->SplitBall(5, 0, 0);
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 103);
    EXPECT_NEAR(Length(m_pPlayfield->m_pBallsInPlay->GetTail()->m_Velocity), 5.4166665f, 1e-4f);

    // This also deletes the ball used above, so a new one is made for the last check: once the
    // round is cleared, a split adds nothing.
    m_pPlayfield->m_pBallsInPlay->DeleteAll();
    m_pPlayfield->m_RoundCleared = true;
    Ball({300.0f, 300.0f}, {0.0f, -4.0f})->SplitBall(3, 0, 0);
    EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 1);
}

TEST_F(BallTest, PushThatCancelsTheVelocityKeepsIt)
{
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, 3.0f});
    // The shot is only read for this call, so it can live on the stack outside the playfield.
    CSprite shot;
    shot.SetPosition({300.0f, 320.0f});
    shot.m_Velocity = {0.0f, -5.0f};
    // The shot flies straight against the ball. The velocity must come out exactly as it was,
    // neither zero nor without a direction.
    ball->PushedByShot(&shot);
    EXPECT_EQ(ball->GetSprite()->m_Velocity.x, 0.0f);
    EXPECT_EQ(ball->GetSprite()->m_Velocity.y, 3.0f);

    shot.m_Velocity = {5.0f, 0.0f};
    // A shot from the side turns the ball its way but gives it no speed: the length stays 3.
    ball->PushedByShot(&shot);
    EXPECT_NEAR(Length(ball->GetSprite()->m_Velocity), 3.0f, 1e-5f);
    EXPECT_GT(ball->GetSprite()->m_Velocity.x, 0.0f);
}

TEST_F(BallTest, PlugInsReplaceTheirKindKeepOthersAndANewcomerOfAnExactClassChangesNothing)
{
    CBallAI* ball = Ball({300.0f, 300.0f}, {0.0f, -4.0f});
    ball->AddPlugIn(Configured<CBallPlugInFireBall>());
    // Fire and rail are of one kind, so the newcomer takes the other's place and the count stays
    // 1. The bomb is of another kind and is added beside it.
    ball->AddPlugIn(Configured<CBallPlugInRailBall>());
    ASSERT_EQ(ball->GetPlugInCount(), 1u);
    EXPECT_NE(ball->FindPlugIn(CBallPlugInRailBall::SGetClassInfo()), nullptr);
    ball->AddPlugIn(Configured<CBallPlugInBombBall>());
    EXPECT_EQ(ball->GetPlugInCount(), 2u);
    auto* bomb = static_cast<CBallPlugInBombBall*>(ball->FindPlugIn(CBallPlugInBombBall::SGetClassInfo()));
    EXPECT_TRUE(bomb->Detonate());
    // A bomb goes off once; the second call fails until the bomb is armed again.
    EXPECT_FALSE(bomb->Detonate());
    // The ball already has a plug-in of this exact class, so the old one stays, as the equal
    // pointer shows, and is armed again.
    ball->AddPlugIn(Configured<CBallPlugInBombBall>());
    EXPECT_EQ(ball->GetPlugInCount(), 2u);
    EXPECT_EQ(ball->FindPlugIn(CBallPlugInBombBall::SGetClassInfo()), bomb);
    EXPECT_TRUE(bomb->IsArmed());

    CBallAI* other = Ball({300.0f, 300.0f}, {0.0f, -4.0f});
    other->AddPlugIn(new CLoggingPlugIn);
    other->AddPlugIn(new CRefusingPlugIn);
    // The exact class is looked for first: the logging plug-in already there is told that it was
    // added again, and the refusing one stays although it would answer false.
    other->AddPlugIn(new CLoggingPlugIn);
    EXPECT_EQ(other->GetPlugInCount(), 2u);
    EXPECT_NE(other->FindPlugIn(CRefusingPlugIn::SGetClassInfo()), nullptr);
    EXPECT_EQ(s_PlugInLog, (std::vector<std::string>{"attached", "again"}));
}

} // namespace
