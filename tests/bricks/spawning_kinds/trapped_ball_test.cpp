/*
 * Checks that a trapped-ball marker, when the round starts, removes itself and leaves a small
 * loose ball where it stood, and that it does not hold up the end of a round. Marker places one on
 * the field with a chosen angle and speed, and LooseBalls reads back what has been released into
 * the playfield's loose list. The tests go from a direct OnRoundStart call, through a bare
 * marker's defaults, to a whole round whose bricks are laid in steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bricks/spawning_kinds/brick_trapped_ball.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_list.h"
#include "tests/support/playfield/brick_test_field.h"

namespace {

class TrappedBallTest : public BrickTestField
{
protected:
    CBrickTrappedBall* Marker(const Vector2& at, float angle, int32_t speed)
    {
        auto* marker = static_cast<CBrickTrappedBall*>(AddBrick("CBrickTrappedBall", "Trapped Ball", at));
        marker->m_StartingAngle = angle;
        marker->m_StartingSpeed = speed;
        return marker;
    }

    std::vector<CBallAI*> LooseBalls() const
    {
        std::vector<CBallAI*> balls;
        for (CSprite* sprite = m_pPlayfield->m_pLooseBalls->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
            balls.push_back(FirstBehaviourAs<CBallAI>(sprite));
        return balls;
    }
};

TEST_F(TrappedBallTest, TheRoundStartTurnsTheMarkerIntoASmallLooseBallAtItsAngleAndSpeed)
{
    const struct
    {
        float angle;
        int32_t speed;
        float velocityX;
        // Velocity is the speed divided by 60, turned by the angle with y growing downwards: 520
        // at 270 degrees gives 520 / 60 = 8.667 straight up, so y is negative. At 45 degrees, 200
        // gives 3.333 * 0.7071 = 2.357 on both axes.
        float velocityY;
    } cases[] = {
        {270.0f, 520, 0.0f, -8.6666667f},     {0.0f, 50, 0.8333333f, 0.0f}, {90.0f, 200, 0.0f, 3.3333333f},
        {45.0f, 200, 2.3570226f, 2.3570226f}, {180.0f, 300, -5.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        // The cases share one playfield, so the ball of the case before must go or the count of
        // one below would fail.
        m_pPlayfield->m_pLooseBalls->DeleteAll();
        m_Log.clear();
        const Vector2 at = {300.25f, 240.5f};
        CBrickTrappedBall* marker = Marker(at, c.angle, c.speed);
        marker->GetPlugIns().AddPlugIn(new CRecordingPlugIn(&m_Log, "p"));
        const uint32_t score = m_pPlayfield->GetScore();

        marker->OnRoundStart();

        const std::vector<CBallAI*> balls = LooseBalls();
        ASSERT_EQ(balls.size(), 1u);
        const CBallAI* ball = balls[0];
        CSprite* sprite = ball->GetSprite();
        EXPECT_NEAR(sprite->m_Velocity.x, c.velocityX, 1e-5f);
        EXPECT_NEAR(sprite->m_Velocity.y, c.velocityY, 1e-5f);
        // Exact comparison works because 300.25 and 240.5 have exact float values and the position
        // is taken over without arithmetic.
        EXPECT_EQ(sprite->m_Position.x, at.x);
        EXPECT_EQ(sprite->m_Position.y, at.y);
        EXPECT_EQ(sprite->GetPreviousPosition().x, at.x);
        EXPECT_TRUE(ball->IsLoose());
        EXPECT_TRUE(ball->IsSmall());
        // The marker carried a plug-in when it let go, so a count of zero shows that it is not
        // handed on to the ball.
        EXPECT_EQ(ball->GetPlugInCount(), 0u);
        EXPECT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 0);

        // Gone without being broken: nothing scored, no plug-in told.
        EXPECT_TRUE(marker->IsDestroyed());
        EXPECT_EQ(m_pPlayfield->GetScore(), score);
        for (const std::string& line : m_Log)
            EXPECT_EQ(line.find("destroyed"), std::string::npos) << line;
    }
}

TEST_F(TrappedBallTest, ByDefaultTheBallLeavesRightAndDownAndTheMarkerIsInNoOnesWay)
{
    // This marker is never put on the field, so the answers below come from its own defaults
    // alone.
    CBrickTrappedBall marker;
    EXPECT_EQ(marker.m_StartingAngle, 45.0f);
    EXPECT_EQ(marker.m_StartingSpeed, 200);
    const Vector2 velocity = marker.GetReleaseVelocity();
    EXPECT_GT(velocity.x, 0.0f);
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_FALSE(marker.MustBeDestroyedToFinish());
    EXPECT_TRUE(marker.LetsBallPassThrough(nullptr));
    EXPECT_FALSE(marker.BlocksBricks());
    EXPECT_STREQ(marker.GetTypeDisplayName().GetText(), "Trapped Ball");
}

// Laid among the round's bricks, every marker lets its ball go when play
// begins, and the round is cleared though a teleporter is still standing.
TEST_F(TrappedBallTest, EveryMarkerOfTheRoundIsReleasedAndNoneIsNeededToFinish)
{
    // Has to be set before NewGame: the markers must be added while laying is still going on,
    // which the second assertion confirms.
    CTestBrickLayer::s_Stepped = true;
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    ASSERT_TRUE(m_pPlayfield->IsLayingBricks());
    CBrickBase* markers[] = {Marker({100.0f, 200.0f}, 0.0f, 100), Marker({200.0f, 200.0f}, 90.0f, 200),
                             Marker({300.0f, 200.0f}, 200.0f, 300)};
    CBrickBase* teleporter = AddBrick("CBrickTeleporter", "Teleporter Entrance", {400.0f, 200.0f});
    for (CBrickBase* marker : markers)
        EXPECT_FALSE(marker->IsDestroyed());
    EXPECT_TRUE(LooseBalls().empty());

    // The limit of ten steps turns a laying phase that never ends into a failed assertion instead
    // of a hang.
    for (int32_t i = 0; i < 10 && m_pPlayfield->IsLayingBricks(); i++)
        Step();
    ASSERT_FALSE(m_pPlayfield->IsLayingBricks());
    EXPECT_EQ(LooseBalls().size(), 3u);
    // The markers are gone by now, but the required bricks still stand, so the round must not
    // count as cleared yet.
    EXPECT_FALSE(m_pPlayfield->m_RoundCleared);

    KillRequiredBricks();
    // The cleared flag is read only after a further step, which gives the playfield a chance to
    // notice that the required bricks are gone.
    Step();
    EXPECT_TRUE(m_pPlayfield->m_RoundCleared);
    EXPECT_FALSE(teleporter->IsDestroyed());
}

} // namespace
