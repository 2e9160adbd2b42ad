/*
 * Keeps an array of named sounds and plays, duplicates or unloads them by index. Mount fills the
 * array through a sink, cuts the folder off the names, gives each item a deferred sound and sorts;
 * name lookups then yield the index that the play and instance methods take. An index holds until
 * the next Mount or Disarm, both of which delete the items.
 */
#include "engine/app/sound/sound_list.h"

#include <algorithm>

#include "engine/app/sound/sound.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/app/sound/sound_names.h"
#include "engine/core/files/enumerate_files.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/program/profiler.h"

namespace {

CProfileSection g_ReFindingSection("SoundReFinding");
CProfileSection g_NeverFoundSection("SoundReFinding_NeverFound");

} // namespace

// Receives the enumerated names of the sound folder.
class CSoundList::CMountSink : public CFileSink
{
public:
    explicit CMountSink(CDynamicArray<Item>& items)
        : m_Items(items)
    {
    }

    uint32_t GetCount() override { return m_Items.GetCount(); }

    uint32_t Add(const char* name, const FileInformation&) override
    {
        // The sound stays null here; Mount makes it once the folder is cut off the name, because
        // CreateDeferredSound puts the folder in front again.
        Item item;
        item.name = name;
        return m_Items.Add(std::move(item));
    }

    bool Contains(const char* name) override
    {
        // A plain scan, since the names stand in order of arrival until Mount sorts them.
        for (const Item& item : m_Items)
        {
            if (item.name.CompareNoCase(name) == 0)
                return true;
        }
        return false;
    }

private:
    CDynamicArray<Item>& m_Items;
};

CSoundList::CSoundList()
    : m_pFolderTree(nullptr)
    , m_ListName("Sound List")
    , m_Mounted(false)
{
}

CSoundList::~CSoundList()
{
    // Leaves the registry before the items go, so no entry points at a list being torn down.
    GetListRegistry().Unregister(this);
    DeleteItems();
    delete m_pFolderTree;
}

CSoundList& GetSoundList()
{
    static CSoundList list;
    return list;
}

void CSoundList::DeleteItems()
{
    // DeleteSound accepts null, so an item that never got its sound does no harm.
    for (Item& item : m_Items)
        GetSoundManager().DeleteSound(item.sound);
    m_Items.Clear();
}

CSound* CSoundList::CreateDeferredSound(const CString& name)
{
    // No separator is added: Mount has already ended a non-empty m_Folder with a slash.
    CString path = m_Folder;
    path += name;
    CSound* sound = GetSoundManager().CreateSound();
    sound->LoadFromName(path.GetText(), false, true);
    return sound;
}

uint32_t CSoundList::Mount(const char* listName, const char* folder, const char* extension1, const char* extension2)
{
    m_DisplayFolder = folder;
    // A second Mount finds the entry and keeps it, so its listName has no effect.
    if (!GetListRegistry().FindEntry(this))
        GetListRegistry().Register(listName, "", this, nullptr);
    m_Folder = folder;
    // "Sounds" becomes "Sounds/". An empty folder stays empty, and testing for text first keeps
    // length - 1 from wrapping.
    if (m_Folder.HasText() && m_Folder[m_Folder.GetLength() - 1] != '/' && m_Folder[m_Folder.GetLength() - 1] != '\\')
        m_Folder += "/";
    DeleteItems();
    // Stays false until the sort below, as names arrive in enumeration order.
    m_Sorted = false;

    CSearchSpec search;
    search.SetFolderAndExtension(m_Folder.GetText(), extension1);
    search.AddExtension(extension2);
    CMountSink sink(m_Items);
    EnumerateFiles(sink, search, 0);

    const uint32_t prefix = m_Folder.GetLength();
    for (Item& item : m_Items)
    {
        // With the folder "Sounds/", "sounds/UI/Click.wav" loses seven characters and is listed as
        // "UI/Click.wav", the form callers ask for.
        if (item.name.CompareNoCaseN(m_Folder, prefix) == 0)
            item.name.Delete(0, prefix);
        item.sound = CreateDeferredSound(item.name);
    }
    // FindSound's binary search depends on this order. Items move whole, so each sound stays with
    // its name.
    std::sort(m_Items.begin(), m_Items.end(), [](const Item& a, const Item& b) {
        return CompareItemNames(a.name.GetText(), b.name.GetText()) < 0;
    });
    m_Sorted = true;
    m_Mounted = true;
    // Comes last, when names and order are final. The tree object is kept across mounts, so a
    // pointer from GetFolderTree lasts as long as the list.
    if (!m_pFolderTree)
        m_pFolderTree = new CListFolderTree(this);
    else
        m_pFolderTree->Rebuild(this);
    return m_Items.GetCount();
}

void CSoundList::Disarm()
{
    CResourceLibraryBase::Disarm();
    DeleteItems();
    m_Folder.Empty();
    m_DisplayFolder.Empty();
    m_Mounted = false;
    if (m_pFolderTree)
        m_pFolderTree->Rebuild(this);
}

