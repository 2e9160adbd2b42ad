/*
 * Implements a brick that slides when hit, and the style sheet that gives the distance and the
 * sound. OnHit stores the whole distance in m_NudgeMovementLeftOver, and each Update then spends
 * up to kNudgeStep of it per axis until nothing is left. That one vector is the entire state of a
 * nudge: zero means at rest, and anything else blocks both a new nudge and movement by scripts.
 */
#include "game/bricks/kinds/brick_nudge.h"

#include "engine/app/sound/sound_list.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_stepped_move.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/sprites/sprite_sound.h"

VP_IMPLEMENT_CLASS(CBrickNudge, CBrickBasicDestructible, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetNudge, CBrickStyleSheetBasicDestructible, 0.0f)

namespace {

CLocalizedString s_TextNudge("Nudge", "The kind of brick that hits push a set distance instead of breaking");

// The comparison is exact, so any remainder, however small, still counts as a nudge under way.
bool IsZero(const Vector2& vector)
{
    return vector.x == 0.0f && vector.y == 0.0f;
}

} // namespace

void CBrickNudge::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatPointProperty("Debug/Nudge Movement Left Over", VP_MEMBER(m_NudgeMovementLeftOver),
                                                  EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
}

CBrickNudge::CBrickNudge()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickNudge::~CBrickNudge()
{
    DestroyProperties(SGetClassInfo());
}

// The step comes first, so the common update works with the position the brick has reached in this
// frame.
void CBrickNudge::Update(CSprite* sprite, int32_t argument)
{
    NudgeStep();
    CBrickBasicDestructible::Update(sprite, argument);
}

void CBrickNudge::NudgeStep()
{
    CGameSprite* sprite = GetSprite();
    if (IsZero(m_NudgeMovementLeftOver) || sprite == nullptr || IsDestroyed())
        return;
    // The position is taken before the move so that the distance really covered can be measured,
    // which may be less than the distance asked for.
    const Vector2 before = sprite->m_Position;
    // Each axis is limited separately. An unhindered nudge of 32 pixels takes six steps of 5 and a
    // last one of 2, and one of 18 pixels takes three steps of 5 and one of 3.
    Move(LimitPerAxis(m_NudgeMovementLeftOver, kNudgeStep), true, true);
    // What the move kept: a brick pushed out of the play area stops there.
    const Vector2 moved = Vector2Subtract(sprite->m_Position, before);
    m_NudgeMovementLeftOver = RemainingAfterStep(m_NudgeMovementLeftOver, moved);
}

const CString& CBrickNudge::GetTypeDisplayName() const
{
    return s_TextNudge.GetText();
}

bool CBrickNudge::CanBeMovedByPlugIns() const
{
    return IsZero(m_NudgeMovementLeftOver);
}

bool CBrickNudge::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickNudge::GetStyleSheetClass() const
{
    return CBrickStyleSheetNudge::SGetClassInfo();
}

// The sound plays on every hit that finds a style sheet, even in the middle of a nudge. The
// distance is set only from rest, so hits don't add up: a hit with 12 pixels left to go leaves 12.
// The answer is 1 in every case.
int32_t CBrickNudge::OnHit(CHitterOfBricks*, const Vector2&)
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetNudge>(*this);
    if (styleSheet == nullptr)
        return 1;
    PlaySpriteSound(styleSheet->m_NudgeSound);
    if (IsZero(m_NudgeMovementLeftOver))
        m_NudgeMovementLeftOver = {static_cast<float>(styleSheet->m_Movement.x),
                                   static_cast<float>(styleSheet->m_Movement.y)};
    return 1;
}

void CBrickStyleSheetNudge::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Nudge Sound", VP_MEMBER(m_NudgeSound), &GetSoundList(),
                                                   EDITOR_EDITABLE, nullptr, nullptr, false));
    // This acts on the property added last, so it has to stay directly after the sound's
    // AddProperty call.
    classInfo->GetLastProperty()->SetLegacyName("Damaged Sound");
    classInfo->AddProperty(new PointProperty("Movement", VP_MEMBER(m_Movement), EDITOR_EDITABLE, 0, 0, nullptr));
}

CBrickStyleSheetNudge::CBrickStyleSheetNudge()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetNudge::~CBrickStyleSheetNudge()
{
    DestroyProperties(SGetClassInfo());
}

bool CBrickStyleSheetNudge::ConvertFromBrickInfo(const CBrickInfo& info)
{
    // One old brick's width sideways, one row's height up or down.
    static const struct
    {
        int32_t brickType;
        CPoint movement;
    } nudges[] = {{BRICK_TYPE_NUDGE_UP, {0, -18}},
                  {BRICK_TYPE_NUDGE_DOWN, {0, 18}},
                  {BRICK_TYPE_NUDGE_LEFT, {-32, 0}},
                  {BRICK_TYPE_NUDGE_RIGHT, {32, 0}}};
    for (const auto& nudge : nudges)
    {
        if (nudge.brickType != info.m_BrickType)
            continue;
        CBrickStyleSheetBasicDestructible::ConvertFromBrickInfo(info);
        // Negative y is up, as in the table's {0, -18} for the upward nudge. The movement belongs
        // to the style sheet, so every brick using that sheet moves the same way.
        m_Movement = nudge.movement;
        m_NudgeSound = info.m_IndestructibleSound;
        return true;
    }
    return false;
}

CClassInfo* CBrickStyleSheetNudge::GetBrickClass() const
{
    return CBrickNudge::SGetClassInfo();
}
