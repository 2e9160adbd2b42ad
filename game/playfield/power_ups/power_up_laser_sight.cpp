/*
 * Draws the aiming line of a ball as a plug-in on that ball, not as a capsule. DrawOverlay picks
 * the case: a ball coming down is traced along its velocity, a ball at rest upward along its
 * launch angle. Both cases end in Trace, which clips one segment to the walls, draws it and calls
 * itself for the reflected rest. Nothing is kept between frames, so the line follows the ball and
 * ship as they are at each draw.
 */
#include "game/playfield/power_ups/power_up_laser_sight.h"

#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_CLASS(CPowerUpLaserSight, CBallPlugIn, 0.0f)

namespace {

// Longer than any straight run across the field.
constexpr float kSegmentLength = 600.0f;
// Segments after the first: the sight shows at most six.
constexpr int32_t kReflections = 5;

} // namespace

void CPowerUpLaserSight::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("OnRange", "Pixels", VP_MEMBER(m_OnRange), EDITOR_EDITABLE, 500.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(
        new ColorProperty("Laser Color", VP_MEMBER(m_LaserColor), EDITOR_EDITABLE, 255, 100, 100, 255));
}

CPowerUpLaserSight::CPowerUpLaserSight()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPowerUpLaserSight::~CPowerUpLaserSight()
{
    DestroyProperties(SGetClassInfo());
}

void CPowerUpLaserSight::OnAttached()
{
}

void CPowerUpLaserSight::DrawOverlay(CFrameInterface* frame)
{
    CBallAI* ball = GetBall();
    const CSprite* sprite = ball->GetSprite();
    const Vector2 velocity = sprite->m_Velocity;
    CSprite* ship = GetPlayfield()->GetShipSprite();
    // Y grows downward, so a negative value is a ball on its way up. Zero passes, which lets a
    // ball at rest reach the launch case below.
    if (velocity.y < 0.0f || ship == nullptr)
        return;
    // With the default range of 500 and the ship at y 560, a ball at y 100 is 460 above it and
    // shows the sight, while one at y 50 is 510 above and does not.
    if (!(ship->m_Position.y - sprite->m_Position.y < m_OnRange))
        return;
    const float speed = Vector2Length(velocity);
    if (speed != 0.0f)
    {
        // Trace needs a unit direction, as it multiplies by the segment length: a velocity of (3,
        // 4) has speed 5 and becomes (0.6, 0.8). The speed check above keeps this from dividing by
        // zero.
        TraceDown(sprite->m_Position, Vector2Scale(velocity, 1.0f / speed), kReflections, frame);
        return;
    }
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(ball->ShipAngle(ship), sine, cosine);
    // An angle of 0 gives (0, -1), straight up; the minus sign is there because y grows downward.
    TraceUp(sprite->m_Position, Vector2{sine, -cosine}, kReflections, frame);
}

void CPowerUpLaserSight::TraceDown(const Vector2& from, const Vector2& direction, int32_t reflectionsLeft,
                                   CFrameInterface* frame)
{
    // Later segments come from Trace calling itself, so overriding TraceDown or TraceUp changes
    // only how a path starts.
    Trace(from, direction, reflectionsLeft, false, frame);
}

void CPowerUpLaserSight::TraceUp(const Vector2& from, const Vector2& direction, int32_t reflectionsLeft,
                                 CFrameInterface* frame)
{
    Trace(from, direction, reflectionsLeft, true, frame);
}

void CPowerUpLaserSight::Trace(const Vector2& from, const Vector2& direction, int32_t reflectionsLeft, bool upward,
                               CFrameInterface* frame)
{
    CRectF walls{};
    GetBall()->GetWallRect(walls.left, walls.top, walls.right, walls.bottom);
    float x0 = from.x;
    float y0 = from.y;
    // The far end must lie beyond the walls. A segment ending inside them would be taken below for
    // one that met a side wall, and would bend in mid-field.
    float x1 = from.x + kSegmentLength * direction.x;
    float y1 = from.y + kSegmentLength * direction.y;
    // Clipping moves the end points in place, so x1 and y1 are afterwards where the line meets the
    // walls. A line wholly outside them draws nothing and ends the path.
    if (!ClipLineF(walls, x0, y0, x1, y1))
        return;
    frame->DrawLineAA(x0, y0, x1, y1, m_LaserColor);
    // Ending short of the far edge means the line met a side wall first.
    const bool metSideWall = upward ? y1 > walls.top + 1.0f : y1 < walls.bottom - 1.0f;
    // A side wall turns only x around. With walls from 0 to 800 and the bottom at 600, a line from
    // (700, 100) along (0.6, 0.8) meets the right wall at about (800, 233), goes on along (-0.6,
    // 0.8) and ends at the bottom near x 525. The falling count ends the recursion between steep
    // walls.
    if (metSideWall && reflectionsLeft > 0)
        Trace(Vector2{x1, y1}, Vector2{-direction.x, direction.y}, reflectionsLeft - 1, upward, frame);
}
