/*
 * Flies shots straight up and settles what they do on contact. Launch sets picture and velocity
 * from the configured properties, Update kills the shot above the field, and the hit methods end
 * it on contact. The laser shot adds an optional push on balls, while the missile replaces the
 * plain brick hit with an explosion.
 */
#include "game/playfield/ship/shot_basic.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ship/shot_brick_hit.h"
#include "game/playfield/sprites/sprite.h"

namespace {

const float FIELD_TOP = 10.0f;
// One sixtieth of a second, which turns a speed per second into a movement per step.
const float STEP_SECONDS = 0.016666668f;

} // namespace

bool KillShotAboveField(CSprite* sprite)
{
    // A shot exactly on the line stays alive. The check looks at the top only, since these shots
    // have no sideways velocity.
    if (sprite->m_Position.y >= FIELD_TOP)
        return false;
    sprite->Kill();
    return true;
}

VP_IMPLEMENT_ABSTRACT_CLASS(CShotBasic, CShotAI, 0.0f)

void CShotBasic::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Shot Sequence", VP_MEMBER(m_ShotSequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Shot Speed", "Pixels/Sec", VP_MEMBER(m_ShotSpeed), EDITOR_EDITABLE,
                                             500.0f, nullptr, 1.0f, 6000.0f, 10.0f));
}

CShotBasic::CShotBasic()
{
    ConstructProperties(SGetClassInfo());
}

CShotBasic::~CShotBasic()
{
    DestroyProperties(SGetClassInfo());
}

void CShotBasic::Update(CSprite* sprite, int32_t)
{
    KillShotAboveField(sprite);
}

void CShotBasic::Launch(CSprite* sprite)
{
    // The base launch comes first because it stores the sprite that GetSprite hands to the hit
    // methods.
    CShotAI::Launch(sprite);
    sprite->SetSequence(GetSequenceList().GetItemObject(static_cast<uint32_t>(m_ShotSequence)));
    // Up is negative y. The default speed of 500 gives about -8.33 pixels a step.
    sprite->m_Velocity = Vector2{0.0f, -(m_ShotSpeed * STEP_SECONDS)};
    sprite->m_Damping = 1.0f;
}

bool CShotBasic::HitBrick(CBrickBase* brick)
{
    // The shot comes from below, so the normal points down.
    return HitBrickAndDie(this, brick, Vector2{0.0f, 1.0f});
}

VP_IMPLEMENT_CLASS(CShotGunLaser, CShotBasic, 0.0f)

void CShotGunLaser::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new BoolProperty("Shots Hit Ball", VP_MEMBER(m_ShotsHitBall), EDITOR_EDITABLE, false, nullptr));
}

CShotGunLaser::CShotGunLaser()
{
    ConstructProperties(SGetClassInfo());
}

CShotGunLaser::~CShotGunLaser()
{
    DestroyProperties(SGetClassInfo());
}

void CShotGunLaser::HitBall(CBallAI* ball)
{
    if (!m_ShotsHitBall || ball == nullptr)
        return;
    // The ball is pushed while the shot's sprite is still alive, and the shot is killed after it.
    ball->PushedByShot(GetSprite());
    GetSprite()->Kill();
}

VP_IMPLEMENT_CLASS(CShotBigGunMissile, CShotBasic, 0.0f)

void CShotBigGunMissile::RegisterProperties(CClassInfo*)
{
}

CShotBigGunMissile::CShotBigGunMissile()
{
    ConstructProperties(SGetClassInfo());
}

CShotBigGunMissile::~CShotBigGunMissile()
{
    DestroyProperties(SGetClassInfo());
}

bool CShotBigGunMissile::HitBrick(CBrickBase* brick)
{
    if (brick == nullptr || brick->LetsBallPassThrough(this))
        return true;
    // The explosion takes the place of HitByBallOrShot, so no hit normal is needed here.
    const bool result = brick->DestroyByExplosion(kExplosionFactor, kExplosionDelay);
    GetSprite()->Kill();
    return result;
}
