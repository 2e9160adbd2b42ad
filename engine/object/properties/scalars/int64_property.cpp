/*
 * Moves a signed 64-bit member between the object, text, the editor and delta messages, staying in
 * 64-bit integers when parsing and printing. Text from a file is clamped before Store, editor text
 * goes through the unit converter instead, and a delta is read straight into the member.
 */
#include "engine/object/properties/scalars/int64_property.h"

#include <cinttypes>

#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/scalars/decimal_int64.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/properties/scalars/optional_range.h"

Int64Property::Int64Property(const char* fullName, CPropertyMember<int64_t> member, int32_t editorMode,
                             int64_t defaultValue, Setter setter, int64_t minimum, int64_t maximum, int64_t step)
    : NumberProperty(fullName, nullptr, member, editorMode, defaultValue, setter, minimum, maximum, step,
                     &g_IdentityInt64Converter)
{
}

void Int64Property::SetFromDisplayText(void* object, const char* text) const
{
    Store(object, m_pConverter->FromDisplay(ParseDecimalInt64(text)));
}

void Int64Property::ToText(const void* object, CString& out) const
{
    // PRId64 supplies the length modifier that fits int64_t on the platform at hand; a plain "%d"
    // would not match the argument.
    out.Format("%" PRId64, ValueAt<int64_t>(object));
}

void Int64Property::FromText(void* object, const char* text, CObjectStream*) const
{
    // With bounds 0 and 100, "250" is stored as 100; with bounds 0 and 0 it stays 250.
    Store(object, ClampIntoOptionalRange(ParseDecimalInt64(text), m_Minimum, m_Maximum));
}

void Int64Property::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    stream.WriteInt64(ValueAt<int64_t>(object));
}

void Int64Property::ReadDelta(void* object, CMessageStream& stream) const
{
    // Neither Store nor the clamp is involved, so the member takes the number as the stream
    // delivers it.
    stream.ReadInt64(ValueAt<int64_t>(object));
}

void Int64Property::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                 const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::Int64, this, groupProperty, window, object, label);
}
