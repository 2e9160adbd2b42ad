/*
 * Sends balls and shots into a brick that changes a ball's speed for a while, lets it fly on and
 * then rests. The brick turns its boost time into frames, gives the ball a speed factor and a
 * trail for half as long, and ignores touches until its cooldown has run out through sprite
 * updates. Most tests call the hit directly and read the ball's state afterwards. One steps a
 * whole playfield so that the ball meets the brick through real collisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/bricks/kinds/brick_speed_change.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/ball_fixtures.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class SpeedChangerBrickTest : public BrickTestField
{
protected:
    CBrickSpeedChange* SpeedChanger(const char* style, float boostTime)
    {
        auto* brick = static_cast<CBrickSpeedChange*>(AddBrick("CBrickSpeedChange", style, {300.0f, 200.0f}));
        brick->m_SpeedBoostTime = boostTime;
        return brick;
    }

    // The ball starts 60 pixels below the brick and flies up towards it. Its base speed matches
    // its velocity, so the brick's factor can be read straight from the resulting speed.
    CBallAI* Ball(float speed)
    {
        CBallAI* ball = AddTestBall(*m_pPlayfield, {300.0f, 260.0f}, {0.0f, -speed});
        ball->SetBaseSpeed(speed);
        return ball;
    }

    static float Speed(const CBallAI* ball)
    {
        const Vector2& velocity = ball->GetSprite()->m_Velocity;
        return std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    }
};

TEST_F(SpeedChangerBrickTest, TheBoostLastsTheWholeSecondsOfItsTime)
{
    struct Case
    {
        float seconds;
        int32_t frames;
    };
    // The fraction is cut off before the conversion to frames, so 2.9 seconds gives 2 times 60, or
    // 120. The result stays between 1 and 3600 frames. A value like 1.0e30 has to be limited
    // before it becomes an integer, as that conversion would be undefined, and a NaN ends at the
    // lower limit.
    const Case cases[] = {{2.0f, 120},
                          {2.5f, 120},
                          {2.9f, 120},
                          {0.5f, 1},
                          {0.0f, 1},
                          {-3.0f, 1},
                          {60.0f, 3600},
                          {1.0e30f, 3600},
                          {std::numeric_limits<float>::quiet_NaN(), 1}};
    // The frame count depends on the boost time alone, so a brick without sprite or style is
    // enough.
    CBrickSpeedChange brick;
    EXPECT_EQ(brick.m_SpeedBoostTime, 2.0f);
    for (const Case& c : cases)
    {
        brick.m_SpeedBoostTime = c.seconds;
        EXPECT_EQ(brick.GetBoostFrames(), c.frames) << c.seconds;
    }
}

TEST_F(SpeedChangerBrickTest, ABallIsBoostedWithATrailForHalfTheBoostAndTheBrickRests)
{
    CBrickSpeedChange* brick = SpeedChanger("Speed Changer", 2.9f);
    CBallAI* ball = Ball(4.0f);
    const int32_t sounds = SoundPlays("Clink.wav");
    const int32_t effects = m_pPlayfield->m_pFrontEffects->Count();

    EXPECT_FALSE(brick->HitByBallOrShot(ball, {0.0f, 1.0f}));
    EXPECT_GT(m_pPlayfield->m_pFrontEffects->Count(), effects) << "the activation burst";
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_EQ(ball->GetSpeedChangeFactor(), 2.0f);
    // The 2.9 seconds count as 2, giving 120 steps, and the trail gets half of that, 60. The
    // factor of 2 takes the speed from 4 to 8.
    EXPECT_EQ(ball->GetSpeedChangeSteps(), 120);
    EXPECT_FLOAT_EQ(Speed(ball), 8.0f);
    EXPECT_EQ(ball->GetTrailSteps(), 60);
    EXPECT_EQ(ball->GetTrailGenerator(), GetParticleGeneratorList().Find("Break", -1));
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    EXPECT_EQ(brick->GetCooldown(), CBrickSpeedChange::kCooldownFrames);

    // A touch within the rest changes nothing; after it the ball is boosted
    // again.
    ball->SetSpeedChange(1.0f, 0);
    // Nineteen updates leave one frame of rest, so the next touch must still be ignored. The
    // factor was put back to 1 by hand so that a new boost would show.
    for (int32_t frame = 1; frame < 20; frame++)
        brick->GetSprite()->Update();
    brick->HitByBallOrShot(ball, {0.0f, 1.0f});
    EXPECT_EQ(ball->GetSpeedChangeFactor(), 1.0f);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    // The twentieth update ends the rest, and the same touch works again.
    brick->GetSprite()->Update();
    EXPECT_EQ(brick->GetCooldown(), 0u);
    brick->HitByBallOrShot(ball, {0.0f, 1.0f});
    EXPECT_EQ(ball->GetSpeedChangeFactor(), 2.0f);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 2);
}

TEST_F(SpeedChangerBrickTest, WithoutATrailGeneratorTheBallLosesItsTrail)
{
    CBrickSpeedChange* brick = SpeedChanger("Speed Changer Plain", 2.0f);
    CBallAI* ball = Ball(6.0f);
    // The ball comes in with 90 steps of another trail. The brick must clear it, or the old trail
    // would run on through the new boost.
    ball->SetTrailParticles(GetParticleGeneratorList().Find("Break", -1), 90);
    brick->HitByBallOrShot(ball, {0.0f, 1.0f});
    // This style slows the ball: its factor of one half takes 6 down to 3.
    EXPECT_FLOAT_EQ(Speed(ball), 3.0f);
    EXPECT_EQ(ball->GetSpeedChangeSteps(), 120);
    EXPECT_EQ(ball->GetTrailSteps(), 0);
    EXPECT_EQ(ball->GetTrailGenerator(), 0);
}

// The fixture's hitter is not a ball. It must not start the cooldown either, or a shot could use
// up the boost meant for the next ball.
TEST_F(SpeedChangerBrickTest, AShotPassesAndChangesNothing)
{
    CBrickSpeedChange* brick = SpeedChanger("Speed Changer", 2.0f);
    const int32_t sounds = SoundPlays("Clink.wav");
    EXPECT_TRUE(brick->LetsBallPassThrough(Hitter()));
    EXPECT_FALSE(brick->HitByBallOrShot(Hitter(), {0.0f, 1.0f}));
    EXPECT_EQ(brick->GetCooldown(), 0u);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds);
    EXPECT_FALSE(brick->IsDestroyed());
}

TEST_F(SpeedChangerBrickTest, ABallFlyingThroughIsBoostedOnceWithoutBouncing)
{
    // A ball touching a brick sparks, even one it passes.
    auto* sparks = new CParticleGeneratorInfo;
    sparks->SetDefaults();
    GetParticleGeneratorList().AddItemWithObject(sparks, "Ball Hit Brick");
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    Step();
    // The new game's own balls and ship are removed, so that the sound and the brick's state come
    // from the test's ball alone.
    m_pPlayfield->m_pBallsInPlay->DeleteAll();
    m_pPlayfield->m_pShip->DeleteAll();
    CBrickSpeedChange* brick = SpeedChanger("Speed Changer", 2.0f);
    CBallAI* ball = Ball(3.0f);
    const int32_t sounds = SoundPlays("Clink.wav");
    // Even at its first speed of 3 the ball would climb 90 pixels in 30 steps, from 260 to 170, so
    // it ends above 180 unless it bounces. It overlaps the brick for several steps, and the 20
    // frames of rest keep that down to one boost and one sound.
    Step(30);
    EXPECT_LT(ball->GetSprite()->m_Position.y, 180.0f) << "the ball flew on through the brick";
    EXPECT_LT(ball->GetSprite()->m_Velocity.y, 0.0f);
    EXPECT_EQ(SoundPlays("Clink.wav"), sounds + 1);
    EXPECT_EQ(ball->GetSpeedChangeFactor(), 2.0f);
    EXPECT_FALSE(brick->IsDestroyed());
}

// Acid, a direct Destroy, an explosion, the ship and a countdown are tried in turn on the same
// brick. Since it can never be removed, it must not be required for finishing the round.
TEST_F(SpeedChangerBrickTest, NothingRemovesIt)
{
    CBrickSpeedChange* brick = SpeedChanger("Speed Changer", 2.0f);
    AcidHitQuery acid{nullptr, false};
    brick->OnAcidHit(acid);
    EXPECT_TRUE(acid.refuse);
    EXPECT_FALSE(brick->Destroy(BrickDestroyInfo{nullptr, false}));
    EXPECT_FALSE(brick->DestroyByExplosion(1.0f, 0.0f));
    brick->OnTouchedByShip(nullptr);
    // The countdown of 0.05 seconds is 3 frames, so the ten updates go well past the point where
    // it would run out.
    brick->ArmCountdown(0.05f);
    for (int32_t i = 0; i < 10; i++)
        brick->GetSprite()->Update();
    EXPECT_FALSE(brick->IsDestroyed());
    EXPECT_FALSE(brick->BlocksBricks());
    EXPECT_TRUE(brick->AppearsWithoutBrickLayer());
    EXPECT_FALSE(brick->MustBeDestroyedToFinish());
}

} // namespace
