/*
 * Answers questions about files on disk and changes their times and read-only state, leaving the
 * system calls to the platform layer. Existence and age are found by a folder search on the path.
 * FileExists accepts whatever entry that search returns, while the age test passes over folders
 * and dot names through CountsAsFile.
 */
#include "engine/core/files/loose_files.h"

#include <cstring>

#include "engine/core/settings/paths.h"
#include "engine/platform/files/directory_search.h"
#include "engine/platform/files/file_system.h"
#include "engine/file_layer_only/system_call_bytes.h"

// Enough for every numbered file a player makes (screenshots count to 99).
static const int32_t kUnusedNameAttempts = 10000;

bool FileExists(CSystemBytes systemPath)
{
    const char* path = CSystemCallBytes::Of(systemPath);
    return !SearchFolder(path).empty();
}

// The pattern takes one int: with "shot%02d", and shot00 and shot01 present, the answer is shot02.
// When every number is taken, out is left as it was.
bool FindUnusedFileName(CString& out, const char* pattern)
{
    for (int32_t number = 0; number < kUnusedNameAttempts; ++number)
    {
        CString candidate;
        candidate.Format(pattern, number);
        if (!FileExists(candidate.GetText()))
        {
            out = candidate;
            return true;
        }
    }
    return false;
}

bool CanWriteFile(const char* path)
{
    return CanSaveEntry(path);
}

// Drops the last part of the path and the separator before it; false for a
// path without a separator.
static bool CutLastPart(CString& path)
{
    // For "a/b/c" the name starts at 4, and the first 3 characters, "a/b", are kept.
    uint32_t nameStart = static_cast<uint32_t>(GetFileNamePart(path.GetText()) - path.GetText());
    if (nameStart == 0)
        return false;
    CString folder;
    path.Left(folder, nameStart - 1);
    path = folder;
    return true;
}

bool CreateFolderPath(const char* path)
{
    CString full(path);
    // A trailing separator leaves an empty last part.
    if (*GetFileNamePart(full.GetText()) == 0)
        CutLastPart(full);
    // An entry already there gives false too, so false alone does not mean that making the folder
    // failed.
    return !FileExists(full.GetText()) && MakeFolderPath(full.GetText());
}

static bool CountsAsFile(const FolderEntry& entry)
{
    return !entry.isFolder && entry.name[0] != '.';
}

static uint64_t GetReferenceTime(const char* reference)
{
    for (const FolderEntry& entry : SearchFolder(reference))
    {
        if (CountsAsFile(entry))
            return entry.lastWriteTime;
    }
    // With no reference file, any file whose time is above 0 counts as newer.
    return 0;
}

bool IsFileNewerThan(const char* path, const char* reference)
{
    uint64_t referenceTime = GetReferenceTime(reference);
    bool isPattern = std::strpbrk(path, "*?") != nullptr;
    for (const FolderEntry& entry : SearchFolder(path))
    {
        if (!CountsAsFile(entry))
            continue;
        if (entry.lastWriteTime > referenceTime)
            return true;
        // A plain path is settled by its first file; a pattern goes on until one match is newer.
        if (!isPattern)
            return false;
    }
    return false;
}

uint64_t GetFileTimeOf(const char* path, int32_t kind)
{
    FileStatus status;
    // 0 stands for a folder or a failed query; a kind other than 1 or 2 gives the last write time.
    if (!QueryFileStatus(path, &status) || status.isFolder)
        return 0;
    if (kind == 1)
        return status.creationTime;
    if (kind == 2)
        return status.lastAccessTime;
    return status.lastWriteTime;
}

bool SetFileTimeOf(const char* path, uint64_t time, uint32_t which)
{
    // The bits combine: 6 passes the same time in both places, and a clear bit passes null in its
    // own.
    return SetFileTimes(path, (which & 2) ? &time : nullptr, (which & 4) ? &time : nullptr);
}

bool GetFileAttributeReadOnly(const char* path)
{
    return IsReadOnlyEntry(path);
}

bool SetFileReadOnly(const char* path, bool readOnly)
{
    return SetReadOnlyEntry(path, readOnly);
}
