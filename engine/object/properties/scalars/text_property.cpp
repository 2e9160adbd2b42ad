/*
 * Keeps a text member, plain or translatable, as a property value and turns it into text, binary
 * and delta forms. Both kinds are reached as a CString at the member's offset, which works because
 * m_Source comes first in CStringPair; reordering that struct would break nearly every method
 * here. Only the source text is stored or sent, so the methods that change a value finish with
 * Translate to rebuild the shown one. WriteValueLine picks among a plain line, a block and an
 * escape, and FromText with ReadBlock must undo each.
 */
#include "engine/object/properties/scalars/text_property.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/object/properties/property_editor.h"
#include "engine/core/memory/memory_pools.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/object.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_reading.h"

namespace
{
// The value that announces the block form.
const char* const MULTI_LINE = "multi-line";

// Whether the block form gives the text back exactly: a line that is only
// "}" would close the block early, leading empty lines are dropped, and CR
// characters end lines of their own.
bool BlockKeepsText(const CString& text)
{
    if (text.FindChar('\r', 0, true) >= 0 || text.GetAt(0) == '\n')
        return false;
    const uint32_t length = text.GetLength();
    CString line;
    uint32_t start = 0;
    // The bound includes the length itself so that a last line without a line feed is tested too.
    // In "a\n}" of length 3 the lines span 0 to 1 and 2 to 3, and the second one is "}".
    while (start <= length)
    {
        const int32_t lineFeed = text.FindChar('\n', start, true);
        const uint32_t end = lineFeed >= 0 ? static_cast<uint32_t>(lineFeed) : length;
        text.Mid(line, start, end - start);
        // ReadBlock trims a line before comparing it with "}", so an indented brace would close
        // the block as well and has to be caught here.
        line.TrimLeft();
        line.TrimRight();
        if (line.Compare("}") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
}

TextProperty::TextProperty(const char* fullName, CPropertyMember<CString> member, int32_t editorMode,
                           const char* defaultText, TextBound bound)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_Translatable(false)
    , m_Bound(bound)
    , m_DefaultText(defaultText)
{
}

// The member's type picks this overload, and m_Translatable then records for good that a
// CStringPair lies at the offset. Treating a plain CString as a pair would reach past the member.
TextProperty::TextProperty(const char* fullName, CPropertyMember<CStringPair> member, int32_t editorMode,
                           const char* defaultText, TextBound bound)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_Translatable(true)
    , m_Bound(bound)
    , m_DefaultText(defaultText)
{
}

void TextProperty::Translate(void* object) const
{
    if (m_Translatable)
        TranslateStringPair(ValueAt<CStringPair>(object));
}

const CString& TextProperty::GetDynamicValue(const CObject* object) const
{
    const void* value = object->GetDynamicValue(this);
    // The reference points into the object's dynamic value or at this property's own default, so
    // it must not be kept beyond either, nor across a change of that text.
    return value != nullptr ? ValueAt<CString>(value) : m_DefaultText;
}

Property* TextProperty::Clone() const
{
    return new TextProperty(*this);
}

bool TextProperty::HasSingleLineValue() const
{
    return true;
}

void TextProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The shown text is not copied but made anew, which also lets a plain text property be the
    // source for a translatable one.
    ValueAt<CString>(destination) = sourceProperty->ValueAt<CString>(source);
    Translate(destination);
}

bool TextProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    return ValueAt<CString>(objectA).Compare(propertyOfB->ValueAt<CString>(objectB)) == 0;
}

void TextProperty::ConstructValue(void* object) const
{
    // The empty text owns nothing, so taking it over a member that already
    // is one loses nothing.
    if (m_Translatable)
        ValueAt<CStringPair>(object).m_Shown.AssignEmpty();
    ValueAt<CString>(object).AssignEmpty();
}

void TextProperty::DestroyValue(void* object) const
{
    // Both texts are emptied but stay live CStrings, so the holder can still destroy them or
    // assign to them.
    if (m_Translatable)
        ValueAt<CStringPair>(object).m_Shown.Empty();
    ValueAt<CString>(object).Empty();
}

void TextProperty::SetDefault(void* object) const
{
    ValueAt<CString>(object) = m_DefaultText;
    Translate(object);
}

void TextProperty::ToText(const void* object, CString& out) const
{
    out = ValueAt<CString>(object);
}

void TextProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    CString& value = ValueAt<CString>(object);
    // The word alone does not start a block: "multi-line" with no opening brace on the next line
    // is taken as the text itself. Without a stream there are no further lines to read, so it is
    // plain text then too.
    if (stream != nullptr && CString(text).CompareNoCase(MULTI_LINE) == 0 && NextLineOpensBlock(*stream))
    {
        ReadBlock(value, *stream);
    }
    else
    {
        if (stream != nullptr)
            CheckTextLength(*this, static_cast<uint32_t>(strlen(text)), m_Bound);
        // The length is checked before decoding, so the bound applies to the value as spelled in
        // the file, escapes included.
        value = text;
    }
    value.DecodeFromText();
    value.NarrowWhereItFits();
    // Translation comes last because it copies the source text, which has to be decoded by then.
    Translate(object);
}

