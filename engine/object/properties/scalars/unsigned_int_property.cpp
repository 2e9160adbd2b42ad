/*
 * Turns an unsigned 32-bit member into text, editor input and the delta form, and back. The
 * converter and the message stream work on signed words, so values are cast to int32_t and back,
 * which keeps the 32 bits unchanged. Text and editor input end in Store, whereas ReadDelta writes
 * the member directly.
 */
#include "engine/object/properties/scalars/unsigned_int_property.h"

#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/scalars/decimal_int64.h"
#include "engine/object/properties/deltas/integer_delta.h"
#include "engine/object/recorded_calls/message_stream.h"

namespace
{
// Read as a 64-bit number and kept modulo 2^32, so "-1" reads as
// 4294967295 and that number, written back, reads the same again.
uint32_t ParseUnsigned(const char* text)
{
    return static_cast<uint32_t>(ParseDecimalInt64(text));
}
}

UnsignedIntProperty::UnsignedIntProperty(const char* fullName, CPropertyMember<uint32_t> member, int32_t editorMode,
                                         uint32_t defaultValue, Setter setter, uint32_t minimum, uint32_t maximum)
    : UnsignedIntProperty(fullName, nullptr, member, editorMode, defaultValue, setter, minimum, maximum)
{
    // The delegated constructor has by now replaced equal bounds with 0 .. 0xFFFFFFFE. The
    // parameters still hold the caller's numbers, so the test works here too, and only the maximum
    // has to be raised by one.
    if (minimum == maximum)
        m_Maximum = 0xFFFFFFFFu;
}

UnsignedIntProperty::UnsignedIntProperty(const char* fullName, const char* unitText, CPropertyMember<uint32_t> member,
                                         int32_t editorMode, uint32_t defaultValue, Setter setter, uint32_t minimum,
                                         uint32_t maximum)
    : NamedNumberProperty(fullName, unitText, member, editorMode, defaultValue, setter, minimum, maximum, 1.0f,
                          &g_IdentityIntConverter)
{
    // Any equal pair counts as no range, not just 0 and 0: passing 7 and 7 does not pin the value
    // to 7.
    if (minimum == maximum)
    {
        m_Minimum = 0;
        m_Maximum = 0xFFFFFFFEu;
    }
}

// The shown number is read whole, in 64 bits; the converter works on its
// 32-bit word, so a count past the signed integers keeps its value.
void UnsignedIntProperty::SetFromDisplayText(void* object, const char* text) const
{
    // With the identity converter, "3000000000" becomes the word -1294967296, and the cast in the
    // next step turns it back into 3000000000.
    const int32_t word = static_cast<int32_t>(ParseUnsigned(text));
    Store(object, static_cast<uint32_t>(m_pConverter->FromDisplay(word)));
}

void UnsignedIntProperty::ToText(const void* object, CString& out) const
{
    const uint32_t value = ValueAt<uint32_t>(object);
    if (!NameOf(value, out))
        out.Format("%u", value);
}

void UnsignedIntProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    Store(object, ValueOfText(text, ParseUnsigned(text)));
}

bool UnsignedIntProperty::SendsWholeWord() const
{
    // The ranged form takes its bounds as int32_t, so a maximum of 0x7FFFFFFF or more goes as a
    // plain word. Equal bounds passed to a constructor have become 0xFFFFFFFE or 0xFFFFFFFF and
    // end up here as well.
    return m_Minimum == m_Maximum || m_Maximum > 0x7FFFFFFEu;
}

void UnsignedIntProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    const int32_t value = static_cast<int32_t>(ValueAt<uint32_t>(object));
    if (SendsWholeWord())
        stream.WriteInt(value);
    else
        WriteRangedInteger(stream, value, static_cast<int32_t>(m_Minimum), static_cast<int32_t>(m_Maximum));
}

void UnsignedIntProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    int32_t value = 0;
    // The reader must take the same branch as WriteDelta, so both sides need the same minimum and
    // maximum; otherwise this value and whatever follows it are misread.
    if (SendsWholeWord())
        stream.ReadInt(value);
    else
        value = ReadRangedInteger(stream, static_cast<int32_t>(m_Minimum), static_cast<int32_t>(m_Maximum));
    ValueAt<uint32_t>(object) = static_cast<uint32_t>(value);
}

void UnsignedIntProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                       const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::UnsignedInt, this, groupProperty, window, object, label);
}
