#include "engine/core/files/enumerate_files.h"

#include <string>
#include <vector>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/settings/paths.h"
#include "engine/core/program/profiler.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/file_name_twins.h"
#include "engine/core/program/error_report.h"
#include "engine/platform/files/directory_search.h"

static CProfileSection s_EnumerateSection("EnumerateFiles");
static CProfileSection s_LooseSection("EnumerateFilesNormal");
static CProfileSection s_ArchiveSection("EnumerateFilesZip");

// Zip files left in compiled-cache folders are stale copies, never data.
static bool SkipsCacheFolders(const CSearchSpec& search)
{
    return !search.ListsFolders() && search.GetExtensionCount() == 1 && search.GetExtension(0).CompareNoCase("ZIP") == 0;
}

// Where a walk may go on disk: below the folder it was asked for (the data
// folder, or the search's own folder as it stands), never back into a
// folder it is in. A link to "/" or to a folder above, put in the data by
// mistake or by another program, would have the walk list the whole disk
// or go round for ever.
struct CWalkBounds
{
    std::string root;
    std::string folder;
};

static bool MayEnter(const CWalkBounds& bounds, const std::string& realInner)
{
    return !realInner.empty() && IsWithinRealFolder(realInner, bounds.root) &&
           !IsWithinRealFolder(bounds.folder, realInner);
}

// Of the entries to list, of each set of names that read alike the one
// listed (file_name_twins.h): whoever the sink names hears of each entry
// passed over, named as the sink would be offered it.
static void PassOverTwins(CFileSink& sink, std::vector<FolderEntry>& entries, const CString& namesFolder)
{
    const auto isNamed = [&sink, &namesFolder](const std::string& name) {
        return sink.IsFileNamedElsewhere((namesFolder.GetText() + name).c_str());
    };
    for (const PassedOverTwin& twin : KeepOneOfEachReading(entries, isNamed))
    {
        const std::string passedOver = namesFolder.GetText() + twin.name;
        const CString notice = PassedOverTwinNotice(passedOver, namesFolder.GetText() + twin.kept);
        ShowDataNoticeOnce(notice, sink.NoticeForFile(passedOver.c_str()));
    }
}

// The search's folder is a path on disk here; names are offered without its
// first rootLength characters, so they stay relative to the same root at
// every depth.
static void EnumerateFolder(CFileSink& sink, const CSearchSpec& search, uint32_t rootLength, const CWalkBounds& bounds)
{
    CString folder = search.GetFolder();
    TruncateToFolder(folder);
    CString relativeFolder;
    folder.Mid(relativeFolder, rootLength);

    for (int32_t i = 0; i < search.GetExtensionCount(); i++)
    {
        const CString& extension = search.GetExtension(i);
        CString pattern = folder;
        pattern += search.GetPattern();
        pattern += "*.";
        pattern += extension.HasText() ? extension.GetText() : "*";
        std::vector<FolderEntry> entries = SearchFolder(pattern.GetText());
        std::erase_if(entries, [&search](const FolderEntry& entry) {
            return (entry.name[0] == '.' && !search.ListsDotFiles()) || entry.isFolder != search.ListsFolders();
        });
        const CString namesFolder = search.GetNameForm() != CSearchSpec::kFileNamesOnly ? relativeFolder : CString();
        PassOverTwins(sink, entries, namesFolder);
        for (const FolderEntry& entry : entries)
        {
            CString name = namesFolder;
            name += entry.name.c_str();
            OfferFile(sink, name.GetText(), static_cast<uint32_t>(entry.size), entry.lastWriteTime);
        }
    }

    int32_t mode = search.GetMode();
    if (mode != CSearchSpec::kRecurse && mode != CSearchSpec::kRecurseSkippingDashFolders)
        return;
    CString folderPattern = folder;
    folderPattern += "*.";
    std::vector<FolderEntry> folders = SearchFolder(folderPattern.GetText());
    std::erase_if(folders, [&search, mode](const FolderEntry& entry) {
        const char* name = entry.name.c_str();
        return !entry.isFolder || name[0] == '.' ||
               (mode == CSearchSpec::kRecurseSkippingDashFolders && name[0] == '-') ||
               (SkipsCacheFolders(search) && CompareItemNames(name, "cache") == 0);
    });
    PassOverTwins(sink, folders, relativeFolder);
    for (const FolderEntry& entry : folders)
    {
        const char* name = entry.name.c_str();
        CSearchSpec inner = search;
        CString innerFolder = folder;
        innerFolder += name;
        innerFolder += "/";
        const CWalkBounds innerBounds{bounds.root, RealFolderPath(innerFolder.GetText())};
        if (!MayEnter(bounds, innerBounds.folder))
            continue;
        inner.SetFolder(innerFolder.GetText());
        EnumerateFolder(sink, inner, rootLength, innerBounds);
    }
}

uint32_t EnumerateFiles(CFileSink& sink, const CSearchSpec& search, uint32_t flags)
{
    CProfileScope scope(s_EnumerateSection);
    {
        CProfileScope looseScope(s_LooseSection);
        CSearchSpec loose = search;
        uint32_t rootLength = 0;
        CWalkBounds bounds;
        if (!(flags & OPEN_NAME_UNCHANGED))
        {
            CString root = GetDataFolder();
            root += "/";
            rootLength = root.GetLength();
            bounds.root = RealFolderPath(root.GetText());
            root += search.GetFolder();
            loose.SetFolder(root.GetText());
        }
        CString folder = loose.GetFolder();
        TruncateToFolder(folder);
        bounds.folder = RealFolderPath(folder.GetText());
        if (bounds.root.empty())
            bounds.root = bounds.folder;
        EnumerateFolder(sink, loose, rootLength, bounds);
    }
    if (AreArchivesMounted())
    {
        CProfileScope archiveScope(s_ArchiveSection);
        GetArchiveTree().Enumerate(sink, search);
    }
    return sink.GetCount();
}

uint32_t EnumerateFilesIntoBuffer(const CSearchSpec& search, char* buffer, uint8_t* information, uint32_t stride,
                                  uint32_t maxCount, uint32_t flags)
{
    CFileNameBuffer names(buffer, stride, maxCount, information);
    return EnumerateFiles(names, search, flags);
}
