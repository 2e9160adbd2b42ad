#include "engine/core/lists/resource_library_base.h"

#include <string>

#include "engine/core/lists/file_name_twins.h"
#include "engine/core/settings/paths.h"
#include "engine/file_layer_only/system_call_bytes.h"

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
// files are, by their bytes; a name written elsewhere in another spelling
// of the same text (an older version wrote names into its files in
// Latin-1, and the last listed a file named in Latin-1 in UTF-8) finds the
// item whose name reads as it does.
int32_t CResourceLibraryBase::FindWithAlias(const char* key, int32_t hint)
{
    const char* name = key != nullptr ? key : "";
    int32_t index = SearchableVirtualArray::Find(name, hint);
    if (index == -1)
        index = FindSpeltOtherwise(name);
    return index != -1 ? index : FindAlias(name);
}

// Only a name beyond ASCII has another spelling, so every other find that
// fails costs nothing more.
int32_t CResourceLibraryBase::FindSpeltOtherwise(const char* key)
{
    if (!MayBeSpeltOtherwise(key))
        return -1;
    const std::string reading = ComposedReading(key);
    const uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; i++)
    {
        if (CompareItemNames(ComposedReading(CSystemCallBytes::Of(GetName(i).SystemBytes())).c_str(),
                             reading.c_str()) == 0)
            return static_cast<int32_t>(i);
    }
    const std::string readingFileName = GetFileNamePart(reading.c_str());
    for (uint32_t i = 0; i < count; i++)
    {
        if (CompareItemNames(ComposedReading(CSystemCallBytes::Of(GetName(i).FilePart().SystemBytes())).c_str(),
                             readingFileName.c_str()) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}
