/*
 * Handles an array inside an object, held as a count, a data pointer and sometimes a capacity, by
 * applying one element property to each slot. Outside construction and destruction, the size
 * changes only in SetCount: the text, binary and copy code call it first and then fill the slots
 * through the element property. Count, capacity and storage must agree, because storage is freed
 * by its capacity, and an array without that field uses its count instead. A change of count may
 * move the storage, so element pointers last only until the next one.
 */
#include "engine/object/properties/compound/array_property.h"

#include <algorithm>
#include <cstring>

#include "engine/core/strings/decimal_number.h"
#include "engine/core/program/error_report.h"
#include "engine/core/memory/memory_pools.h"
#include "engine/core/program/profiler.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/property_reading.h"
#include "engine/object/text_lines.h"

namespace
{
CProfileSection s_SetCountSection("ArrayProperty_SetCount");
CProfileSection s_ReallocSection("ArrayProperty_SetCount_Realloc");

// A registration whose element kind does not match the data pointer would
// lay elements out at the wrong stride.
void CheckElementSize(const char* arrayName, const CArrayDataMember& data, const Property* element)
{
    if (data.elementSize == element->GetValueSize())
        return;
    CString text;
    text.Format("The array \"%s\" holds elements of %d bytes, but its element property \"%s\" describes %d.",
                arrayName, data.elementSize, element->GetName(), element->GetValueSize());
    ShowErrorReport(CString("Programming BUG"), text);
    ExitAfterFatalError();
}
}

// Takes ownership of the element property, which the destructor deletes. The base property sits on
// the count field, so ValueAt reads the count.
ArrayProperty::ArrayProperty(const char* fullName, CPropertyMember<uint32_t> count,
                             CPropertyMember<uint32_t> capacity, CArrayDataMember data, const char* memberName,
                             bool pooled, Property* element, int32_t editorMode)
    : Property(fullName, nullptr, count.offset, count.size, editorMode)
    , m_CapacityOffset(capacity.offset)
    , m_DataOffset(data.offset)
    , m_pElement(element)
    , m_Stride(element->GetValueSize())
    , m_Pooled(pooled)
{
    CheckElementSize(fullName, data, element);
    // The member spans all three fields in whatever order they lie. With 4-byte numbers at 8 and
    // 12 and an 8-byte pointer at 16, it starts at 8 and is 24 - 8 = 16 bytes long.
    const int32_t first = std::min({count.offset, capacity.offset, data.offset});
    const int32_t end = std::max({count.offset + count.size, capacity.offset + capacity.size,
                                  data.offset + static_cast<int32_t>(sizeof(void*))});
    SetMember(memberName, first, end - first);
}

// For arrays that store no capacity: GetCapacity then answers the count, and each change of count
// allocates new storage of exactly that size.
ArrayProperty::ArrayProperty(const char* fullName, CPropertyMember<uint32_t> count, CArrayDataMember data,
                             Property* element, int32_t editorMode)
    : Property(fullName, nullptr, count.offset, count.size, editorMode)
    , m_CapacityOffset(0)
    , m_DataOffset(data.offset)
    , m_pElement(element)
    , m_Stride(element->GetValueSize())
    , m_Pooled(false)
{
    CheckElementSize(fullName, data, element);
}

// The element property is cloned because each array property deletes its own; sharing it would
// delete it twice.
ArrayProperty::ArrayProperty(const ArrayProperty& other)
    : Property(other)
    , m_CapacityOffset(other.m_CapacityOffset)
    , m_DataOffset(other.m_DataOffset)
    , m_pElement(other.m_pElement->Clone())
    , m_Stride(other.m_Stride)
    , m_Pooled(other.m_Pooled)
{
}

ArrayProperty::~ArrayProperty()
{
    delete m_pElement;
}

uint32_t ArrayProperty::GetCount(const void* object) const
{
    return ValueAt<uint32_t>(object);
}

