/*
 * Handles an array of reflected objects that its owner stores as a count, a capacity and a pointer
 * to one block of elements. Storage changes run through SetCount, which keeps elements, and
 * MakeFreshElements, which starts over; both leave the count no larger than the capacity and a
 * constructed object in each slot, used or spare. The text and binary readers place elements by
 * order or, where a name table is given, by name. The three fields must hold valid values before
 * anything but ConstructValue is called, since the other methods rely on them.
 */
#include "engine/object/properties/compound/object_array_property.h"

#include <memory>

#include "engine/core/files/file_name_text.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/object/block_entries.h"
#include "engine/object/class_info.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/typed_object_receiver.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace
{
using CRecord = CObjectValueArray<CObject>;

// The offsets are taken from the CObject form of the array but applied to arrays of whatever
// element class the property is given, so the record's layout must not depend on the element type.
const int32_t COUNT_IN_RECORD = static_cast<int32_t>(offsetof(CRecord, m_Count));
const int32_t CAPACITY_IN_RECORD = static_cast<int32_t>(offsetof(CRecord, m_Capacity));
const int32_t DATA_IN_RECORD = static_cast<int32_t>(offsetof(CRecord, m_pItems));

// Item names in the binary form are at most 1023 bytes.
const uint32_t ELEMENT_NAME_BUFFER = 1024;

// Element lines of the text form are named "Array Item" unless a table
// names them.
const char* const ELEMENT_NAME = "Array Item";
}

// The base property is pointed at the count field alone, as a four-byte value, while the capacity
// and the data pointer are reached through offsets kept here. The stride is the element class's
// instance size, read once, so the class info must know its size before the property is made.
ObjectArrayProperty::ObjectArrayProperty(const char* fullName, int32_t offset, const CClassInfo* elementClass,
                                         int32_t editorMode, VirtualArray* itemNames)
    : Property(fullName, nullptr, offset + COUNT_IN_RECORD, static_cast<int32_t>(sizeof(uint32_t)), editorMode)
    , m_CountOffset(offset + COUNT_IN_RECORD)
    , m_CapacityOffset(offset + CAPACITY_IN_RECORD)
    , m_DataOffset(offset + DATA_IN_RECORD)
    , m_pElementClass(elementClass)
    , m_Stride(static_cast<int32_t>(elementClass->GetInstanceSize()))
    , m_pItemNames(itemNames)
{
}

CObject*& ObjectArrayProperty::DataField(void* object) const
{
    return *reinterpret_cast<CObject**>(static_cast<char*>(object) + m_DataOffset);
}

uint32_t& ObjectArrayProperty::CountField(void* object) const
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CountOffset);
}

uint32_t& ObjectArrayProperty::CapacityField(void* object) const
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CapacityOffset);
}

uint32_t ObjectArrayProperty::GetCount(const void* object) const
{
    return CountField(const_cast<void*>(object));
}

// The step is counted in bytes because the elements are usually larger than CObject, and plain
// pointer arithmetic would step by the size of the base class. With a stride of 64, index 3 lies
// 192 bytes from the start.
CObject* ObjectArrayProperty::ElementAt(CObject* items, uint32_t index) const
{
    return reinterpret_cast<CObject*>(reinterpret_cast<char*>(items) + static_cast<size_t>(index) * m_Stride);
}

// The index is not checked here: it must be below the count, and an array without storage has no
// element to give.
CObject* ObjectArrayProperty::GetElement(const void* object, uint32_t index) const
{
    return ElementAt(DataField(const_cast<void*>(object)), index);
}

