#include <gtest/gtest.h>

#include "game/playfield/ball/ball_follower.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "tests/support/playfield/playfield_fixtures.h"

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

// With several balls in play the ship goes under the one about to fall past
// it, the lowest on screen; the ball riding on the ship is never that one,
// however low it sits.
TEST_F(PlayfieldTest, TheFollowerAimsUnderTheLowestFreeBall)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    Step();
    CSprite* held = m_pPlayfield->GetShipAI()->GetHeldBall();
    ASSERT_NE(held, nullptr);
    m_pPlayfield->AddBall();
    CSprite* a = m_pPlayfield->m_pBallsInPlay->GetTail();
    m_pPlayfield->AddBall();
    CSprite* b = m_pPlayfield->m_pBallsInPlay->GetTail();
    m_pPlayfield->AddBall();
    CSprite* c = m_pPlayfield->m_pBallsInPlay->GetTail();
    ASSERT_EQ(m_pPlayfield->m_pBallsInPlay->Count(), 4);
    held->m_Position = {200.0f, 590.0f};

    const struct
    {
        float aY, bY, cY;
        int32_t pointerX;
    } cases[] = {
        // a at x 35, b at x 318.5, c at x 602: the pointer at 0, 400 or 800.
        {500.0f, 100.0f, 200.0f, 0},
        {100.0f, 500.0f, 200.0f, 400},
        {100.0f, 200.0f, 500.0f, 800},
        {480.0f, 481.0f, 20.0f, 400},
    };
    a->m_Position.x = 35.0f;
    b->m_Position.x = 318.5f;
    c->m_Position.x = 602.0f;
    CBallFollower follower;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.pointerX);
        a->m_Position.y = row.aY;
        b->m_Position.y = row.bY;
        c->m_Position.y = row.cY;
        const CBallFollower::Aim aim = follower.Next(*m_pPlayfield);
        EXPECT_TRUE(aim.follows);
        EXPECT_EQ(aim.pointerX, row.pointerX);
    }
}
