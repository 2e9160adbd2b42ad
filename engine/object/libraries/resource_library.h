#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/memory/dynamic_array.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/strings/ref_string.h"
#include "engine/core/lists/resource_library_base.h"
#include "engine/core/lists/resource_usage.h"
#include "engine/core/program/error_report.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/files/save_result.h"
#include "engine/platform/files/system_bytes.h"

class CClassInfo;
class CListFolderTree;
class CNewObjectRequest;
class CObject;

// One item of a library: its name, and its object while it is loaded.
struct CResourceLibraryItem
{
    // The file's path below the library folder with '/' between folders and
    // without extension; items of the extra folder keep that folder in front.
    CString m_Name;
    CObject* m_pObject = nullptr; // owned; null until loaded and after unloading
    bool m_Loading = false;       // only while the item's file is being read
    // The file's name starts with the '-' that the item name drops; it is
    // put back wherever the file is opened or saved.
    bool m_DashedFile = false;
    // The object file is there but gave no object (damaged, cut short, too
    // large, of another class): it is read once a run, not at every use.
    bool m_Unreadable = false;
    // The file lies in the player's own copy of the library folder: it is
    // read from and saved to that copy.
    bool m_PlayersOwn = false;
    CResourceUsage m_Usage;
};

// How many item files the libraries have read since the start. Reading one
// (and building its cache when missing) is the costly work a frame does
// when it meets an item for the first time; the count shows where it
// happened.
uint64_t GetLibraryItemReadCount();

// The catalogue of one kind of data file: the objects of one item class (or
// of classes derived from it), one object file per item. A library lists its
// folder, loose files and mounted archives alike, on its first use, names
// each item by its file's path below the folder, and reads an item's file
// when the item's object is first asked for. An item that asks for itself
// while it is being read stops the program. Edited items are saved back to
// their own files; new items are saved at once under the folder.
//
// Where the game folder keeps none of the player's files (an install), a
// new item made in the editor is the player's: it is saved below the
// player's own copy of the library folder (GetPlayerFolder of
// PlayerFileKind::LibraryItems, then the folder), which the library lists
// beside its folder, its items named as the game's are. So a brick style
// made there is kept, and a round set naming it finds it again at the next
// start. Of two items of one name the game's, found first, is kept. Those
// files are the person's: one that does not read gives no item rather than
// stopping the game (LoadItemFile). Where the game folder keeps the
// person's files, the items they made lie in the folder itself: there the
// data folder's list of the game's own files tells them apart
// (game_file_list.h), and they are read as the person's too.
//
// CResourceLibrary<T> below gives a library its item class; this part is
// the same for every item class.
class CObjectLibrary : public CResourceLibraryBase
{
public:
    using ItemClassGetter = CClassInfo* (*)();

    // The item class is asked for on use only: libraries are built by static
    // initialisers, perhaps before their item class's own.
    CObjectLibrary(ItemClassGetter itemClass, const CLibraryParameters& parameters);
    // With the catalogue's parameters; a library the catalogue marks so
    // registers itself with its folder here.
    CObjectLibrary(ItemClassGetter itemClass, ELibraryInstance instance);
    ~CObjectLibrary() override;

    // Named-list operations. Those that read names, counts or objects list
    // the folder first when that is still pending.
    CFileNameView GetName(uint32_t index) override;
    // Of names that differ only in letter case, both listed (a person's own
    // sets, "Mine" and "mine"), finds the one spelt as the key. Also finds
    // an item whose file is dashed by the name it was saved under, dash and
    // all ("Common/-Sty" for "Common/Sty"): an earlier version's editor
    // saved items so, and rounds still name them so.
    int32_t Find(const char* key, int32_t hint) override;
    int32_t Find(const CString& key, int32_t hint) override;
    // The item's own "Name" where the catalogue says so (loading the item),
    // else its item name.
    CString GetItemDisplayName(uint32_t index) override;
    CString GetListName() override;
    const char* GetFolder() override;
    bool HoldsObjects() override;
    CObject* GetItem(uint32_t index) override;
    // Loads the item to ask its object.
    CClassInfo* GetItemClass(uint32_t index) override;
    bool IsItemLoaded(uint32_t index) override;
    bool IsItemLoading(uint32_t index) override;
    CListFolderTree* GetFolderTree() override;
    // Marks the item used and loads it; its first touch answers its object
    // for the walk of what it refers to. Indices beyond the count are
    // ignored.
    CObject* TouchItem(uint32_t index) override;
    void RemoveAll() override;
    using CResourceLibraryBase::AddByName;
    int32_t AddByName(const CString& name) override;
    // Null when the library has no extension to create files with. The
    // request saves below the player's own copy of the folder where new
    // items go there.
    CNewObjectRequest* CreateNewItemChooser() override;
    // Sets the request's saved flag.
    int32_t AddFromRequest(CNewObjectRequest* request) override;
    uint32_t GetCount() override;

