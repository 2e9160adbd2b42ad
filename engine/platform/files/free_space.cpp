/*
 * Finds the free space for a path by climbing to the nearest part that statvfs accepts.
 */
#include "engine/platform/files/free_space.h"

#include <sys/statvfs.h>

static bool ReadFreeBytes(const std::string& path, uint64_t& bytes)
{
    struct statvfs status;
    if (statvfs(path.c_str(), &status) != 0)
        return false;
    // Widened before multiplying, so large disks do not overflow.
    bytes = static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
    return true;
}

uint64_t GetFreeBytesAt(const std::string& systemPath)
{
    uint64_t bytes = UINT64_MAX;
    std::string at = systemPath;
    // "saves/new" tries "saves", then falls to "." below; "/a/b" climbs to "/".
    while (!at.empty())
    {
        if (ReadFreeBytes(at, bytes))
            return bytes;
        while (at.size() > 1 && at.back() == '/')
            at.pop_back();
        const size_t slash = at.find_last_of('/');
        if (slash == std::string::npos || at == "/")
            at.clear();
        else
            at.resize(slash == 0 ? 1 : slash);
    }
    return ReadFreeBytes(".", bytes) ? bytes : UINT64_MAX;
}
