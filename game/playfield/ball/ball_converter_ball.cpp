/*
 * Drops a small loose ball from a brick when the owning ball's HitBrick reports it destroyed or
 * dissolving. OnBrickHit draws a random angle, turns a downward velocity by it and passes that
 * with the brick's position to AddLooseSmallBall. The speed, the angle and the overlay sequence
 * are editable properties.
 */
#include "game/playfield/ball/ball_converter_ball.h"

#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/ball/loose_ball.h"
#include "game/playfield/sprites/rotate_vector.h"

namespace {

const float RADIANS_PER_DEGREE = 0.017453292f;

} // namespace

VP_IMPLEMENT_CLASS(CBallConverterBall, CBallPlugIn, 0.0f)

void CBallConverterBall::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Overlay Sequence", VP_MEMBER(m_OverlaySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
    classInfo->AddProperty(new FloatProperty("Starting Speed", VP_MEMBER(m_StartingSpeed), EDITOR_EDITABLE, 200.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(new FloatProperty("Starting Angle", VP_MEMBER(m_StartingAngle), EDITOR_EDITABLE, 45.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f));
}

CBallConverterBall::CBallConverterBall()
{
    ConstructProperties(SGetClassInfo());
}

CBallConverterBall::~CBallConverterBall()
{
    DestroyProperties(SGetClassInfo());
}

void CBallConverterBall::OnAttached()
{
}

void CBallConverterBall::DrawOverlay(CFrameInterface* frame)
{
    // The overlay uses the position the sprite was drawn at, so it stays on the visible ball.
    const CPoint at = GetBall()->GetSprite()->m_DrawnPosition;
    DrawSequenceOverlay(frame, m_OverlaySequence, at.x, at.y);
}

void CBallConverterBall::OnBrickHit(CBrickBase* brick)
{
    // The angle is drawn in degrees and then converted: a setting of 45 gives -45 to 45 degrees,
    // about -0.785 to 0.785 radians.
    const float angle =
        GameRandom().BetweenFloat(-m_StartingAngle, m_StartingAngle) * RADIANS_PER_DEGREE;
    // The setting is per second but velocities are per step, hence the division. Positive y is
    // down, so an angle of 0 falls straight down, and turning the vector leaves its speed
    // unchanged.
    AddLooseSmallBall(brick->GetSprite()->m_Position,
                      RotateVector(Vector2{0.0f, m_StartingSpeed / CPlayfield::kStepsPerSecond}, angle));
}
