/*
 * Strikes the brick first and kills the shot's sprite after it, so that the brick deals with a
 * shot still alive.
 */
#include "game/playfield/ship/shot_brick_hit.h"

#include "game/bricks/base/brick_base.h"
#include "game/playfield/ship/shot_ai.h"
#include "game/playfield/sprites/sprite.h"

bool HitBrickAndDie(CShotAI* shot, CBrickBase* brick, const Vector2& normal)
{
    if (brick == nullptr || brick->LetsBallPassThrough(shot))
        return true;
    const bool result = brick->HitByBallOrShot(shot, normal);
    shot->GetSprite()->Kill();
    return result;
}
