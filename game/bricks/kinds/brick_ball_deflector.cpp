/*
 * Answers the brick base's questions and events for a brick that takes no damage: acid is refused,
 * a hit makes a sound at most, and a hard push destroys the pusher instead. The brick and its
 * style sheet name each other's class, and the brick looks up its sequence and sound in the sheet
 * at the moment it needs them. ApplyStyleSheet adds the sprite part that UpdateAppearance then
 * loops.
 */
#include "game/bricks/kinds/brick_ball_deflector.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_first_part.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_part.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickBallDeflector, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetBallDeflector, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextBallDeflector("Ball Deflector",
                                     "The kind of brick that balls bounce off and that never breaks");

} // namespace

// The brick has no settings of its own; what varies between deflectors lies in the style sheet.
void CBrickBallDeflector::RegisterProperties(CClassInfo*)
{
}

CBrickBallDeflector::CBrickBallDeflector()
{
    ConstructProperties(SGetClassInfo());
}

CBrickBallDeflector::~CBrickBallDeflector()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickBallDeflector::OnAcidHit(AcidHitQuery& query)
{
    // The refusal travels back in the query, as the function returns nothing.
    query.refuse = true;
}

const CString& CBrickBallDeflector::GetTypeDisplayName() const
{
    return s_TextBallDeflector.GetText();
}

bool CBrickBallDeflector::IsIndestructible() const
{
    return true;
}

bool CBrickBallDeflector::AppearsWithoutBrickLayer() const
{
    return true;
}

bool CBrickBallDeflector::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickBallDeflector::GetStyleSheetClass() const
{
    return CBrickStyleSheetBallDeflector::SGetClassInfo();
}

void CBrickBallDeflector::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetBallDeflector>(*this);
    // Both are needed: the sheet names the sequence and the sprite takes the part.
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_PrimarySequence)));
    // A random start keeps deflectors of one style from animating in step. The part was added just
    // above, so there is no null test here, unlike in UpdateAppearance.
    GetFirstPart(*this)->RandomizeProgress();
}

void CBrickBallDeflector::UpdateAppearance()
{
    if (CSpritePart* part = GetFirstPart(*this))
        part->AdvanceLooping();
}

// The hitter and the normal are ignored: whatever strikes the brick, the answer is 0, and a
// missing style sheet only costs the sound.
int32_t CBrickBallDeflector::OnHit(CHitterOfBricks*, const Vector2&)
{
    if (const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetBallDeflector>(*this))
        PlaySpriteSound(styleSheet->m_IndestructibleSound);
    return 0;
}

void CBrickBallDeflector::OnPushedByBrick(CBrickBase* pusher, const Vector2&, bool hard)
{
    // A soft push leaves the pusher whole. In a hard one this brick is passed as the instigator
    // and the destruction is not quiet, so a basic destructible pusher still plays its breaking
    // effects.
    if (hard)
        pusher->Destroy(BrickDestroyInfo{this, false});
}

// Answers 2, where the basic destructible brick answers 0, and plays no effect.
int32_t CBrickBallDeflector::OnDestroyed(const BrickDestroyInfo&)
{
    return 2;
}

void CBrickStyleSheetBallDeflector::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new LibraryItemProperty("Indestructible Sound", VP_MEMBER(m_IndestructibleSound),
                                                   &GetSoundList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

CBrickStyleSheetBallDeflector::CBrickStyleSheetBallDeflector()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetBallDeflector::~CBrickStyleSheetBallDeflector()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetBallDeflector::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // Tested before anything is copied, so a refused info leaves the sheet as it was.
    if (info.m_BrickType != BRICK_TYPE_OBSTACLE)
        return false;
    CBrickStyleSheet::ConvertFromBrickInfo(info);
    m_PrimarySequence = info.m_PrimarySequence;
    m_IndestructibleSound = info.m_IndestructibleSound;
    return true;
}

CClassInfo* CBrickStyleSheetBallDeflector::GetBrickClass() const
{
    return CBrickBallDeflector::SGetClassInfo();
}