// Inserts or removes elements at the position and keeps the others in order. Shrinking never gives
// storage back: the slots past the new count stay constructed and keep their old contents until
// growth resets them. Pointers to elements do not survive a call that has to enlarge the storage.
void ObjectArrayProperty::SetCount(void* object, uint32_t count, int32_t position) const
{
    const uint32_t old = GetCount(object);
    if (count == old)
        return;
    const uint32_t capacity = CapacityField(object);
    const uint32_t removed = count < old ? old - count : 0;
    const uint32_t added = count > old ? count - old : 0;
    // Out-of-range positions act at the end.
    const uint32_t last = removed != 0 ? count : old;
    // For a removal the last valid position is the new count, so that the removed run ends inside
    // the array: going from 5 elements to 3, position 3 removes the last two, and position 4 is
    // treated as 3.
    const uint32_t at = position >= 0 && static_cast<uint32_t>(position) <= last ? static_cast<uint32_t>(position)
                                                                                    : last;
    // Growth past the capacity doubles the requested count, not the old capacity: asking for 5
    // elements with room for 4 makes room for 10, so appending one at a time seldom reallocates.
    const uint32_t newCapacity = capacity < count ? 2 * count : capacity;

    CObject* items = DataField(object);
    if (newCapacity == capacity)
    {
        if (removed != 0)
        {
            // Closes the gap from the front. Going from 5 to 3 at position 1 copies element 3 to 1
            // and 4 to 2, each source being read before it is overwritten.
            for (uint32_t i = at; i + removed < old; i++)
                ElementAt(items, i)->CopyFrom(*ElementAt(items, i + removed));
        }
        else
        {
            // Runs from the back, because a forward pass would overwrite elements not yet moved.
            // Going from 3 to 5 at position 1 copies element 2 to 4, then 1 to 3, which frees
            // slots 1 and 2.
            for (uint32_t i = old; i-- > at;)
                ElementAt(items, i + added)->CopyFrom(*ElementAt(items, i));
        }
    }
    else
    {
        // The old elements are copied before their storage is destroyed. With no old storage the
        // count is 0, so neither copy loop touches the null pointer.
        CObject* fresh = m_pElementClass->CreateObjectArray(newCapacity);
        for (uint32_t i = 0; i < at; i++)
            ElementAt(fresh, i)->CopyFrom(*ElementAt(items, i));
        for (uint32_t i = at + removed; i < old; i++)
            ElementAt(fresh, i - removed + added)->CopyFrom(*ElementAt(items, i));
        if (items != nullptr)
            m_pElementClass->DestroyObjectArray(items);
        DataField(object) = fresh;
        items = fresh;
    }
    // The opened slots may still hold copies of moved elements or values left by an earlier
    // shrink, so they are reset even when no new storage was made.
    for (uint32_t i = at; i < at + added; i++)
        ElementAt(items, i)->SetDefaults();
    CountField(object) = count;
    CapacityField(object) = newCapacity;
}

// Drops the old elements and makes storage for exactly the count, with no spare room. A count of 0
// leaves the array with no storage at all.
void ObjectArrayProperty::MakeFreshElements(void* object, uint32_t count) const
{
    DestroyValue(object);
    if (count == 0)
        return;
    CObject* items = m_pElementClass->CreateObjectArray(count);
    for (uint32_t i = 0; i < count; i++)
        ElementAt(items, i)->SetDefaults();
    DataField(object) = items;
    CountField(object) = count;
    CapacityField(object) = count;
}

Property* ObjectArrayProperty::Clone() const
{
    return new ObjectArrayProperty(*this);
}

bool ObjectArrayProperty::HasSingleLineValue() const
{
    return false;
}

void ObjectArrayProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                       const char* arrayLabel) const
{
    CString label;
    if (IsCountEditable())
    {
        label.Format("%s Count", arrayLabel);
        AddPropertyEditorOfKind(PropertyEditorKind::ArrayCount, this, groupProperty, window, object,
                                label.GetText());
    }
    // Elements with a name in the table are labelled by it, as in "name property"; the others get
    // the property's name and a number that starts at 1, so element 0 is shown as 1.
    for (uint32_t i = 0; i < GetCount(object); i++)
    {
        CObject* element = GetElement(object, i);
        for (uint32_t p = 0; p < m_pElementClass->GetPropertyCount(); p++)
        {
            const Property* property = m_pElementClass->GetProperty(p);
            if (property->GetEditorMode() == EDITOR_HIDDEN)
                continue;
            if (m_pItemNames != nullptr && i < m_pItemNames->GetCount())
            {
                label = TextOfFileName(m_pItemNames->GetName(i));
                label += " ";
                label += property->GetName();
            }
            else
                label.Format("%s %u", property->GetName(), i + 1);
            property->CreateEditor(window, element, groupProperty, label.GetText());
        }
    }
    if (IsCountEditable())
        AddPropertyEditorOfKind(PropertyEditorKind::ArrayAppend, this, groupProperty, window, object, "");
}

void ObjectArrayProperty::OnEditorOpened(CPropertyWindow* window, void* object) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
    {
        CObject* element = GetElement(object, i);
        element->OnEditorOpened(window);
        for (uint32_t p = 0; p < m_pElementClass->GetPropertyCount(); p++)
        {
            const Property* property = m_pElementClass->GetProperty(p);
            if (property->GetEditorMode() != EDITOR_HIDDEN)
                property->OnEditorOpened(window, element);
        }
    }
}

