/*
 * Runs the bomb capsule from its drop to one of its two explosions. Launch starts the falling
 * sound and sets the age to zero, and Update then counts the steps. That age decides whether
 * HitByBall ignores a ball or lets it shoot the bomb down for points. CollectByShip gives the
 * ordinary pickup feedback first, then blows up the ship and takes it out of play. The bomb holds
 * its own instance of the sound, which is given back on a new launch or on destruction.
 */
#include "game/playfield/power_ups/power_up_bomb.h"

#include "engine/app/sound/sound.h"
#include "engine/app/sound/sound_list.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_burst.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/power_ups/power_up_targets.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "game/playfield/effects/tessivue_display.h"

VP_IMPLEMENT_CLASS(CPowerUpBomb, CPowerUpBase, 0.0f)

namespace {

// Seconds the shot-down text stays in the text box.
constexpr float kShotDownTimeout = 4.0f;
constexpr float kShotDownBurstSizeA = 10.0f;
constexpr float kShotDownBurstSizeB = 40.0f;
constexpr float kShipBurstSizeA = 50.0f;
constexpr float kShipBurstSizeB = 90.0f;

// Holds the arguments shared by the five list properties below, which differ only in name, member
// and list.
LibraryItemProperty* ItemProperty(const char* name, CPropertyMember<int32_t> member, VirtualArray* list)
{
    return new LibraryItemProperty(name, member, list, EDITOR_EDITABLE, nullptr, nullptr, false);
}

void Burst(const Vector2& at, int32_t generator, float sizeA, float sizeB)
{
    GetPlayfield()->SpawnSparks(at, BURST_DISC, sizeA, sizeB, 0.0f, generator, nullptr, nullptr);
}

} // namespace

void CPowerUpBomb::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(ItemProperty("Dropped Sound", VP_MEMBER(m_DroppedSound), &GetSoundList()));
    classInfo->AddProperty(ItemProperty("Destroyed By Ball Particle Gen", VP_MEMBER(m_DestroyedByBallParticleGen),
                                        &GetParticleGeneratorList()));
    classInfo->AddProperty(ItemProperty("Destroyed By Ball Sound", VP_MEMBER(m_DestroyedByBallSound), &GetSoundList()));
    classInfo->AddProperty(new IntProperty("Destroyed By Ball score", VP_MEMBER(m_DestroyedByBallScore),
                                           EDITOR_EDITABLE, 1000, nullptr, 0, 0));
    classInfo->AddProperty(
        new TextProperty("Destroyed By Ball String", VP_MEMBER(m_DestroyedByBallString), EDITOR_EDITABLE, ""));
    classInfo->AddProperty(
        ItemProperty("Ship Explode Particle Gen", VP_MEMBER(m_ShipExplodeParticleGen), &GetParticleGeneratorList()));
    classInfo->AddProperty(ItemProperty("Ship Explode Sequence", VP_MEMBER(m_ShipExplodeSequence), &GetSequenceList()));
}

CPowerUpBomb::CPowerUpBomb()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpBomb::~CPowerUpBomb()
{
    // Must come before the properties are destroyed, because it reads m_DroppedSound, which is one
    // of them.
    ReleaseDroppedSound();
    DestroyProperties(SGetClassInfo());
}

void CPowerUpBomb::ReleaseDroppedSound()
{
    // Makes a second call harmless, and covers a bomb that was never launched or has no sound.
    if (m_pDroppedSound == nullptr)
        return;
    m_pDroppedSound->StopBuffer();
    // The instance is given back under the index it was created from, so m_DroppedSound must not
    // change while the sound is held.
    GetSoundList().ReleaseInstance(m_DroppedSound);
    GetSoundManager().DeleteSound(m_pDroppedSound);
    m_pDroppedSound = nullptr;
}

void CPowerUpBomb::Update(CSprite* sprite, int32_t argument)
{
    CPowerUpBase::Update(sprite, argument);
    m_Age++;
}

void CPowerUpBomb::Launch(CGameSprite* sprite)
{
    CPowerUpBase::Launch(sprite);
    // Gives back a sound left from an earlier launch, whose pointer the next line would otherwise
    // overwrite.
    ReleaseDroppedSound();
    m_pDroppedSound = GetSoundList().CreateInstance(m_DroppedSound);
    if (m_pDroppedSound != nullptr)
        m_pDroppedSound->PlayBuffer(0);
    m_Age = 0;
}

void CPowerUpBomb::CollectByShip(CSprite* shipSprite)
{
    // The base shows the tutorial, gives the feedback and kills the capsule. What follows works on
    // the ship's sprite, not the capsule's.
    CPowerUpBase::CollectByShip(shipSprite);
    CPlayfield* playfield = GetPlayfield();
    Burst(shipSprite->m_Position, m_ShipExplodeParticleGen, kShipBurstSizeA, kShipBurstSizeB);
    playfield->SpawnEffectAtSprite(shipSprite, m_ShipExplodeSequence);
    // Gone until the next ball is served, which brings the ship back.
    shipSprite->SetActive(false);
    // ShipBehaviourOf takes a whole context, so one is made just for the lookup. A sprite without
    // a ship behaviour has no ball to release.
    if (CPlayerShipAI* ship = ShipBehaviourOf(PowerUpCollectContext{shipSprite, false}))
        ship->ReleaseBall(shipSprite);
}

void CPowerUpBomb::HitByBall(CBallAI*)
{
    // The age is 0 at launch and grows by one per update, so a hit after 12 updates is still
    // ignored and one after 13 counts. At sixty steps a second that protects the bomb for about a
    // fifth of a second. A bomb without a sprite is a library item and cannot be hit.
    if (m_Age <= kSafeSteps || m_pSprite == nullptr)
        return;
    m_pSprite->Kill();
    if (CTessivueDisplay* display = GetHudDisplay())
        display->ShowText(m_DestroyedByBallString.m_Shown, CTessivueDisplay::kAlternateFont, kShotDownTimeout, false);
    // Neither Activate nor the base is called here, so a bomb shot down earns this score and not
    // the collection score.
    GetPlayfield()->AddScore(m_DestroyedByBallScore);
    PlaySpriteSound(m_DestroyedByBallSound);
    Burst(m_pSprite->m_Position, m_DestroyedByBallParticleGen, kShotDownBurstSizeA, kShotDownBurstSizeB);
}