void TextProperty::ReadBlock(CString& text, CObjectStream& stream) const
{
    text.Empty();
    CString line;
    // This line is the opening brace that FromText found waiting; it is read just to get past it.
    stream.ReadNonBlankLine(line);
    CString trimmed;
    while (stream.ReadLine(line))
    {
        trimmed = line;
        trimmed.TrimLeft();
        trimmed.TrimRight();
        if (trimmed.Compare("}") == 0)
            return;
        // The separator goes in front of each line but the first, so no line feed is added before
        // "}". Lines "a", "" and "b" give "a\n\nb", while empty lines before any text vanish,
        // which is why BlockKeepsText refuses a leading line feed.
        if (text.HasText())
            text += "\n";
        text += line;
        // Checking after each line catches an overlong text while it grows; a block that never
        // closes would otherwise be gathered up to the end of the stream first.
        CheckTextLength(*this, text.GetLength(), m_Bound);
    }
}

bool TextProperty::ShouldWrite(const void* object) const
{
    // The default plays no part: an empty text is skipped unless the property is always written,
    // and a text equal to the default still counts.
    return ValueAt<CString>(object).HasText() || GetAlwaysWrite();
}

bool TextProperty::IsDefault(const void* object) const
{
    return ValueAt<CString>(object).Compare(m_DefaultText) == 0;
}

void TextProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    const CString& text = ValueAt<CString>(object);
    const bool hasLineEnd = text.FindChar('\n', 0, true) >= 0 || text.FindChar('\r', 0, true) >= 0;
    // Reading decodes every escape in the value, so a text that holds the
    // escape's prefix as typed goes whole into one escape too.
    if ((hasLineEnd && !BlockKeepsText(text)) || text.HoldsEscapePrefix())
    {
        CString escaped;
        stream.WriteLine(text.EncodeAsEscape(escaped));
        return;
    }
    // A text that is itself "multi-line", in whatever case, goes into a block although it has no
    // line ends, so that reading does not mistake it for the marker.
    if (!hasLineEnd && text.CompareNoCase(MULTI_LINE) != 0)
    {
        stream.WriteTextLine(text);
        return;
    }
    // The text starts at the beginning of the line after "{".
    stream.WriteLine(MULTI_LINE);
    // The caller's indentation setting is saved and put back, since it may already be off.
    const bool indentation = stream.GetIndentation();
    stream.SetIndentation(false);
    stream.WriteLine("{");
    stream.SetIndentation(indentation);
    stream.WriteTextLine(text);
    stream.WriteLine("}");
}

void TextProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CString text;
    // The counted string holds plain chars, so the text is encoded first and ReadBinary decodes
    // it.
    ValueAt<CString>(object).EncodeForText(text);
    stream.WriteCountedString(text.GetText());
}

bool TextProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    char* text = nullptr;
    // A failed read returns before the member is touched, leaving the old text in place.
    if (!stream.ReadCountedString(text))
        return false;
    CString& value = ValueAt<CString>(object);
    value = text;
    // The stream hands over a malloc block; the CString has taken its text by now, so the block is
    // released here.
    std::free(text);
    value.DecodeFromText();
    Translate(object);
    return true;
}

void* TextProperty::AllocateValue() const
{
    void* storage = GetMemoryPools().Allocate(static_cast<size_t>(GetValueSize()));
    // The storage is raw, so the constructor must match the type FreeValue later destroys; both go
    // by m_Translatable.
    if (m_Translatable)
        return new (storage) CStringPair();
    return new (storage) CString();
}

void TextProperty::FreeValue(void* value) const
{
    if (m_Translatable)
        static_cast<CStringPair*>(value)->~CStringPair();
    else
        static_cast<CString*>(value)->~CString();
    // The pool is given the same size as in AllocateValue, and destructors run first to release
    // the shared text.
    GetMemoryPools().Free(value, static_cast<size_t>(GetValueSize()));
}

void TextProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    stream.WriteString(ValueAt<CString>(object));
}

void TextProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    stream.ReadString(ValueAt<CString>(object));
    // Just the source text arrives, so each receiver shows it in its own current language.
    Translate(object);
}

void TextProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::String, this, groupProperty, window, object, label);
}
