#include "engine/object/libraries/resource_library.h"

#include <algorithm>
#include <cstring>

#include "engine/core/files/data_files.h"
#include "engine/core/files/enumerate_files.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/listed_name_match.h"
#include "engine/core/program/error_report.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/program/loading_messages.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/settings/paths.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/files/stream.h"
#include "engine/object/class_info.h"
#include "engine/object/object.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property.h"
#include "engine/object/libraries/game_file_list.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/player_files.h"
#include "engine/file_layer_only/system_call_bytes.h"

// Where an enumeration puts what it finds. It remembers no names, so every
// copy of a name is added; the library drops the duplicates once sorted.
class CResourceLibrarySink : public CFileSink
{
public:
    explicit CResourceLibrarySink(CObjectLibrary& library)
        : m_Library(library)
    {
    }

    uint32_t GetCount() override { return m_Library.m_Items.GetCount(); }
    uint32_t Add(const char* name, const FileInformation&) override { return m_Library.AddFoundFile(name); }
    bool Contains(const char*) override { return false; }
    NoticeFor NoticeForFile(const char* name) override { return m_Library.NoticeForItemFile(CString(name)); }
    bool IsFileNamedElsewhere(const char* name) override
    {
        return m_Library.IsItemNamedElsewhere(CFileNameView(name).WithoutExtension());
    }

private:
    CObjectLibrary& m_Library;
};

// "A,B" gives ".A" and ".B".
static void ParseExtensions(const char* list, CStringArray& out)
{
    if (list == nullptr)
        return;
    const char* start = list;
    while (*start != 0)
    {
        const char* end = std::strchr(start, ',');
        if (end == nullptr)
            end = start + std::strlen(start);
        CString extension(".");
        extension.Append(start, static_cast<uint32_t>(end - start));
        out.Add(extension);
        start = *end != 0 ? end + 1 : end;
    }
}

// A name that starts with '.', '/' or '\' is a path of its own, not a name
// below the library folder.
static bool IsPathByItself(const CString& name)
{
    const char16_t first = name.GetAt(0);
    return first == '.' || first == '/' || first == '\\';
}

// The path with a '/' at its end, unless it is empty or has one already.
static CString AsFolder(const char* path)
{
    CString folder;
    folder.AssignPath(path, "");
    return folder;
}

// Just past the last "/": an item's name is its file's as the system spells
// it, in which a "\" is a letter.
static uint32_t FileNameStart(const CString& path)
{
    const char* text = path.GetText();
    const char* slash = std::strrchr(text, '/');
    return slash != nullptr ? static_cast<uint32_t>(slash + 1 - text) : 0;
}

// A file that names itself, directly or through others, would be loaded
// without end; said for whoever meets it, most often a player whose own or
// downloaded file does so.
[[noreturn]] static void ReportLoadingLoop(const CString& path)
{
    CString text;
    FormatNotice(text, {CFileNameView(path.GetText())},
                 "\"%s\" names itself, directly or through other files, so it can never finish loading, and the game "
                 "stops here.  If it is a file you made or downloaded, edit it so that it no longer names itself, or "
                 "remove it; if it came with the game, reinstalling the game restores it.",
                 kFileNamePlace);
    ShowErrorReport(CString("Fatal Error"), text);
    ExitAfterFatalError();
}

CObjectLibrary::CObjectLibrary(ItemClassGetter itemClass, const CLibraryParameters& parameters)
    : m_pItemClass(itemClass)
    , m_Parameters(parameters)
    , m_pDisplayName(nullptr)
    , m_pFolderTree(nullptr)
    , m_EnumerationPending(false)
    , m_EnumerationFlags(0)
{
    ParseExtensions(parameters.extensions, m_Extensions);
}

CObjectLibrary::CObjectLibrary(ItemClassGetter itemClass, ELibraryInstance instance)
    : CObjectLibrary(itemClass, GetLibraryCatalogueEntry(instance).parameters)
{
    const CLibraryCatalogueEntry& entry = GetLibraryCatalogueEntry(instance);
    if (entry.registersItself)
        Register(entry.displayName, entry.folderText);
}

CObjectLibrary::~CObjectLibrary()
{
    GetListRegistry().Unregister(this);
    for (uint32_t i = m_Items.GetCount(); i-- > 0;)
        DeleteItem(m_Items[i]);
    delete m_pFolderTree;
}

void CObjectLibrary::DeleteItem(CResourceLibraryItem* item)
{
    delete item->m_pObject;
    delete item;
}

CFileNameView CObjectLibrary::GetName(uint32_t index)
{
    EnsureEnumerated();
    return index < m_Items.GetCount() ? CFileNameView(m_Items[index]->m_Name.GetText()) : CFileNameView();
}

