/*
 * Keeps an object's values in a flat list of property and storage pairs, searched from the front
 * by property pointer. Create has the property allocate and then construct a value, and Release
 * has it destroy and then free it, so a property must outlive the sets that hold its values.
 * Copying, comparing and clearing pass over entries for which IsSaved is false.
 */
#include "engine/object/dynamic_value_set.h"

#include "engine/object/properties/property.h"

CDynamicValueSet::~CDynamicValueSet()
{
    for (const Entry& entry : m_Entries)
        Release(entry);
}

void* CDynamicValueSet::Find(const Property* property) const
{
    for (const Entry& entry : m_Entries)
        if (entry.pProperty == property)
            return entry.pStorage;
    return nullptr;
}

// Appends without looking for an existing entry, so callers first make sure there is none: Find
// would return the older one and hide the new.
void* CDynamicValueSet::Create(const Property* property)
{
    void* storage = property->AllocateValue();
    property->ConstructValue(storage);
    m_Entries.Append(Entry{property, storage});
    return storage;
}

void CDynamicValueSet::Release(const Entry& entry)
{
    entry.pProperty->DestroyValue(entry.pStorage);
    entry.pProperty->FreeValue(entry.pStorage);
}

void* CDynamicValueSet::GetOrCreate(const Property* property)
{
    void* storage = Find(property);
    return storage != nullptr ? storage : Create(property);
}

void* CDynamicValueSet::CreateIfAbsent(const Property* property)
{
    return Find(property) != nullptr ? nullptr : Create(property);
}

// A value already present keeps its contents and gives null; the default is set only on one made
// here.
void* CDynamicValueSet::CreateDefaultIfAbsent(const Property* property)
{
    void* storage = CreateIfAbsent(property);
    if (storage != nullptr)
        property->SetDefault(storage);
    return storage;
}

bool CDynamicValueSet::Remove(const Property* property)
{
    for (uint32_t i = 0; i < m_Entries.GetCount(); i++)
    {
        if (m_Entries[i].pProperty == property)
        {
            // Copied because the slot is no longer this entry's after RemoveAt, while Release
            // still needs both pointers.
            const Entry entry = m_Entries[i];
            m_Entries.RemoveAt(i);
            Release(entry);
            return true;
        }
    }
    return false;
}

bool CDynamicValueSet::IsSaved(const Property* property)
{
    return property->SavesInText() || property->SavesInBinary();
}

void CDynamicValueSet::RemoveSavedValues()
{
    // Runs from the end so that a removal cannot make the loop skip an entry: the indexes still to
    // come are all lower.
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
    {
        const Entry entry = m_Entries[i];
        if (!IsSaved(entry.pProperty))
            continue;
        m_Entries.RemoveAt(i);
        Release(entry);
    }
}

bool CDynamicValueSet::HasSavedValues() const
{
    for (const Entry& entry : m_Entries)
        if (IsSaved(entry.pProperty))
            return true;
    return false;
}

void CDynamicValueSet::CopyFrom(const CDynamicValueSet& other)
{
    RemoveSavedValues();
    // No saved entry is left at this point, so Create cannot duplicate one that stayed.
    for (const Entry& entry : other.m_Entries)
        if (IsSaved(entry.pProperty))
            entry.pProperty->CopyValue(Create(entry.pProperty), entry.pStorage, entry.pProperty);
}

bool CDynamicValueSet::Equals(const CDynamicValueSet& other) const
{
    uint32_t i = 0;
    uint32_t j = 0;
    for (;;)
    {
        // Each side skips its unsaved entries on its own, so the indexes may drift apart: with U
        // unsaved, U A B and A U B pair A with A and B with B.
        while (i < GetCount() && !IsSaved(m_Entries[i].pProperty))
            i++;
        while (j < other.GetCount() && !IsSaved(other.m_Entries[j].pProperty))
            j++;
        // One side has run out; the sets are equal only if the other has too.
        if (i == GetCount() || j == other.GetCount())
            return i == GetCount() && j == other.GetCount();
        const Entry& mine = m_Entries[i++];
        const Entry& theirs = other.m_Entries[j++];
        if (mine.pProperty != theirs.pProperty ||
            !mine.pProperty->ValuesEqual(mine.pStorage, theirs.pStorage, theirs.pProperty))
            return false;
    }
}

void CDynamicValueSet::AfterLoad(bool withReceiver)
{
    for (const Entry& entry : m_Entries)
        entry.pProperty->AfterLoad(entry.pStorage, withReceiver);
}

void CDynamicValueSet::VisitReferences(CReferenceVisitor& visitor)
{
    for (const Entry& entry : m_Entries)
        entry.pProperty->VisitReferences(entry.pStorage, visitor);
}
