/*
 * Gives an owned script position a default that is an object with a value, not null. The
 * constructor chosen fixes both the default's class and m_Relative, and SetDefault and IsDefault
 * go by that flag, so a change to one must be matched in the other.
 */
#include "game/bricks/scripts/script_position_property.h"

#include "game/bricks/scripts/script_position.h"

ScriptPositionProperty::ScriptPositionProperty(const char* fullName, CObjectPointerMember member,
                                               const Vector2& relativeOffset)
    : ObjectPointerProperty(fullName, member, CScriptPosition::SGetClassInfo(), EDITOR_EDITABLE,
                            CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo())
    , m_Relative(true)
    , m_Offset(relativeOffset)
{
}

ScriptPositionProperty::ScriptPositionProperty(const char* fullName, CObjectPointerMember member)
    : ObjectPointerProperty(fullName, member, CScriptPosition::SGetClassInfo(), EDITOR_EDITABLE,
                            CScriptPositionNamedObject::SGetClassInfo())
    , m_Relative(false)
    , m_Offset{0.0f, 0.0f}
{
}

Property* ScriptPositionProperty::Clone() const
{
    return new ScriptPositionProperty(*this);
}

void ScriptPositionProperty::SetDefault(void* object) const
{
    ObjectPointerProperty::SetDefault(object);
    // The cast relies on the base call having just put an object of the relative class there.
    if (m_Relative)
        static_cast<CScriptPositionPointRelativeToBrickStartingPosition*>(ValueAt<CObject*>(object))->m_Position =
            m_Offset;
}

bool ScriptPositionProperty::IsDefault(const void* object) const
{
    const CObject* pointed = ValueAt<CObject*>(object);
    // Null does not count as default, since the default is an object.
    if (pointed == nullptr)
        return false;
    if (m_Relative)
    {
        if (pointed->GetClassInfo() != CScriptPositionPointRelativeToBrickStartingPosition::SGetClassInfo())
            return false;
        const Vector2& offset =
            static_cast<const CScriptPositionPointRelativeToBrickStartingPosition*>(pointed)->m_Position;
        // Compared exactly: with a default of (0, 50), an offset of (0, 50.5) is not default.
        return offset.x == m_Offset.x && offset.y == m_Offset.y;
    }
    // The last known position is left out, as it is not part of the default.
    return pointed->GetClassInfo() == CScriptPositionNamedObject::SGetClassInfo() &&
           static_cast<const CScriptPositionNamedObject*>(pointed)->m_Position.m_Name.IsEmpty();
}
