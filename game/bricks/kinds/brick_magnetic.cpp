/*
 * Implements a magnet as a small state machine driven by hits and frame updates. A hit on a magnet
 * that is off switches it on and looks for another one already waiting; if there is one, SetState
 * sends both into flight, otherwise this one waits. UpdateAppearance moves flying magnets and
 * removes a waiting one once no other magnet is left. Flight also changes the other responses: a
 * flying magnet ignores hits and expired countdowns, and destroys bricks it pushes. The style
 * sheet supplies looks, sounds, particles and the group name that decides between attraction and
 * repulsion.
 */
#include "game/bricks/kinds/brick_magnetic.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite_list.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickMagnetic, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetMagnetic, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextMagnetic("Magnetic Brick",
                                "The kind of brick that a hit switches on and that flies to or from another magnet");

// Turns the speed property's pixels per second into a step per frame: the default 840 gives 14
// pixels.
constexpr float kStepsPerSecond = 60.0f;


} // namespace

void CBrickMagnetic::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Move Speed", "pixels per second", VP_MEMBER(m_MoveSpeed),
                                             EDITOR_EDITABLE, 840.0f, nullptr, 0.0f, 0.0f, 10.0f));
    // The starting state only. Hits change m_State and leave this setting alone, so
    // ApplyStyleSheet finds it as it was set.
    classInfo->AddProperty(new BoolProperty("Activated", VP_MEMBER(m_Activated), EDITOR_EDITABLE, false, nullptr));
}

CBrickMagnetic::CBrickMagnetic()
    : m_State(OFF)
    , m_FlightVelocity{0.0f, 0.0f}
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickMagnetic::~CBrickMagnetic()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickMagnetic::GetTypeDisplayName() const
{
    return s_TextMagnetic.GetText();
}

bool CBrickMagnetic::CanBeMovedByPlugIns() const
{
    return !IsFlying();
}

bool CBrickMagnetic::MustBeDestroyedToFinish() const
{
    return true;
}

CClassInfo* CBrickMagnetic::GetStyleSheetClass() const
{
    return CBrickStyleSheetMagnetic::SGetClassInfo();
}

void CBrickMagnetic::ApplyStyleSheet()
{
    // The inherited look goes on first, so the activated sequence can take its place on the first
    // part. A magnet that starts switched on plays no sound and looks for no partner here; pairing
    // happens only in OnHit.
    CBrickBasicDestructible::ApplyStyleSheet();
    m_State = OFF;
    if (!m_Activated)
        return;
    m_State = SWITCHED_ON;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetMagnetic>(*this))
        ShowOnFirstPart(*this, styleSheet->m_ActivatedSequence, PartStart::Kept);
}

void CBrickMagnetic::UpdateAppearance()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetMagnetic>(*this);
    if (IsFlying() && !IsDestroyed())
    {
        // The step may destroy this magnet, which is why IsDestroyed is asked again before the
        // particles and before the last-magnet rule.
        Move(m_FlightVelocity, true, true);
        // Growth comes after the step, so the first frame uses the starting speed. At the default
        // speed the step goes from 2.1 pixels to 2.31, then 2.541, and passes the full 14 after 20
        // frames; nothing here caps it.
        if (m_State == ATTRACTING)
            m_FlightVelocity = Vector2Scale(m_FlightVelocity, kAttractGrowth);
        CPlayfield* playfield = GetPlayfield();
        if (styleSheet != nullptr && styleSheet->m_MovingParticleGen != 0 && playfield != nullptr && !IsDestroyed())
            playfield->SpawnBreakParticles(GetSprite(), styleSheet->m_MovingParticleGen, nullptr);
    }
    CBrickBasicDestructible::UpdateAppearance();
    // Only a waiting magnet is subject to this. One that is off stays until a hit switches it on,
    // and then goes in this check if it is alone.
    if (m_State == SWITCHED_ON && !IsDestroyed() && IsLastMagnet())
        Destroy(BrickDestroyInfo{nullptr, false});
}

int32_t CBrickMagnetic::OnHit(CHitterOfBricks*, const Vector2&)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetMagnetic>(*this);
    switch (m_State)
    {
    case OFF:
    {
        // Set before the search, so the magnet is already waiting if no partner turns up.
        m_State = SWITCHED_ON;
        CBrickMagnetic* partner = FindPartner();
        if (partner != nullptr)
        {
            const auto* partnerStyle = GetStyleSheetAs<CBrickStyleSheetMagnetic>(*partner);
            // Names match without regard to case. If either magnet lacks a magnetic style sheet,
            // the pair repels.
            const bool sameGroup = styleSheet != nullptr && partnerStyle != nullptr &&
                                   styleSheet->m_MagneticGroupName.CompareNoCase(partnerStyle->m_MagneticGroupName) == 0;
            const State flight = sameGroup ? ATTRACTING : REPELLING;
            const Vector2 here = GetSprite()->m_Position;
            // Each magnet gets the other's position at this moment, so the two fly along the same
            // line.
            SetState(flight, partner->GetSprite()->m_Position);
            partner->SetState(flight, here);
            return 1;
        }
        if (styleSheet != nullptr)
        {
            ShowOnFirstPart(*this, styleSheet->m_ActivatedSequence, PartStart::Kept);
            PlaySpriteSound(styleSheet->m_ActivatedSound);
        }
        return 1;
    }
    case SWITCHED_ON:
        m_State = OFF;
        if (styleSheet != nullptr)
        {
            ShowOnFirstPart(*this, styleSheet->m_PrimarySequence, PartStart::Kept);
            PlaySpriteSound(styleSheet->m_DeactivatedSound);
        }
        return 1;
    default:
        return 0;
    }
}

