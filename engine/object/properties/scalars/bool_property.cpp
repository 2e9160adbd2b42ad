/*
 * Saves, loads, compares and edits truth values held either as a whole bool or as one masked bit
 * of a 32-bit word. For the bit, text loading and copying go through Store, which hands the value
 * to a setter if one is registered, while defaults, binary loading and delta reading change the
 * word directly through SetBits. In each form the bit is written as a plain truth value, so its
 * position in the word and its neighbours stay out of the data.
 */
#include "engine/object/properties/scalars/bool_property.h"

#include "engine/object/properties/property_editor.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/object_stream.h"

BoolProperty::BoolProperty(const char* fullName, CPropertyMember<bool> member, int32_t editorMode, bool defaultValue,
                           Setter setter)
    : ScalarProperty(fullName, nullptr, member, editorMode, defaultValue, setter)
{
}

void BoolProperty::ToText(const void* object, CString& out) const
{
    out = ValueAt<bool>(object) ? "1" : "0";
}

void BoolProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    Store(object, ParseDecimalInt(text) != 0);
}

bool BoolProperty::ShouldWrite(const void* object) const
{
    return GetAlwaysWrite() || !IsDefault(object);
}

BitFlagProperty::BitFlagProperty(const char* fullName, CPropertyMember<uint32_t> member, uint32_t mask,
                                 int32_t editorMode, bool defaultValue, Setter setter)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_Default(defaultValue)
    , m_Mask(mask)
    , m_pSetter(setter)
{
}

// The signed word is described again as an unsigned one at the same offset, so the rest of the
// class handles a single type. C++ lets an int32_t be accessed through its unsigned counterpart.
BitFlagProperty::BitFlagProperty(const char* fullName, CPropertyMember<int32_t> member, uint32_t mask,
                                 int32_t editorMode, bool defaultValue, Setter setter)
    : BitFlagProperty(fullName, CPropertyMember<uint32_t>{member.offset, member.size}, mask, editorMode,
                      defaultValue, setter)
{
}

void BitFlagProperty::SetBits(void* object, bool value) const
{
    uint32_t& word = ValueAt<uint32_t>(object);
    // Only the masked bit changes. With mask 0x4, storing true turns 0x3 into 0x7, and storing
    // false turns 0x7 back into 0x3.
    word = value ? (word | m_Mask) : (word & ~m_Mask);
}

void BitFlagProperty::Store(void* object, bool value) const
{
    // The setter replaces the write instead of following it, so a setter has to store the bit
    // itself.
    if (m_pSetter != nullptr)
        m_pSetter(object, value);
    else
        SetBits(object, value);
}

Property* BitFlagProperty::Clone() const
{
    return new BitFlagProperty(*this);
}

bool BitFlagProperty::HasSingleLineValue() const
{
    return true;
}

void BitFlagProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The source word is tested with this property's mask, and sourceProperty only locates the
    // word. Both properties therefore have to describe the same bit.
    Store(destination, (sourceProperty->ValueAt<uint32_t>(source) & m_Mask) != 0);
}

bool BitFlagProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    // Neighbouring bits do not count: 0x5 and 0x1 are equal under mask 0x1 and differ under mask
    // 0x4.
    return (ValueAt<uint32_t>(objectA) & m_Mask) == (propertyOfB->ValueAt<uint32_t>(objectB) & m_Mask);
}

void BitFlagProperty::SetDefault(void* object) const
{
    // No setter runs here, so side effects tied to a change do not happen when the default is
    // applied.
    SetBits(object, m_Default);
}

void BitFlagProperty::ToText(const void* object, CString& out) const
{
    out = IsSet(object) ? "1" : "0";
}

void BitFlagProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    // The number is a truth value and not a mask: "4" sets the bit whatever m_Mask is.
    Store(object, ParseDecimalInt(text) != 0);
}

bool BitFlagProperty::IsDefault(const void* object) const
{
    return IsSet(object) == m_Default;
}

void BitFlagProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    WriteScalar(stream, IsSet(object));
}

bool BitFlagProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    bool value = false;
    ReadScalar(stream, value);
    // Goes past the setter, unlike FromText, and leaves the other bits of the word as they were.
    SetBits(object, value);
    return true;
}

uint32_t BitFlagProperty::GetBitMask() const
{
    return m_Mask;
}

void BoolProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    // The reference object is ignored, so the value is sent even when it equals the reference's.
    stream.WriteBool(ValueAt<bool>(object));
}

void BoolProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    bool value = false;
    stream.ReadBool(value);
    ValueAt<bool>(object) = value;
}

void BitFlagProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    stream.WriteBool(IsSet(object));
}

void BitFlagProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    bool value = false;
    stream.ReadBool(value);
    // Merged into the word through the mask, because the stream holds one truth value and knows
    // nothing of the neighbouring flags.
    SetBits(object, value);
}

void BoolProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::Bool, this, groupProperty, window, object, label);
}

void BitFlagProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                   const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::BitFlag, this, groupProperty, window, object, label);
}