// The source property must be an object array too, as the cast does not check it.
void ObjectArrayProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    const ObjectArrayProperty& sourceArray = static_cast<const ObjectArrayProperty&>(*sourceProperty);
    const uint32_t count = sourceArray.GetCount(source);
    // Emptying first means growth has no old elements to move and every slot starts from its
    // defaults before the source is copied over it.
    SetCount(destination, 0);
    SetCount(destination, count);
    for (uint32_t i = 0; i < count; i++)
        GetElement(destination, i)->CopyFrom(*sourceArray.GetElement(source, i));
}

// The counts are compared first, so each index used below is valid in both arrays. Capacity plays
// no part: arrays with equal elements are equal whatever spare room they have.
bool ObjectArrayProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    const ObjectArrayProperty& arrayB = static_cast<const ObjectArrayProperty&>(*propertyOfB);
    const uint32_t count = GetCount(objectA);
    if (count != arrayB.GetCount(objectB))
        return false;
    for (uint32_t i = 0; i < count; i++)
        if (!GetElement(objectA, i)->AllPropertiesEqual(*arrayB.GetElement(objectB, i)))
            return false;
    return true;
}

// Overwrites the fields without freeing anything, so it is meant for memory that holds no array
// yet, or whose elements have just been destroyed.
void ObjectArrayProperty::ConstructValue(void* object) const
{
    DataField(object) = nullptr;
    CountField(object) = 0;
    CapacityField(object) = 0;
}

// Ends with the empty state, so destroying twice does no harm and the array can be filled again at
// once.
void ObjectArrayProperty::DestroyValue(void* object) const
{
    CObject* items = DataField(object);
    if (items != nullptr)
        m_pElementClass->DestroyObjectArray(items);
    ConstructValue(object);
}

// Without a name table the default is an empty array; with one, it is one default element for each
// name.
void ObjectArrayProperty::SetDefault(void* object) const
{
    DestroyValue(object);
    if (m_pItemNames != nullptr)
        SetCount(object, m_pItemNames->GetCount());
}

void ObjectArrayProperty::AfterLoad(void* object, bool withReceiver) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
    {
        if (withReceiver)
        {
            CTypedObjectReceiver discard;
            GetElement(object, i)->AfterLoad(&discard);
        }
        else
        {
            GetElement(object, i)->AfterLoad(nullptr);
        }
    }
}

void ObjectArrayProperty::ToText(const void* object, CString& out) const
{
    out.Format("%u", GetCount(object));
}

void ObjectArrayProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    if (stream != nullptr)
    {
        ReadBlock(object, *stream);
        return;
    }
    // The editor's count; a count no array can hold is ignored.
    const int32_t count = ParseDecimalInt(text);
    if (IsStorableCount(count, static_cast<uint32_t>(m_Stride)))
        SetCount(object, static_cast<uint32_t>(count));
}

// Three ways of placing elements share one loop. With a name table, each block goes to the element
// its name selects, and elements the block does not mention keep their present values. Without
// one, the array is emptied even when no block follows, and blocks are appended until a count line
// switches to filling by index.
void ObjectArrayProperty::ReadBlock(void* object, CObjectStream& stream) const
{
    enum { APPEND, BY_INDEX, BY_NAME } placement = m_pItemNames != nullptr ? BY_NAME : APPEND;
    if (placement == APPEND)
        SetCount(object, 0);
    if (!NextLineOpensBlock(stream))
        return;
    CString line;
    stream.ReadNonBlankLine(line);

    uint32_t nextIndex = 0;
    CString name;
    const char* value = nullptr;
    while (ReadNextBlockEntry(stream, line, name, value))
    {
        if (CompareItemNames(name.GetText(), "Array Count") == 0 || CompareItemNames(name.GetText(), "Item Count") == 0)
        {
            const uint32_t count = ReadDeclaredElementCount(*this, value, static_cast<uint32_t>(m_Stride));
            // The name table fixes the array's size, so the declared count does not change it.
            if (placement == BY_NAME)
                continue;
            // Storage of exactly the declared size replaces the old, unless count and capacity
            // both match already. Either way the next block goes to element 0.
            if (count != GetCount(object) || CapacityField(object) != GetCount(object))
                MakeFreshElements(object, count);
            placement = BY_INDEX;
            nextIndex = 0;
            continue;
        }

        // An entry without a block carries no element; it is passed over and uses up no index.
        if (!NextLineOpensBlock(stream))
            continue;
        if (placement == BY_NAME)
        {
            const int32_t found = m_pItemNames->Find(name.GetText(), -1);
            if (found == -1 || static_cast<uint32_t>(found) >= GetCount(object))
            {
                // An element this array has no place for: read and dropped.
                std::unique_ptr<CObject> dropped(m_pElementClass->CreateObject());
                // The block has to be read even though its object is thrown away, or its lines
                // would be taken for entries of this array.
                ReadObjectFromStream(dropped.get(), stream);
                continue;
            }
            ReadObjectFromStream(GetElement(object, static_cast<uint32_t>(found)), stream);
            continue;
        }
        // While appending, the index is the count itself, so each block adds one element. By
        // index, a third block after a declared count of 2 gets index 2 and grows the array to 3.
        uint32_t index = GetCount(object);
        if (placement == BY_INDEX)
            index = nextIndex++;
        // More element lines than announced grow the array.
        if (index >= GetCount(object))
            SetCount(object, index + 1);
        ReadObjectFromStream(GetElement(object, index), stream);
    }
}

