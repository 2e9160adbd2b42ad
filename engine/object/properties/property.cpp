/*
 * Supplies what property types share: splitting the full name, default behaviour for the hooks,
 * writing values as text or XML, and storage for dynamic values. The text writers are built on
 * ToText, so a type that formats its value there gets its value lines and XML elements from here.
 * Many hooks do nothing or give a fixed answer, and a type overrides those it needs. Dynamic
 * values are kept by the object, which is asked for them with the property as the key.
 */
#include "engine/object/properties/property.h"

#include <cstring>

#include "engine/core/memory/memory_pools.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/object_stream.h"
#include "engine/object/xml_tag.h"

Property::Property(const char* fullName, const char* unitText, int32_t valueOffset, int32_t valueSize,
                   int32_t editorMode)
    : m_AlwaysWrite(true)
    , m_OmitWhenDefault(false)
    , m_ValueOffset(valueOffset)
    , m_ValueSize(valueSize)
    , m_SaveInText(true)
    , m_SaveInBinary(true)
    , m_SaveToNormal(true)
    , m_SaveToTracking(true)
    , m_MemberOffset(valueOffset)
    , m_MemberSize(valueSize)
    , m_Registration{0, -1}
    , m_EditorMode(editorMode)
    , m_UnitText(unitText)
    , m_Dynamic(false)
{
    // Only the first slash separates the group: "Display/Round Set" gives group "Display" and name
    // "Round Set", while "A/B/C" gives group "A" and name "B/C". Without a slash the group stays
    // empty.
    const char* slash = strchr(fullName, '/');
    if (slash != nullptr)
    {
        m_Group.Assign(fullName, static_cast<uint32_t>(slash - fullName));
        m_Name = slash + 1;
    }
    else
    {
        m_Name = fullName;
    }
    // The member goes by the property's name until SetMember gives it another.
    m_MemberName = m_Name;
}

Property::~Property() = default;

void Property::CreateEditor(CPropertyWindow*, void*, const Property*, const char*) const
{
}

void Property::OnEditorOpened(CPropertyWindow*, void*) const
{
}

bool Property::ValuesEqual(const void*, const void*, const Property*) const
{
    // A type that does not compare its values counts as equal, so an array delta sends just the
    // equal bit for such an element when the reference has one too.
    return true;
}

void Property::ConstructValue(void*) const
{
}

void Property::DestroyValue(void*) const
{
}

void Property::ToPersonText(const void* object, CString& out) const
{
    ToText(object, out);
}

void Property::AfterLoad(void*, bool) const
{
}

void Property::ReadNameValue(void* object, const char*, const char* value, CObjectStream* stream, int32_t) const
{
    FromText(object, value, stream);
}

bool Property::ShouldWrite(const void*) const
{
    return true;
}

bool Property::IsDefault(const void*) const
{
    // A type that knows no default reports its value as changed.
    return false;
}

void Property::WriteName(const void*, CObjectStream& stream) const
{
    stream.WriteString(m_Name);
    stream.WriteText("=");
}

namespace {

// Every value line of every save passes through Property::WriteValueLine:
// formatted into one text per thread that keeps its room, a number's line
// costs no allocation. A thread's own objects go first when it ends, and
// the main thread's before the exit handlers, which still save (the player
// records): once the text is gone, lines format into a text of their own.
thread_local bool t_LineTextGone = false;

struct CLineText
{
    CString text;
    // The flag is a plain bool without a destructor, so it can still be read on this thread after
    // the text has been destroyed.
    ~CLineText() { t_LineTextGone = true; }
};
thread_local CLineText t_LineText;

} // namespace

void Property::WriteValueLine(const void* object, CObjectStream& stream) const
{
    CString ownText;
    CString& text = t_LineTextGone ? ownText : t_LineText.text;
    text.Truncate();
    ToText(object, text);
    // A value must stay on its one line, so each line-break character becomes a space; "\r\n"
    // leaves two.
    text.ReplaceChar('\r', ' ');
    text.ReplaceChar('\n', ' ');
    stream.WriteTextLine(text);
}

