#include "engine/object/properties/compound/list_item_property.h"

#include <cstring>

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "engine/object/current_file_scope.h"
#include "engine/object/libraries/item_words.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/reference_visitor.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {
// Names in the binary form are at most 255 bytes.
const uint32_t LIST_ITEM_NAME_BUFFER = 256;

// Stands in CurrentFileName while a default name is resolved, so that a
// default missing from its list is reported against the program itself.
const char* const BUILT_IN_DEFAULTS = "(the program's built-in default values)";

bool s_StandInsWherever = true;

// What a written name that the text escape carries starts with.
const char* const kEscapePrefix = "UNICODE-HEX<";

bool IsBlankText(const char* text)
{
    for (; *text != '\0'; text++)
        if (*text != '\t' && *text != ' ' && *text != '\r' && *text != '\n')
            return false;
    return true;
}
}

ListItemProperty::ListItemProperty(const char* fullName, CPropertyMember<int32_t> member, int32_t editorMode,
                                   const char* defaultName, Setter setter, bool reopenOption)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_pDefaultName(defaultName)
    , m_ReopenOption(reopenOption)
    , m_EditButton(true)
    , m_NewButton(true)
    , m_pSetter(setter)
    , m_pChooserFilter(nullptr)
    , m_ChooserWidth(-1)
    , m_FallbackToDefault(false)
    , m_DefaultMayBeMissing(false)
    , m_MissingNameOffset(-1)
{
}

ListItemProperty::ChooserFilter ListItemProperty::GetChooserFilter() const
{
    return m_pChooserFilter;
}

void ListItemProperty::Store(void* object, int32_t index) const
{
    if (m_pSetter != nullptr)
        m_pSetter(object, index);
    else
        ValueAt<int32_t>(object) = index;
    if (CString* kept = MissingNameMember(object))
        kept->Empty();
}

CString* ListItemProperty::MissingNameMember(void* object) const
{
    return m_MissingNameOffset < 0 ? nullptr
                                   : reinterpret_cast<CString*>(static_cast<char*>(object) + m_MissingNameOffset);
}

const CString* ListItemProperty::GetMissingName(const void* object) const
{
    const CString* kept = MissingNameMember(const_cast<void*>(object));
    return kept != nullptr && !kept->IsEmpty() ? kept : nullptr;
}

bool ListItemProperty::HasDefaultName() const
{
    return m_pDefaultName != nullptr && m_pDefaultName[0] != '\0';
}

void ListItemProperty::AllowStandInsWherever(bool allowed)
{
    s_StandInsWherever = allowed;
}

int32_t ListItemProperty::ResolveName(const void* object, const char* text, bool* standsIn) const
{
    if (IsBlankText(text))
        return 0;
    CPropertyFileContext context(*this);
    VirtualArray* list = GetList(object);
    const int32_t index = list->Find(text, -1);
    if (index != -1 && (!m_NamesExactly || list->GetName(static_cast<uint32_t>(index)) == CFileNameView(text)))
        return index;
    // A person's file (a round set, a pasted brick) is not lost for an item
    // it names that is gone (a style made where it could not be kept, one
    // left behind when the file was shared): the default stands in, and the
    // person hears which item is missing.
    const bool personsFile = standsIn != nullptr && (IsRefusingReports() || (m_StandsInWherever && s_StandInsWherever));
    if (!m_FallbackToDefault && !personsFile)
        return list->FindOrFail(text, -1);
    NoteStandInValue();
    if (standsIn != nullptr)
        *standsIn = true;
    if (!m_FallbackToDefault)
        TellMissingItem(list, text);
    if (m_DefaultMayBeMissing || !m_FallbackToDefault)
        return FindDefault(list);
    return HasDefaultName() ? list->FindOrFail(m_pDefaultName, -1) : 0;
}

