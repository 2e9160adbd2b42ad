/*
 * Keeps the goal standing until a ball brings a starfish. OnHit looks for the starfish plug-in on
 * the ball; when it is there, the goal is marked completed, the sound plays and the starfish is
 * taken off the ball. Other hits go to the hit counter. OnDestroyed reads the same mark and
 * refuses while it is unset, whoever asks, the counter included.
 */
#include "game/bricks/goals/brick_starfish_goal.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/goals/ball_plug_in_starfish.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickStarfishGoal, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetStarfishGoal, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextStarfishGoal("Starfish Goal", "The kind of brick that only a ball bringing a starfish breaks");

} // namespace

void CBrickStarfishGoal::RegisterProperties(CClassInfo*)
{
}

CBrickStarfishGoal::CBrickStarfishGoal()
    : m_Completed(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickStarfishGoal::~CBrickStarfishGoal()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickStarfishGoal::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickStarfishGoal::GetTypeDisplayName() const
{
    return s_TextStarfishGoal.GetText();
}

bool CBrickStarfishGoal::AppearsWithoutBrickLayer() const
{
    return true;
}

bool CBrickStarfishGoal::MustBeDestroyedToFinish() const
{
    // The same answer as CBrickBase gives, stated again so that it holds whatever the class
    // between them answers.
    return true;
}

bool CBrickStarfishGoal::IsVulnerableFrom(const Vector2&) const
{
    return false;
}

CClassInfo* CBrickStarfishGoal::GetStyleSheetClass() const
{
    return CBrickStyleSheetStarfishGoal::SGetClassInfo();
}

void CBrickStarfishGoal::ApplyStyleSheet()
{
    m_CountedHits.Reset();
    // A goal that is given its style sheet again needs a new starfish, even if one was delivered
    // before.
    m_Completed = false;
    CBrickBasicDestructible::ApplyStyleSheet();
}

int32_t CBrickStarfishGoal::OnHit(CHitterOfBricks* hitter, const Vector2&)
{
    // The hitter may be null or something other than a ball; both count as a hit without a
    // starfish.
    CBallAI* ball =
        hitter != nullptr && hitter->IsKindOf(CBallAI::SGetClassInfo()) ? static_cast<CBallAI*>(hitter) : nullptr;
    CBallPlugIn* starfish = ball != nullptr ? ball->FindPlugIn(CBallPlugInStarFish::SGetClassInfo()) : nullptr;
    if (starfish == nullptr)
        return m_CountedHits.TakeWithSoundOf<CBrickStyleSheetStarfishGoal>(*this);
    // Set before the hit is answered, because the destruction that follows goes through
    // OnDestroyed, which would refuse it otherwise.
    m_Completed = true;
    const CBrickStyleSheet* styleSheet = GetStyleSheet();
    // A missing style sheet, or one of another class, costs just the sound; the delivery still
    // counts.
    if (styleSheet != nullptr && styleSheet->IsKindOf(CBrickStyleSheetStarfishGoal::SGetClassInfo()))
        PlaySpriteSound(static_cast<const CBrickStyleSheetStarfishGoal*>(styleSheet)->m_CompletedSound);
    // The delivery uses the starfish up, so the same ball cannot complete a second goal with it.
    ball->RemovePlugIn(starfish);
    return 2;
}

int32_t CBrickStarfishGoal::OnDestroyed(const BrickDestroyInfo& info)
{
    if (!m_Completed)
        return 2;
    // Once the starfish is delivered, the goal is destroyed like any basic destructible brick.
    return CBrickBasicDestructible::OnDestroyed(info);
}

void CBrickStyleSheetStarfishGoal::RegisterProperties(CClassInfo* classInfo)
{
    RegisterIndestructibleSound(classInfo, VP_MEMBER(m_IndestructibleSound));
    classInfo->AddProperty(new LibraryItemProperty("Completed Sound", VP_MEMBER(m_CompletedSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
}

CBrickStyleSheetStarfishGoal::CBrickStyleSheetStarfishGoal()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetStarfishGoal::~CBrickStyleSheetStarfishGoal()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetStarfishGoal::GetBrickClass() const
{
    return CBrickStarfishGoal::SGetClassInfo();
}
