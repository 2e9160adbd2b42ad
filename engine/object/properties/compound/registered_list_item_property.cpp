/*
 * Resolves a list-item property's list through the list registry at each request, so a list
 * registered later is found without any pointer being kept here. If the registry has no entry, the
 * caller gets an empty placeholder that carries the awaited name instead of null.
 */
#include "engine/object/properties/compound/registered_list_item_property.h"

#include "engine/core/lists/list_registry.h"

namespace
{
// Stands in for a list not registered (yet): it holds nothing and answers
// the awaited list's name to the not-found report.
class CUnregisteredList : public SearchableVirtualArray
{
public:
    explicit CUnregisteredList(const char* name)
        : m_Name(name)
    {
    }

    CFileNameView GetName(uint32_t) override { return CFileNameView(); }
    uint32_t GetCount() override { return 0; }
    CString GetListName() override { return m_Name; }

    CString m_Name;
};
}

RegisteredListItemProperty::RegisteredListItemProperty(const char* fullName, CPropertyMember<int32_t> member,
                                                       const char* listName, int32_t editorMode,
                                                       const char* defaultName, Setter setter, bool reopenOption)
    : ListItemProperty(fullName, member, editorMode, defaultName, setter, reopenOption)
    , m_pListName(listName)
{
}

VirtualArray* RegisteredListItemProperty::GetList(const void*) const
{
    CListRegistry& registry = GetListRegistry();
    const int32_t entry = registry.Find(m_pListName, -1);
    if (entry >= 0)
        return registry.GetEntry(static_cast<uint32_t>(entry)).list;
    // One placeholder is shared by all properties of this class and renamed on each failed lookup,
    // so a pointer returned earlier answers with the name that was last missed.
    static CUnregisteredList unregistered("");
    unregistered.m_Name = m_pListName;
    return &unregistered;
}

Property* RegisteredListItemProperty::Clone() const
{
    return new RegisteredListItemProperty(*this);
}
