/*
 * Runs the laser ball's shot: each step only checks whether the sprite has left the field, and a
 * brick hit goes through the shared plain hit with a normal made from the velocity.
 */
#include "game/playfield/ship/shot_ball_laser.h"

#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/rotate_vector.h"
#include "game/playfield/ship/shot_brick_hit.h"
#include "game/playfield/sprites/sprite.h"

namespace {

const float TOP = 10.0f;
const float BOTTOM = 600.0f;
const float LEFT = 11.0f;
const float RIGHT = 626.0f;

} // namespace

VP_IMPLEMENT_CLASS(CShotBallLaser, CShotAI, 0.0f)

void CShotBallLaser::RegisterProperties(CClassInfo*)
{
}

CShotBallLaser::CShotBallLaser()
{
    ConstructProperties(SGetClassInfo());
}

CShotBallLaser::~CShotBallLaser()
{
    DestroyProperties(SGetClassInfo());
}

void CShotBallLaser::Update(CSprite* sprite, int32_t)
{
    const Vector2& at = sprite->m_Position;
    // The edges themselves are still inside: a shot at y 10 lives on, one at 9.9 dies.
    if (at.y < TOP || at.y > BOTTOM || at.x < LEFT || at.x > RIGHT)
        sprite->Kill();
}

// The shot meets the brick head on: the normal faces back along its flight.
bool CShotBallLaser::HitBrick(CBrickBase* brick)
{
    // A velocity of (3, -4) gives the normal (-0.6, 0.8).
    const Vector2 back = WithLength(Vector2Scale(GetSprite()->m_Velocity, -1.0f), 1.0f);
    return HitBrickAndDie(this, brick, back);
}
