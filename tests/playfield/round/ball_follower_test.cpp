#include <gtest/gtest.h>

#include "game/playfield/ball/ball_follower.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/playfield_fixtures.h"

// The served ball sits on the ship: the follower shoots it off, once, and
// then aims the pointer under the free ball, at the share of the pointer's
// 800 pixels that places the ship there.
TEST_F(PlayfieldTest, TheFollowerShootsTheServedBallOnceThenAimsUnderIt)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    Step();
    ASSERT_NE(m_pPlayfield->GetShipAI()->GetHeldBall(), nullptr);

    CBallFollower follower;
    const CBallFollower::Aim first = follower.Next(*m_pPlayfield);
    EXPECT_TRUE(first.shoot);
    EXPECT_FALSE(first.follows);
    // Up for a step before the next shot, else a held button catches again.
    EXPECT_FALSE(follower.Next(*m_pPlayfield).shoot);
    EXPECT_TRUE(follower.Next(*m_pPlayfield).shoot);

    PollShootKey(*ScopedPlayfieldHooks::s_pControls, true);
    Step();
    PollShootKey(*ScopedPlayfieldHooks::s_pControls, false);
    ASSERT_EQ(m_pPlayfield->GetShipAI()->GetHeldBall(), nullptr);
    CSprite* ball = m_pPlayfield->m_pBallsInPlay->GetHead();
    ASSERT_NE(ball, nullptr);

    const struct
    {
        float ballX;
        int32_t pointerX;
    } cases[] = {{35.0f, 0}, {602.0f, 800}, {318.5f, 400}, {-50.0f, 0}, {700.0f, 800}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ballX);
        ball->m_Position.x = c.ballX;
        const CBallFollower::Aim aim = follower.Next(*m_pPlayfield);
        EXPECT_TRUE(aim.follows);
        EXPECT_EQ(aim.pointerX, c.pointerX);
        EXPECT_FALSE(aim.shoot);
    }
}
