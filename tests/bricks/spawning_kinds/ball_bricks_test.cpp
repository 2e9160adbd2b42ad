/*
 * Tests the bricks that put new balls into play, the ball factory and the floating ball, and the
 * deflector that refuses to break. Bricks are placed by class and style name, then hit, pushed,
 * exploded or touched by acid directly, without running the whole game. Released balls are read
 * from the tail of the playfield's list of balls in play, and their velocity is compared with the
 * hit's normal and the hitting ball's speed. Sound counts are compared with a count taken before
 * the hit.
 */
#include <gtest/gtest.h>

#include "game/bricks/kinds/brick_ball_deflector.h"
#include "game/bricks/spawning_kinds/brick_ball_factory.h"
#include "game/bricks/spawning_kinds/brick_floating_ball.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class BallBricksTest : public BrickTestField
{
protected:
    CBallAI* Ball(const Vector2& at, float speed)
    {
        // The ball moves straight along y at the given speed. Its base speed is set to the same
        // value, because the released balls are checked against it.
        CBallAI* ball = AddTestBall(*m_pPlayfield, at, {0.0f, speed});
        ball->SetBaseSpeed(speed);
        return ball;
    }

    // The ball added last, as a ball factory or floating ball adds it.
    CGameSprite* NewestBall() const
    {
        // New balls join at the tail, so the last sprite reached is the newest. With no ball in
        // play the result is null.
        CSprite* last = nullptr;
        for (CSprite* sprite = m_pPlayfield->m_pBallsInPlay->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
            last = sprite;
        return static_cast<CGameSprite*>(last);
    }

    // Counts the hitting ball too when a test has added one, so expected totals are one above the
    // number released.
    int32_t BallCount() const
    {
        int32_t count = 0;
        for (CSprite* sprite = m_pPlayfield->m_pBallsInPlay->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
            count++;
        return count;
    }

    // Runs the brick's appearance until its release sequence has played.
    static void FinishGenerating(CBrickBallFactory* factory)
    {
        // The limit of 120 updates turns a sequence that does not end into a failure instead of an
        // endless loop.
        for (int32_t i = 0; i < 120 && factory->IsGenerating(); i++)
            factory->UpdateAppearance();
        // ASSERT needs a function returning void, and it leaves only this helper, not the test
        // that called it.
        ASSERT_FALSE(factory->IsGenerating());
    }
};

TEST_F(BallBricksTest, BallFactoryReleasesAgainstTheHitAtTheHittersSpeedAndBreaksWithTheFifth)
{
    CBallAI* hitting = Ball({300.0f, 100.0f}, 6.0f);
    auto* factory = static_cast<CBrickBallFactory*>(AddBrick("CBrickBallFactory", "Ball Factory", {300.0f, 200.0f}));
    EXPECT_EQ(factory->GetBallsLeft(), 5u);
    const int32_t sounds = SoundPlays("Clink.wav");

    EXPECT_TRUE(factory->HitByBallOrShot(hitting, {0.0f, -1.0f}));
    CGameSprite* released = NewestBall();
    EXPECT_EQ(released->m_Position.x, 300.0f);
    EXPECT_EQ(released->m_Position.y, 200.0f);
    // Reversing a zero part of the normal may give -0.0, which still compares equal to 0.0.
    EXPECT_EQ(released->m_Velocity.x, 0.0f);
    // The velocity is the reversed normal times the hitter's speed: (0, -1) at speed 6 gives (0,
    // 6).
    EXPECT_EQ(released->m_Velocity.y, 6.0f);
    EXPECT_EQ(FirstBehaviourAs<CBallAI>(released)->GetBaseSpeed(), 6.0f);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    EXPECT_EQ(BallCount(), 2);

    // While the release plays, hits bounce and make nothing.
    EXPECT_FALSE(factory->HitByBallOrShot(hitting, {0.0f, -1.0f}));
    EXPECT_EQ(BallCount(), 2);

    // Hit 1 was made above, so this loop makes hits 2 to 5. Each waits for the release to finish,
    // because a hit during it makes no ball.
    for (int32_t hit = 2; hit <= 5; hit++)
    {
        FinishGenerating(factory);
        EXPECT_FALSE(factory->IsDestroyed()) << hit;
        factory->HitByBallOrShot(hitting, {0.0f, -1.0f});
    }
    EXPECT_TRUE(factory->IsDestroyed());
    // The hitting ball and five released ones make six, so the hit that breaks the factory still
    // releases its ball.
    EXPECT_EQ(BallCount(), 6);
}

TEST_F(BallBricksTest, BallFactoryHitByAShotWithNoBallInPlayReleasesAlongTheNormal)
{
    auto* factory = static_cast<CBrickBallFactory*>(AddBrick("CBrickBallFactory", "Ball Factory", {300.0f, 200.0f}));
    factory->HitByBallOrShot(Hitter(), {0.0f, -1.0f});
    CGameSprite* released = NewestBall();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->m_Velocity.x, 0.0f);
    EXPECT_EQ(released->m_Velocity.y, 1.0f);
    // No ball is in play to give a speed, so the released one gets a base speed of 1, and the
    // normal (0, -1) gives a velocity of (0, 1).
    EXPECT_EQ(FirstBehaviourAs<CBallAI>(released)->GetBaseSpeed(), 1.0f);
}

TEST_F(BallBricksTest, BallFactoryToldToMakeNoBallsBreaksAtItsFirstHitWithoutOne)
{
    // Changes the style object in the library, and does so before the brick is added, so that the
    // brick is made with a count of zero.
    static_cast<CBrickStyleSheetBallFactory*>(
        GetBrickStyleSheetLibrary().GetItemObject(static_cast<uint32_t>(StyleIndex("Ball Factory"))))
        ->m_NumberOfBallsToGenerate = 0;
    auto* factory = static_cast<CBrickBallFactory*>(AddBrick("CBrickBallFactory", "Ball Factory", {300.0f, 200.0f}));
    EXPECT_TRUE(factory->HitByBallOrShot(Hitter(), {0.0f, -1.0f}));
    EXPECT_TRUE(factory->IsDestroyed());
    EXPECT_EQ(BallCount(), 0);
}

TEST_F(BallBricksTest, FloatingBallReleasesAwayFromTheHitOrStraightUpWhenSomethingElseBreaksIt)
{
    CBallAI* hitting = Ball({100.0f, 100.0f}, 6.0f);
    CBrickBase* hit = AddBrick("CBrickFloatingBall", "Floating Ball", {300.0f, 200.0f});
    EXPECT_TRUE(hit->HitByBallOrShot(hitting, {1.0f, 0.0f}));
    EXPECT_TRUE(hit->IsDestroyed());
    // The normal (1, 0) at speed 6 gives (-6, 0), away from the side that was hit.
    EXPECT_EQ(NewestBall()->m_Velocity.x, -6.0f);
    EXPECT_EQ(NewestBall()->m_Velocity.y, 0.0f);

    CBrickBase* exploded = AddBrick("CBrickFloatingBall", "Floating Ball", {400.0f, 200.0f});
    EXPECT_TRUE(exploded->DestroyByExplosion(1.0f, 0.0f));
    CGameSprite* released = NewestBall();
    EXPECT_EQ(released->m_Position.x, 400.0f);
    EXPECT_EQ(released->m_Velocity.x, 0.0f);
    // An explosion brings no hitting ball, so the ball leaves at its own base speed. Upwards is
    // negative y.
    EXPECT_EQ(released->m_Velocity.y, -FirstBehaviourAs<CBallAI>(released)->GetBaseSpeed());
    // Rules out a base speed of zero, with which the line above would pass for a ball that stands
    // still.
    EXPECT_LT(released->m_Velocity.y, 0.0f);
}

TEST_F(BallBricksTest, DeflectorDestroysABrickDrivenIntoItAndTakesASoftPush)
{
    CBrickBase* driven = AddBrick("CBrickNormal", "Quiet", {200.0f, 300.0f});
    CBrickBase* deflector = AddBrick("CBrickBallDeflector", "Ball Deflector", {241.0f, 300.0f});
    // The centres start 41 apart, and a move of 3 is enough to bring the bricks together. The
    // first flag is what differs from the soft push below.
    driven->Move({3.0f, 0.0f}, true, true);
    EXPECT_TRUE(driven->IsDestroyed());
    EXPECT_FALSE(deflector->IsDestroyed());

    CBrickBase* nudged = AddBrick("CBrickNormal", "Quiet", {200.0f, 400.0f});
    CBrickBase* other = AddBrick("CBrickBallDeflector", "Ball Deflector", {241.0f, 400.0f});
    nudged->Move({3.0f, 0.0f}, false, true);
    EXPECT_FALSE(nudged->IsDestroyed());
    // A soft push passes on 0.6 of the move: 3 * 0.6 = 1.8, so the brick ends at 201.8. The
    // tolerance allows for float rounding.
    EXPECT_NEAR(nudged->GetSprite()->m_Position.x, 200.0f + 3.0f * 0.6f, 1e-4f);
    // The deflector takes up the same 1.8 as motion of its own instead of destroying the brick.
    EXPECT_NEAR(other->m_Motion.x, 3.0f * 0.6f, 1e-4f);
}

TEST_F(BallBricksTest, DeflectorBouncesWithItsSoundAndRefusesEveryDestruction)
{
    CBrickBase* deflector = AddBrick("CBrickBallDeflector", "Ball Deflector", {241.0f, 300.0f});
    const int32_t sounds = SoundPlays("Clink.wav");
    // The hit returns false although it plays the sound: the deflector reacts but takes no damage.
    EXPECT_FALSE(deflector->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    EXPECT_FALSE(deflector->Destroy({nullptr, false}));
    EXPECT_FALSE(deflector->DestroyByExplosion(1.0f, 0.0f));
    EXPECT_FALSE(deflector->IsDestroyed());
    EXPECT_TRUE(deflector->IsIndestructible());
    EXPECT_TRUE(deflector->AppearsWithoutBrickLayer());
}

TEST_F(BallBricksTest, AcidDissolvesOnlyTheBallFactory)
{
    struct Case
    {
        const char* kind;
        const char* style;
        bool refuses;
    };
    for (const Case& c : {Case{"CBrickBallDeflector", "Ball Deflector", true},
                          Case{"CBrickFloatingBall", "Floating Ball", true},
                          Case{"CBrickBallFactory", "Ball Factory", false}})
    {
        SCOPED_TRACE(c.kind);
        CBrickBase* brick = AddBrick(c.kind, c.style, {300.0f, 200.0f});
        // Starts as not refusing, so a true value afterwards must have been set by the brick.
        AcidHitQuery query{nullptr, false};
        brick->OnAcidHit(query);
        EXPECT_EQ(query.refuse, c.refuses);
        // Takes the brick out of play before the next kind is placed at the same position.
        brick->GetSprite()->Kill();
    }
}

} // namespace