// The item's object is read as GetItemObject reads it, so an index beyond
// the count answers for item 0, object and name alike. An item's own name
// is its file's, shown as a person reads it.
CString CObjectLibrary::GetItemDisplayName(uint32_t index)
{
    if (!m_Parameters.displayNamesFromItems)
        return TextOfFileName(GetName(index));
    CObject* object = GetItemObject(index);
    const uint32_t count = m_Items.GetCount();
    if (count == 0)
        return CString();
    if (object != nullptr)
    {
        const Property* nameProperty = object->GetClassInfo()->FindProperty("Name");
        if (nameProperty != nullptr)
        {
            CString text;
            nameProperty->ToText(object, text);
            if (text.HasText())
                return text;
        }
    }
    return TextOfFileName(CFileNameView(m_Items[index < count ? index : 0]->m_Name.GetText()));
}

CString CObjectLibrary::GetListName()
{
    return m_pDisplayName != nullptr ? CString(m_pDisplayName) : CString();
}

const char* CObjectLibrary::GetFolder()
{
    return m_Folder.GetText();
}

bool CObjectLibrary::HoldsObjects()
{
    return true;
}

CObject* CObjectLibrary::GetItem(uint32_t index)
{
    return GetItemObject(index);
}

CClassInfo* CObjectLibrary::GetItemClass(uint32_t index)
{
    CObject* object = GetItem(index);
    return object != nullptr ? object->GetClassInfo() : nullptr;
}

bool CObjectLibrary::IsItemLoaded(uint32_t index)
{
    return index < m_Items.GetCount() && m_Items[index]->m_pObject != nullptr;
}

bool CObjectLibrary::IsItemLoading(uint32_t index)
{
    return index < m_Items.GetCount() && m_Items[index]->m_Loading;
}

CListFolderTree* CObjectLibrary::GetFolderTree()
{
    EnsureEnumerated();
    return m_pFolderTree;
}

CObject* CObjectLibrary::TouchItem(uint32_t index)
{
    EnsureEnumerated();
    if (index >= m_Items.GetCount())
        return nullptr;
    CResourceUsage& usage = m_Items[index]->m_Usage;
    usage.m_Used = true;
    CObject* object = GetItemObject(index);
    if (usage.m_ReferencesPreloaded)
        return nullptr;
    usage.m_ReferencesPreloaded = true;
    return object;
}

void CObjectLibrary::RemoveAll()
{
    DeleteAllItems();
}

int32_t CObjectLibrary::AddByName(const CString& name)
{
    bool saved = false;
    return AddByName(name, saved);
}

CNewObjectRequest* CObjectLibrary::CreateNewItemChooser()
{
    EnsureEnumerated();
    const CString extension = GetFirstExtension();
    if (extension.GetLength() < 2)
        return nullptr;
    CClassInfo* itemClass = GetItemClassInfo();
    CNewObjectRequest* request = new CNewObjectRequest;
    request->m_BaseFolder = CFileName(m_Folder.GetText());
    request->m_Extension = CFileName(extension.GetText());
    request->m_TypeName = itemClass->GetNameWithoutPrefix();
    request->m_pBaseClass = itemClass;
    request->m_pChosenClass = itemClass;
    request->m_SaveFolder = CFileName(m_PlayersFolder.GetText());
    // A library with a folder of the person's own (the round sets' Rounds)
    // makes its new items there, as every other road to a new one does:
    // the folder is listed name by name, and the person may write to it.
    if (const char* extraFolder = m_Parameters.extraFolder)
    {
        request->m_BaseFolder = CFileName(GetPlayerFilePath(PlayerFileKind::RoundSets, extraFolder).c_str());
        request->m_SaveFolder = CFileName();
        request->m_ListsEveryName = true;
    }
    request->m_ListName = GetListName();
    request->m_IsListed = [this](CFileNameView name) { return IsNameListed(name); };
    return request;
}

int32_t CObjectLibrary::AddFromRequest(CNewObjectRequest* request)
{
    if (request == nullptr)
        return -1;
    request->m_Saved = false;
    CClassInfo* chosenClass = request->m_pChosenClass;
    if (chosenClass == nullptr || !chosenClass->IsKindOf(GetItemClassInfo()))
        return -1;
    // The result path is relative to the request's base folder; a leading
    // "/" (a location typed from "/") must not make it a path from the root
    // of the disk. A backslash is a letter of the name. The items of a
    // folder of the person's own keep that folder in front.
    CString name(CSystemCallBytes::Of(request->m_Result.SystemBytes()));
    while (name.GetAt(0) == '/')
        name.Delete(0, 1);
    if (request->m_ListsEveryName)
    {
        const CString relative = name;
        name.AssignPath(CSystemCallBytes::Of(request->m_BaseFolder.SystemBytes()), relative.GetText());
    }
    const int32_t index = AddNewItem(name, chosenClass, request->m_Saved, request->m_StartNewObject);
    if (index != -1)
        NotifyItemAdded(static_cast<uint32_t>(index));
    return index;
}

uint32_t CObjectLibrary::GetCount()
{
    EnsureEnumerated();
    return m_Items.GetCount();
}

CResourceUsage& CObjectLibrary::GetUsage(uint32_t index)
{
    return m_Items[index]->m_Usage;
}

CObject* CObjectLibrary::GetItemEnsured(uint32_t index)
{
    EnsureEnumerated();
    return GetItemObject(index);
}

