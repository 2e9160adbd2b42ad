/*
 * Implements detonators that hits switch on and off and that all blow up together once none is
 * left off, along with the style sheet for their look, sounds and explosion. Three events can set
 * off the shared check in DetonateWhenAllOn: a hit that switches a brick on, the start of the
 * round and the loss of a single detonator. The bricks work together through two flags,
 * m_Activated for the switch and m_Detonated for a brick already claimed by a detonation. The
 * second flag keeps a brick from being collected twice or starting another check as it goes.
 */
#include "game/bricks/kinds/brick_on_off.h"

#include <algorithm>
#include <vector>

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickOnOff, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetOnOff, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextOnOff("On/Off Detonator",
                             "The kind of brick that hits switch on and off and that explodes once all are on");


} // namespace

void CBrickOnOff::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new BoolProperty("Activated", VP_MEMBER(m_Activated), EDITOR_EDITABLE, false, nullptr));
}

// m_Detonated is not a registered property, so it is set here, while m_Activated gets its default
// of false through SetDefaults.
CBrickOnOff::CBrickOnOff()
    : m_Detonated(false)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickOnOff::~CBrickOnOff()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickOnOff::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickOnOff::GetTypeDisplayName() const
{
    return s_TextOnOff.GetText();
}

// Covers a level whose detonators are all saved as on, where no hit would be needed to complete
// the set. With no detonators the check finds nothing to destroy.
void CBrickOnOff::OnRoundStart()
{
    DetonateWhenAllOn(nullptr);
}

bool CBrickOnOff::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickOnOff::GetStyleSheetClass() const
{
    return CBrickStyleSheetOnOff::SGetClassInfo();
}

void CBrickOnOff::ApplyStyleSheet()
{
    m_Detonated = false;
    // The base call builds the ordinary look, so the activated image has to be put on afterwards
    // or it would be replaced.
    CBrickBasicDestructible::ApplyStyleSheet();
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetOnOff>(*this);
    if (m_Activated && styleSheet != nullptr)
        ShowOnFirstPart(*this, styleSheet->m_ActivatedSequence, PartStart::Kept);
}

int32_t CBrickOnOff::OnHit(CHitterOfBricks*, const Vector2&)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetOnOff>(*this);
    // The switch turns even without a style sheet; only the image and the sound depend on one.
    m_Activated = !m_Activated;
    if (styleSheet != nullptr)
    {
        ShowOnFirstPart(*this, m_Activated ? styleSheet->m_ActivatedSequence : styleSheet->m_PrimarySequence,
                        PartStart::Kept);
        PlaySpriteSound(m_Activated ? styleSheet->m_ActivatedSound : styleSheet->m_DeactivatedSound);
    }
    // Only switching on can complete the set, since a brick just switched off would itself stop
    // the check. When the set is complete, this brick is among those destroyed before OnHit
    // returns 1.
    if (m_Activated)
        DetonateWhenAllOn(nullptr);
    return 1;
}

int32_t CBrickOnOff::OnDestroyed(const BrickDestroyInfo& info)
{
    CBrickBasicDestructible::OnDestroyed(info);
    m_Activated = true;
    // A detonator lost on its own, for instance while still off, may have been the last one
    // holding the others back, so the rest are checked without it. With A and B on and C off,
    // destroying C sets off A and B. Bricks destroyed by DetonateWhenAllOn arrive with the flag
    // already set and skip this.
    if (!m_Detonated)
    {
        m_Detonated = true;
        DetonateWhenAllOn(this);
    }
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetOnOff>(*this);
    // Both radii must be above zero for an explosion. If either is not, the brick goes without
    // damaging its surroundings and the result is 0 instead of 1.
    if (styleSheet == nullptr || !(styleSheet->m_ExplosionXRadius > 0.0f && styleSheet->m_ExplosionYRadius > 0.0f))
        return 0;
    DamageAreaAround(styleSheet->m_ExplosionXRadius, styleSheet->m_ExplosionYRadius, styleSheet->m_ExplosionDelay);
    return 1;
}

void CBrickOnOff::DetonateWhenAllOn(const CBrickOnOff* except)
{
    const CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr)
        return;
    // Bricks are gathered first because one that is still off, even at the end of the list, must
    // stop the detonation before anything is destroyed.
    std::vector<CBrickOnOff*> switchedOn;
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        // Sprites whose first behaviour is not a detonator give null here and have no say in the
        // result.
        CBrickOnOff* detonator = FirstBehaviourAs<CBrickOnOff>(sprite);
        if (detonator == nullptr || detonator == except || detonator->IsDestroyed() || detonator->m_Detonated)
            continue;
        if (!detonator->m_Activated)
            return;
        switchedOn.push_back(detonator);
    }
    // All flags are set before the first Destroy. Otherwise OnDestroyed of the first brick would
    // start a new check and find the others still waiting in this list.
    for (CBrickOnOff* detonator : switchedOn)
        detonator->m_Detonated = true;
    for (CBrickOnOff* detonator : switchedOn)
        detonator->Destroy(BrickDestroyInfo{nullptr, false});
}

void CBrickStyleSheetOnOff::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Activated Sequence", VP_MEMBER(m_ActivatedSequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    AddListReference(classInfo, "Activated Sound", VP_MEMBER(m_ActivatedSound), &GetSoundList(), "Played when a Detonator is turned on");
    AddListReference(classInfo, "Deactivated Sound", VP_MEMBER(m_DeactivatedSound), &GetSoundList(), "Played when a Detonator is turned off");
    // Both radii default to zero, so a new style has no explosion until each is given a value; the
    // delay of 0.1 seconds matters only then.
    classInfo->AddProperty(new FloatProperty("Explosion/X Radius", "pixels", VP_MEMBER(m_ExplosionXRadius),
                                             EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Explosion/Y Radius", "pixels", VP_MEMBER(m_ExplosionYRadius),
                                             EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Explosion/Delay", "seconds", VP_MEMBER(m_ExplosionDelay),
                                             EDITOR_EDITABLE, 0.1f, nullptr, 0.0f, 0.0f, 0.1f));
}

CBrickStyleSheetOnOff::CBrickStyleSheetOnOff()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetOnOff::~CBrickStyleSheetOnOff()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetOnOff::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Both old types give the same style sheet. Whether a brick begins on or off is held by the
    // brick's own m_Activated, which is not set here.
    if (info.m_BrickType != BRICK_TYPE_OFF_ON && info.m_BrickType != BRICK_TYPE_ON_OFF)
        return false;
    CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
    m_ActivatedSequence = info.m_Sequence2;
    // A sound missing from the list stays silent rather than keeping an
    // index that names nothing.
    auto soundNamed = [](const char* name) { return std::max(GetSoundList().FindSound(name, 0), 0); };
    m_ActivatedSound = soundNamed("Brick Turned On.wav");
    m_DeactivatedSound = soundNamed("Brick Turned Off.wav");
    return true;
}

CClassInfo* CBrickStyleSheetOnOff::GetBrickClass() const
{
    return CBrickOnOff::SGetClassInfo();
}