    // Usage and registry operations.
    CResourceUsage& GetUsage(uint32_t index) override;
    CObject* GetItemEnsured(uint32_t index) override;
    void UnloadItem(uint32_t index) override;
    CClassInfo* GetItemClassInfo() override;
    // Never starts the enumeration: an object of a pending library is none
    // of its items.
    bool GetObjectFilePath(CObject* object, CFileName& path) override;
    int32_t IndexOfObject(CObject* object) override;
    bool IsEnumerated() override;
    // Arms the enumeration for the first use; with a display name also
    // names the library and registers it (without folder).
    void Init(const char* displayName, const char* folder, int32_t flags) override;
    void Disarm() override;
    // Registers with the folder; the start-up arming of every registered
    // folder then initialises the library.
    void Register(const char* displayName, const char* folder) override;

    // Something stands where the person's own folder of the extra folder's
    // items should (a pipe or a link to a device in its place, a loop of
    // links, a folder they may not read), and nothing in it can be listed:
    // the person hears which, and why, once a run, where their items would
    // be gone from every list without a word. The listing tells it, and so
    // does the start, which lists no such folder before it is needed.
    void TellUnlistedPersonsFolder();

    // What instances replace.
    virtual CObject* LoadItemFile(const char* folder, const char* fileName, CObject** out);
    // Whether the library's users manage without any item whose file gives
    // none: every item file is then read as a person's is (see
    // LoadItemFile), the data's own too.
    virtual bool UsersManageWithoutItems() const { return false; }
    // Whether a new item of that name (relative to the library's folder,
    // without its extension) would match one the library lists
    // (IsSameListedFileName): an item of that name, or a person's own item
    // (one standing in a folder of its own, listed by its file's name) of
    // that file name. A new file of such a name would take the listed
    // item's place, or stand beside it as a row no one can tell from it.
    virtual bool IsNameListed(CFileNameView name);
    // Whether the program keeps something of its own under the item of
    // that name (a round set's record): of files whose names read alike
    // (file_name_twins.h) that one is listed.
    virtual bool IsItemNamedElsewhere(CFileNameView) { return false; }
    virtual ReferenceFactory GetReferenceFactory();
    virtual const char* GetFallbackExtension();

    const char* GetExtraFolder() const { return m_Parameters.extraFolder; }
    uint32_t GetOpenFlags() const { return m_Parameters.openFlags; }

    void EnsureEnumerated();
    void Enumerate(const char* folderText, int32_t flags);
    // Any index not below the count (-1 included) stands for item 0. Counts
    // a use; null for an empty library or an item whose file does not read.
    CObject* GetItemObject(uint32_t index);
    // The item's object by name; a missing name is the fatal not-found report.
    CObject* GetByName(const char* name);
    void LoadAll();
    void LoadItem(uint32_t index);
    // The folder and the file name without extension that LoadItemFile is
    // given for the item; false for an index past the end.
    bool GetItemFileParts(uint32_t index, CString& folder, CString& name);
    // Where the item's file is read from and saved to.
    virtual void GetItemFilePath(uint32_t index, CString& out);
    // "." + each extension, in order.
    void GetExtensions(CStringArray& out) const;
    void DeleteAllItems();

    // Adding items. A name the library already lists (letter case aside) is
    // refused with -1 and nothing is saved: the new item would overwrite the
    // old one's file. A new item's file is written at once; when that fails
    // the item stays and saved tells the caller.
    int32_t AddByName(const CString& name, bool& saved);
    // The library takes the object unless it refuses it; nothing is saved.
    int32_t AddItemWithObject(CObject* object, CSystemBytes name);
    // Writes the item's object to its own file, making its folder when it
    // is missing.
    SaveResult SaveItem(uint32_t index);
    // Takes the item out of the list and deletes its object; its file stays.
    // Later items move down one index. Indices beyond the count are ignored.
    void RemoveAt(uint32_t index) override;

