/*
 * Turns data names into disk paths and answers questions about what lies behind them. GetDataPath
 * is the shared first step for loose files; where MayAskArchives allows it, some functions also
 * ask the archive tree, under the normalized name. CanWriteDataFile and ResolveDataPath ask the
 * tree first, while IsNewer and GetDataFileTime start with the disk. Deleting, setting times and
 * finding unused names work on the disk path alone.
 */
#include "engine/core/files/data_files.h"

#include "engine/core/archives/archive_tree.h"
#include "engine/core/files/file.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/settings/paths.h"
#include "engine/core/program/profiler.h"
#include "engine/core/files/stream.h"
#include "engine/platform/files/file_removal.h"
#include "engine/file_layer_only/system_call_bytes.h"

static CProfileSection s_IsNewerSection("IsNewer");

CString GetDataPath(CSystemBytes systemName, uint32_t flags)
{
    const char* name = CSystemCallBytes::Of(systemName);
    CString path;
    // As at the open resolution's door: a path as it stands (a cache in the
    // player's own folder) is never joined to the data folder.
    if ((flags & OPEN_NAME_UNCHANGED) || IsAbsoluteDataName(name))
        path = name;
    else
        path.AssignPath(GetDataFolder(), name);
    return path;
}

ReadRefusal FindDataFileRefusal(CSystemBytes name, uint32_t flags)
{
    return FindReadRefusal(GetDataPath(name, flags).GetText());
}

// GetDataPath makes this test for itself; the flag is added so that later checks of the flags,
// such as MayAskArchives, see it too.
static uint32_t TreatAbsoluteAsUnchanged(const char* name, uint32_t flags)
{
    return IsAbsoluteDataName(name) ? flags | OPEN_NAME_UNCHANGED : flags;
}

static CString WithoutTrailingSlash(CString path)
{
    uint32_t length = path.GetLength();
    // Takes off one slash at most, so "saves/" becomes "saves". The length test keeps an empty
    // path from being indexed at -1.
    if (length != 0 && path[length - 1] == '/')
        path.Delete(length - 1, 1);
    return path;
}

bool DeleteDataFile(const char* name, uint32_t flags)
{
    return DeleteSystemFile(GetDataPath(name, flags).GetText());
}

bool FolderExists(CSystemBytes name, uint32_t flags)
{
    return FileExists(WithoutTrailingSlash(GetDataPath(name, flags)).GetText());
}

bool EnsureFolderExists(CSystemBytes systemName, uint32_t flags)
{
    const char* name = CSystemCallBytes::Of(systemName);
    CString path = GetDataPath(name, TreatAbsoluteAsUnchanged(name, flags));
    // The slash is removed from a copy, so CreateFolderPath still gets the path as it was built.
    return FileExists(WithoutTrailingSlash(path).GetText()) || CreateFolderPath(path.GetText());
}

bool CanOpenDataFile(CSystemBytes systemName, uint32_t flags)
{
    const char* name = CSystemCallBytes::Of(systemName);
    CFile file;
    // Tries a real open for reading. Of the caller's flags only OPEN_NAME_UNCHANGED gets through,
    // so asking with write or create flags changes nothing on disk.
    bool opened = file.Open(name, (flags & OPEN_NAME_UNCHANGED) | OPEN_READ | OPEN_NO_REPORT);
    file.Close();
    return opened;
}

bool CanWriteDataFile(CSystemBytes systemName, uint32_t flags)
{
    const char* name = CSystemCallBytes::Of(systemName);
    flags = TreatAbsoluteAsUnchanged(name, flags);
    bool canWrite = false;
    // The return value says whether the tree knows the name, and canWrite holds its answer. A
    // known member settles the question, even with a no, and the loose file is not consulted.
    if (MayAskArchives(flags) && GetArchiveTree().ContainsWritable(NormalizeDataName(name).GetText(), canWrite))
        return canWrite;
    return CanWriteFile(GetDataPath(name, flags).GetText());
}

void ResolveDataPath(CString& out, const char* name, uint32_t flags)
{
    CString archivePath;
    uint32_t archiveFlags = 0;
    // A name found in the tree is replaced by its archive's path, which is resolved again with the
    // flags the tree gave. The recursion ends at a name the tree does not claim, leaving a path on
    // disk.
    if (MayAskArchives(flags) && GetArchiveTree().GetArchivePath(NormalizeDataName(name).GetText(), archivePath, archiveFlags))
        ResolveDataPath(out, archivePath.GetText(), archiveFlags);
    else
        out = GetDataPath(name, flags);
}

bool IsNewer(const char* name, uint32_t flags, const char* reference, uint32_t referenceFlags)
{
    CProfileScope scope(s_IsNewerSection);
    // A no from the loose files is not final, as the archives may still hold a newer one.
    if (IsFileNewerThan(GetDataPath(name, flags).GetText(), GetDataPath(reference, referenceFlags).GetText()))
        return true;
    return MayAskArchives(flags) && GetArchiveTree().IsNewer(NormalizeDataName(name).GetText(), reference);
}

bool IsNewer(const char* name, const char* reference)
{
    return IsNewer(name, 0, reference, 0);
}

uint64_t GetDataFileTime(const char* name, uint32_t flags, int32_t kind)
{
    uint64_t time = GetFileTimeOf(GetDataPath(name, flags).GetText(), kind);
    // 0 stands for no time found, so a loose file's time wins over an archive's. KeepFileCopy
    // takes a final 0 to mean that the name is free.
    if (time == 0 && MayAskArchives(flags))
        time = GetArchiveTree().GetFileTime(NormalizeDataName(name).GetText(), flags);
    return time;
}

bool SetDataFileTime(const char* name, uint64_t time, uint32_t flags, uint32_t which)
{
    return SetFileTimeOf(GetDataPath(name, flags).GetText(), time, which);
}

void FindUnusedDataFileName(CString& out, const char* pattern, uint32_t flags)
{
    FindUnusedFileName(out, GetDataPath(pattern, flags).GetText());
    // The search ran on a full path, so the data folder is cut off to give back a data name: with
    // the folder "/data", "/data/shots/a1" becomes "shots/a1". The slash belongs to the prefix, or
    // the result would start with one and look absolute.
    if (!(flags & OPEN_NAME_UNCHANGED))
    {
        CString dataFolder = GetDataFolder();
        dataFolder += "/";
        out.RemovePrefix(dataFolder);
    }
}

bool DataFileExistsIn(const char* name, uint32_t flags)
{
    return MayAskArchives(flags) && GetArchiveTree().ContainsWithFlags(NormalizeDataName(name).GetText(), flags);
}
