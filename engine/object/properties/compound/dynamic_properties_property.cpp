/*
 * Moves a set of per-object values, reached through one owned pointer in the object, between
 * memory, text, binary and delta streams and the property window. A null pointer means no set, so
 * the set is created on demand by copies and reads and deleted once resetting leaves it empty.
 * Text and binary reads first call SetDefault, then look up each name in the class's table and let
 * the property found read its value into storage obtained from the owner. Writers walk the set in
 * index order, and their counts must use the same filter as the loop that writes the values.
 */
#include "engine/object/properties/compound/dynamic_properties_property.h"

#include "engine/core/strings/decimal_number.h"
#include "engine/object/block_entries.h"
#include "engine/object/class_info.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/dynamic_value_set.h"
#include "engine/object/object.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "engine/object/object_stream.h"
#include "engine/object/text_lines.h"

namespace
{
// Names in the binary form are at most this long, terminator included.
const uint32_t DYNAMIC_NAME_BUFFER = 100;

// Values are written and read under the same rules as the object's own
// properties.
bool WritesValue(const Property* property, const void* value)
{
    return property->IsWrittenInText() && property->ShouldWrite(value);
}

// The count on the text line is that of the values the block holds.
uint32_t CountWrittenValues(const CDynamicValueSet* set)
{
    uint32_t count = 0;
    // The null test sits in the loop condition, so an object without a set counts as 0 and callers
    // need not check first.
    for (uint32_t i = 0; set != nullptr && i < set->GetCount(); i++)
        if (WritesValue(set->GetProperty(i), set->GetStorage(i)))
            count++;
    return count;
}

// A missing set and a set without saved values give the same answer, which lets callers treat them
// as equal.
bool HasSavedValues(const CDynamicValueSet* set)
{
    return set != nullptr && set->HasSavedValues();
}
}

DynamicPropertiesProperty::DynamicPropertiesProperty(CPropertyMember<CDynamicValueSet*> member)
    : Property("Dynamic Properties", nullptr, member.offset, member.size, EDITOR_EDITABLE)
{
}

Property* DynamicPropertiesProperty::Clone() const
{
    return new DynamicPropertiesProperty(*this);
}

bool DynamicPropertiesProperty::HasSingleLineValue() const
{
    // The value may run on into a block after the count, so one line cannot hold it.
    return false;
}

void DynamicPropertiesProperty::CreateEditor(CPropertyWindow* window, void* object, const Property*,
                                             const char*) const
{
    const CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->GetCount(); i++)
    {
        // Each property is handed the address of its own storage in the set, not the owning
        // object, because that is where its value starts.
        const Property* property = set->GetProperty(i);
        if (property->GetEditorMode() != EDITOR_HIDDEN)
            property->CreateEditor(window, set->GetStorage(i), property, property->GetName());
    }
}

void DynamicPropertiesProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The source pointer is read through the source's property, since its offset may differ from
    // this one's.
    const CDynamicValueSet* sourceSet = sourceProperty->ValueAt<CDynamicValueSet*>(source);
    if (sourceSet == nullptr)
    {
        // Resetting rather than destroying keeps the destination's unsaved values when the source
        // has no set.
        SetDefault(destination);
        return;
    }
    CDynamicValueSet*& set = ValueAt<CDynamicValueSet*>(destination);
    if (set == nullptr)
        set = new CDynamicValueSet();
    set->CopyFrom(*sourceSet);
}

bool DynamicPropertiesProperty::ValuesEqual(const void* objectA, const void* objectB,
                                            const Property* propertyOfB) const
{
    const CDynamicValueSet* a = ValueAt<CDynamicValueSet*>(objectA);
    const CDynamicValueSet* b = propertyOfB->ValueAt<CDynamicValueSet*>(objectB);
    // With a set missing on either side there is nothing to compare entry by entry, so the two are
    // equal only if neither holds saved values. A null pointer thus equals a set of unsaved values
    // alone.
    if (a == nullptr || b == nullptr)
        return !HasSavedValues(a) && !HasSavedValues(b);
    return a->Equals(*b);
}

void DynamicPropertiesProperty::ConstructValue(void* object) const
{
    // Expects raw storage: the old pointer is overwritten without being deleted, so a live set
    // must go through DestroyValue first.
    ValueAt<CDynamicValueSet*>(object) = nullptr;
}

void DynamicPropertiesProperty::DestroyValue(void* object) const
{
    CDynamicValueSet*& set = ValueAt<CDynamicValueSet*>(object);
    delete set;
    // Clearing the pointer makes a second call harmless and lets later reads see that a new set is
    // needed.
    set = nullptr;
}

void DynamicPropertiesProperty::SetDefault(void* object) const
{
    CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    if (set == nullptr)
        return;
    set->RemoveSavedValues();
    // The set survives if unsaved values remain in it. Otherwise it is deleted here, so callers
    // must fetch the pointer again after this call, as FromText and ReadBinary do.
    if (set->GetCount() == 0)
        DestroyValue(object);
}

void DynamicPropertiesProperty::AfterLoad(void* object, bool withReceiver) const
{
    CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    if (set != nullptr)
        set->AfterLoad(withReceiver);
}

void DynamicPropertiesProperty::ToText(const void* object, CString& out) const
{
    const uint32_t count = CountWrittenValues(ValueAt<CDynamicValueSet*>(object));
    if (count != 0)
        out.Format("%u", count);
    else
        out.Empty();
}

void DynamicPropertiesProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    SetDefault(object);
    // The old saved values are already gone by now, so a count of 0, or a call without a stream,
    // amounts to a reset.
    if (ParseDecimalInt(text) == 0 || stream == nullptr)
        return;
    if (ValueAt<CDynamicValueSet*>(object) == nullptr)
        ValueAt<CDynamicValueSet*>(object) = new CDynamicValueSet();

    // A count with no block after it must not take the owner's next lines.
    const int32_t afterCount = stream->Tell();
    CString line;
    // This consumes the line with the opening brace, so ReadBlock starts at the first entry. If
    // the line is something else, seeking back returns it to the owner's reader.
    if (!stream->ReadNonBlankLine(line) || SkipLineIndent(line.GetText())[0] != '{')
    {
        stream->Seek(static_cast<uint32_t>(afterCount));
        return;
    }
    ReadBlock(static_cast<CObject*>(object), *stream);
}

void DynamicPropertiesProperty::ReadBlock(CObject* object, CObjectStream& stream) const
{
    CDynamicPropertyTable* table = object->GetClassInfo()->GetDynamicPropertyTable();
    CString line;
    CString name;
    const char* value = nullptr;
    while (ReadNextBlockEntry(stream, line, name, value))
    {
        const Property* property = table->FindByName(name.GetText());
        // The stream goes along so that a value spanning several lines can read the rest itself.
        // Names not in the table are offered to the object's custom reader instead of ending the
        // read.
        if (property != nullptr)
            property->FromText(object->GetOrCreateDynamicValue(property), value, &stream);
        else
            object->ReadCustomProperties(name.GetText(), value, stream);
    }
}

bool DynamicPropertiesProperty::ShouldWrite(const void* object) const
{
    return CountWrittenValues(ValueAt<CDynamicValueSet*>(object)) != 0;
}

bool DynamicPropertiesProperty::IsDefault(const void* object) const
{
    // ShouldWrite counts the values that would be written, while this asks the set about saved
    // ones, so the two answers need not agree.
    return !HasSavedValues(ValueAt<CDynamicValueSet*>(object));
}

void DynamicPropertiesProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    const CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    const uint32_t count = CountWrittenValues(set);
    CString countText;
    countText.Format("%u", count);
    stream.WriteLine(countText);
    // Returning here also covers a null set, which the loop below would dereference. With three
    // written values the output is "3", an opening brace, three entries and a closing brace.
    if (count == 0)
        return;

    stream.WriteLine("{");
    stream.Indent();
    for (uint32_t i = 0; i < set->GetCount(); i++)
    {
        const Property* property = set->GetProperty(i);
        const void* value = set->GetStorage(i);
        if (!WritesValue(property, value))
            continue;
        property->WriteName(value, stream);
        property->WriteValueLine(value, stream);
    }
    stream.Unindent();
    stream.WriteLine("}");
}

void DynamicPropertiesProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    const uint32_t entries = set != nullptr ? set->GetCount() : 0;
    uint32_t count = 0;
    for (uint32_t i = 0; i < entries; i++)
        if (set->GetProperty(i)->IsWrittenInBinary())
            count++;
    // The reader loops exactly this many times, so the count has to be known before the first
    // entry. With five entries, two of them not written in binary, 3 is written, followed by three
    // pairs of name and value. Unlike the text form, ShouldWrite is not consulted.
    stream.WriteInt(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < entries; i++)
    {
        const Property* property = set->GetProperty(i);
        if (!property->IsWrittenInBinary())
            continue;
        stream.WriteCountedString(property->GetName());
        property->WriteBinary(set->GetStorage(i), stream);
    }
}

bool DynamicPropertiesProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    SetDefault(object);
    int32_t count = 0;
    stream.ReadInt(count);
    if (stream.HasReadCameShort())
        return false;
    if (count == 0)
        return true;

    CObject* owner = static_cast<CObject*>(object);
    CDynamicPropertyTable* table = owner->GetClassInfo()->GetDynamicPropertyTable();
    if (ValueAt<CDynamicValueSet*>(object) == nullptr)
        ValueAt<CDynamicValueSet*>(object) = new CDynamicValueSet();
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); i++)
    {
        char name[DYNAMIC_NAME_BUFFER];
        stream.ReadCountedStringInto(name, sizeof name);
        if (stream.HasReadCameShort())
            return false;
        const Property* property = table->FindByName(name);
        if (property == nullptr)
            return false;
        // A null result or a failed value read ends the whole read, and entries read before it
        // stay in the set.
        void* value = owner->AddDynamicValue(property);
        if (value == nullptr || !property->ReadBinary(value, stream))
            return false;
    }
    return true;
}

void DynamicPropertiesProperty::VisitReferences(void* object, CReferenceVisitor& visitor) const
{
    CDynamicValueSet* set = ValueAt<CDynamicValueSet*>(object);
    if (set != nullptr)
        set->VisitReferences(visitor);
}

// Only whether the object holds dynamic values travels; the values do not.
void DynamicPropertiesProperty::WriteDelta(const void* object, CMessageStream& stream, const void*) const
{
    stream.WriteBool(ValueAt<CDynamicValueSet*>(object) != nullptr);
}

void DynamicPropertiesProperty::ReadDelta(void* object, CMessageStream& stream) const
{
    bool hasSet = false;
    stream.ReadBool(hasSet);
    // An existing set is left untouched when the flag is true. When it is false, SetDefault may
    // still keep a set that holds unsaved values.
    if (!hasSet)
        SetDefault(object);
    else if (ValueAt<CDynamicValueSet*>(object) == nullptr)
        ValueAt<CDynamicValueSet*>(object) = new CDynamicValueSet();
}