uint32_t ArrayProperty::GetCapacity(const void* object) const
{
    if (!HasCapacityField())
        return GetCount(object);
    return CapacityField(const_cast<void*>(object));
}

// Use only when HasCapacityField holds; callers test that first.
uint32_t& ArrayProperty::CapacityField(void* object) const
{
    return *reinterpret_cast<uint32_t*>(static_cast<char*>(object) + m_CapacityOffset);
}

char*& ArrayProperty::DataField(void* object) const
{
    return *reinterpret_cast<char**>(static_cast<char*>(object) + m_DataOffset);
}

// The index is not checked. It must lie below the count for the slot to hold a value of the array.
void* ArrayProperty::GetElement(void* object, uint32_t index) const
{
    return DataField(object) + static_cast<size_t>(index) * static_cast<size_t>(m_Stride);
}

const void* ArrayProperty::GetElement(const void* object, uint32_t index) const
{
    return GetElement(const_cast<void*>(object), index);
}

// An empty capacity has no storage, and FreeStorage accepts the null it gets back.
char* ArrayProperty::AllocateStorage(uint32_t capacity) const
{
    if (capacity == 0)
        return nullptr;
    if (m_Pooled)
        return static_cast<char*>(GetMemoryPools().Allocate(static_cast<size_t>(capacity) * m_Stride));
    return static_cast<char*>(m_pElement->AllocateArray(capacity));
}

// The pool is told the block's size again, so the capacity must be the one the storage was
// allocated with.
void ArrayProperty::FreeStorage(char* storage, uint32_t capacity) const
{
    if (storage == nullptr)
        return;
    if (m_Pooled)
        GetMemoryPools().Free(storage, static_cast<size_t>(capacity) * m_Stride);
    else
        m_pElement->FreeArray(storage);
}

// Swapping rather than copying leaves every slot holding exactly one value,
// so storage handed out with live values is given back with live values.
void ArrayProperty::SwapElements(char* a, char* b) const
{
    // Moves raw bytes and runs no element code, so an element value must not depend on its own
    // address.
    std::swap_ranges(a, a + m_Stride, b);
}

void ArrayProperty::NewElement(char* element) const
{
    // Construction comes first because setting a default may read the old value: a nested array's
    // SetDefault goes through SetCount, which starts from the count field.
    m_pElement->ConstructValue(element);
    m_pElement->SetDefault(element);
}

