/*
 * Remembers name searches in two parallel arrays, where index i in both belongs to one answer;
 * they must grow and empty together.
 */
#include "game/bricks/base/named_object_table.h"

void NamedObjectTable::Add(const CString& name, CBrickBase* brick)
{
    m_Names.Add(name);
    m_Bricks.Add(brick);
}

// True with a null brick means a remembered miss; false means the name was not stored, and brick
// is left untouched.
bool NamedObjectTable::Find(const CString& name, CBrickBase*& brick) const
{
    for (uint32_t i = 0; i < m_Names.GetCount(); i++)
    {
        if (m_Names[i].CompareNoCase(name) == 0)
        {
            brick = m_Bricks[i];
            return true;
        }
    }
    return false;
}

void NamedObjectTable::Empty()
{
    m_Names.RemoveAll();
    m_Bricks.RemoveAll();
}

NamedObjectTable& GetNamedObjectTable()
{
    static NamedObjectTable table;
    return table;
}
