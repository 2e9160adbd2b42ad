/*
 * Puts a resource library of bare names into the list registry and takes it out when the owning
 * object goes. The library answers names and a count, reports no item as loaded and gives null for
 * an ensured item.
 */
#include "tests/support/files/registered_name_list.h"

#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/resource_usage.h"

// Items that are names only: nothing to load.
class CFixedNameLibrary : public CResourceLibraryBase
{
public:
    explicit CFixedNameLibrary(const std::vector<const char*>& names)
    {
        for (const char* name : names)
            m_Names.emplace_back(name);
    }

    CFileNameView GetName(uint32_t index) override { return CFileNameView(m_Names[index].GetText()); }
    uint32_t GetCount() override { return static_cast<uint32_t>(m_Names.size()); }
    bool IsItemLoaded(uint32_t) override { return false; }
    // One usage record serves all indices, so the items cannot be told apart by their usage.
    CResourceUsage& GetUsage(uint32_t) override { return m_Usage; }
    CObject* GetItemEnsured(uint32_t) override { return nullptr; }
    void UnloadItem(uint32_t) override {}

private:
    std::vector<CString> m_Names;
    CResourceUsage m_Usage;
};

ScopedRegisteredNameList::ScopedRegisteredNameList(const char* listName, const std::vector<const char*>& names)
    : m_pList(std::make_unique<CFixedNameLibrary>(names))
{
    GetListRegistry().Register(listName, nullptr, m_pList.get(), nullptr);
}

ScopedRegisteredNameList::~ScopedRegisteredNameList()
{
    // The registry was given a raw pointer, so it is unregistered here, before m_pList frees the
    // library.
    GetListRegistry().Unregister(m_pList.get());
}