void CObjectLibrary::UnloadItem(uint32_t index)
{
    EnsureEnumerated();
    if (index >= m_Items.GetCount())
        return;
    CResourceLibraryItem* item = m_Items[index];
    if (item->m_pObject == nullptr)
        return;
    delete item->m_pObject;
    item->m_pObject = nullptr;
    item->m_Usage.MarkUnloaded();
    item->m_Loading = false;
}

CClassInfo* CObjectLibrary::GetItemClassInfo()
{
    return m_pItemClass();
}

bool CObjectLibrary::GetObjectFilePath(CObject* object, CFileName& path)
{
    // Found by address alone: the object is not looked into, so any pointer
    // a caller holds may be asked about.
    if (m_EnumerationPending || object == nullptr)
        return false;
    const int32_t index = IndexOfObject(object);
    if (index == -1)
        return false;
    CString bytes;
    GetItemFilePath(static_cast<uint32_t>(index), bytes);
    path = CFileName(bytes.GetText());
    return true;
}

int32_t CObjectLibrary::IndexOfObject(CObject* object)
{
    if (m_EnumerationPending)
        return -1;
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
    {
        if (m_Items[i]->m_pObject == object)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CObjectLibrary::IsEnumerated()
{
    return !m_EnumerationPending;
}

namespace {

LibraryInitTrace s_LibraryInitTrace = nullptr;

} // namespace

void SetLibraryInitTrace(LibraryInitTrace trace)
{
    s_LibraryInitTrace = trace;
}

// Arming again replaces the last arming: the coming listing is the only
// one, so the aliases into the last are forgotten.
void CObjectLibrary::Init(const char* displayName, const char* folder, int32_t flags)
{
    m_EnumerationPending = true;
    m_PendingFolder = folder;
    m_EnumerationFlags = flags;
    ForgetAliases();
    if (displayName == nullptr)
        return;
    if (s_LibraryInitTrace != nullptr)
        s_LibraryInitTrace(displayName);
    // Registered without its folder, so the start-up arming of registered
    // folders leaves it alone. Armed again (a later run in the same
    // process), it keeps its one entry under the new name: a second would
    // list it twice in the editor's browsers and walk it twice in every
    // search for what refers to an item.
    m_pDisplayName = displayName;
    if (CListRegistryEntry* entry = GetListRegistry().FindEntry(this))
        entry->listName = displayName;
    else
        GetListRegistry().Register(displayName, nullptr, this, GetReferenceFactory(), 0);
}

void CObjectLibrary::Disarm()
{
    CResourceLibraryBase::Disarm();
    m_EnumerationPending = false;
    m_PendingFolder.Empty();
    DeleteAllItems();
    m_Folder.Empty();
    m_SearchFolder.Empty();
    m_PlayersFolder.Empty();
    m_PlayersExtraFolder.Empty();
    m_FolderHoldsPersonsItems = false;
}

void CObjectLibrary::Register(const char* displayName, const char* folder)
{
    m_pDisplayName = displayName;
    GetListRegistry().Register(displayName, folder, this, GetReferenceFactory(), 0);
}

// Whether the file is there, loose or in an archive. Items of the extra
// folder are named as they stand ("./Rounds/...").
static bool IsFileThere(const char* path, uint32_t flags)
{
    return GetDataFileTime(path, IsAbsoluteDataName(path) ? flags | OPEN_NAME_UNCHANGED : flags, kFileTimeLastWrite) !=
           0;
}

// Whether the file is there but gives no line to read an object from:
// empty, blank, or not to be opened.
static bool IsThereWithoutObjectText(const char* path, uint32_t flags)
{
    if (!IsFileThere(path, flags))
        return false;
    CObjectStream stream;
    CString line;
    return !stream.Open(path, flags | OPEN_WHOLE_FILE | OPEN_READ, kObjectFileBound) || !stream.ReadNonBlankLine(line);
}

// A file naming a class outside the library's item class (a level saved
// where a background belongs, a shared file edited by hand) is no item: the
// library's users take its objects for the item class. An item file that is
// there but empty or unreadable is damaged data like a garbled one, and ends
// the start the same way, naming the file: the item would otherwise be
// missing without a word, its users handed nothing. A file gone since the
// folder was listed is only missing, and is looked for again next time.
//
// A person's own file, in the extra folder (a set a player made, fetched or
// edited), in the player's own copy of the folder (a style made on an
// install) or, where the game folder is the person's, among the game's own
// (a style made there), is the exception: the program does not need it to
// run, and a report would stop the game for a file the player may not even
// know how to mend. Whatever it holds, it gives its item or none, and the library's
// users list it as damaged. So is every item of a library whose users
// manage without items (the round sets: a set that does not read is
// listed as damaged, and without any the person is told there is nothing
// to play).
CObject* CObjectLibrary::LoadItemFile(const char* folder, const char* fileName, CObject** out)
{
    CString path;
    path.AssignPath(folder, fileName, GetFirstExtension().GetText());
    // An object file that is there and gives no item is read once; the
    // loaders of pictures keep their own rules.
    m_ItemFileUnreadable = IsFileThere(path.GetText(), GetOpenFlags());
    if (IsPersonsFile(path) || UsersManageWithoutItems())
        return LoadPersonsItemFile(path, out);
    CObject* object = LoadObjectFromFile(path.GetText(), GetOpenFlags(), true, out);
    if (object == nullptr && IsThereWithoutObjectText(path.GetText(), GetOpenFlags()))
    {
        CString text;
        FormatNotice(text, {CFileNameView(path.GetText())},
                     "\"%s\" is empty or cannot be read, yet it is an item of \"%s\". Restore the file, or remove it "
                     "if the item is no longer wanted.",
                     kFileNamePlace, GetListName().GetText());
        ShowErrorReport(CString("Unreadable Data File"), text);
        ExitAfterFatalError();
    }
    return KeepIfOfItemClass(object, path, out);
}

// Whether the path lies below the folder (null for none).
static bool IsBelow(const CString& path, const char* folder)
{
    if (folder == nullptr || *folder == '\0')
        return false;
    const CString root = AsFolder(folder);
    return path.GetLength() > root.GetLength() && path.CompareNoCaseN(root.GetText(), root.GetLength()) == 0;
}

// No file the game comes with is named with a leading dot: such a file
// was saved by a person, with an earlier version's editor. Where the folder
// holds the person's items among the game's, those the data folder's list
// of the game's files does not name are the person's (game_file_list.h).
bool CObjectLibrary::IsPersonsFile(const CString& path) const
{
    return IsBelow(path, m_Parameters.extraFolder) || IsBelow(path, m_PlayersExtraFolder.GetText()) ||
           IsBelow(path, m_PlayersFolder.GetText()) || path.GetAt(FileNameStart(path)) == '.' ||
           (m_FolderHoldsPersonsItems && IsKnownNotToBeGameFile(path.GetText()));
}

// The game's own sets are read as a person's are, but what they lack is
// the install's to mend.
NoticeFor CObjectLibrary::NoticeForItemFile(const CString& path) const
{
    return IsPersonsFile(path) ? NoticeFor::Person : NoticeFor::Stderr;
}

// A report the file's data raises is refused: the read then stops where it
// was, and the half-read object it leaves in the item goes. A file the game
// may not open (another user's, its read bits cleared) is not damaged: the
// person hears the system's reason, and the file stays as it is.
CObject* CObjectLibrary::LoadPersonsItemFile(const CString& path, CObject** out)
{
    if (const ReadRefusal refusal = FindDataFileRefusal(path.GetText(), GetOpenFlags()))
    {
        CString text;
        FormatNotice(text, {CFileNameView(path.GetText())},
                     "\"%s\" could not be read: %s, so the game goes on without it. The file is kept as it is; once "
                     "the game may read it again, the next start finds it.",
                     kFileNamePlace, refusal.Reason().c_str());
        ShowDataNoticeOnce(text, NoticeForItemFile(path));
        return nullptr;
    }
    CObject* object = nullptr;
    const bool read = RunRefusingReports(NoticeForItemFile(path), [&] {
        object = LoadObjectFromFile(path.GetText(), GetOpenFlags(), true, out);
        return object != nullptr;
    });
    if (!read && out != nullptr && *out != nullptr)
    {
        delete *out;
        *out = nullptr;
    }
    // A file that does not open as text (empty, or a damaged compressed
    // block) raised no report to refuse: the person hears of it all the
    // same, or the item would be gone from every list without a word.
    if (!read && IsThereWithoutObjectText(path.GetText(), GetOpenFlags()))
    {
        CString text;
        FormatNotice(text, {CFileNameView(path.GetText())},
                     "\"%s\" is empty or damaged and cannot be read, so the game goes on without it. Restore the "
                     "file, or remove it if the item is no longer wanted.",
                     kFileNamePlace);
        ShowDataNoticeOnce(text, NoticeForItemFile(path));
    }
    return read ? KeepIfOfItemClass(object, path, out) : nullptr;
}

// The item is then missing where the library's users look for it (a locked
// checkpoint, a set listed as damaged): the notice says which file is why.
CObject* CObjectLibrary::KeepIfOfItemClass(CObject* object, const CString& path, CObject** out)
{
    if (object == nullptr || object->IsKindOf(GetItemClassInfo()))
        return object;
    CString text;
    FormatNotice(text, {CFileNameView(path.GetText())},
                 "\"%s\" holds another kind of data than an item of \"%s\" (it was saved from elsewhere or copied "
                 "over), so it is left unread. Restore the file, or remove it if the item is no longer wanted.",
                 kFileNamePlace, GetListName().GetText());
    ShowDataNotice(text, NoticeForItemFile(path));
    delete object;
    if (out != nullptr)
        *out = nullptr;
    return nullptr;
}

ReferenceFactory CObjectLibrary::GetReferenceFactory()
{
    return nullptr;
}

const char* CObjectLibrary::GetFallbackExtension()
{
    return m_Parameters.fallbackExtension;
}

// The pending mark goes first: a use of the library from inside its own
// enumeration then sees an unfinished list rather than starting another.
void CObjectLibrary::EnsureEnumerated()
{
    if (!m_EnumerationPending)
        return;
    m_EnumerationPending = false;
    const CString folderText = m_PendingFolder;
    Enumerate(folderText.GetText(), m_EnumerationFlags);
}

void CObjectLibrary::Enumerate(const char* folderText, int32_t flags)
{
    ShowEnumeratingMessage();
    DeleteAllItems();
    SplitFolderText(folderText);

    CStringArray stripped;
    GetExtensions(stripped);
    CString namesRoot = AsFolder(m_Folder.GetText());
    SearchFolder(AsFolder(m_SearchFolder.GetText()), flags);
    if (m_Items.GetCount() == 0)
        SearchCacheFolder(stripped, namesRoot, flags);
    MakeFoundNames(namesRoot, stripped, 0);
    AddPlayersItems(stripped, flags);
    AddExtraFolderItems(flags);
    SortAndRemoveDuplicates();
    RebuildFolderTree();
}

// "Resources|Fonts" searches Resources/Fonts but names the items relative
// to Resources, so they all begin with "Fonts/".
void CObjectLibrary::SplitFolderText(const char* folderText)
{
    m_Folder = folderText;
    m_SearchFolder = folderText;
    const int32_t bar = m_Folder.FindChar('|', 0, true);
    if (bar == -1)
        return;
    m_SearchFolder.SetAt(static_cast<uint32_t>(bar), '/');
    CString folder;
    m_Folder.Left(folder, static_cast<uint32_t>(bar));
    m_Folder = folder;
}

void CObjectLibrary::ShowEnumeratingMessage()
{
    CString name;
    if (m_pDisplayName != nullptr)
    {
        name = m_pDisplayName;
    }
    else
    {
        const CListRegistryEntry* entry = GetListRegistry().FindEntry(this);
        if (entry != nullptr)
            name = entry->listName;
    }
    CString text("Enumerating ");
    text += name;
    text += "...";
    ShowLoadingMessage(GetLoadingMessageWriter(), text.GetText(), true, 0);
}

void CObjectLibrary::SearchFolder(const CString& searchRoot, int32_t flags)
{
    CResourceLibrarySink sink(*this);
    if (m_Parameters.folderItems)
    {
        CSearchSpec search;
        search.SetFoldersIn(searchRoot.GetText(), true);
        EnumerateFiles(sink, search, static_cast<uint32_t>(flags));
        return;
    }
    for (const CString& extension : m_Extensions)
    {
        CSearchSpec search;
        search.SetFolderAndExtension(searchRoot.GetText(), extension.GetText() + 1);
        // An earlier version's editor saved items under names beginning
        // with a dot ("Common/.Sty"), and rounds still wear them.
        search.SetListsDotFiles(true);
        EnumerateFiles(sink, search, static_cast<uint32_t>(flags));
    }
}

// Compiled caches stand in for sources that are not shipped.
void CObjectLibrary::SearchCacheFolder(CStringArray& stripped, CString& namesRoot, int32_t flags)
{
    const char* fallback = GetFallbackExtension();
    if (fallback == nullptr || *fallback == 0)
        return;
    CString path;
    path.AssignPath(GetCacheFolderName(), m_SearchFolder.GetText());
    const CString cacheRoot = AsFolder(path.GetText());
    path.AssignPath(GetCacheFolderName(), m_Folder.GetText());
    namesRoot = AsFolder(path.GetText());
    CString extension(".");
    extension += fallback;
    stripped.Add(extension);

    CResourceLibrarySink sink(*this);
    CSearchSpec search;
    search.SetFolderAndExtension(cacheRoot.GetText(), fallback);
    // The player's own cache folder is a path as it stands.
    const uint32_t cacheFlags = IsAbsoluteDataName(cacheRoot.GetText()) ? OPEN_NAME_UNCHANGED : 0;
    EnumerateFiles(sink, search, static_cast<uint32_t>(flags) | cacheFlags);
}

// Found names are paths below the data folder: they lose the library
// folder, their extension and the '-' that marks a file or folder as not
// searched by itself, so Resources/A/-B.Background becomes the item A/B.
// Items from first on are named so.
void CObjectLibrary::MakeFoundNames(const CString& namesRoot, const CStringArray& stripped, uint32_t first)
{
    for (uint32_t i = first; i < m_Items.GetCount(); i++)
    {
        CResourceLibraryItem* item = m_Items[i];
        CString& name = item->m_Name;
        name.RemovePrefix(namesRoot);
        for (const CString& extension : stripped)
            name.RemoveSuffix(extension);
        const uint32_t fileStart = FileNameStart(name);
        if (name.GetAt(fileStart) == '-')
        {
            name.Delete(fileStart, 1);
            // Folder items are opened by their library, which knows the mark.
            item->m_DashedFile = !m_Parameters.folderItems;
        }
    }
}

// Where the game folder keeps no file of the player's (an install), the
// player's own copy of the folder, searched as the folder is, holds the
// items made in the editor; they are named as the game's are. Folder items
// (which no editor makes) and a library with a folder of the players' own
// (the round sets' "Rounds/") have no such copy.
void CObjectLibrary::AddPlayersItems(const CStringArray& stripped, int32_t flags)
{
    m_PlayersFolder.Empty();
    m_FolderHoldsPersonsItems = false;
    if (m_Parameters.folderItems || m_Parameters.extraFolder != nullptr || m_Extensions.GetCount() == 0)
        return;
    // The game folder keeps the person's files: their items lie in the
    // folder itself, among the game's.
    if (IsGameFolderWritable())
    {
        m_FolderHoldsPersonsItems = true;
        return;
    }
    const std::string players = GetPlayerFolder(PlayerFileKind::LibraryItems);
    m_PlayersFolder.AssignPath(players.c_str(), m_Folder.GetText());
    CString searchRoot;
    searchRoot.AssignPath(players.c_str(), m_SearchFolder.GetText());
    const uint32_t first = m_Items.GetCount();
    SearchFolder(AsFolder(searchRoot.GetText()), flags | static_cast<int32_t>(OPEN_NAME_UNCHANGED));
    MakeFoundNames(AsFolder(m_PlayersFolder.GetText()), stripped, first);
    for (uint32_t i = first; i < m_Items.GetCount(); i++)
        m_Items[i]->m_PlayersOwn = true;
}

// The extra folder is searched as it stands, not under the data folder; its
// items keep the folder in their names, so they are read from and saved to
// it. It holds the players' own sets: where the player may not write to
// the program folder, the player's own folder of them is listed beside it.
void CObjectLibrary::AddExtraFolderItems(int32_t flags)
{
    const char* extraFolder = m_Parameters.extraFolder;
    if (extraFolder == nullptr)
        return;
    const std::string playerFolder = GetPlayerFilePath(PlayerFileKind::RoundSets, extraFolder);
    TellUnlistedPersonsFolder();
    AddFolderItems(extraFolder, flags);
    m_PlayersExtraFolder.Empty();
    if (playerFolder == extraFolder)
        return;
    m_PlayersExtraFolder = playerFolder.c_str();
    AddFolderItems(playerFolder.c_str(), flags);
}

// A folder not made yet holds nothing to miss.
void CObjectLibrary::TellUnlistedPersonsFolder()
{
    if (m_Parameters.extraFolder == nullptr)
        return;
    const std::string folder = GetPlayerFilePath(PlayerFileKind::RoundSets, m_Parameters.extraFolder);
    std::string why;
    if (!IsEntryThere(folder) || CanListFolder(folder, &why))
        return;
    CString text;
    FormatNotice(text, {CFileNameView(folder.c_str())},
                 "\"%s\", where your own items of \"%s\" are kept, cannot be opened as a folder: %s. The game goes "
                 "on without them; once their folder stands there again, the next start lists them.",
                 kFileNamePlace, GetListName().GetText(), why.c_str());
    ShowDataNoticeOnce(text, NoticeFor::Person);
}

void CObjectLibrary::AddFolderItems(const char* folder, int32_t flags)
{
    const uint32_t first = m_Items.GetCount();
    CResourceLibrarySink sink(*this);
    for (const CString& extension : m_Extensions)
    {
        CSearchSpec search;
        search.SetFolderAndExtension(folder, extension.GetText() + 1);
        // The person's own sets are listed whatever their names: one saved
        // under a name beginning with a dot stays in reach.
        search.SetListsDotFiles(true);
        EnumerateFiles(sink, search, static_cast<uint32_t>(flags) | OPEN_NAME_UNCHANGED);
    }
    for (uint32_t i = first; i < m_Items.GetCount(); i++)
    {
        for (const CString& extension : m_Extensions)
            m_Items[i]->m_Name.RemoveSuffix(extension);
    }
}

// A stable sort, so of names that differ only in letter case the first
// found stays (loose files are found before archived ones), and every
// listing comes out the same. A person's own sets stand in folders read
// as they are, so "Mine" and "mine" there are two sets, both listed; under
// the data folder, whose files are found in any letter case (archives
// included), only one of two such names can be reached, and the person is
// told which file is passed over.
void CObjectLibrary::SortAndRemoveDuplicates()
{
    const uint32_t count = m_Items.GetCount();
    if (count == 0)
        return;
    std::stable_sort(m_Items.begin(), m_Items.end(), [](const CResourceLibraryItem* a, const CResourceLibraryItem* b) {
        return a->m_Name.CompareNoCase(b->m_Name) < 0;
    });
    m_Sorted = true;
    for (uint32_t i = count - 1; i >= 1; i--)
    {
        const CString& name = m_Items[i]->m_Name;
        const CString& before = m_Items[i - 1]->m_Name;
        if (name.CompareNoCase(before) != 0)
            continue;
        if (name.Compare(before) != 0)
        {
            if (IsPathByItself(name))
                continue;
            TellPassedOver(i, i - 1);
        }
        DeleteItem(m_Items[i]);
        m_Items.RemoveAt(i);
    }
}

void CObjectLibrary::TellPassedOver(uint32_t passedOver, uint32_t kept)
{
    CString passedOverPath, keptPath;
    GetItemFilePath(passedOver, passedOverPath);
    GetItemFilePath(kept, keptPath);
    CString text;
    FormatNotice(text, {CFileNameView(passedOverPath.GetText()), CFileNameView(keptPath.GetText())},
                 "\"%s\" is passed over: its name differs from \"%s\" only in letter case, and the game finds the "
                 "items of \"%s\" in any letter case. Rename one of the two files to reach both.",
                 kFileNamePlace, kFileNamePlace, GetListName().GetText());
    ShowDataNoticeOnce(text, NoticeForItemFile(passedOverPath));
}

void CObjectLibrary::RebuildFolderTree()
{
    if (m_pFolderTree == nullptr)
        m_pFolderTree = new CListFolderTree(this);
    else
        m_pFolderTree->Rebuild(this);
}

CObject* CObjectLibrary::GetItemObject(uint32_t index)
{
    EnsureEnumerated();
    const uint32_t count = m_Items.GetCount();
    if (count == 0)
        return nullptr;
    if (index >= count)
        index = 0;
    CResourceLibraryItem* item = m_Items[index];
    if (item->m_Loading)
    {
        CString path;
        GetItemFilePath(index, path);
        ReportLoadingLoop(path);
    }
    if (item->m_pObject == nullptr)
        LoadItem(index);
    item->m_Usage.Touch();
    return item->m_pObject;
}

int32_t CObjectLibrary::Find(const char* key, int32_t hint)
{
    const int32_t index = CResourceLibraryBase::Find(key, hint);
    return index != -1 ? SpeltAsTheKey(CString(key), index) : FindDashedFile(CString(key));
}

int32_t CObjectLibrary::Find(const CString& key, int32_t hint)
{
    const int32_t index = CResourceLibraryBase::Find(key, hint);
    return index != -1 ? SpeltAsTheKey(key, index) : FindDashedFile(key);
}

// Only a person's own folders, read as they are, list such names
// (SortAndRemoveDuplicates): every other find costs nothing more.
int32_t CObjectLibrary::SpeltAsTheKey(const CString& key, int32_t found) const
{
    if (static_cast<uint32_t>(found) >= m_Items.GetCount())
        return found;
    const CString& name = m_Items[static_cast<uint32_t>(found)]->m_Name;
    if (!IsPathByItself(name) || name.Compare(key) == 0)
        return found;
    int32_t firstOfTheFold = -1;
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
    {
        if (m_Items[i]->m_Name.Compare(key) == 0)
            return static_cast<int32_t>(i);
        if (firstOfTheFold == -1 && m_Items[i]->m_Name.CompareNoCase(key) == 0)
            firstOfTheFold = static_cast<int32_t>(i);
    }
    return firstOfTheFold != -1 ? firstOfTheFold : found;
}

int32_t CObjectLibrary::FindDashedFile(const CString& key)
{
    const uint32_t fileStart = FileNameStart(key);
    if (key.GetAt(fileStart) != '-')
        return -1;
    CString undashed = key;
    undashed.Delete(fileStart, 1);
    const int32_t index = CResourceLibraryBase::Find(undashed, -1);
    return index != -1 && m_Items[static_cast<uint32_t>(index)]->m_DashedFile ? index : -1;
}

CObject* CObjectLibrary::GetByName(const char* name)
{
    return GetItemObject(static_cast<uint32_t>(FindOrFail(name, -1)));
}

void CObjectLibrary::LoadAll()
{
    EnsureEnumerated();
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
        GetItemObject(i);
}

namespace {
uint64_t s_ItemReads = 0;
} // namespace

uint64_t GetLibraryItemReadCount()
{
    return s_ItemReads;
}

void CObjectLibrary::LoadItem(uint32_t index)
{
    if (index >= m_Items.GetCount())
        return;
    CResourceLibraryItem* item = m_Items[index];
    if (item->m_pObject != nullptr || item->m_Loading || item->m_Unreadable)
        return;
    item->m_Loading = true;
    s_ItemReads++;

    CString folder, name;
    GetItemFileParts(index, folder, name);
    // The object is stored into the item before it is read, so a request
    // for this item during the read finds it loading.
    m_ItemFileUnreadable = false;
    CObject* object = LoadItemFile(folder.GetText(), name.GetText(), &item->m_pObject);
    item->m_pObject = object;
    item->m_Unreadable = object == nullptr && m_ItemFileUnreadable;

    item->m_Loading = false;
    item->m_Usage.MarkLoaded();
}

bool CObjectLibrary::GetItemFileParts(uint32_t index, CString& folder, CString& name)
{
    EnsureEnumerated();
    if (index >= m_Items.GetCount())
        return false;
    CString path;
    GetItemPathWithoutExtension(*m_Items[index], path);
    const uint32_t fileStart = FileNameStart(path);
    path.Left(folder, fileStart != 0 ? fileStart - 1 : 0);
    name = path.GetText() + fileStart;
    return true;
}

void CObjectLibrary::GetItemFilePath(uint32_t index, CString& out)
{
    EnsureEnumerated();
    if (index >= m_Items.GetCount())
    {
        out.Empty();
        return;
    }
    GetItemPathWithoutExtension(*m_Items[index], out);
    out += GetFirstExtension();
}

void CObjectLibrary::GetItemPathWithoutExtension(const CResourceLibraryItem& item, CString& out) const
{
    if (item.m_PlayersOwn)
        out.AssignPath(m_PlayersFolder.GetText(), item.m_Name.GetText());
    else if (IsPathByItself(item.m_Name))
        out = item.m_Name;
    else
        out.AssignPath(m_Folder.GetText(), item.m_Name.GetText());
    if (item.m_DashedFile)
        out.Insert(FileNameStart(out), '-');
}

CString CObjectLibrary::GetFirstExtension() const
{
    return m_Extensions.GetCount() != 0 ? m_Extensions[0] : CString(".");
}

void CObjectLibrary::GetExtensions(CStringArray& out) const
{
    out.RemoveAll();
    for (const CString& extension : m_Extensions)
        out.Add(extension);
}

void CObjectLibrary::DeleteAllItems()
{
    for (uint32_t i = m_Items.GetCount(); i-- > 0;)
        DeleteItem(m_Items[i]);
    m_Items.Free();
    // A pending library gets its tree from the coming enumeration; asking
    // for its count here would start that enumeration.
    if (m_pFolderTree != nullptr && !m_EnumerationPending)
        m_pFolderTree->Rebuild(this);
}

int32_t CObjectLibrary::AddByName(const CString& name, bool& saved)
{
    return AddNewItem(name, GetItemClassInfo(), saved, nullptr);
}

int32_t CObjectLibrary::AddItemWithObject(CObject* object, CSystemBytes systemName)
{
    const char* name = CSystemCallBytes::Of(systemName);
    EnsureEnumerated();
    const CString itemName(name);
    if (IndexOfItemName(CFileNameView(name)) != -1)
        return -1;
    return AppendItem(itemName, object);
}

SaveResult CObjectLibrary::SaveItem(uint32_t index)
{
    if (index >= m_Items.GetCount() || m_Items[index]->m_pObject == nullptr)
        return SaveResult::Failed(0);
    CString path;
    GetItemFilePath(index, path);
    // The folder the file resolves into: a "\" of an item's name is a
    // letter of it, no folder's end.
    static_cast<void>(MakeFolderOfFile(GetDataPath(path.GetText(), 0).GetText()));
    return SaveObjectToFile(m_Items[index]->m_pObject, path.GetText(), 0);
}

void CObjectLibrary::RemoveAt(uint32_t index)
{
    EnsureEnumerated();
    if (index >= m_Items.GetCount())
        return;
    DeleteItem(m_Items[index]);
    m_Items.RemoveAt(index);
    RebuildFolderTree();
}

uint32_t CObjectLibrary::AddFoundFile(const char* name)
{
    CResourceLibraryItem* item = new CResourceLibraryItem;
    item->m_Name = name;
    m_Items.Append(item);
    m_Sorted = false;
    return m_Items.GetCount();
}

// Whole names only: items that share just a file name live in other
// folders and so in other files.
int32_t CObjectLibrary::IndexOfItemName(CFileNameView name) const
{
    for (uint32_t i = 0; i < m_Items.GetCount(); i++)
    {
        if (IsSameListedFileName(CFileNameView(m_Items[i]->m_Name.GetText()), name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool CObjectLibrary::IsNameListed(CFileNameView name)
{
    EnsureEnumerated();
    if (IndexOfItemName(name) != -1)
        return true;
    for (const CResourceLibraryItem* item : m_Items)
    {
        if (IsPathByItself(item->m_Name) &&
            IsSameListedFileName(CFileNameView(item->m_Name.GetText()).FilePart(), name))
            return true;
    }
    return false;
}

int32_t CObjectLibrary::AppendItem(const CString& name, CObject* object)
{
    CResourceLibraryItem* item = new CResourceLibraryItem;
    item->m_Name = name;
    item->m_pObject = object;
    const uint32_t index = m_Items.GetCount();
    m_Items.Append(item);
    m_Sorted = false;
    RebuildFolderTree();
    return static_cast<int32_t>(index);
}

int32_t CObjectLibrary::AddNewItem(const CString& requestedName, CClassInfo* itemClass, bool& saved,
                                   const std::function<void(CObject&)>& start)
{
    saved = false;
    EnsureEnumerated();
    CString name = requestedName;
    name.RemoveSuffix(GetFirstExtension());
    if (IndexOfItemName(CFileNameView(name.GetText())) != -1)
        return -1;
    // An abstract item class makes no object.
    CObject* object = itemClass->CreateObject();
    if (object == nullptr)
        return -1;
    object->SetDefaults();
    if (start)
        start(*object);
    const int32_t index = AppendItem(name, object);
    m_Items[static_cast<uint32_t>(index)]->m_PlayersOwn = m_PlayersFolder.HasText();
    saved = static_cast<bool>(SaveItem(static_cast<uint32_t>(index)));
    return index;
}