// Inserts or removes elements at the position and keeps the others in order. New slots hold
// default values. With exact set, the capacity becomes the count, without spare room.
void ArrayProperty::SetCount(void* object, uint32_t count, int32_t position, bool exact) const
{
    CProfileScope profile(s_SetCountSection);
    const uint32_t old = GetCount(object);
    // An unchanged count returns here even with exact set, so spare capacity is not trimmed.
    if (count == old)
        return;
    const uint32_t capacity = GetCapacity(object);
    const bool removing = count < old;
    const uint32_t changed = removing ? old - count : count - old;
    // Out-of-range positions act at the end.
    const uint32_t last = removing ? count : old;
    // When removing, the last start is the new count, which keeps the removed run inside the
    // array: going from 5 to 3, position 4 becomes 3 and slots 3 and 4 go. When growing, the last
    // start is the old count, which appends.
    const uint32_t at = position >= 0 && static_cast<uint32_t>(position) <= last ? static_cast<uint32_t>(position)
                                                                                    : last;

    uint32_t newCapacity = count;
    if (HasCapacityField() && !exact)
    {
        newCapacity = capacity;
        // Gives memory back only when under a sixteenth is used: capacity 1600 with count 50 drops
        // to 50 + 3 = 53. Capacities up to 20 are kept, even at count 0.
        if (count < capacity / 16 && capacity > 20)
            newCapacity = count + count / 16;
        // Doubling keeps repeated appends cheap: the 11th element in a capacity of 10 makes it 22.
        if (count > capacity)
            newCapacity = 2 * count;
    }

    char* data = DataField(object);
    auto slot = [this](char* storage, uint32_t index) { return storage + static_cast<size_t>(index) * m_Stride; };
    // Without a capacity field the capacity is the old count, which differs from the new one, so
    // such arrays take the other branch.
    if (HasCapacityField() && newCapacity == capacity)
    {
        if (removing)
        {
            for (uint32_t i = at; i < at + changed; i++)
                m_pElement->DestroyValue(slot(data, i));
            // Closes the gap from the front. Removing two at 1 from A B C D E swaps slot 1 with 3
            // and 2 with 4, leaving A D E and the two destroyed slots past the new end.
            for (uint32_t i = at; i + changed < old; i++)
                SwapElements(slot(data, i), slot(data, i + changed));
        }
        else
        {
            // Runs from the back so that no element is moved onto one still waiting to move.
            // Inserting two at 1 into A B C sends C to slot 4, then B to slot 3. The test comes
            // before the decrement, so the unsigned index ends properly when the position is 0.
            for (uint32_t i = old; i-- > at;)
                SwapElements(slot(data, i), slot(data, i + changed));
            for (uint32_t i = at; i < at + changed; i++)
                NewElement(slot(data, i));
        }
    }
    else
    {
        CProfileScope reallocProfile(s_ReallocSection);
        char* fresh = AllocateStorage(newCapacity);
        // Elements before the position keep their index; those after it shift by the number
        // changed in the loops below.
        for (uint32_t i = 0; i < at; i++)
            SwapElements(slot(fresh, i), slot(data, i));
        if (removing)
        {
            for (uint32_t i = at; i < at + changed; i++)
                m_pElement->DestroyValue(slot(data, i));
            for (uint32_t i = at + changed; i < old; i++)
                SwapElements(slot(fresh, i - changed), slot(data, i));
        }
        else
        {
            for (uint32_t i = at; i < old; i++)
                SwapElements(slot(fresh, i + changed), slot(data, i));
            for (uint32_t i = at; i < at + changed; i++)
                NewElement(slot(fresh, i));
        }
        // Needs the old capacity, read before the field is overwritten below.
        FreeStorage(data, capacity);
        DataField(object) = fresh;
    }

    CountField(object) = count;
    if (HasCapacityField())
        CapacityField(object) = newCapacity;
}

// The old count is the index of the new last element. The pointer is good until the count changes
// again.
void* ArrayProperty::AppendElement(void* object) const
{
    const uint32_t count = GetCount(object);
    SetCount(object, count + 1);
    return GetElement(object, count);
}

Property* ArrayProperty::Clone() const
{
    return new ArrayProperty(*this);
}

bool ArrayProperty::HasSingleLineValue() const
{
    return false;
}

// Adds a row for the count, the rows of each element and a last row for appending. An array whose
// element is hidden gets none of them. Element rows are numbered from 1 for the reader, while the
// index starts at 0.
void ArrayProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                 const char* label) const
{
    if (m_pElement->GetEditorMode() == EDITOR_HIDDEN)
        return;
    CString rowLabel;
    rowLabel.Format("%s Count", label);
    AddPropertyEditorOfKind(PropertyEditorKind::ArrayCount, this, groupProperty, window, object, rowLabel.GetText());
    for (uint32_t i = 0; i < GetCount(object); i++)
    {
        rowLabel.Format("%s %u", m_pElement->GetName(), i + 1);
        m_pElement->CreateEditor(window, GetElement(object, i), groupProperty, rowLabel.GetText());
    }
    AddPropertyEditorOfKind(PropertyEditorKind::ArrayAppend, this, groupProperty, window, object, "");
}

void ArrayProperty::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // The cast is unchecked: the source property must be an array property too.
    const ArrayProperty& sourceArray = static_cast<const ArrayProperty&>(*sourceProperty);
    const uint32_t count = sourceArray.GetCount(source);
    // Emptying first makes each element start from its default instead of an old value. Source and
    // destination must therefore be different arrays.
    SetCount(destination, 0);
    SetCount(destination, count);
    for (uint32_t i = 0; i < count; i++)
        m_pElement->CopyValue(GetElement(destination, i), sourceArray.GetElement(source, i), sourceArray.m_pElement);
}