void CBrickMagnetic::SetState(State state, const Vector2& target)
{
    m_State = state;
    const CGameSprite* sprite = GetSprite();
    if (sprite == nullptr)
        return;
    Vector2 direction = Vector2Subtract(target, sprite->m_Position);
    // A target at the magnet's own position gives length 0; the direction then stays zero, which
    // avoids a division by zero and leaves the magnet without speed.
    const float length = Vector2Length(direction);
    if (length != 0.0f)
        direction = Vector2Scale(direction, 1.0f / length);
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetMagnetic>(*this);
    if (state == ATTRACTING)
    {
        direction = Vector2Scale(direction, kAttractShare);
        if (styleSheet != nullptr)
        {
            ShowOnFirstPart(*this, styleSheet->m_AttractingSequence, PartStart::AtRandom);
            PlaySpriteSound(styleSheet->m_StartAttractingSound);
        }
    }
    else
    {
        direction = Vector2Scale(direction, -1.0f);
        if (styleSheet != nullptr)
        {
            ShowOnFirstPart(*this, styleSheet->m_RepellingSequence, PartStart::AtRandom);
            PlaySpriteSound(styleSheet->m_StartRepellingSound);
        }
    }
    // The direction now has length 0.15 or 1, reversed for repulsion. For a magnet at (100, 50), a
    // target at (400, 50) and speed 840, attraction gives (2.1, 0) and repulsion (-14, 0). The aim
    // is fixed here and not corrected in flight.
    m_FlightVelocity = Vector2Scale(direction, m_MoveSpeed / kStepsPerSecond);
}

CBrickMagnetic* CBrickMagnetic::FindPartner() const
{
    const CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr)
        return nullptr;
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickMagnetic* magnet = FirstBehaviourAs<CBrickMagnetic>(sprite);
        // Takes the first match in list order, not the nearest. Magnets already flying are passed
        // over, so a third one cannot claim half of a pair.
        if (magnet != nullptr && magnet != this && !magnet->IsDestroyed() && magnet->m_State == SWITCHED_ON)
            return magnet;
    }
    return nullptr;
}

bool CBrickMagnetic::IsLastMagnet() const
{
    const CPlayfield* playfield = GetPlayfield();
    // Without a playfield there is nothing to count, and answering true would let the caller
    // destroy the magnet.
    if (playfield == nullptr)
        return false;
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const CBrickMagnetic* magnet = FirstBehaviourAs<CBrickMagnetic>(sprite);
        // State does not matter here: magnets that are off or flying count as company too.
        if (magnet != nullptr && magnet != this && !magnet->IsDestroyed())
            return false;
    }
    return true;
}

void CBrickMagnetic::OnPushedByBrick(CBrickBase* pusher, const Vector2&, bool hard)
{
    if (!hard || !pusher->IsKindOf(CBrickMagnetic::SGetClassInfo()))
        return;
    // Both magnets go, with no brick named as the cause. Soft pushes and other kinds of brick have
    // no effect here.
    pusher->Destroy(BrickDestroyInfo{nullptr, false});
    Destroy(BrickDestroyInfo{nullptr, false});
}

void CBrickMagnetic::PushBrick(CBrickBase* other, Vector2& allowed, bool hard)
{
    if (IsFlying())
        other->Destroy(BrickDestroyInfo{nullptr, false});
    else
        CBrickBasicDestructible::PushBrick(other, allowed, hard);
}

void CBrickMagnetic::OnCountdownExpired()
{
    if (!IsFlying())
        CBrickBasicDestructible::OnCountdownExpired();
}

int32_t CBrickMagnetic::OnDestroyed(const BrickDestroyInfo&)
{
    // The inherited method is not called, which is what leaves out its effects.
    return 0;
}

void CBrickStyleSheetMagnetic::RegisterProperties(CClassInfo* classInfo)
{
    AddListReference(classInfo, "Activated Sequence", VP_MEMBER(m_ActivatedSequence), &GetSequenceList());
    AddListReference(classInfo, "Activated Sound", VP_MEMBER(m_ActivatedSound), &GetSoundList(),
                 "Played when a magnet is turned on");
    AddListReference(classInfo, "Start Attracting Sound", VP_MEMBER(m_StartAttractingSound), &GetSoundList());
    AddListReference(classInfo, "Attracting Sequence", VP_MEMBER(m_AttractingSequence), &GetSequenceList());
    AddListReference(classInfo, "Start Repelling Sound", VP_MEMBER(m_StartRepellingSound), &GetSoundList());
    AddListReference(classInfo, "Repelling Sequence", VP_MEMBER(m_RepellingSequence), &GetSequenceList());
    // Index 0 means no trail: UpdateAppearance spawns nothing for it.
    classInfo->AddProperty(new LibraryItemProperty("Particles/Moving Particle Gen", VP_MEMBER(m_MovingParticleGen),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, "!None", nullptr,
                                                   false));
    AddListReference(classInfo, "Deactivated Sound", VP_MEMBER(m_DeactivatedSound), &GetSoundList(),
                 "Played when a magnet is turned off");
    classInfo->AddProperty(
        new TextProperty("Magnetic Group Name", VP_MEMBER(m_MagneticGroupName), EDITOR_EDITABLE, "", TextBound::kName));
}

CBrickStyleSheetMagnetic::CBrickStyleSheetMagnetic()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetMagnetic::~CBrickStyleSheetMagnetic()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetMagnetic::GetBrickClass() const
{
    return CBrickMagnetic::SGetClassInfo();
}
