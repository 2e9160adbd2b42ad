/*
 * Builds a sprite, binds a new ball to it and files the sprite with the playfield, which must
 * exist by then.
 */
#include "game/playfield/ball/loose_ball.h"

#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"

CBallAI* AddLooseSmallBall(const Vector2& at, const Vector2& velocity)
{
    CGameSprite* sprite = new CGameSprite;
    sprite->SetPosition(at);
    // Must follow SetPosition, whose point it stores.
    sprite->StorePreviousPosition();
    sprite->m_Velocity = velocity;
    CBallAI* ball = new CBallAI;
    ball->Launch(sprite, nullptr, true);
    ball->SetLoose(true);
    ball->MakeSmall();
    GetPlayfield()->m_pLooseBalls->Append(sprite);
    return ball;
}
