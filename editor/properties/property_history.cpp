/*
 * Keeps the inspected objects as a stack in one program-wide fixed array, where only the entries
 * below the count are live.
 */
#include "editor/properties/property_history.h"

CPropertyHistory& CPropertyHistory::Get()
{
    static CPropertyHistory s_History;
    return s_History;
}

void CPropertyHistory::Append(CObject* object, CObject* fileContext)
{
    if (m_Count == CAPACITY)
    {
        // With 100 entries, 1 to 99 move to 0 to 98, which frees slot 99 for the new one.
        for (int32_t i = 1; i < CAPACITY; i++)
            m_Entries[i - 1] = m_Entries[i];
        m_Count--;
    }
    m_Entries[m_Count++] = CPropertyHistoryEntry{object, fileContext, 0, 0};
}

void CPropertyHistory::DropNewest()
{
    if (m_Count > 0)
        m_Count--;
}

void CPropertyHistory::StartAgainAt(const CObject* object)
{
    if (!m_Ended)
        return;
    m_Ended = false;
    if (m_Count > 0 && m_Entries[m_Count - 1].m_pObject == object)
    {
        // With three entries, entry 2 moves to slot 0, keeping its tab and scroll.
        m_Entries[0] = m_Entries[m_Count - 1];
        m_Count = 1;
    }
    else
        m_Count = 0;
}

void CPropertyHistory::Forget(const CObject* object)
{
    // Entries may hold a null file context, which a null object would match.
    if (object == nullptr)
        return;
    for (int32_t i = 0; i < m_Count; i++)
        if (m_Entries[i].m_pObject == object || m_Entries[i].m_pFileContext == object)
        {
            m_Count = 0;
            return;
        }
}

void ForgetObjectInPropertyHistory(CObject* object)
{
    CPropertyHistory::Get().Forget(object);
}