// Compares counts, then elements in order, each side through its own layout. Capacity plays no
// part.
bool ArrayProperty::ValuesEqual(const void* objectA, const void* objectB, const Property* propertyOfB) const
{
    const ArrayProperty& arrayB = static_cast<const ArrayProperty&>(*propertyOfB);
    const uint32_t count = GetCount(objectA);
    if (count != arrayB.GetCount(objectB))
        return false;
    for (uint32_t i = 0; i < count; i++)
        if (!m_pElement->ValuesEqual(GetElement(objectA, i), arrayB.GetElement(objectB, i), arrayB.m_pElement))
            return false;
    return true;
}

// For raw memory: the fields are overwritten without freeing what they may point to.
void ArrayProperty::ConstructValue(void* object) const
{
    DataField(object) = nullptr;
    CountField(object) = 0;
    if (HasCapacityField())
        CapacityField(object) = 0;
}

void ArrayProperty::DestroyValue(void* object) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
        m_pElement->DestroyValue(GetElement(object, i));
    // The capacity may be the count itself, so the storage is freed before the fields are cleared.
    // The cleared array is a valid empty one, and destroying it again does nothing.
    FreeStorage(DataField(object), GetCapacity(object));
    ConstructValue(object);
}

void ArrayProperty::SetDefault(void* object) const
{
    SetCount(object, 0);
}

void ArrayProperty::AfterLoad(void* object, bool withReceiver) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
        m_pElement->AfterLoad(GetElement(object, i), withReceiver);
}

void ArrayProperty::ToText(const void* object, CString& out) const
{
    out.Format("%u", GetCount(object));
}

void ArrayProperty::FromText(void* object, const char* text, CObjectStream* stream) const
{
    // The null name stands for the array's own name, and -1 says that no line start is known.
    ReadNameValue(object, nullptr, text, stream, -1);
}

// Without a stream the value is a count. With one, "Array" under the array's own name reads a
// block that replaces the contents; a different line adds a single element, so repeated lines
// build the array up.
void ArrayProperty::ReadNameValue(void* object, const char* name, const char* value, CObjectStream* stream,
                                  int32_t lineStart) const
{
    if (stream == nullptr)
    {
        // The editor's count; a count no array can hold is ignored.
        const int32_t count = ParseDecimalInt(value);
        if (IsStorableCount(count, static_cast<uint32_t>(m_Stride)))
            SetCount(object, static_cast<uint32_t>(count));
        return;
    }
    const bool ownName = name == nullptr || HasName(name);
    if (!ownName || CompareItemNames(value, "Array") != 0)
    {
        // The element gets the original name and line start, as an inline object may need to go
        // back and read that same line as its first property.
        void* element = AppendElement(object);
        m_pElement->ReadNameValue(element, name, value, stream, lineStart);
        return;
    }
    ReadBlock(object, *stream);
}