void Property::WriteXmlElement(const void* object, CObjectStream& stream) const
{
    // The tag is made once, so the opening and closing tags are sure to match.
    const CString tag = MakeXmlTag(m_Name.GetText());
    stream.WriteText("<");
    stream.WriteString(tag);
    stream.WriteText(">");
    WriteValueInline(object, stream);
    stream.WriteText("</");
    stream.WriteString(tag);
    stream.WriteLine(">");
}

void Property::WriteValueInline(const void* object, CObjectStream& stream) const
{
    CString text;
    ToText(object, text);
    stream.WriteString(text);
}

// Writes nothing, and ReadDelta reads nothing. A type must override both together, or the reader
// loses its place in the stream.
void Property::WriteDelta(const void*, CMessageStream&, const void*) const
{
}

void Property::ReadDelta(void*, CMessageStream&) const
{
}

uint32_t Property::GetBitMask() const
{
    return 0;
}

bool Property::CanAddToClass(const CClassInfo*) const
{
    return true;
}

bool Property::ClaimsName(const char*) const
{
    return false;
}

void Property::VisitReferences(void*, CReferenceVisitor&) const
{
}

void* Property::AllocateValue() const
{
    return GetMemoryPools().Allocate(static_cast<size_t>(m_ValueSize));
}

void Property::FreeValue(void* value) const
{
    // The pools are given the size again, so m_ValueSize must be the same as when the value was
    // allocated.
    GetMemoryPools().Free(value, static_cast<size_t>(m_ValueSize));
}

void* Property::AllocateArray(uint32_t count) const
{
    // Raw storage for count values, for instance 10 values of 4 bytes take 40 bytes. No
    // constructor runs here, and FreeArray runs no destructor.
    return ::operator new[](static_cast<size_t>(count) * static_cast<size_t>(m_ValueSize));
}

void Property::FreeArray(void* storage) const
{
    ::operator delete[](storage);
}

void Property::CopyValueBytes(void* destination, const void* source) const
{
    // A plain byte copy of the member's size, which suits only values that own nothing; a copied
    // owning pointer would have two owners.
    memcpy(destination, source, static_cast<size_t>(m_MemberSize));
}

void* Property::GetValueStorage(CObject* object) const
{
    // Asking for the storage creates the value if the object has none; HasValue asks without
    // creating it.
    return object->GetOrCreateDynamicValue(this);
}

bool Property::HasValue(const CObject* object) const
{
    return object->HasDynamicValue(this);
}

bool Property::RemoveValue(CObject* object) const
{
    return object->RemoveDynamicValue(this);
}

bool Property::HasName(const char* name) const
{
    // The legacy name is compared only when one is set, so data that uses the older name still
    // finds the property.
    return CompareItemNames(name, m_Name.GetText()) == 0 ||
           (m_LegacyName.HasText() && CompareItemNames(name, m_LegacyName.GetText()) == 0);
}

void Property::SetRegistration(int32_t first, int32_t second)
{
    m_Registration[0] = first;
    m_Registration[1] = second;
}

void Property::SetSaveFlags(bool inText, bool inBinary, bool toNormalStreams, bool toTrackingStreams)
{
    m_SaveInText = inText;
    m_SaveInBinary = inBinary;
    m_SaveToNormal = toNormalStreams;
    m_SaveToTracking = toTrackingStreams;
}

void Property::SetMember(const char* memberName, int32_t memberOffset, int32_t memberSize)
{
    // Only the member's name, offset and size change. The value offset and size keep what the
    // constructor was given, so the two pairs may differ from here on.
    m_MemberName = memberName;
    m_MemberOffset = memberOffset;
    m_MemberSize = memberSize;
}

AttachDynamicProperty::AttachDynamicProperty(Property* property, CClassInfo* classInfo, int32_t flags,
                                             const char* helpText)
{
    // Constructing the object does the whole job of adding the property to the class. A null help
    // text leaves the property's own untouched.
    classInfo->AddDynamicProperty(property, flags);
    if (helpText != nullptr)
        property->SetHelpText(helpText);
}
