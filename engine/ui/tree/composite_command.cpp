/*
 * Keeps a list of command pointers and passes each call on to them: running visits the whole list,
 * while the two queries stop at the first command that settles the answer. An empty list runs
 * nothing, counts as enabled and has no query.
 */
#include "engine/ui/tree/composite_command.h"

CCompositeCommand::CCompositeCommand(CCommandCallback* first)
{
    if (first != nullptr)
        Add(first);
}

CCompositeCommand::~CCompositeCommand()
{
    while (m_Items.GetCount() > 0)
    {
        // Each command leaves the list before it is deleted, so its destructor never runs while
        // the list still holds it.
        uint32_t last = m_Items.GetCount() - 1;
        CCommandCallback* command = m_Items[last];
        m_Items.RemoveAt(last);
        delete command;
    }
}

void CCompositeCommand::Add(CCommandCallback* command)
{
    m_Items.Append(command);
}

void CCompositeCommand::Execute()
{
    for (CCommandCallback* command : m_Items)
        command->Execute();
}

bool CCompositeCommand::IsEnabled()
{
    for (CCommandCallback* command : m_Items)
        if (!command->IsEnabled())
            return false;
    return true;
}

bool CCompositeCommand::HasEnableQuery()
{
    for (CCommandCallback* command : m_Items)
        if (command->HasEnableQuery())
            return true;
    return false;
}
