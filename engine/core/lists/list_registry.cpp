/*
 * Keeps one entry per registration and carries out program-wide work by walking those entries.
 * Lookups go forwards, so the earliest registration wins, while disposal and disarming go
 * backwards. The first Register also hooks the registry into the search for an object's file,
 * which then reaches the lists through LocateObjectInLists. The entries only point at their lists,
 * so a list has to be unregistered before it is destroyed.
 */
#include "engine/core/lists/list_registry.h"

#include "engine/core/program/loading_messages.h"
#include "engine/core/lists/object_file_name_hooks.h"

CListRegistry& GetListRegistry()
{
    static CListRegistry* registry = new CListRegistry;
    return *registry;
}

CFileNameView CListRegistry::GetName(uint32_t index)
{
    return CFileNameView(index < m_Entries.GetCount() ? m_Entries[index].listName.GetText() : nullptr);
}

uint32_t CListRegistry::GetCount()
{
    return m_Entries.GetCount();
}

int32_t CListRegistry::Register(const char* listName, const char* folder, CResourceLibraryBase* list,
                                ReferenceFactory referenceFactory, int32_t flag)
{
    // The flag is shared by all calls, so the hook is added once however many lists register.
    static bool hookAdded = false;
    if (!hookAdded)
    {
        AddObjectFileNameHook(LocateObjectInLists);
        hookAdded = true;
    }

    CListRegistryEntry entry;
    entry.listName = listName;
    entry.folder = folder;
    entry.list = list;
    entry.referenceFactory = referenceFactory;
    entry.flag = flag;
    return static_cast<int32_t>(m_Entries.Add(entry));
}

void CListRegistry::Unregister(VirtualArray* list)
{
    // Walking from the end keeps the indices still to be visited valid: removing entry 3 shifts
    // only those after it.
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
    {
        if (m_Entries[i].list == list)
            m_Entries.RemoveAt(i);
    }
}

// The pointer leads into m_Entries, so it should not be kept across a Register or Unregister.
CListRegistryEntry* CListRegistry::FindEntry(VirtualArray* list)
{
    const int32_t index = IndexOf(list);
    return index != -1 ? &m_Entries[static_cast<uint32_t>(index)] : nullptr;
}

int32_t CListRegistry::IndexOf(VirtualArray* list)
{
    for (uint32_t i = 0; i < m_Entries.GetCount(); i++)
    {
        if (m_Entries[i].list == list)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// On false both indices are left as the caller set them.
bool CListRegistry::FindObject(CObject* object, int32_t& listIndex, int32_t& itemIndex)
{
    for (uint32_t i = 0; i < m_Entries.GetCount(); i++)
    {
        const int32_t index = m_Entries[i].list->IndexOfObject(object);
        if (index != -1)
        {
            listIndex = static_cast<int32_t>(i);
            itemIndex = index;
            return true;
        }
    }
    return false;
}

// An entry without folder text is passed over and its list is not initialised here.
void CListRegistry::LoadAll()
{
    for (CListRegistryEntry& entry : m_Entries)
    {
        if (entry.folder.HasText())
            entry.list->Init(nullptr, entry.folder.GetText(), 0);
    }
}

void CListRegistry::ClearUsageFlags()
{
    for (CListRegistryEntry& entry : m_Entries)
        entry.list->ClearUsedFlags();
}

void CListRegistry::DisposeAll()
{
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
    {
        CString message;
        message.Format("Disposing of all items in the \"%s\" list...", m_Entries[i].listName.GetText());
        ShowLoadingMessage(GetLoadingMessageWriter(), message.GetText(), true, 0);
        DisposeListItems(m_Entries[i].list);
    }
    ShowLoadingMessage(GetLoadingMessageWriter(), "Finished disposing of all items in all lists.", true, 0);
}

void CListRegistry::DisarmAll()
{
    // Every list has its items unloaded before the first one is disarmed.
    DisposeAll();
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
        m_Entries[i].list->Disarm();
}

bool LocateObjectInLists(CObject* object, CFileName& path)
{
    CListRegistry& registry = GetListRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        // The first list that answers ends the search, and the path is the one it filled in.
        if (registry.GetEntry(i).list->GetObjectFilePath(object, path))
            return true;
    }
    return false;
}

void DisposeListItems(CResourceLibraryBase* list)
{
    if (!list->IsEnumerated())
        return;
    for (uint32_t i = 0; i < list->GetCount(); i++)
    {
        // Only indices reported as loaded are unloaded; the items stay in the list, so the count
        // needs no adjusting.
        if (list->IsItemLoaded(i))
            list->UnloadItem(i);
    }
}