    // The enumeration's sink appends every name it finds; answers the count.
    uint32_t AddFoundFile(const char* name);

private:
    friend class CResourceLibrarySink;

    CString GetFirstExtension() const;
    void SplitFolderText(const char* folderText);
    void ShowEnumeratingMessage();
    void SearchFolder(const CString& searchRoot, int32_t flags);
    void SearchCacheFolder(CStringArray& stripped, CString& namesRoot, int32_t flags);
    void MakeFoundNames(const CString& namesRoot, const CStringArray& stripped, uint32_t first);
    void AddPlayersItems(const CStringArray& stripped, int32_t flags);
    void AddExtraFolderItems(int32_t flags);
    void AddFolderItems(const char* folder, int32_t flags);
    // Where found is spelt otherwise than the key: the item spelt as the
    // key, else the first of those that differ from it in letter case only
    // (the one found first on disk), else found.
    int32_t SpeltAsTheKey(const CString& key, int32_t found) const;
    // The dashed file's item the key names with its dash; -1 when none.
    int32_t FindDashedFile(const CString& key);
    void SortAndRemoveDuplicates();
    // The person learns which file of two names that fold together is out
    // of reach, and which one stays.
    void TellPassedOver(uint32_t passedOver, uint32_t kept);
    void RebuildFolderTree();
    int32_t IndexOfItemName(CFileNameView name) const;
    int32_t AppendItem(const CString& name, CObject* object);
    // The new object starts as its class's defaults, then as start fills
    // it (when given), and is saved.
    int32_t AddNewItem(const CString& requestedName, CClassInfo* itemClass, bool& saved,
                       const std::function<void(CObject&)>& start);
    void GetItemPathWithoutExtension(const CResourceLibraryItem& item, CString& out) const;
    // In the extra folder, the player's own folder of its files or the
    // player's own copy of the folder, named with a leading dot, or, in a
    // game folder that keeps the person's files, not one the game came with.
    bool IsPersonsFile(const CString& path) const;
    // The person hears of what a file of theirs lacks; stderr of the rest.
    NoticeFor NoticeForItemFile(const CString& path) const;
    CObject* LoadPersonsItemFile(const CString& path, CObject** out);
    CObject* KeepIfOfItemClass(CObject* object, const CString& path, CObject** out);
    static void DeleteItem(CResourceLibraryItem* item);

    ItemClassGetter m_pItemClass;
    CLibraryParameters m_Parameters;
    CStringArray m_Extensions; // "." + each extension
    CPoolArray<CResourceLibraryItem*> m_Items;
    CString m_Folder;       // items are named relative to it
    CString m_SearchFolder; // what the enumeration searches
    // The player's own copy of the folder, a full path, where new items go
    // when the game folder keeps none of the player's files; empty
    // otherwise (new items go to the folder itself).
    CString m_PlayersFolder;
    // The player's own folder of the extra folder's files, where the player
    // may not write to the program folder; empty otherwise.
    CString m_PlayersExtraFolder;
    // The game folder keeps the person's files, so that the items they made
    // lie in the folder itself, among the game's.
    bool m_FolderHoldsPersonsItems = false;
    const char* m_pDisplayName;
    CListFolderTree* m_pFolderTree;
    bool m_EnumerationPending;
    CString m_PendingFolder;
    int32_t m_EnumerationFlags;
    // Set by the object-file loader while it reads an item: the file is
    // there, so an item it does not give is damaged, not missing.
    bool m_ItemFileUnreadable = false;
};

// A library over the item class T.
template <typename T>
class CResourceLibrary : public CObjectLibrary
{
public:
    explicit CResourceLibrary(const CLibraryParameters& parameters)
        : CObjectLibrary(&T::SGetClassInfo, parameters)
    {
    }

    explicit CResourceLibrary(ELibraryInstance instance)
        : CObjectLibrary(&T::SGetClassInfo, instance)
    {
    }

    T* GetItemObject(uint32_t index) { return static_cast<T*>(CObjectLibrary::GetItemObject(index)); }
    T* GetByName(const char* name) { return static_cast<T*>(CObjectLibrary::GetByName(name)); }
};

// A test's look at start-up: called with each library's display name as
// Init arms it, in that order. Null (the default) for none.
using LibraryInitTrace = void (*)(const char* displayName);
void SetLibraryInitTrace(LibraryInitTrace trace);
