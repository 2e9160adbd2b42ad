/*
 * Holds a ball's place until the round starts, then swaps the marker for a loose small ball.
 * OnRoundStart does the swap, using GetReleaseVelocity to turn the brick's angle and speed into a
 * step. Angle and speed belong to the brick, so markers sharing one style sheet can still fire
 * differently; the sheet supplies just the waiting look.
 */
#include "game/bricks/spawning_kinds/brick_trapped_ball.h"

#include <cmath>

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "game/bricks/base/brick_info.h"
#include "game/bricks/base/brick_shape_defaults.h"
#include "game/bricks/base/brick_style_references.h"
#include "game/bricks/base/brick_style_sheet_as.h"
#include "game/bricks/base/brick_type_table.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ball/loose_ball.h"

VP_IMPLEMENT_CLASS(CBrickTrappedBall, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetTrappedBall, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextTrappedBall("Trapped Ball", "The kind of brick that frees a ball when the round starts");

// Pi / 180, so 45 degrees become about 0.785 radians.
const float RADIANS_PER_DEGREE = 0.017453292f;

} // namespace

void CBrickTrappedBall::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Starting Angle", "degrees", VP_MEMBER(m_StartingAngle), EDITOR_EDITABLE,
                                             45.0f, nullptr, 0.0f, 360.0f, 1.0f));
    // The speed is kept per second, while movement is per step; GetReleaseVelocity converts it.
    classInfo->AddProperty(new IntProperty("Starting Speed", "pixels/sec", VP_MEMBER(m_StartingSpeed), EDITOR_EDITABLE,
                                           200, nullptr, 50, 520));
}

CBrickTrappedBall::CBrickTrappedBall()
{
    ConstructProperties(SGetClassInfo());
    // The brick has registered properties of its own, so without this call a new marker would lack
    // its 45 degrees and 200 pixels per second.
    SetDefaults();
}

CBrickTrappedBall::~CBrickTrappedBall()
{
    DestroyProperties(SGetClassInfo());
}

const CString& CBrickTrappedBall::GetTypeDisplayName() const
{
    return s_TextTrappedBall.GetText();
}

// The marker is not destroyed but simply marked dead: a freed ball is no
// broken brick.
void CBrickTrappedBall::OnRoundStart()
{
    CGameSprite* sprite = GetSprite();
    // A marker already destroyed releases no ball.
    if (sprite == nullptr || IsDestroyed())
        return;
    // The ball is added before the marker is killed, while its sprite still supplies the position.
    AddLooseSmallBall(sprite->m_Position, GetReleaseVelocity());
    sprite->Kill();
}

bool CBrickTrappedBall::LetsBallPassThrough(CHitterOfBricks*) const
{
    // Balls already in play cross the marker instead of bouncing off it.
    return true;
}

bool CBrickTrappedBall::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickTrappedBall::GetStyleSheetClass() const
{
    return CBrickStyleSheetTrappedBall::SGetClassInfo();
}

void CBrickTrappedBall::ApplyStyleSheet()
{
    const auto* styleSheet = GetStyleSheetAs<CBrickStyleSheetTrappedBall>(*this);
    if (styleSheet == nullptr || GetSprite() == nullptr)
        return;
    GetSprite()->AddPart(GetSequenceList().GetItemObject(static_cast<uint32_t>(styleSheet->m_EditorSequence)));
}

bool CBrickTrappedBall::BlocksBricks() const
{
    return false;
}

// The cast comes before the division, so the fraction of a pixel per step is kept. At 45 degrees
// and 200 pixels per second both components are about 141.4 / kStepsPerSecond. Since y grows
// downwards, that ball leaves to the lower right, and 90 degrees sends it straight down.
Vector2 CBrickTrappedBall::GetReleaseVelocity() const
{
    const float angle = m_StartingAngle * RADIANS_PER_DEGREE;
    const float speed = static_cast<float>(m_StartingSpeed) / CPlayfield::kStepsPerSecond;
    return {std::cos(angle) * speed, std::sin(angle) * speed};
}

void CBrickStyleSheetTrappedBall::RegisterProperties(CClassInfo* classInfo)
{
    SetRectangleShapeDefaults(classInfo, 11.0f, 11.0f, 12.0f, 12.0f);
    AddListReference(classInfo, "Editor Sequence", VP_MEMBER(m_EditorSequence), &GetSequenceList(),
                     "Shown where the ball waits for the round to start");
}

CBrickStyleSheetTrappedBall::CBrickStyleSheetTrappedBall()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetTrappedBall::~CBrickStyleSheetTrappedBall()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetTrappedBall::GetBrickClass() const
{
    return CBrickTrappedBall::SGetClassInfo();
}

// Returns false for another brick type before anything is changed. For a trapped ball the old
// primary sequence becomes the editor sequence and the base class converts the shared values; its
// result is ignored, so the conversion counts as done either way.
bool CBrickStyleSheetTrappedBall::ConvertFromBrickInfo(const CBrickInfo& info)
{
    if (info.m_BrickType != BRICK_TYPE_TRAPPED_BALL)
        return false;
    m_EditorSequence = info.m_PrimarySequence;
    CBrickStyleSheet::ConvertFromBrickInfo(info);
    return true;
}
