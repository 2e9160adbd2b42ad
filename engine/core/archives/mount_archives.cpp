#include "engine/core/archives/mount_archives.h"

#include <cstring>
#include <vector>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/archives/skipped_archives.h"
#include "engine/core/archives/zip_archive.h"
#include "engine/core/files/enumerate_files.h"
#include "engine/core/program/error_report.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/program/loading_messages.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/settings/paths.h"
#include "engine/core/files/stream.h"
#include "engine/platform/files/file_system.h"

static const uint32_t s_QvdNameSlotSize = 80;

static void ShowMountMessage(const char* text)
{
    ShowLoadingMessage(GetLoadingMessageWriter(), text, true, 0);
}

// Archives named after the data folder, or the program itself, hold the
// game's shipped data; each sits at the root of its own tree.
static bool MountRootArchive(const char* path)
{
    return GetArchiveTree().Mount(path, true, false, "/", false, OPEN_NAME_UNCHANGED);
}

// A data archive that is there but cannot be read is left out, told once:
// the loose data may still hold everything.
static bool MountDataArchive(const CString& path)
{
    FileStatus status;
    if (!QueryFileStatus(path.GetText(), &status) || status.isFolder)
        return false;
    const CString fault = CZipArchive::CheckMountable(path.GetText());
    if (fault.HasText())
    {
        NoteSkippedArchive(path.GetText(), fault.GetText());
        return false;
    }
    return MountRootArchive(path.GetText());
}

static bool MountMainArchive(const char* dataFolder)
{
    if (MountRootArchive(GetProgramFilePath().c_str()))
        return true;
    CString path = dataFolder;
    path += ".ZIP";
    if (MountDataArchive(path))
        return true;
    path = dataFolder;
    path += ".DAT";
    return MountDataArchive(path);
}

namespace {

// Passes the names that fit a slot on to the buffer. An archive beside the
// program whose name is longer may be anyone's: it is left out with a
// notice rather than ending every start.
class CQvdNameSink : public CFileSink
{
public:
    explicit CQvdNameSink(CFileNameBuffer& names) : m_Names(names) {}

    uint32_t GetCount() override { return m_Names.GetCount(); }
    bool Contains(const char* name) override { return m_Names.Contains(name); }
    uint32_t Add(const char* name, const FileInformation& information) override
    {
        if (std::strlen(name) < s_QvdNameSlotSize)
            return m_Names.Add(name, information);
        CString notice;
        FormatNotice(notice, {CFileNameView(name)},
                     "\"%s\" is not used: the name of an archive beside the game may have at most %u characters.",
                     kFileNamePlace, s_QvdNameSlotSize - 1);
        ShowDataNotice(notice);
        return m_Names.GetCount();
    }

private:
    CFileNameBuffer& m_Names;
};

} // namespace

// Later names in the sort order become newer roots and so take precedence.
static bool MountQvdArchives()
{
    CSearchSpec search;
    search.SetMode(CSearchSpec::kThisFolderOnly);
    search.SetFolder("./");
    search.AddExtension("QVD");
    CFileCountingSink counter;
    uint32_t count = EnumerateFiles(counter, search, 0);
    if (count == 0)
        return false;

    std::vector<char> slots(static_cast<size_t>(count) * s_QvdNameSlotSize);
    CFileNameBuffer names(slots.data(), s_QvdNameSlotSize, count, nullptr);
    CQvdNameSink fitting(names);
    EnumerateFiles(fitting, search, 0);
    names.Sort();
    bool mounted = false;
    for (uint32_t i = 0; i < names.GetCount(); i++)
        mounted = MountRootArchive(names.GetName(i)) || mounted;
    return mounted;
}

// All zip files share one root, the newest; each is found under the folder
// path of its own name.
static bool MountDataZipFiles()
{
    ShowMountMessage("Enumerating Zip Files");
    CSearchSpec search;
    search.SetMode(CSearchSpec::kRecurse);
    search.AddExtension("zip");
    CFileNameList zipFiles;
    zipFiles.Fill(search, 0);
    if (zipFiles.GetCount() == 0)
    {
        ShowMountMessage("No zip files found");
        return false;
    }

    ShowMountMessage("Opening Zip Files and Retreiving File Lists");
    bool mounted = false;
    bool rootMade = false;
    for (uint32_t i = 0; i < zipFiles.GetCount(); i++)
    {
        const CString& name = zipFiles.GetEntry(i).name;
        // Read on first use, a damaged archive would end the program then,
        // however whole the loose data beside it: it is checked now and
        // left out.
        const CString fault = CZipArchive::CheckMountable(name.GetText());
        if (fault.HasText())
        {
            NoteSkippedArchive(name.GetText(), fault.GetText());
            continue;
        }
        CString prefix;
        name.Left(prefix, name.GetLength() - 4);
        prefix += "/";
        if (GetArchiveTree().Mount(name.GetText(), !rootMade, true, prefix.GetText(), true, 0))
        {
            rootMade = true;
            mounted = true;
        }
    }
    ShowMountMessage("Done Opening Zip Files and Retreiving File Lists");
    return mounted;
}

void MountArchives(const char* dataFolder, bool skipFirstStage, bool skipZipFiles)
{
    if (AreArchivesMounted())
        ExitAfterFatalError();
    if (!skipFirstStage)
    {
        SetDataFolder(".");
        bool mounted = MountMainArchive(dataFolder);
        mounted = MountQvdArchives() || mounted;
        SetArchivesMounted(mounted);
    }
    SetDataFolder(dataFolder);
    if (!skipZipFiles && MountDataZipFiles())
        SetArchivesMounted(true);
}

void UnmountArchives()
{
    ForgetSkippedArchives();
    if (!AreArchivesMounted())
        return;
    GetArchiveTree().Clear();
    SetArchivesMounted(false);
}