// Reads up to the brace that closes the block. If the text ends first, the loop just stops, and
// the object reader around it finds the end and marks the text as cut.
void ArrayProperty::ReadBlock(void* object, CObjectStream& stream) const
{
    SetCount(object, 0);
    if (!NextLineOpensBlock(stream))
        return;
    CString line;
    // Takes the opening brace, so depth 0 below means directly inside this block.
    stream.ReadNonBlankLine(line);

    // Lines inside blocks nested in this one (an element's object, or a
    // block after a key this array does not know) belong to those blocks.
    int32_t depth = 0;
    uint32_t elementLines = 0;
    CString key;
    while (stream.ReadLine(line))
    {
        const char* text = SkipLineIndent(line.GetText());
        if (text[0] == '\0')
            continue;
        if (text[0] == '{')
        {
            depth++;
            continue;
        }
        if (text[0] == '}')
        {
            if (depth == 0)
                return;
            depth--;
            continue;
        }
        const char* equals = strchr(text, '=');
        if (depth > 0 || equals == nullptr)
            continue;
        key.Assign(text, static_cast<uint32_t>(equals - text));
        const char* value = equals + 1;
        if (CompareItemNames(key.GetText(), "Item Count") == 0 || CompareItemNames(key.GetText(), "Array Count") == 0)
        {
            // Sets the size ahead of the elements. If "Item Count=3" is followed by two element
            // lines, the third element stays at its default.
            SetCount(object, ReadDeclaredElementCount(*this, value, static_cast<uint32_t>(m_Stride)));
        }
        else if (m_pElement->HasName(key.GetText()))
        {
            const uint32_t index = elementLines++;
            // Grows the array when no count was declared or more elements follow than it said.
            if (GetCount(object) < index + 1)
                SetCount(object, index + 1);
            // Given the stream, an element can read a block of its own that follows its line.
            m_pElement->FromText(GetElement(object, index), value, &stream);
        }
    }
}

bool ArrayProperty::ShouldWrite(const void* object) const
{
    return GetCount(object) != 0 || GetAlwaysWrite();
}

bool ArrayProperty::IsDefault(const void* object) const
{
    return GetCount(object) == 0;
}

void ArrayProperty::WriteValueLine(const void* object, CObjectStream& stream) const
{
    const uint32_t count = GetCount(object);
    // Ends the line that WriteName began with the array's name, and is the word ReadNameValue
    // looks for.
    stream.WriteLine("Array");
    stream.WriteLine("{");
    stream.Indent();
    // A single element needs no count line, since ReadBlock grows the array as it meets elements.
    if (count >= 2)
    {
        CString countLine;
        countLine.Format("Item Count=%u", count);
        stream.WriteLine(countLine);
    }
    for (uint32_t i = 0; i < count; i++)
    {
        const void* element = GetElement(object, i);
        m_pElement->WriteName(element, stream);
        m_pElement->WriteValueLine(element, stream);
    }
    stream.Unindent();
    stream.WriteLine("}");
}

// The elements stand directly in the enclosing tag, with none for the array itself; an empty array
// writes nothing.
void ArrayProperty::WriteXmlElement(const void* object, CObjectStream& stream) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
        m_pElement->WriteXmlElement(GetElement(object, i), stream);
}

void ArrayProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const uint32_t count = GetCount(object);
    stream.WriteInt(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; i++)
        m_pElement->WriteBinary(GetElement(object, i), stream);
}

// A false answer can leave the array partly filled, with later elements at their defaults. True
// does not prove the data was whole, as an element may read past the end and still answer true;
// the stream's mark tells.
bool ArrayProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    SetCount(object, 0);
    int32_t count = 0;
    stream.ReadInt(count);
    // Every element takes at least one byte, so a count beyond the bytes
    // left can only come from damage.
    if (stream.HasReadCameShort() || !IsStorableCount(count, static_cast<uint32_t>(m_Stride)) ||
        static_cast<uint32_t>(count) > stream.GetBytesLeft())
        return false;
    // Loads with no spare room: after the emptying above kept a capacity of 8, a count of 3 still
    // reallocates to 3.
    SetCount(object, static_cast<uint32_t>(count), -1, true);
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); i++)
        if (!m_pElement->ReadBinary(GetElement(object, i), stream))
            return false;
    return true;
}

// Accepts the element's name, so an element line standing outside a block can reach ReadNameValue,
// which appends it.
bool ArrayProperty::ClaimsName(const char* name) const
{
    return CompareItemNames(name, m_pElement->GetName()) == 0;
}

void ArrayProperty::VisitReferences(void* object, CReferenceVisitor& visitor) const
{
    for (uint32_t i = 0; i < GetCount(object); i++)
        m_pElement->VisitReferences(GetElement(object, i), visitor);
}
