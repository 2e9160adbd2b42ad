/*
 * Answers a repeated search from its last result, and runs the search again, storing the outcome
 * through Keep, only when IsKept finds that result stale.
 */
#include "engine/core/lists/kept_lookup.h"

#include "engine/core/lists/virtual_array.h"

CKeptLookup::CKeptLookup(const char* name)
    : m_Name(name)
{
}

int32_t CKeptLookup::Find(VirtualArray& list)
{
    return Find(list, [&](const char* name) { return list.Find(name, -1); });
}

bool CKeptLookup::IsKept(VirtualArray& list) const
{
    if (m_List != &list)
        return false;
    // A miss has no item to compare: missed at 12 items, it stands until the count differs from
    // 12.
    if (m_Index == -1)
        return list.GetCount() == m_MissedAtCount;
    if (static_cast<uint32_t>(m_Index) >= list.GetCount())
        return false;
    return list.GetName(static_cast<uint32_t>(m_Index)).IsSameItemName(m_FoundName);
}

void CKeptLookup::Keep(VirtualArray& list, int32_t index)
{
    m_List = &list;
    m_Index = index;
    m_MissedAtCount = list.GetCount();
    m_FoundName = index >= 0 ? list.GetName(static_cast<uint32_t>(index)) : CFileNameView();
}
