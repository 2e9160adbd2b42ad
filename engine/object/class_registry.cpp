/*
 * Keeps the list of class descriptors and finds them by name. The list is the authority; two hash
 * maps, from name and from old name to list index, are derived from it. Adding enters the new item
 * while the maps are current, whereas a removal or the sort marks them stale, and EnsureIndex
 * rebuilds them before the next name look-up. Creation by name goes through Find and ends the
 * program with a report if the class is missing or abstract.
 */
#include "engine/object/class_registry.h"

#include <algorithm>

#include "engine/core/program/error_report.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/object/class_info.h"

namespace
{
CLocalizedString s_FatalErrorTitle("FATAL ERROR!");
// Listed for translators beside the title; no path shows it.
CLocalizedString s_CorruptedInstallText(
    "The executable or data file appears to have become corrupted. Please reinstall the product, or contact the "
    "vendor for assistance.");

// Does not return, which lets CreateByName use its pointer afterwards without another check.
[[noreturn]] void ReportUnusableClass(const char* name, bool isAbstract)
{
    CString text;
    if (isAbstract)
        FormatNotice(text, {},
                     "Tried to use a class named \"%s\" but that class is an Abstract Base Class (ABC) and can not "
                     "be used.",
                     name);
    else
        FormatNotice(text, {}, "Tried to use a class named \"%s\" but there is no class with that name.", name);

    const CFileName& fileName = CurrentFileName();
    if (!fileName.IsEmpty())
    {
        AppendNotice(text, {fileName}, "  The bad class name is used in the file \"%s\"", kFileNamePlace);
    }
    else
        text.Append("  Problem originates in an unknown location.");
    AppendUnusableClassAdvice(text);

    ShowErrorReport(s_FatalErrorTitle.GetText(), text);
    ExitAfterFatalError();
}
}

// Said for whoever meets it, most often a player whose own or downloaded
// file is damaged or was written by a newer version.
void AppendUnusableClassAdvice(CString& text)
{
    const CFileName& fileName = CurrentFileName();
    if (!fileName.IsEmpty())
    {
        AppendNotice(text, {fileName},
                     "\r\n\r\nThat file is damaged, or was written by a newer version of the game, and the game "
                     "stops here.  If \"%s\" is a file you made or downloaded, remove it or mend the name by "
                     "hand; if it came with the game, reinstalling the game restores it.",
                     kFileNamePlace);
    }
    else
        text.Append("\r\n\r\nThe game stops here; reinstalling the game restores its data.");
}

CClassRegistry::CClassRegistry()
    : m_IndexStale(false)
{
}

// FNV-1a over the name with A to Z folded to lower case. Names that FoldedNameEqual calls equal
// must hash alike, or the map would miss them: "CBrick" and "cbrick" give one value.
size_t CClassRegistry::FoldedNameHash::operator()(const char* name) const
{
    uint64_t hash = 0xCBF29CE484222325u;
    for (; *name != '\0'; name++)
    {
        unsigned char c = static_cast<unsigned char>(*name);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        hash = (hash ^ c) * 0x100000001B3u;
    }
    return static_cast<size_t>(hash);
}

bool CClassRegistry::FoldedNameEqual::operator()(const char* a, const char* b) const
{
    return CompareItemNames(a, b) == 0;
}

// The maps keep the descriptor's own name pointers as keys, so a descriptor must outlive its
// entries.
void CClassRegistry::IndexItem(uint32_t index)
{
    const CClassInfo* classInfo = m_Items[index];
    m_ByName[classInfo->GetClassName()] = static_cast<int32_t>(index);
    for (const char* oldName : classInfo->GetOldNames())
        m_ByOldName[oldName] = static_cast<int32_t>(index);
}

void CClassRegistry::EnsureIndex()
{
    if (!m_IndexStale)
        return;
    m_ByName.clear();
    m_ByOldName.clear();
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
        IndexItem(i);
    m_IndexStale = false;
}

