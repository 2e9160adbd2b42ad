/*
 * Moves a float member between the object, text, the editor and delta messages. File text may hold
 * a value's name in place of its number, editor text is a number in shown units, and deltas carry
 * the raw bits. Both text paths end in Store, while ReadDelta writes the member directly.
 */
#include "engine/object/properties/scalars/float_property.h"

#include <cstring>

#include "engine/object/properties/property_editor.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/recorded_calls/message_stream.h"

FloatProperty::FloatProperty(const char* fullName, CPropertyMember<float> member, int32_t editorMode,
                             float defaultValue, Setter setter, float minimum, float maximum, float step)
    : FloatProperty(fullName, nullptr, member, editorMode, defaultValue, setter, minimum, maximum, step)
{
}

FloatProperty::FloatProperty(const char* fullName, const char* unitText, CPropertyMember<float> member,
                             int32_t editorMode, float defaultValue, Setter setter, float minimum, float maximum,
                             float step)
    : NamedNumberProperty(fullName, unitText, member, editorMode, defaultValue, setter, minimum, maximum, step,
                          &g_IdentityFloatConverter)
{
}

void FloatProperty::SetFromDisplayText(void* object, const char* text) const
{
    // The converter turns shown units into stored ones first. Neither names nor the range are
    // looked at here.
    Store(object, m_pConverter->FromDisplay(ParseDecimalSingle(text)));
}

void FloatProperty::ToText(const void* object, CString& out) const
{
    const float value = ValueAt<float>(object);
    if (!NameOf(value, out))
        out.Format("%g", static_cast<double>(value));
}

void FloatProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    // Both the text and its number are passed on, because ValueOfText checks the number against
    // the named values before it tries the text as a name.
    Store(object, ValueOfText(text, ParseDecimalSingle(text)));
}

void FloatProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    int32_t bits = 0;
    // Copying the bits keeps the value exact, which "%g" does not; a cast to int32_t would turn
    // 1.5 into 1.
    memcpy(&bits, &ValueAt<float>(object), sizeof bits);
    stream.WriteInt(bits);
}

void FloatProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    int32_t bits = 0;
    stream.ReadInt(bits);
    memcpy(&ValueAt<float>(object), &bits, sizeof bits);
}

void FloatProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                 const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::Float, this, groupProperty, window, object, label);
}
