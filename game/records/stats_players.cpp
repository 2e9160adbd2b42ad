// Adding, removing and choosing player profiles. The guest profile stays
// last: new profiles go before it, and it is never deleted.
#include "engine/object/properties/compound/array_property.h"
#include "game/records/stats.h"

void CStats::AddPlayer(CPlayerStats* player)
{
    const ArrayProperty* players = static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Players"));
    *static_cast<CObject**>(players->AppendElement(this)) = player;
    if (m_PlayerCount == 1)
    {
        m_CurrentPlayer = 0;
        return;
    }
    const uint32_t place = m_PlayerCount - 2;
    m_Players[m_PlayerCount - 1] = m_Players[place];
    m_Players[place] = player;
    m_CurrentPlayer = place;
}

// The index may come from a list shown earlier: one that no longer names a
// profile before the guest deletes nothing.
bool CStats::DeletePlayer(uint32_t index)
{
    if (m_PlayerCount == 0 || index >= m_PlayerCount - 1)
        return false;
    delete m_Players[index];
    for (uint32_t i = index; i + 1 < m_PlayerCount; i++)
        m_Players[i] = m_Players[i + 1];
    m_PlayerCount--;
    if (index == m_CurrentPlayer)
        m_CurrentPlayer = 0;
    else if (index < m_CurrentPlayer)
        m_CurrentPlayer--;
    return true;
}
