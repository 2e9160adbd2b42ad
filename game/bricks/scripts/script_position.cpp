/*
 * Implements the kinds of point a movement script can ask for, each answering GetPosition in its
 * own way: the brick's start centre plus an offset, a stored point, or the sprite position of a
 * brick looked up by name. The classes describe their members in RegisterProperties, and their
 * constructors and destructors run ConstructProperties and DestroyProperties on their own class
 * info. Only the named kind changes state while answering: it remembers the last position found.
 */
#include "game/bricks/scripts/script_position.h"

#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"

VP_IMPLEMENT_ABSTRACT_CLASS(CScriptPosition, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CScriptPositionPointRelativeToBrickStartingPosition, CScriptPosition, 1.0f)
VP_IMPLEMENT_CLASS(CScriptPositionAbsolutePoint, CScriptPosition, 1.0f)
VP_IMPLEMENT_CLASS(CScriptPositionNamedObject, CScriptPosition, 1.0f)

void CScriptPosition::RegisterProperties(CClassInfo*)
{
}

CScriptPosition::CScriptPosition()
{
    ConstructProperties(SGetClassInfo());
}

CScriptPosition::~CScriptPosition()
{
    DestroyProperties(SGetClassInfo());
}

// Does nothing here, so absolute and named points ignore the shift; only the relative point
// overrides it.
void CScriptPosition::Offset(const Vector2&)
{
}

void CScriptPositionPointRelativeToBrickStartingPosition::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->SetDisplayName("Relative Point");
    classInfo->AddOldName("CScriptedPosition");
    classInfo->AddProperty(
        new FloatPointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
}

CScriptPositionPointRelativeToBrickStartingPosition::CScriptPositionPointRelativeToBrickStartingPosition()
{
    ConstructProperties(SGetClassInfo());
}

CScriptPositionPointRelativeToBrickStartingPosition::CScriptPositionPointRelativeToBrickStartingPosition(
    const Vector2& offset)
    : CScriptPositionPointRelativeToBrickStartingPosition()
{
    // Assigned after the delegated constructor has run ConstructProperties, so the registered
    // default cannot replace the offset.
    m_Position = offset;
}

CScriptPositionPointRelativeToBrickStartingPosition::~CScriptPositionPointRelativeToBrickStartingPosition()
{
    DestroyProperties(SGetClassInfo());
}

void CScriptPositionPointRelativeToBrickStartingPosition::Offset(const Vector2& delta)
{
    m_Position = Vector2Add(m_Position, delta);
}

// Needs a brick, unlike the other two kinds, which ignore the argument. A start centre of (100,
// 50) and an offset of (20, -10) give (120, 40).
Vector2 CScriptPositionPointRelativeToBrickStartingPosition::GetPosition(const CBrickBase* brick)
{
    return Vector2Add(brick->GetStartCenter(), m_Position);
}

void CScriptPositionAbsolutePoint::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new FloatPointProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
}

CScriptPositionAbsolutePoint::CScriptPositionAbsolutePoint()
{
    ConstructProperties(SGetClassInfo());
}

CScriptPositionAbsolutePoint::~CScriptPositionAbsolutePoint()
{
    DestroyProperties(SGetClassInfo());
}

Vector2 CScriptPositionAbsolutePoint::GetPosition(const CBrickBase*)
{
    return m_Position;
}

void CScriptPositionNamedObject::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddOldName("CScriptPositionNammedObject");
    classInfo->AddProperty(new NestedObjectProperty("Position", VP_MEMBER(m_Position), EDITOR_EDITABLE));
}

CScriptPositionNamedObject::CScriptPositionNamedObject()
    : m_LastKnownPosition{-1.0f, -1.0f}
{
    ConstructProperties(SGetClassInfo());
}

CScriptPositionNamedObject::~CScriptPositionNamedObject()
{
    DestroyProperties(SGetClassInfo());
}

// The older key is tried first; a line it does not claim goes on to the base class.
void CScriptPositionNamedObject::ReadCustomProperties(const char* name, const char* value, CObjectStream& stream)
{
    if (!m_Position.ReadLegacyName("Position Name", name, value))
        CScriptPosition::ReadCustomProperties(name, value, stream);
}

Vector2 CScriptPositionNamedObject::GetPosition(const CBrickBase*)
{
    // The leader is looked up afresh on each call and no brick pointer is kept, so a brick deleted
    // between calls leaves nothing dangling here.
    CPlayfield* playfield = GetPlayfield();
    const CBrickBase* leader = playfield != nullptr ? playfield->FindBrickByReference(m_Position) : nullptr;
    // Updated only while the leader has a sprite: once seen at (30, 40) and then gone, it leaves
    // later calls returning (30, 40).
    if (leader != nullptr && leader->GetSprite() != nullptr)
        m_LastKnownPosition = leader->GetSprite()->m_Position;
    return m_LastKnownPosition;
}