// Tries the exact name, then the other extension, then FindByFileName with the name as given, not
// the swapped one. If "Bounce.wav" is missing, "Bounce.ogg" is tried next. The hint serves only
// the first search.
int32_t CSoundList::FindSound(const char* name, int32_t hint)
{
    const int32_t index = BinarySearch(name, hint);
    if (index != -1)
        return index;
    // Starts after the binary search has failed, so quick hits are not timed.
    CProfileScope scope(g_ReFindingSection);
    const CString other = SwapSoundExtension(name);
    if (other.HasText())
    {
        const int32_t found = FindWithAlias(other.GetText(), -1);
        if (found != -1)
            return found;
    }
    const int32_t byFileName = FindByFileName(name);
    if (byFileName == -1)
    {
        // Encloses no work: it only marks that a name was not found at all.
        CProfileScope neverFound(g_NeverFoundSection);
    }
    return byFileName;
}

int32_t CSoundList::Find(const CString& key, int32_t hint)
{
    return FindSound(key.GetText(), hint);
}

int32_t CSoundList::Find(const char* key, int32_t hint)
{
    return FindSound(key, hint);
}

// Makes no range check of its own; callers pass an index they have checked or just got from
// FindSound.
void CSoundList::PlayItem(uint32_t index)
{
    Item& item = m_Items[index];
    item.usage.Touch();
    item.sound->SetListIndex(static_cast<int32_t>(index));
    item.sound->PlayBuffer(1);
}

bool CSoundList::PlayByName(const char* name)
{
    // Spares an empty list the fallback searches and their profiler sections.
    if (m_Items.GetCount() == 0)
        return false;
    const int32_t index = FindSound(name, -1);
    if (index == -1)
        return false;
    PlayItem(static_cast<uint32_t>(index));
    return true;
}

bool CSoundList::PlayByIndex(int32_t index)
{
    if (!IsIndex(index))
        return false;
    PlayItem(static_cast<uint32_t>(index));
    return true;
}

CSound* CSoundList::CreateInstance(int32_t index)
{
    if (!IsIndex(index))
        return nullptr;
    Item& item = m_Items[static_cast<uint32_t>(index)];
    item.usage.Touch();
    item.sound->SetListIndex(index);
    CSound* sound = GetSoundManager().CreateSound();
    sound->DuplicateFrom(item.sound);
    // Holds UnloadItem off this item until ReleaseInstance lowers the count again.
    item.instances++;
    return sound;
}

void CSoundList::ReleaseInstance(int32_t index)
{
    // The count stops at zero, so a surplus release changes nothing.
    if (IsIndex(index) && m_Items[static_cast<uint32_t>(index)].instances > 0)
        m_Items[static_cast<uint32_t>(index)].instances--;
}

void CSoundList::LoadAll()
{
    for (Item& item : m_Items)
        item.sound->Preload();
}

uint32_t CSoundList::GetItemDataBytes(uint32_t index)
{
    return index < m_Items.GetCount() ? m_Items[index].sound->GetDataBytes() : 0;
}

CSound* CSoundList::GetSound(int32_t index)
{
    return IsIndex(index) ? m_Items[static_cast<uint32_t>(index)].sound : nullptr;
}

CFileNameView CSoundList::GetName(uint32_t index)
{
    return CFileNameView(index < m_Items.GetCount() ? m_Items[index].name.GetText() : nullptr);
}

CString CSoundList::GetListName()
{
    return m_ListName;
}

bool CSoundList::IsItemLoaded(uint32_t index)
{
    return index < m_Items.GetCount() && m_Items[index].sound->IsLoaded();
}

CListFolderTree* CSoundList::GetFolderTree()
{
    return m_pFolderTree;
}

// Loads the item and marks it used without playing it. The answer is null for a valid index too,
// so it tells nothing about success.
CObject* CSoundList::TouchItem(uint32_t index)
{
    if (index >= m_Items.GetCount())
        return nullptr;
    Item& item = m_Items[index];
    item.sound->Preload();
    item.usage.m_Used = true;
    item.sound->SetListIndex(static_cast<int32_t>(index));
    return nullptr;
}

bool CSoundList::HasItemAction()
{
    return true;
}

const char* CSoundList::GetItemActionCaption()
{
    return "Play";
}

void CSoundList::DoItemAction(uint32_t index)
{
    // An index above 2147483647 turns negative in the cast and is refused by PlayByIndex.
    PlayByIndex(static_cast<int32_t>(index));
}

void CSoundList::ActivateItem(uint32_t index)
{
    PlayByIndex(static_cast<int32_t>(index));
}

uint32_t CSoundList::GetCount()
{
    return m_Items.GetCount();
}

// Makes no range check: the index must be below GetCount. The reference points into the array, so
// Mount and Disarm end its life.
CResourceUsage& CSoundList::GetUsage(uint32_t index)
{
    return m_Items[index].usage;
}

CObject* CSoundList::GetItemEnsured(uint32_t index)
{
    if (index < m_Items.GetCount())
        m_Items[index].sound->Preload();
    return nullptr;
}

void CSoundList::UnloadItem(uint32_t index)
{
    if (index >= m_Items.GetCount())
        return;
    Item& item = m_Items[index];
    if (!item.sound->IsLoaded() || item.instances > 0)
        return;
    item.usage.MarkUnloaded();
    GetSoundManager().DeleteSound(item.sound);
    // A fresh deferred sound takes the place at once, so the item never keeps a deleted pointer
    // and its next play loads the file again. Pointers from an earlier GetSound are dead after
    // this.
    item.sound = CreateDeferredSound(item.name);
}