bool CClassRegistry::Add(CClassInfo* classInfo)
{
    // Exact names only: a class whose name is another's old name is a class
    // of its own, not a newer version of that one.
    EnsureIndex();
    const auto same = m_ByName.find(classInfo->GetClassName());
    if (same != m_ByName.end())
    {
        // Against a registered version 26, a newcomer of 26 is refused, while one of 30 takes over
        // and goes to the end of the list, not into the old place.
        if (classInfo->GetVersion() <= m_Items[static_cast<uint32_t>(same->second)]->GetVersion())
            return false;
        RemoveAt(static_cast<uint32_t>(same->second));
    }
    m_Items.Add(classInfo);
    // After a replacement the maps are stale, and the coming rebuild enters this item along with
    // the others.
    if (!m_IndexStale)
        IndexItem(m_Items.GetCount() - 1);
    return true;
}

CClassInfo* CClassRegistry::FindOnce(const char* name, int32_t* index)
{
    EnsureIndex();
    int32_t found = -1;
    // A current name is tried first, so it wins over the same name listed as another class's old
    // one.
    if (const auto byName = m_ByName.find(name); byName != m_ByName.end())
        found = byName->second;
    else if (const auto byOldName = m_ByOldName.find(name); byOldName != m_ByOldName.end())
        found = byOldName->second;
    if (index != nullptr)
        *index = found;
    return found != -1 ? m_Items[static_cast<uint32_t>(found)] : nullptr;
}

CClassInfo* CClassRegistry::Find(const char* name, int32_t* index)
{
    CClassInfo* found = FindOnce(name, index);
    if (found != nullptr || name[0] == 'C')
        return found;
    // "Brick" is tried again as "CBrick". The second try writes *index anew, so it matches the
    // answer, or is -1 if both fail.
    CString prefixed("C");
    prefixed.Append(name);
    return FindOnce(prefixed.GetText(), index);
}

CObject* CClassRegistry::CreateByName(const char* name)
{
    CClassInfo* classInfo = Find(name);
    // The report is reached only for a missing or an abstract class, so a non-null pointer there
    // means abstract.
    if (classInfo == nullptr || classInfo->IsAbstract())
        ReportUnusableClass(name, classInfo != nullptr);
    return classInfo->CreateObject();
}

int32_t CClassRegistry::IndexOf(const CClassInfo* classInfo) const
{
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
        if (m_Items[i] == classInfo)
            return static_cast<int32_t>(i);
    return -1;
}

CClassInfo* CClassRegistry::GetAt(uint32_t index) const
{
    return index < m_Items.GetCount() ? m_Items[index] : nullptr;
}

void CClassRegistry::Sort()
{
    std::sort(m_Items.begin(), m_Items.end(), [](const CClassInfo* a, const CClassInfo* b) {
        return CompareItemNames(a->GetClassName(), b->GetClassName()) < 0;
    });
    // A stored index may now lead to another class, so the maps must be rebuilt before they are
    // used.
    m_IndexStale = true;
}

CFileNameView CClassRegistry::GetName(uint32_t index)
{
    return CFileNameView(index < m_Items.GetCount() ? m_Items[index]->GetClassName() : nullptr);
}

uint32_t CClassRegistry::GetCount()
{
    return m_Items.GetCount();
}

void CClassRegistry::RemoveAt(uint32_t index)
{
    m_Items.RemoveAt(index);
    m_IndexStale = true;
}

CClassRegistry& GetClassRegistry()
{
    // The pointer is null from constant initialisation, before any static initialiser runs, so the
    // order in which source files register does not matter here.
    static constinit CClassRegistry* s_pRegistry = nullptr;
    if (s_pRegistry == nullptr)
        s_pRegistry = new CClassRegistry();
    return *s_pRegistry;
}

bool RegisterClassInfo(CClassInfo* (*getter)())
{
    return GetClassRegistry().Add(getter());
}

// Appends to out without clearing it. A null base lists every class that is not abstract, since
// IsKindOf answers true for null.
void ListCreatableClasses(const CClassInfo* base, CDynamicArray<CClassInfo*>& out)
{
    CClassRegistry& registry = GetClassRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        CClassInfo* classInfo = registry.GetAt(i);
        if (!classInfo->IsAbstract() && classInfo->IsKindOf(base))
            out.Add(classInfo);
    }
}