// Only the count is looked at, so an array that holds elements is not default, even when each of
// them has its default values.
bool ObjectArrayProperty::IsDefault(const void* object) const
{
    return GetCount(object) == 0;
}

// The line is left open after the equals sign, for the element's own text to continue.
void ObjectArrayProperty::WriteElementName(uint32_t index, CObjectStream& stream) const
{
    if (m_pItemNames != nullptr && index < m_pItemNames->GetCount())
        stream.WriteString(CString(CSystemCallBytes::Of(m_pItemNames->GetName(index).SystemBytes())));
    else
        stream.WriteText(ELEMENT_NAME);
    stream.WriteText("=");
}

// The count goes before the elements so that ReadBlock can make the whole array at once and fill
// it by index instead of growing it block by block.
void ObjectArrayProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    const uint32_t count = GetCount(object);
    stream.WriteLine("Array");
    stream.WriteLine("{");
    stream.Indent();
    CString countLine;
    countLine.Format("Array Count=%u", count);
    stream.WriteLine(countLine);
    for (uint32_t i = 0; i < count; i++)
    {
        WriteElementName(i, stream);
        GetElement(object, i)->WriteText(stream, true);
    }
    stream.Unindent();
    stream.WriteLine("}");
}

// With a name table, each element is preceded by its name, so that ReadBinary can find its place
// even if the table's order has changed since. The layout here and in ReadBinary must change
// together.
void ObjectArrayProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const uint32_t count = GetCount(object);
    stream.WriteInt(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; i++)
    {
        if (m_pItemNames != nullptr)
            stream.WriteCountedString(
                i < m_pItemNames->GetCount() ? CSystemCallBytes::Of(m_pItemNames->GetName(i).SystemBytes()) : "");
        GetElement(object, i)->WriteBinary(stream);
    }
}

// Returns false for damaged or unusable data. Once the fresh elements are made the old contents
// are gone, so after a later failure the array is only partly filled and should not be relied on.
bool ObjectArrayProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    int32_t stored = 0;
    stream.ReadInt(stored);
    // Every element takes bytes of its own, so a count beyond the bytes
    // left can only come from damage.
    if (stream.HasReadCameShort() || !IsStorableCount(stored, static_cast<uint32_t>(m_Stride)) ||
        static_cast<uint32_t>(stored) > stream.GetBytesLeft())
        return false;
    // With a name table the array is as long as the table, while the stored count still says how
    // many entries to read: 5 names and 3 stored entries give 5 elements, with at least 2 left at
    // their defaults.
    const uint32_t count = m_pItemNames != nullptr ? m_pItemNames->GetCount() : static_cast<uint32_t>(stored);
    MakeFreshElements(object, count);
    if (count == 0)
        return true;

    for (uint32_t i = 0; i < static_cast<uint32_t>(stored); i++)
    {
        uint32_t index = i;
        if (m_pItemNames != nullptr)
        {
            char name[ELEMENT_NAME_BUFFER];
            stream.ReadCountedStringInto(name, sizeof name);
            if (stream.HasReadCameShort())
                return false;
            const int32_t found = m_pItemNames->Find(name, -1);
            if (found == -1)
                return false;
            // The position found is a valid element index, because the array was just made as long
            // as the table.
            index = static_cast<uint32_t>(found);
        }
        if (!GetElement(object, index)->ReadBinary(stream))
            return false;
    }
    return true;
}

void ObjectArrayProperty::VisitReferences(void* object, CReferenceVisitor& visitor) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
        GetElement(object, i)->VisitReferences(visitor);
}
