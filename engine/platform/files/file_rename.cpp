/*
 * Renames a file only after checking that the source is no folder, the target is free and the
 * source's folder is writable.
 */
#include "engine/platform/files/file_rename.h"

#include <cstdio>
#include <sys/stat.h>

#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/path_resolution_internal.h"
#include "engine/platform/files/write_permission.h"

bool RenameSystemFile(const std::string& name, const std::string& newName)
{
    const std::string from = ResolveSystemPath(name);
    const std::string to = ResolveSystemPath(newName);
    struct stat info;
    if (stat(from.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || stat(to.c_str(), &info) == 0)
        return false;
    const std::string folder = SystemFolderOf(from);
    // An empty folder means the current one, which stat knows only as ".".
    if (IsWriteDenied(folder.empty() ? std::string(".") : folder))
        return false;
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    // The cached listing still holds the old name.
    ForgetFolderListing(folder);
    return true;
}