// Once a run for each file and item: every brick of a style says the same.
// What a save then writes is said too: the name, where the property keeps
// it, else the stand-in's.
void ListItemProperty::TellMissingItem(VirtualArray* list, const char* name) const
{
    const CFileName& file = CurrentFileName();
    const CFileNameView missingName(name);
    CString text;
    FormatNotice(text, {file, missingName},
                 "\"%s\" names \"%s\", which is not in the \"%s\" list: a stand-in takes its place, %s.",
                 kFileNamePlace, kFileNamePlace, list->GetListName().GetText(),
                 m_MissingNameOffset >= 0 ? "and the file goes on naming it"
                                          : "and is named in its place when the file is saved");
    // The person hears of their own set or round by its name, and of what
    // is missing by what they call it.
    const char* kind = ItemWordOfFile(file);
    const char* missing = ItemWordOfList(list->GetListName().GetText());
    CString forPerson;
    FormatNotice(forPerson, {ItemNameOfFile(file), missingName},
                 "Your %s \"%s\" names the %s \"%s\", which the game cannot find. Until it is back, another "
                 "%s takes its place",
                 kind, kFileNamePlace, missing, kFileNamePlace, missing);
    if (m_MissingNameOffset >= 0)
    {
        AppendNotice(forPerson, {missingName}, ", and the %s goes on naming \"%s\".", kind, kFileNamePlace);
    }
    else
    {
        forPerson.AppendFormat("; saving the %s names that one instead.", kind);
    }
    ShowDataNoticeOnce(text, NoticeForFileBeingRead(), forPerson);
}

int32_t ListItemProperty::FindDefault(VirtualArray* list) const
{
    if (!HasDefaultName())
        return 0;
    const int32_t index = list->Find(m_pDefaultName, -1);
    return index == -1 ? 0 : index;
}

int32_t ListItemProperty::ResolveDefault(const void* object) const
{
    if (!HasDefaultName())
        return 0;
    if (m_DefaultMayBeMissing)
        return FindDefault(GetList(object));
    CCurrentFileScope context(BUILT_IN_DEFAULTS);
    return ResolveName(object, m_pDefaultName);
}

void ListItemProperty::RequireDefault(const void* object) const
{
    if (!HasDefaultName())
        return;
    CCurrentFileScope context(BUILT_IN_DEFAULTS);
    CPropertyFileContext property(*this);
    GetList(object)->FindOrFail(m_pDefaultName, -1);
}

void ListItemProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                    const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::ObjectReference, this, groupProperty, window, object, label);
}

bool ListItemProperty::HasSingleLineValue() const
{
    return true;
}

void ListItemProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    Store(destination, sourceProperty->ValueAt<int32_t>(source));
    // A copy keeps naming what the original names.
    const ListItemProperty* sourceKind = dynamic_cast<const ListItemProperty*>(sourceProperty);
    const CString* kept = sourceKind != nullptr ? sourceKind->GetMissingName(source) : nullptr;
    if (CString* copy = MissingNameMember(destination); copy != nullptr && kept != nullptr)
        *copy = *kept;
}

bool ListItemProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    return ValueAt<int32_t>(objectA) == propertyOfB->ValueAt<int32_t>(objectB);
}

void ListItemProperty::SetDefault(void* object) const
{
    if (!HasDefaultName())
        Store(object, 0);
    else
        Store(object, ResolveDefault(object));
}

void ListItemProperty::ToText(const void* object, CString& out) const
{
    VirtualArray* list = GetList(object);
    const int32_t index = ValueAt<int32_t>(object);
    // The value's text is what the object's file holds: the item's name.
    if (index >= 0 && static_cast<uint32_t>(index) < list->GetCount())
        out = CSystemCallBytes::Of(list->GetName(static_cast<uint32_t>(index)).SystemBytes());
    else
        out.Empty();
}

