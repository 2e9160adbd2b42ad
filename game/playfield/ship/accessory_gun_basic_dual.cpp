/*
 * Runs a pair of ship guns that fire in turn or together. AttachToShip prepares the gun parts and
 * resets the firing state; after that Update eases the recoil and counts the cooldown down, and
 * Fire acts only once the cooldown is zero. Fire launches through the virtual SpawnShot, so a
 * derived gun can change what is launched without touching the timing. Upgrade works through the
 * shared firing state: m_NextGun selects the sides and m_ShotsPerGun the number of shots for each.
 */
#include "game/playfield/ship/accessory_gun_basic_dual.h"

#include <cmath>

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ship/shot_ai.h"
#include "game/playfield/sprites/sprite_sound.h"

namespace {

// Moves a kicked gun back by one step and stops exactly at zero instead of overshooting: with a
// step of 0.2, an offset of 0.5 goes to 0.3, 0.1 and then 0.
void Recover(CSpritePart* gun, float step)
{
    const float recoil = gun->GetOffset().y;
    if (recoil > 0.0f)
        gun->SetOffset(gun->GetOffset().x, recoil > step ? recoil - step : 0.0f);
}

// Sets the offset rather than adding to it, so rapid shots do not push the gun further and further
// back.
void Kick(CSpritePart* gun, float distance)
{
    gun->SetOffset(gun->GetOffset().x, distance);
}

} // namespace

VP_IMPLEMENT_ABSTRACT_CLASS(CAccessoryGunBasicDual, CShipAccessory, 1.0f)

