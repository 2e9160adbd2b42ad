/*
 * Defines a table that owns its entries, each allocated on its own and held by pointer in
 * insertion order. Additions all pass through one Add, which creates the entry, and removal
 * deletes the entry before dropping its pointer. Name getters and RemoveAt accept an index past
 * the end, while the text, flag and swap members need a valid one.
 */
#pragma once

// The members of CNamedValueTable, for a layer that keeps named values of a
// type of its own (blit types by name) and instantiates the table for it.
#include "engine/core/lists/named_value_list.h"

template <typename T>
CNamedValueTable<T>::~CNamedValueTable()
{
    RemoveAll();
}

template <typename T>
int32_t CNamedValueTable<T>::Add(const CString& name, T value)
{
    // The initialiser goes by position, so it has to follow the field order of CNamedValueEntry:
    // name, text, flag, value.
    m_Entries.Append(new Entry{name, CString(), true, value});
    return static_cast<int32_t>(m_Entries.GetCount() - 1);
}

template <typename T>
int32_t CNamedValueTable<T>::Add(const char* name, T value)
{
    return Add(CString(name), value);
}

template <typename T>
int32_t CNamedValueTable<T>::FindValue(T value)
{
    for (uint32_t i = 0; i < m_Entries.GetCount(); i++)
    {
        // The comparison is exact: a float has to match to the last bit of precision, and a NaN is
        // never found.
        if (m_Entries[i]->value == value)
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <typename T>
CNamedValueTable<T>* CNamedValueTable<T>::Clone() const
{
    // The caller owns the copy. Entries are added in order, so each keeps its index.
    CNamedValueTable* copy = new CNamedValueTable;
    for (const Entry* entry : m_Entries)
        copy->Add(entry->name, entry->value);
    return copy;
}

template <typename T>
CFileNameView CNamedValueTable<T>::GetName(uint32_t index)
{
    return CFileNameView(index < m_Entries.GetCount() ? m_Entries[index]->name.GetText() : nullptr);
}

template <typename T>
CString CNamedValueTable<T>::GetItemDisplayName(uint32_t index)
{
    return index < m_Entries.GetCount() ? m_Entries[index]->name : CString();
}

template <typename T>
const CString& CNamedValueTable<T>::GetItemText(uint32_t index)
{
    // The reference leads into the entry and ends with it, so it must not outlive a removal.
    return m_Entries[index]->text;
}

template <typename T>
void CNamedValueTable<T>::SetItemText(uint32_t index, const CString& text)
{
    m_Entries[index]->text = text;
}

template <typename T>
int32_t CNamedValueTable<T>::Find(const CString& key, int32_t hint)
{
    const uint32_t count = m_Entries.GetCount();
    // A hint of -1 becomes 4294967295 when cast and fails the range check, so it means no hint. A
    // good hint wins over an earlier duplicate: with one name at 1 and 3, hint 3 answers 3.
    if (static_cast<uint32_t>(hint) < count && m_Entries[hint]->name.CompareNoCase(key) == 0)
        return hint;
    for (uint32_t i = 0; i < count; i++)
    {
        if (m_Entries[i]->name.CompareNoCase(key) == 0)
            return static_cast<int32_t>(i);
    }
    // File-name matching comes last, so an entry whose whole name matches is preferred.
    return FindByFileName(key);
}

template <typename T>
int32_t CNamedValueTable<T>::Find(const char* key, int32_t hint)
{
    return Find(CString(key), hint);
}

template <typename T>
void CNamedValueTable<T>::RemoveAll()
{
    while (m_Entries.GetCount() != 0)
    {
        // Taking the last entry each time leaves no later pointers to shift.
        const uint32_t last = m_Entries.GetCount() - 1;
        delete m_Entries[last];
        m_Entries.RemoveAt(last);
    }
}

template <typename T>
int32_t CNamedValueTable<T>::AddByName(const CString& name)
{
    // T() is zero for the numeric types.
    return Add(name, T());
}

template <typename T>
int32_t CNamedValueTable<T>::AddByName(const char* name)
{
    return Add(CString(name), T());
}

template <typename T>
void CNamedValueTable<T>::RemoveAt(uint32_t index)
{
    if (index >= m_Entries.GetCount())
        return;
    delete m_Entries[index];
    m_Entries.RemoveAt(index);
}

template <typename T>
void CNamedValueTable<T>::Swap(uint32_t first, uint32_t second)
{
    // Only the pointers trade places, so a reference from GetEntry stays with its entry, now at
    // the other index.
    Entry* entry = m_Entries[first];
    m_Entries[first] = m_Entries[second];
    m_Entries[second] = entry;
}

template <typename T>
uint32_t CNamedValueTable<T>::GetCount()
{
    return m_Entries.GetCount();
}

template <typename T>
bool CNamedValueTable<T>::GetItemFlag(uint32_t index)
{
    return m_Entries[index]->flag;
}

template <typename T>
void CNamedValueTable<T>::SetItemFlag(uint32_t index, bool flag)
{
    m_Entries[index]->flag = flag;
}
