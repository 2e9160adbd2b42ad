/*
 * Keeps an editor's drop-down entries as two arrays filled together by Add, so one index gives
 * both name and help line. An index past the end yields an empty result instead of an error.
 */
#include "editor/properties/containers/choice_list.h"

void CChoiceList::Add(const CString& name, const CString& description)
{
    m_Names.Add(name);
    m_Descriptions.Add(description);
}

CFileNameView CChoiceList::GetName(uint32_t index)
{
    return CFileNameView(index < m_Names.GetCount() ? m_Names[index].GetText() : nullptr);
}

CString CChoiceList::GetItemDisplayName(uint32_t index)
{
    return index < m_Names.GetCount() ? m_Names[index] : CString();
}

int32_t CChoiceList::Find(const CString& key, int32_t hint)
{
    return Find(key.GetText(), hint);
}

// Searches from the start and ignores the hint, so of several names that compare equal the first
// is found.
int32_t CChoiceList::Find(const char* key, int32_t)
{
    for (uint32_t i = 0; i < m_Names.GetCount(); i++)
        if (CompareItemNames(m_Names[i].GetText(), key) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t CChoiceList::GetCount()
{
    return m_Names.GetCount();
}

CString CChoiceList::GetItemDescription(uint32_t index)
{
    return index < m_Descriptions.GetCount() ? m_Descriptions[index] : CString();
}
