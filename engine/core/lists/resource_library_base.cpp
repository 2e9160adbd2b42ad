#include "engine/core/lists/resource_library_base.h"

#include <string>

#include "engine/platform/files/text_encoding.h"

int32_t CResourceLibraryBase::Find(const char* key, int32_t hint)
{
    return FindWithAlias(key, hint);
}

void CResourceLibraryBase::ClearUsedFlags()
{
    const uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; i++)
    {
        CResourceUsage& usage = GetUsage(i);
        usage.m_Used = false;
        usage.m_ReferencesPreloaded = false;
    }
}

bool CResourceLibraryBase::WasItemUsed(uint32_t index)
{
    return GetUsage(index).m_Used;
}

bool CResourceLibraryBase::IsItemKeptLoaded(uint32_t index)
{
    return GetUsage(index).m_KeptLoaded;
}

void CResourceLibraryBase::SetItemKeptLoaded(uint32_t index, bool keptLoaded)
{
    GetUsage(index).m_KeptLoaded = keptLoaded;
}

CClassInfo* CResourceLibraryBase::GetItemClassInfo()
{
    return nullptr;
}

bool CResourceLibraryBase::GetObjectFilePath(CObject*, CFileName&)
{
    return false;
}

int32_t CResourceLibraryBase::IndexOfObject(CObject*)
{
    return -1;
}

bool CResourceLibraryBase::IsEnumerated()
{
    return true;
}

void CResourceLibraryBase::Init(const char*, const char*, int32_t)
{
}

void CResourceLibraryBase::Register(const char*, const char*)
{
}

void CResourceLibraryBase::AddAlias(const char* aliasName, const char* itemName)
{
    CAlias alias;
    alias.name = aliasName;
    alias.itemIndex = FindOrFail(itemName, -1);
    m_Aliases.Add(alias);
}

void CResourceLibraryBase::Disarm()
{
    ForgetAliases();
}

int32_t CResourceLibraryBase::FindAlias(const char* name)
{
    for (const CAlias& alias : m_Aliases)
    {
        if (alias.name.CompareNoCase(name) == 0)
            return alias.itemIndex;
    }
    return -1;
}

// An alias never hides an item of the same name. Items are named as their
// files are, in UTF-8; a name an older version wrote into a file in
// Latin-1 is read as the file system's names are (NameAsUtf8), so that it
// finds its item still.
int32_t CResourceLibraryBase::FindWithAlias(const char* key, int32_t hint)
{
    const std::string name = NameAsUtf8(key != nullptr ? key : "");
    const int32_t index = SearchableVirtualArray::Find(name.c_str(), hint);
    return index != -1 ? index : FindAlias(name.c_str());
}
