/*
 * Moves a signed 32-bit member between the object, text, the editor and delta messages, and also
 * serves integers that an object keeps as dynamic values. The bounds matter twice: they clamp
 * numbers read from files, and they select the encoding of a delta. Text and dynamic values are
 * stored through Store, while ReadDelta assigns the member directly.
 */
#include "engine/object/properties/scalars/int_property.h"

#include "engine/object/properties/property_editor.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/properties/deltas/integer_delta.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/object.h"
#include "engine/object/properties/scalars/optional_range.h"

IntProperty::IntProperty(const char* fullName, CPropertyMember<int32_t> member, int32_t editorMode,
                         int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum)
    : IntProperty(fullName, nullptr, member, editorMode, defaultValue, setter, minimum, maximum)
{
}

IntProperty::IntProperty(const char* fullName, const char* unitText, CPropertyMember<int32_t> member,
                         int32_t editorMode, int32_t defaultValue, Setter setter, int32_t minimum, int32_t maximum)
    : NumberProperty(fullName, unitText, member, editorMode, defaultValue, setter, minimum, maximum, 1.0f,
                     &g_IdentityIntConverter)
{
}

void IntProperty::SetFromDisplayText(void* object, const char* text) const
{
    Store(object, m_pConverter->FromDisplay(ParseDecimalInt(text)));
}

int32_t IntProperty::GetDynamicValue(const CObject* object) const
{
    const void* value = object->GetDynamicValue(this);
    // The pointer leads to the value's own storage, which takes the object's place in ValueAt.
    return value != nullptr ? ValueAt<int32_t>(value) : m_Default;
}

void IntProperty::SetDynamicValue(CObject* object, int32_t value) const
{
    // Store has to be given the value's storage and not the object itself, matching what
    // GetDynamicValue reads from.
    Store(GetValueStorage(object), value);
}

void IntProperty::ToText(const void* object, CString& out) const
{
    out.Format("%d", ValueAt<int32_t>(object));
}

void IntProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    // With bounds 1 and 10, "0" is stored as 1 and "12" as 10.
    Store(object, ClampIntoOptionalRange(ParseDecimalInt(text), m_Minimum, m_Maximum));
}

void IntProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    // ReadDelta makes the same test, and the two have to stay in step. The stream does not say
    // here which encoding was used, so reader and writer need the same bounds.
    if (m_Minimum == m_Maximum)
        stream.WriteInt(ValueAt<int32_t>(object));
    else
        WriteRangedInteger(stream, ValueAt<int32_t>(object), m_Minimum, m_Maximum);
}

void IntProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    if (m_Minimum == m_Maximum)
        stream.ReadInt(ValueAt<int32_t>(object));
    else
        ValueAt<int32_t>(object) = ReadRangedInteger(stream, m_Minimum, m_Maximum);
}

void IntProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                               const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::Int, this, groupProperty, window, object, label);
}
