/*
 * Gives ordinary breakable bricks their shared behaviour: one looping sprite part while they
 * stand, and a sound, an effect and a particle burst when they break. The style sheet holds the
 * indices of all these, and the brick reaches it through GetDestructibleStyle, which also accepts
 * derived sheets. ApplyStyleSheet must run before UpdateAppearance has a part to loop, because it
 * is what sets m_pAppearance. Both classes are abstract bases: a concrete kind such as the Change
 * Area brick extends the steps and calls back into them.
 */
#include "game/bricks/kinds/brick_basic_destructible.h"

#include "engine/app/sound/sound_list.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_info.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CBrickStyleSheetBasicDestructible, CBrickStyleSheet, 0.0f)
VP_IMPLEMENT_ABSTRACT_CLASS(CBrickBasicDestructible, CBrickBase, 0.0f)

void CBrickStyleSheetBasicDestructible::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Destroyed Seq", VP_MEMBER(m_DestroyedSeq), &GetSequenceList(),
                                                   EDITOR_EDITABLE, "!None", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Destroyed Sound", VP_MEMBER(m_DestroyedSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, "Pop Brick.wav", nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Particles/Break Particle Gen", VP_MEMBER(m_BreakParticleGen),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, "!None", nullptr,
                                                   false));
}

CBrickStyleSheetBasicDestructible::CBrickStyleSheetBasicDestructible()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetBasicDestructible::~CBrickStyleSheetBasicDestructible()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Everything is copied and the answer is still false: a derived sheet checks the type, calls
    // this for the copying, ignores the result and returns its own true, as the Change Area sheet
    // does.
    CBrickStyleSheet::ConvertFromBrickInfo(info);
    m_PrimarySequence = info.m_PrimarySequence;
    m_DestroyedSeq = info.m_DestroyedSequence;
    m_DestroyedSound = info.m_DestroyedSound;
    m_BreakParticleGen = info.m_BreakParticleGen;
    return false;
}

void CBrickBasicDestructible::RegisterProperties(CClassInfo* classInfo)
{
    // True by default, so the ship breaks the brick unless the setting is turned off.
    classInfo->AddProperty(new BoolProperty("Should Be Destroyed If Hit By Player Ship",
                                            VP_MEMBER(m_ShouldBeDestroyedIfHitByPlayerShip), EDITOR_EDITABLE, true,
                                            nullptr));
}

// The part pointer is not a registered property, so it is cleared here by hand; until a style is
// applied, UpdateAppearance finds null and does nothing.
CBrickBasicDestructible::CBrickBasicDestructible()
    : m_pAppearance(nullptr)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickBasicDestructible::~CBrickBasicDestructible()
{
    DestroyProperties(SGetClassInfo());
}

// A Change Area brick asks this before it hands a neighbour the delayed change.
bool CBrickBasicDestructible::AcceptsStyleChange() const
{
    return true;
}

bool CBrickBasicDestructible::DestroyedByShip() const
{
    return m_ShouldBeDestroyedIfHitByPlayerShip;
}

CClassInfo* CBrickBasicDestructible::GetStyleSheetClass() const
{
    return CBrickStyleSheetBasicDestructible::SGetClassInfo();
}

CBrickStyleSheetBasicDestructible* CBrickBasicDestructible::GetDestructibleStyle() const
{
    CBrickStyleSheet* styleSheet = GetStyleSheet();
    // The class test is what makes the static cast valid; it also lets derived sheets through,
    // which have the same base members.
    return styleSheet != nullptr && styleSheet->IsKindOf(CBrickStyleSheetBasicDestructible::SGetClassInfo())
               ? static_cast<CBrickStyleSheetBasicDestructible*>(styleSheet)
               : nullptr;
}

void CBrickBasicDestructible::ApplyStyleSheet()
{
    // Cleared first, so that leaving early below cannot keep a pointer to a part of a former
    // sprite, which owned it.
    m_pAppearance = nullptr;
    const CBrickStyleSheetBasicDestructible* styleSheet = GetDestructibleStyle();
    CGameSprite* sprite = GetSprite();
    if (styleSheet == nullptr || sprite == nullptr)
        return;
    sprite->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    // The new part is found as the last one, not as the first, since the sprite may already hold
    // others: with three parts after the addition it is index 2.
    m_pAppearance = sprite->GetPart(sprite->GetPartCount() - 1);
    m_pAppearance->RandomizeProgress();
}

void CBrickBasicDestructible::UpdateAppearance()
{
    if (m_pAppearance != nullptr)
        m_pAppearance->AdvanceLooping();
}

int32_t CBrickBasicDestructible::OnDestroyed(const BrickDestroyInfo& info)
{
    const CBrickStyleSheetBasicDestructible* styleSheet = GetDestructibleStyle();
    CGameSprite* sprite = GetSprite();
    // Quiet suppresses the sound, the effect and the particles together. Without a style sheet
    // there are no indices to play, and without a sprite no place to play them.
    if (styleSheet == nullptr || sprite == nullptr || info.quiet)
        return 0;
    PlaySpriteSound(styleSheet->m_DestroyedSound);
    // The sound needs no playfield and has already played; the two visual effects are spawned by
    // the playfield and are skipped without one.
    CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr)
        return 0;
    if (styleSheet->m_DestroyedSeq != 0)
        playfield->SpawnEffectAtSprite(sprite, styleSheet->m_DestroyedSeq);
    // The burst also gets the sheet's particle types, by address, so the sheet must stay alive
    // during the call.
    if (styleSheet->m_BreakParticleGen != 0)
        playfield->SpawnBreakParticles(sprite, styleSheet->m_BreakParticleGen, &styleSheet->m_BreakParticleTypes);
    return 0;
}