void ListItemProperty::ToPersonText(const void* object, CString& out) const
{
    VirtualArray* list = GetList(object);
    const int32_t index = ValueAt<int32_t>(object);
    // Every character as spelt, so that the text pasted back names the item
    // again.
    if (index >= 0 && static_cast<uint32_t>(index) < list->GetCount())
        out = ExactTextOfFileName(list->GetName(static_cast<uint32_t>(index))).KeptText();
    else
        out.Empty();
}

void ListItemProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    // A name that holds a line end comes as the escape (WriteValueLine),
    // which gives its bytes back; one that gives no bytes (a wide
    // character, from a damaged file) is taken as it stands.
    CString name;
    if (std::strstr(text, kEscapePrefix) != nullptr)
    {
        name = text;
        name.DecodeFromText();
        if (!name.NarrowWhereItFits())
            name = text;
        text = name.GetText();
    }
    bool standsIn = false;
    const int32_t index = ResolveName(object, text, &standsIn);
    Store(object, index);
    CString* kept = MissingNameMember(object);
    if (kept != nullptr && standsIn)
        *kept = text;
}

bool ListItemProperty::ShouldWrite(const void* object) const
{
    if (GetAlwaysWrite() || GetMissingName(object) != nullptr)
        return true;
    VirtualArray* list = GetList(object);
    // A strict default its list lacks matches no value: the value is
    // written, and reading it back needs no default.
    const int32_t defaultIndex =
        m_DefaultMayBeMissing || !HasDefaultName() ? FindDefault(list) : list->Find(m_pDefaultName, -1);
    return ValueAt<int32_t>(object) != defaultIndex;
}

bool ListItemProperty::IsDefault(const void* object) const
{
    return ValueAt<int32_t>(object) == ResolveDefault(object);
}

// A name is a file's, and a file's name may hold any byte but "/": one
// that holds a line end, which would cut the line, or the escape's prefix,
// which reading would decode, is written whole as the escape.
static bool IsWrittenAsEscape(const CString& name)
{
    return name.FindChar('\n', 0, true) >= 0 || name.FindChar('\r', 0, true) >= 0 || name.HoldsEscapePrefix();
}

void ListItemProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    const CString* kept = GetMissingName(object);
    CString name;
    if (kept != nullptr)
        name = *kept;
    else
        ToText(object, name);
    if (IsWrittenAsEscape(name))
    {
        CString escaped;
        stream.WriteLine(name.EncodeAsEscape(escaped));
    }
    else
    {
        stream.WriteTextLine(name);
    }
}

void ListItemProperty::WriteValueInline(const void* object, CObjectStream& stream) const
{
    if (const CString* kept = GetMissingName(object))
        stream.WriteString(*kept);
    else
        Property::WriteValueInline(object, stream);
}

void ListItemProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    CString name;
    ToText(object, name);
    stream.WriteCountedString(name.GetText());
}

bool ListItemProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    char name[LIST_ITEM_NAME_BUFFER];
    stream.ReadCountedStringInto(name, sizeof name);
    if (stream.HasReadCameShort())
        return false;
    if (IsBlankText(name))
    {
        ValueAt<int32_t>(object) = 0;
        return true;
    }
    const int32_t index = GetList(object)->Find(name, -1);
    if (index == -1)
        return false;
    ValueAt<int32_t>(object) = index;
    return true;
}

void ListItemProperty::VisitReferences(void* object, CReferenceVisitor& visitor) const
{
    visitor.VisitListReference(ValueAt<int32_t>(object), this, object);
}

LibraryItemProperty::LibraryItemProperty(const char* fullName, CPropertyMember<int32_t> member, VirtualArray* list,
                                         int32_t editorMode, const char* defaultName, Setter setter, bool reopenOption)
    : ListItemProperty(fullName, member, editorMode, defaultName, setter, reopenOption)
    , m_pList(list)
{
}

VirtualArray* LibraryItemProperty::GetList(const void*) const
{
    return m_pList;
}

Property* LibraryItemProperty::Clone() const
{
    return new LibraryItemProperty(*this);
}
