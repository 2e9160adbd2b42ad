/*
 * Holds the profiler's sections as bare pointers and offers their names through the searchable
 * array interface.
 */
#include "engine/core/program/profile_section_list.h"

CFileNameView CProfileSectionList::GetName(uint32_t index)
{
    // An index past the end gives a view built from null instead of reading the array.
    return CFileNameView(index < m_Sections.GetCount() ? m_Sections[index]->GetName() : nullptr);
}

uint32_t CProfileSectionList::GetCount()
{
    return m_Sections.GetCount();
}

void CProfileSectionList::Add(CProfileSection* section)
{
    m_Sections.Add(section);
}

CProfileSection* CProfileSectionList::GetSection(uint32_t index)
{
    return m_Sections[index];
}

CProfileSectionList& GetProfileSectionList()
{
    static CProfileSectionList list;
    return list;
}
