/*
 * Keeps a heap string inside an object as a property value, with null and the empty text treated
 * as the same value in comparisons. New text from a copy, a default, a text file or a delta goes
 * to the setter when there is one, otherwise to Store, which replaces the owned block. Binary
 * reading fills the member directly. A slot must hold null or a malloc block before Store or
 * DestroyValue sees it, which ConstructValue and AllocateArray arrange for fresh storage.
 */
#include "engine/object/properties/scalars/string_property.h"

#include <cstdlib>
#include <cstring>

#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/object_stream.h"

namespace
{
char* DuplicateText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The extra byte is the terminator, so "abc" takes 4 bytes and an empty text still gets a
    // block of 1.
    const size_t size = strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    memcpy(copy, text, size);
    return copy;
}

bool IsNullOrEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
}

StringProperty::StringProperty(const char* fullName, CPropertyMember<char*> member, int32_t editorMode,
                               const char* defaultText, Setter setter)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_pDefaultText(defaultText)
    , m_pSetter(setter)
{
}

Property* StringProperty::Clone() const
{
    // Both properties point at the same default text, which therefore has to outlive them.
    return new StringProperty(*this);
}

bool StringProperty::HasSingleLineValue() const
{
    return true;
}

void StringProperty::Store(void* object, const char* text) const
{
    char*& member = ValueAt<char*>(object);
    // The copy is made before the old block is freed because the text may be that very block, as
    // when an object's value is copied onto itself.
    char* copy = DuplicateText(text);
    std::free(member);
    member = copy;
}

void StringProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The source is read through its own property, since the member may lie at another offset
    // there. The setter gets "" in place of null, while Store keeps null as null.
    const char* text = sourceProperty->ValueAt<char*>(source);
    if (m_pSetter != nullptr)
        m_pSetter(destination, OrEmpty(text));
    else
        Store(destination, text);
}

bool StringProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    return strcmp(OrEmpty(ValueAt<char*>(objectA)), OrEmpty(propertyOfB->ValueAt<char*>(objectB))) == 0;
}

void StringProperty::ConstructValue(void* object) const
{
    // Nothing is freed here: the slot may be raw memory whose bytes are no pointer. Over a member
    // that owns text, this would leak it.
    ValueAt<char*>(object) = nullptr;
}

void StringProperty::DestroyValue(void* object) const
{
    char*& member = ValueAt<char*>(object);
    std::free(member);
    // Null makes a second destroy, or a later Store, harmless, since freeing null does nothing.
    member = nullptr;
}

void StringProperty::SetDefault(void* object) const
{
    if (m_pSetter != nullptr)
        m_pSetter(object, m_pDefaultText);
    else
        Store(object, m_pDefaultText);
}

void StringProperty::ToText(const void* object, CString& out) const
{
    out = OrEmpty(ValueAt<char*>(object));
}

// A file's value is a name: a longer one makes the file damaged.
void StringProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    // A null stream means the text does not come from a file, as when ReadDelta calls, and then no
    // length is checked.
    if (stream != nullptr)
        CheckTextLength(*this, static_cast<uint32_t>(strlen(text)), TextBound::kName);
    if (m_pSetter != nullptr)
        m_pSetter(object, text);
    else
        Store(object, text);
}

bool StringProperty::IsDefault(const void* object) const
{
    const char* value = ValueAt<char*>(object);
    if (IsNullOrEmpty(value) && IsNullOrEmpty(m_pDefaultText))
        return true;
    // Past the first test at most one side is empty, so a null here faces real text and the two
    // differ.
    if (value == nullptr || m_pDefaultText == nullptr)
        return false;
    return strcmp(value, m_pDefaultText) == 0;
}

void StringProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    // Null is written as the empty text, so the two cannot be told apart in the binary form.
    stream.WriteCountedString(OrEmpty(ValueAt<char*>(object)));
}

bool StringProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    return stream.ReadCountedString(ValueAt<char*>(object));
}

void* StringProperty::AllocateArray(uint32_t count) const
{
    void* storage = Property::AllocateArray(count);
    // Null pointers in every slot let Store free the old value of an element that was never set.
    memset(storage, 0, static_cast<size_t>(count) * sizeof(char*));
    return storage;
}

void StringProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    stream.WriteAsciiString(ValueAt<char*>(object));
}

void StringProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    CString text;
    stream.ReadAsciiString(text);
    FromText(object, text.GetText(), nullptr);
}

void StringProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                  const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::String, this, groupProperty, window, object, label);
}
