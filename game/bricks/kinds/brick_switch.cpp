/*
 * Animates a brick when the message of its own hit trigger arrives. SendToPlugIns catches that
 * message and sets two flags: m_Switching lasts until UpdateAppearance has played the switching
 * sequence through, m_JustSwitched until the next OnHit. The message has to come before the hit it
 * belongs to, since OnHit uses m_JustSwitched to keep that hit silent.
 */
#include "game/bricks/kinds/brick_switch.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/message_type.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_messages.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickSwitch, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetSwitch, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextSwitch("Switch", "The kind of brick that animates when its hit trigger fires");


} // namespace

void CBrickSwitch::RegisterProperties(CClassInfo*)
{
}

CBrickSwitch::CBrickSwitch()
    : m_Switching(false)
    , m_JustSwitched(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickSwitch::~CBrickSwitch()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickSwitch::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

void CBrickSwitch::SendToPlugIns(CMessage& message)
{
    // A trigger that fires during the animation is passed on like any other message: it neither
    // restarts the sequence nor sets m_JustSwitched again.
    if (message.GetTypeId() != GetTriggeredMessageId() || m_Switching)
    {
        CBrickBase::SendToPlugIns(message);
        return;
    }
    // Both flags are set without a style sheet too; only the sound and the sequence depend on it.
    m_Switching = true;
    m_JustSwitched = true;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSwitch>(*this))
    {
        PlaySpriteSound(styleSheet->m_SwitchingSound);
        ShowOnFirstPart(*this, styleSheet->m_SwitchingSequence, PartStart::FromStart);
    }
}

const CString& CBrickSwitch::GetTypeDisplayName() const
{
    return s_TextSwitch.GetText();
}

bool CBrickSwitch::IsIndestructible() const
{
    return true;
}

bool CBrickSwitch::AppearsWithoutBrickLayer() const
{
    return true;
}

bool CBrickSwitch::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickSwitch::GetStyleSheetClass() const
{
    return CBrickStyleSheetSwitch::SGetClassInfo();
}

void CBrickSwitch::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSwitch>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_IdleSequence)));
    // Random progress keeps switches that share an idle sequence from moving in step.
    GetFirstPart(*this)->RandomizeProgress();
}

void CBrickSwitch::UpdateAppearance()
{
    CSpritePart* part = GetFirstPart(*this);
    if (part == nullptr)
        return;
    if (!m_Switching)
    {
        part->AdvanceLooping();
        return;
    }
    // The switching sequence runs once, and until AdvanceOnce reports its end the brick stays in
    // the switching state.
    if (!part->AdvanceOnce())
        return;
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSwitch>(*this))
        ShowOnFirstPart(*this, styleSheet->m_IdleSequence, PartStart::FromStart);
    // From here on the next trigger message is taken by the brick again.
    m_Switching = false;
}

int32_t CBrickSwitch::OnHit(CHitterOfBricks*, const Vector2&)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetSwitch>(*this);
    if (!m_JustSwitched && styleSheet != nullptr)
        PlaySpriteSound(styleSheet->m_IndestructibleSound);
    // Dropped by the first hit after the trigger, so it silences one hit only, even if the
    // animation is still running.
    m_JustSwitched = false;
    return 0;
}

void CBrickSwitch::OnPushedByBrick(CBrickBase* pusher, const Vector2&, bool hard)
{
    // A soft push changes nothing. A hard one destroys the pusher, with this brick given in the
    // destroy info.
    if (hard)
        pusher->Destroy(BrickDestroyInfo{this, false});
}

int32_t CBrickSwitch::OnDestroyed(const BrickDestroyInfo&)
{
    return 2;
}

void CBrickStyleSheetSwitch::RegisterProperties(CClassInfo* classInfo)
{
    AddListReference(classInfo, "Idle Sequence", VP_MEMBER(m_IdleSequence), &GetSequenceList());
    AddListReference(classInfo, "Switching Sequence", VP_MEMBER(m_SwitchingSequence), &GetSequenceList());
    AddListReference(classInfo, "Switching Sound", VP_MEMBER(m_SwitchingSound), &GetSoundList());
    AddListReference(classInfo, "Indestructible Sound", VP_MEMBER(m_IndestructibleSound), &GetSoundList());
}

CBrickStyleSheetSwitch::CBrickStyleSheetSwitch()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetSwitch::~CBrickStyleSheetSwitch()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetSwitch::GetBrickClass() const
{
    return CBrickSwitch::SGetClassInfo();
}
