/*
 * Finds a ball whose speed a release can copy, and adds a new ball to play at a brick's sprite.
 * The callers build the velocity between the two steps, or skip the first when they already know
 * it.
 */
#include "game/bricks/spawning_kinds/brick_ball_release.h"

#include "game/bricks/base/brick_base.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"

CBallAI* GetReleaseSpeedSource(CHitterOfBricks* hitter)
{
    if (hitter != nullptr && hitter->IsKindOf(CBallAI::SGetClassInfo()))
        return static_cast<CBallAI*>(hitter);
    CPlayfield* playfield = GetPlayfield();
    // An empty list is caught here, so FirstBehaviourAs is given a real sprite.
    if (playfield == nullptr || playfield->m_pBallsInPlay->GetHead() == nullptr)
        return nullptr;
    return FirstBehaviourAs<CBallAI>(playfield->m_pBallsInPlay->GetHead());
}

void ReleaseBallAt(const CBrickBase& brick, const Vector2& velocity)
{
    CPlayfield* playfield = GetPlayfield();
    const CGameSprite* brickSprite = brick.GetSprite();
    if (playfield == nullptr || brickSprite == nullptr)
        return;
    CBallAI* ball = playfield->AddBall();
    auto* sprite = static_cast<CGameSprite*>(ball->GetSprite());
    sprite->SetPosition(brickSprite->m_Position);
    // This has to follow SetPosition, so that the previous position is the brick's place as well
    // and not wherever the ball stood before.
    sprite->StorePreviousPosition();
    if (velocity.x != 0.0f || velocity.y != 0.0f)
    {
        // Base speed and velocity are set together so that they agree: a velocity of (3, 4) gives
        // a base speed of 5.
        ball->SetBaseSpeed(Vector2Length(velocity));
        sprite->m_Velocity = velocity;
    }
    else
    {
        sprite->m_Velocity = {0.0f, -ball->GetBaseSpeed()};
    }
}
