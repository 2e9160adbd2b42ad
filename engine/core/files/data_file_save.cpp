#include "engine/core/files/data_file_save.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/archives/member_name_safety.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/memory_file_name.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/settings/paths.h"
#include "engine/platform/files/durable_save.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/free_space.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// What a cache may never take from the disk: the records and the settings,
// a person's work, are written after many caches, and each of them is far
// smaller than this.
constexpr uint64_t kFreeSpaceKeptFromCaches = 8u << 20;

// Writes that cannot be made beside the target and moved over it: members
// of archives, members appended to an archive, memory files.
bool WritesInPlace(const char* fileName, uint32_t flags)
{
    return strchr(fileName, ';') != nullptr || (flags & OPEN_ARCHIVES_ONLY) != 0 || IsMemoryFileName(fileName) ||
           DataFileExistsIn(fileName, flags);
}

SaveResult StoreInPlace(const char* fileName, uint32_t flags, const uint8_t* bytes, uint32_t size)
{
    CFile file;
    if (!file.Open(fileName, flags | OPEN_WRITE | OPEN_CREATE))
        return SaveResult::Failed(errno);
    const bool written = file.Write(bytes, size) == size;
    const int writeError = errno != 0 ? errno : ENOSPC;
    const bool closed = file.Close();
    if (!written)
        return SaveResult::Failed(writeError);
    return closed ? SaveResult::Saved() : SaveResult::Failed(errno);
}

} // namespace

SaveResult StoreDataFile(CSystemBytes systemFileName, uint32_t flags, const uint8_t* bytes, uint32_t size)
{
    const char* fileName = CSystemCallBytes::Of(systemFileName);
    if (IsAbsoluteDataName(fileName))
        flags |= OPEN_NAME_UNCHANGED;
    // A data name is relative to its root; one that climbs out of it was
    // built from a name a pack or a round gave, not by the program.
    else if (!IsNameBelowItsRoot(fileName))
        return SaveResult::Failed(EACCES);
    const SaveFlush flush = (flags & OPEN_REBUILDABLE) != 0 ? SaveFlush::kRebuildable : SaveFlush::kToDisk;
    flags &= ~(OPEN_COMPRESSED | OPEN_REBUILDABLE);
    if (WritesInPlace(fileName, flags))
        return StoreInPlace(fileName, flags, bytes, size);

    CString target;
    ResolveDataPath(target, fileName, flags);
    if (flush == SaveFlush::kRebuildable &&
        GetFreeBytesAt(ResolveSystemPath(target.GetText())) < kFreeSpaceKeptFromCaches + size)
        return SaveResult::Failed(ENOSPC);
    if ((flags & OPEN_CREATE_FOLDERS) != 0)
    {
        const SaveResult made = MakeFolderOfFile(target.GetText());
        if (!made)
            return made;
    }
    return SaveFileDurably(target.GetText(), bytes, size, (flags & OPEN_CLEAR_READ_ONLY) != 0, flush);
}

SaveResult KeepFileCopy(const char* fileName)
{
    CFile original;
    if (!original.Open(fileName, OPEN_READ | OPEN_WHOLE_FILE))
        return SaveResult::Failed(errno);
    std::string bytes(original.GetSize(), '\0');
    bytes.resize(original.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    original.Close();
    const uint32_t nameFlags = IsAbsoluteDataName(fileName) ? OPEN_NAME_UNCHANGED : 0;
    CString copy;
    for (uint32_t n = 1; n != 0; n++)
    {
        copy.Format("%s.before-update-%u", fileName, n);
        if (GetDataFileTime(copy.GetText(), nameFlags, kFileTimeLastWrite) == 0)
            break;
    }
    return StoreDataFile(copy.GetText(), 0, reinterpret_cast<const uint8_t*>(bytes.data()),
                         static_cast<uint32_t>(bytes.size()));
}
