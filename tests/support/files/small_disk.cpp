#include "tests/support/files/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// unshare gives the calling thread (the one that runs the test and the
// program's main loop) a copy of the mounts; "/" made private keeps the
// tmpfs from propagating back to the system's namespace.
bool InOwnMountNamespace()
{
    static const bool s_Own =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return s_Own;
}

std::string FillerPath(const std::string& disk)
{
    return disk + "filler";
}

} // namespace

CSmallDisk::CSmallDisk(uint64_t bytes)
{
    if (!InOwnMountNamespace())
        return;
    const std::string options = "size=" + std::to_string(bytes);
    m_Mounted = mount("tmpfs", Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

CSmallDisk::~CSmallDisk()
{
    if (m_Mounted)
        umount2(Path().c_str(), MNT_DETACH);
}

void CSmallDisk::Fill() const
{
    const int descriptor = open(FillerPath(Path()).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return;
    // Large pieces first, then ever smaller ones, until not a byte fits.
    std::vector<char> zeros(1 << 20, 0);
    for (size_t piece = zeros.size(); piece > 0; piece /= 2)
    {
        while (write(descriptor, zeros.data(), piece) == static_cast<ssize_t>(piece))
        {
        }
    }
    close(descriptor);
}

void CSmallDisk::Free() const
{
    unlink(FillerPath(Path()).c_str());
}

bool CSmallDisk::MakeReadOnly() const
{
    return m_Mounted && mount("tmpfs", Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

uint64_t FolderBytes(const std::string& folder)
{
    uint64_t bytes = 0;
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    {
        if (it->is_regular_file(ignored))
            bytes += it->file_size(ignored);
    }
    return bytes;
}
