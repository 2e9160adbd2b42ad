/*
 * Turns a brick round a centre at a fixed radius. Start takes the angle from where the brick
 * stands and, the first time, the radius too. Update adds a share of a rotation to the angle and
 * places the brick afresh from the centre's present position, so a moving centre takes its brick
 * along. The count of rotations decides when the plug-in reports done.
 */
#include "game/bricks/plug_ins/brick_plug_in_orbit.h"

#include <cmath>
#include <cstdio>

#include "engine/blit/routines/antialiased_lines.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/object/properties/scalars/float_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/plug_ins/brick_movement_support.h"
#include "game/bricks/scripts/script_position.h"
#include "game/bricks/scripts/script_position_property.h"
#include "game/playfield/sprites/sprite.h"

VP_IMPLEMENT_CLASS(CBrickPlugInOrbit, CBrickPlugIn, 1.0f)

void CBrickPlugInOrbit::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetCategory("Move");
    classInfo->AddProperty(new ScriptPositionProperty("Center", VP_MEMBER(m_pCenter), Vector2{50.0f, 0.0f}));
    classInfo->AddProperty(new FloatProperty("Seconds Per Rotation", "Seconds", VP_MEMBER(m_SecondsPerRotation),
                                             EDITOR_EDITABLE, 5.0f, nullptr, 0.0f, 0.0f, 0.1f));
    classInfo->AddProperty(NewStopProperty("After Rotation", VP_MEMBER(m_Stop), false));
}

CBrickPlugInOrbit::CBrickPlugInOrbit()
    : m_pCenter(nullptr)
    , m_SecondsPerRotation(5.0f)
    , m_Stop(STOP_NEVER)
    , m_ElapsedRotations(0.0f)
    , m_RadiusKnown(false)
    , m_Radius(0.0f)
    , m_Angle(0.0f)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPlugInOrbit::~CBrickPlugInOrbit()
{
    DestroyProperties(SGetClassInfo());
}

void CBrickPlugInOrbit::ReadCustomProperties(const char* name, const char* value, CObjectStream& stream)
{
    // An entry named "Center Point", in upper or lower case, is handled here; other names go to
    // the base class.
    if (CString(name).CompareNoCase("Center Point") != 0)
    {
        CBrickPlugIn::ReadCustomProperties(name, value, stream);
        return;
    }
    Vector2 offset{0.0f, 0.0f};
    // Both numbers must be read: "12.5,-40" gives an offset, while "12.5" alone leaves the centre
    // as it was.
    if (std::sscanf(value, "%f,%f", &offset.x, &offset.y) != 2)
        return;
    auto* center = new CScriptPositionPointRelativeToBrickStartingPosition();
    center->SetDefaults();
    center->m_Position = offset;
    ReplacePosition(m_pCenter, center);
}

void CBrickPlugInOrbit::Start(CSprite*)
{
    CBrickBase* owner = GetOwner();
    if (m_pCenter == nullptr || owner == nullptr || owner->GetSprite() == nullptr)
        return;
    if (m_SecondsPerRotation == 0.0f)
        m_SecondsPerRotation = 0.1f;
    m_ElapsedRotations = 0.0f;
    const Vector2 center = m_pCenter->GetPosition(owner);
    const Vector2 brick = GetBrickPosition(owner);
    // The angle is measured from the centre to the brick: a brick straight along +x has angle 0,
    // and one straight along +y a quarter turn. The orbit thus begins where the brick already is.
    m_Angle = WrapAngle(std::atan2(brick.y - center.y, brick.x - center.x));
    // The radius is measured only once. A later Start takes a new angle but keeps the first
    // radius, even if the brick or the centre has moved since.
    if (!m_RadiusKnown)
    {
        m_Radius = Vector2Length(Vector2Subtract(brick, center));
        m_RadiusKnown = true;
    }
}

void CBrickPlugInOrbit::Update(PlugInStepRecord& record)
{
    // Tested before moving, so the step that passes the stop value is made in full and the next
    // update reports done.
    if (m_Stop > 0.0f && m_Stop < m_ElapsedRotations)
    {
        record.done = true;
        return;
    }
    CBrickBase* owner = GetOwner();
    if (!MayMoveByScript(owner) || m_pCenter == nullptr)
        return;
    const float turn = ProgressPerUpdate(m_SecondsPerRotation);
    // Counted by size, so that a negative step adds to the rotations just as a positive one does.
    m_ElapsedRotations += std::fabs(turn);
    // The step is a share of a full turn: 0.01 turns the brick by 3.6 degrees.
    m_Angle = WrapAngle(m_Angle + turn * kTwoPi);
    const Vector2 center = m_pCenter->GetPosition(owner);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(m_Angle, sine, cosine);
    // Worked out from centre, radius and angle and not from the last position, so rounding errors
    // in the placing do not build up over many rotations.
    MoveBrickByScript(owner, Vector2{center.x + m_Radius * cosine, center.y + m_Radius * sine});
}

void CBrickPlugInOrbit::DrawEditorOverlay(EditorDrawContext& context)
{
    CBrickBase* owner = GetOwner();
    if (m_pCenter == nullptr || owner == nullptr || context.frame == nullptr || context.sprite == nullptr)
        return;
    const OverlayColours colours = GetOverlayColours(context);
    const Vector2 center = m_pCenter->GetPosition(owner);
    const Vector2 toBrick = Vector2Subtract(context.sprite->m_Position, center);
    DrawOverlayDot(*context.frame, center, colours.c);
    // The radius comes from the sprite's present distance, because the stored one is 0 until the
    // first Start.
    DrawEllipse(*context.frame, center, FastSqrt(Vector2Dot(toBrick, toBrick)), colours.c);
}
