/*
 * Serves fixed names through the searchable list interface and logs the successful lookups by
 * name, in order, in probes.
 */
#include "tests/support/files/test_name_list.h"

CTestNameList::CTestNameList(const std::vector<const char*>& names, bool sorted)
{
    for (const char* name : names)
        m_Names.push_back(CString(name));
    m_Sorted = sorted;
}

CFileNameView CTestNameList::GetName(uint32_t index)
{
    if (index >= m_Names.size())
        return CFileNameView();
    // An index past the end is not logged, nor is a request for a display name.
    probes.push_back(index);
    return CFileNameView(m_Names[index].GetText());
}

CString CTestNameList::GetItemDisplayName(uint32_t index)
{
    return index < m_Names.size() ? m_Names[index] : CString();
}

uint32_t CTestNameList::GetCount()
{
    return static_cast<uint32_t>(m_Names.size());
}

CString CTestNameList::GetListName()
{
    return m_ListName;
}

const char* CTestNameList::GetFolder()
{
    // Only the pointer is kept, so the caller's text must outlive its use here.
    return m_pFolder;
}