void CAccessoryGunBasicDual::RegisterProperties(CClassInfo* classInfo)
{
    for (auto [name, member] : {std::pair{"Left Gun Sequence", VP_MEMBER(m_LeftGunSequence)},
                                {"Right Gun Sequence", VP_MEMBER(m_RightGunSequence)},
                                {"Top Gun Sequence", VP_MEMBER(m_TopGunSequence)}})
        classInfo->AddProperty(
            new LibraryItemProperty(name, member, &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Min Time Between Shots", "Seconds", VP_MEMBER(m_MinTimeBetweenShots),
                                             EDITOR_EDITABLE, 0.15f, nullptr, 0.0f, 600.0f, 0.01f));
    ObjectPointerProperty* shotType =
        new ObjectPointerProperty("Shot Type", VP_MEMBER(m_pShotType), CShotAI::SGetClassInfo(), EDITOR_EDITABLE,
                                  nullptr);
    // A gun may have no shot type, which is why SpawnShot checks for null.
    shotType->SetAllowNone(true);
    classInfo->AddProperty(shotType);
    classInfo->AddProperty(new FloatProperty("Recoil Recover Speed", "Pixels/Sec", VP_MEMBER(m_RecoilRecoverSpeed),
                                             EDITOR_EDITABLE, 10.0f, nullptr, 0.0f, 6000.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Recoil Distance", "Pixels", VP_MEMBER(m_RecoilDistance),
                                             EDITOR_EDITABLE, 3.5f, nullptr, -100.0f, 100.0f, 0.5f));
    // One distance serves both sides, as Fire negates it for the left gun: 33 gives origins 33
    // pixels to the left and to the right of the ship's position.
    classInfo->AddProperty(new IntProperty("Shot Origin X", "Pixel Offset", VP_MEMBER(m_ShotOriginX), EDITOR_EDITABLE,
                                           33, nullptr, 0, 200));
    classInfo->AddProperty(new IntProperty("Shot Origin y", "Pixel Offset", VP_MEMBER(m_ShotOriginY), EDITOR_EDITABLE,
                                           -8, nullptr, -100, 100));
    classInfo->AddProperty(new LibraryItemProperty("Shot Sound", VP_MEMBER(m_ShotSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

CAccessoryGunBasicDual::CAccessoryGunBasicDual()
    : m_NextGun(NEXT_RIGHT)
    , m_ShotsPerGun(1)
    , m_Cooldown(1)
{
    ConstructProperties(SGetClassInfo());
}

CAccessoryGunBasicDual::~CAccessoryGunBasicDual()
{
    DestroyProperties(SGetClassInfo());
}

void CAccessoryGunBasicDual::AttachToShip(CGameSprite* shipSprite)
{
    BindShip(shipSprite);
    CSequenceList& sequences = GetSequenceList();
    for (auto [gun, sequence] : {std::pair{m_pLeftGun, m_LeftGunSequence},
                                 {m_pRightGun, m_RightGunSequence},
                                 {m_pTopGun, m_TopGunSequence}})
    {
        gun->m_Flags |= PART_VISIBLE;
        gun->SetSequence(sequences.GetItemObject(static_cast<uint32_t>(sequence)));
    }
    // Attaching drops earlier upgrades: the guns alternate again, right one first, with one shot
    // each. The cooldown of 1 means one Update has to run before the first shot.
    m_NextGun = NEXT_RIGHT;
    m_Cooldown = 1;
    m_ShotsPerGun = 1;
}

// The guns turn with the ship's tilt.
void CAccessoryGunBasicDual::Update(float tilt)
{
    for (CSpritePart* gun : {m_pLeftGun, m_pRightGun, m_pTopGun})
        gun->SetProgress(tilt);
    // Converts the speed to pixels per step. At 50 steps a second, 10 pixels a second is 0.2 a
    // step, and a recoil of 3.5 is gone after 18 steps. The top gun is never kicked, so it needs
    // no recovery.
    const float step = m_RecoilRecoverSpeed / CPlayfield::kStepsPerSecond;
    Recover(m_pLeftGun, step);
    Recover(m_pRightGun, step);
    if (m_Cooldown > 0)
        m_Cooldown--;
}

void CAccessoryGunBasicDual::Fire()
{
    if (m_Cooldown > 0)
        return;
    // NEXT_BOTH enters this branch and the next, so both guns fire in the same call.
    if (m_NextGun == NEXT_LEFT || m_NextGun == NEXT_BOTH)
    {
        Kick(m_pLeftGun, m_RecoilDistance);
        SpawnShot(-m_ShotOriginX, m_ShotOriginY);
    }
    if (m_NextGun == NEXT_RIGHT || m_NextGun == NEXT_BOTH)
    {
        Kick(m_pRightGun, m_RecoilDistance);
        SpawnShot(m_ShotOriginX, m_ShotOriginY);
    }
    // Hands the turn to the other gun. NEXT_BOTH is left alone, so the upgrade lasts until the
    // guns are attached again.
    if (m_NextGun != NEXT_BOTH)
        m_NextGun = m_NextGun == NEXT_LEFT ? NEXT_RIGHT : NEXT_LEFT;
    // The cooldown is shared, so alternating guns each fire at every second interval. At 60 steps
    // a second, 0.15 seconds makes 9 steps; a time of zero leaves no wait at all.
    m_Cooldown = static_cast<int32_t>(std::nearbyint(m_MinTimeBetweenShots * CPlayfield::kStepsPerSecond));
    PlaySpriteSound(m_ShotSound);
}

void CAccessoryGunBasicDual::Upgrade()
{
    // Further upgrades change nothing here, since the guns already fire together.
    m_NextGun = NEXT_BOTH;
}

Vector2 CAccessoryGunBasicDual::ShotOrigin(int32_t dx, int32_t dy) const
{
    return Vector2{m_pShip->m_Position.x + static_cast<float>(dx), m_pShip->m_Position.y + static_cast<float>(dy)};
}

// Every shot of one call starts at the same point with the same motion.
void CAccessoryGunBasicDual::SpawnShot(int32_t dx, int32_t dy)
{
    if (m_pShotType == nullptr)
        return;
    for (int32_t i = 0; i < m_ShotsPerGun; i++)
    {
        CSprite* sprite = new CSprite;
        sprite->SetPosition(ShotOrigin(dx, dy));
        // The shot type acts as a pattern: each shot is a new object of its run-time class, and
        // the pattern itself is never launched. The cast relies on the property being declared for
        // CShotAI.
        static_cast<CShotAI*>(m_pShotType->CreateSameClass())->Launch(sprite);
    }
}

// Adds no firing code of its own; the property values make the difference.
VP_IMPLEMENT_CLASS(CAccessoryGunLaser, CAccessoryGunBasicDual, 1.0f)

void CAccessoryGunLaser::RegisterProperties(CClassInfo*)
{
}

CAccessoryGunLaser::CAccessoryGunLaser()
{
    ConstructProperties(SGetClassInfo());
}

CAccessoryGunLaser::~CAccessoryGunLaser()
{
    DestroyProperties(SGetClassInfo());
}

VP_IMPLEMENT_CLASS(CAccessoryBigGun, CAccessoryGunBasicDual, 1.0f)

void CAccessoryBigGun::RegisterProperties(CClassInfo*)
{
}

CAccessoryBigGun::CAccessoryBigGun()
{
    ConstructProperties(SGetClassInfo());
}

CAccessoryBigGun::~CAccessoryBigGun()
{
    DestroyProperties(SGetClassInfo());
}

VP_IMPLEMENT_CLASS(CAccessoryStingerMissileGun, CAccessoryGunBasicDual, 1.0f)

void CAccessoryStingerMissileGun::RegisterProperties(CClassInfo*)
{
}

CAccessoryStingerMissileGun::CAccessoryStingerMissileGun()
{
    ConstructProperties(SGetClassInfo());
}

CAccessoryStingerMissileGun::~CAccessoryStingerMissileGun()
{
    DestroyProperties(SGetClassInfo());
}

void CAccessoryStingerMissileGun::Upgrade()
{
    // After three upgrades both guns fire with three shots each, so one Fire launches six
    // missiles.
    if (m_NextGun != NEXT_BOTH)
        m_NextGun = NEXT_BOTH;
    else
        m_ShotsPerGun++;
}
