#include "engine/platform/files/durable_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/files/directory_search.h"
#include "engine/platform/files/durable_save_internal.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/path_resolution_internal.h"
#include "engine/platform/files/write_permission.h"

static FileSyncCall s_SyncFile = &fsync;

FileSyncCall SetFileSyncCall(FileSyncCall call)
{
    FileSyncCall previous = s_SyncFile;
    s_SyncFile = call;
    return previous;
}

// The program's own number among the running ones, taken once as it
// starts: what sets its temporaries apart from another program's.
static const long s_ProgramNumber = static_cast<long>(getpid());

// The temporary lies in the target's folder (so the rename is atomic) under
// a short name made from the target's and the program's: it fits wherever
// the target's name fits, two programs saving one target never write one
// temporary, and the next save of the same target by this program finds
// what a killed one left.
std::string GetSaveTemporaryPath(const std::string& systemPath)
{
    const std::string folder = SystemFolderOf(systemPath);
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = folder.size(); i < systemPath.size(); i++)
        hash = (hash ^ static_cast<unsigned char>(systemPath[i])) * 1099511628211ull;
    char name[48];
    std::snprintf(name, sizeof(name), ".%016llx-%ld.saving", static_cast<unsigned long long>(hash), s_ProgramNumber);
    return folder + name;
}

// "." + 16 hexadecimal digits + an optional "-" and a process number +
// ".saving": the names above, and the ones saves made before temporaries
// named their process.
bool IsSaveTemporaryName(const std::string& name)
{
    constexpr size_t kHashDigits = 16;
    const std::string end = ".saving";
    if (name.size() < 1 + kHashDigits + end.size() || name[0] != '.' || !name.ends_with(end))
        return false;
    for (size_t i = 1; i <= kHashDigits; i++)
    {
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    }
    const std::string process = name.substr(1 + kHashDigits, name.size() - 1 - kHashDigits - end.size());
    if (process.empty())
        return true;
    return process.size() > 1 && process[0] == '-' &&
           std::all_of(process.begin() + 1, process.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A target that is a symbolic link (a player's records kept in a synced
// folder, a round shared between sets) is saved where the link leads: the
// new file replaces the link's target, and the link stays. A link to no file
// yet makes that file. Links are followed as the system follows them, to a
// bound that a loop of links reaches.
static std::string FollowLinks(std::string path)
{
    constexpr int kMostLinksFollowed = 40;
    for (int followed = 0; followed < kMostLinksFollowed; followed++)
    {
        struct stat entry;
        if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return path;
        std::string target(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<size_t>(length));
        path = target.starts_with('/') ? target : SystemFolderOf(path) + target;
    }
    return path;
}

namespace {

std::string RealPathOf(const std::string& systemPath)
{
    char real[PATH_MAX];
    return realpath(systemPath.c_str(), real) != nullptr ? std::string(real) : std::string();
}

// One sweep of leftover temporaries, from one folder: each folder it
// reaches is listed once, whatever name reaches it, so that a link back
// up or across the tree is no loop.
class CLeftoverSweep
{
public:
    explicit CLeftoverSweep(const std::string& realRoot)
        : m_RealRoot(realRoot)
    {
    }

    void Sweep(const std::string& systemFolder, const std::string& realFolder, SweepReach reach)
    {
        if (!m_Swept.insert(realFolder).second)
            return;
        const std::vector<std::string> folders = SweepOne(systemFolder);
        if (reach != SweepReach::kFoldersBelow)
            return;
        for (const std::string& name : folders)
        {
            const std::string inner = systemFolder + name + "/";
            const std::string realInner = RealPathOf(inner);
            if (!realInner.empty() && IsWithinRealFolder(realInner, m_RealRoot))
                Sweep(inner, realInner, reach);
        }
    }

    // The folders of linked files' targets, last: one of them may lie in
    // the tree, which is then swept whole first.
    void SweepLinkedFilesFolders()
    {
        // Links in those folders lead nowhere a save of the game's wrote:
        // a save follows a link to its end, where the link's real path is.
        const std::vector<std::string> folders = std::move(m_LinkedFilesFolders);
        for (const std::string& folder : folders)
        {
            const std::string realFolder = RealPathOf(folder.empty() ? std::string(".") : folder);
            if (!realFolder.empty())
                Sweep(realFolder.ends_with('/') ? realFolder : realFolder + "/", realFolder, SweepReach::kFolderOnly);
        }
    }

private:
    // Removes the folder's temporaries; answers the names of its folders
    // (links to folders among them) that the game's listings enter, and
    // keeps the folders its links to files lead to.
    std::vector<std::string> SweepOne(const std::string& systemFolder)
    {
        std::vector<std::string> folders;
        DIR* listing = opendir(systemFolder.c_str());
        if (listing == nullptr)
            return folders;
        bool removed = false;
        while (const dirent* entry = readdir(listing))
        {
            const std::string name = entry->d_name;
            const std::string path = systemFolder + name;
            struct stat own;
            if (name == "." || name == ".." || lstat(path.c_str(), &own) != 0)
                continue;
            if (S_ISREG(own.st_mode) && IsSaveTemporaryName(name))
            {
                removed = unlink(path.c_str()) == 0 || removed;
                continue;
            }
            if (!S_ISLNK(own.st_mode))
            {
                if (S_ISDIR(own.st_mode) && name[0] != '.')
                    folders.push_back(name);
                continue;
            }
            struct stat led;
            const bool leads = stat(path.c_str(), &led) == 0;
            if (leads && S_ISDIR(led.st_mode))
            {
                if (name[0] != '.')
                    folders.push_back(name);
            }
            // A save through a link to a file, or to no file yet, writes
            // where the link leads.
            else if (leads ? S_ISREG(led.st_mode) : errno == ENOENT)
                m_LinkedFilesFolders.push_back(SystemFolderOf(FollowLinks(path)));
        }
        closedir(listing);
        if (removed)
            ForgetFolderListing(systemFolder);
        return folders;
    }

    std::string m_RealRoot;
    std::set<std::string> m_Swept;
    std::vector<std::string> m_LinkedFilesFolders;
};

} // namespace

void RemoveLeftoverSaveTemporaries(const std::string& folder, SweepReach reach)
{
    std::string systemFolder = ResolveSystemPath(folder);
    if (!systemFolder.ends_with('/'))
        systemFolder += '/';
    const std::string realFolder = RealPathOf(systemFolder);
    if (realFolder.empty())
        return;
    CLeftoverSweep sweep(realFolder);
    sweep.Sweep(systemFolder, realFolder, reach);
    sweep.SweepLinkedFilesFolders();
}

static bool WriteAll(int descriptor, const void* bytes, size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0)
    {
        const ssize_t count = write(descriptor, next, size);
        if (count < 0)
            return false;
        // A write that takes nothing without an error: the disk is full.
        if (count == 0)
        {
            errno = ENOSPC;
            return false;
        }
        next += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

// Writes (and, unless told otherwise, flushes) the temporary file; a
// failure leaves none behind.
static SaveResult WriteTemporary(const std::string& temporary, const void* bytes, size_t size, const struct stat* old,
                                 bool makeWritable, SaveFlush flush)
{
    // What a killed save left may even be read-only; it is ours to remove.
    unlink(temporary.c_str());
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return SaveResult::Failed(errno);
    bool written = WriteAll(descriptor, bytes, size);
    if (written && old != nullptr)
        written = fchmod(descriptor, (old->st_mode & 07777) | (makeWritable ? S_IWUSR : 0)) == 0;
    written = written && (flush == SaveFlush::kRebuildable || s_SyncFile(descriptor) == 0);
    // A full disk may show only when the bytes are flushed or closed.
    int error = written ? 0 : errno;
    if (close(descriptor) != 0 && written)
    {
        error = errno;
        written = false;
    }
    if (written)
        return SaveResult::Saved();
    unlink(temporary.c_str());
    return SaveResult::Failed(error);
}

// Some file systems cannot flush a folder; the rename has happened by then,
// so the save stands either way.
static void SyncFolder(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    s_SyncFile(descriptor);
    close(descriptor);
}

SaveResult SaveSystemFileDurably(const std::string& linkOrPath, const void* bytes, size_t size, bool makeWritable,
                                 SaveFlush flush)
{
    const std::string systemPath = FollowLinks(linkOrPath);
    const std::string folder = SystemFolderOf(systemPath);
    const std::string folderPath = folder.empty() ? std::string(".") : folder;
    struct stat old;
    const bool exists = stat(systemPath.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return SaveResult::Failed(EISDIR);
    // What the program could not read, it cannot know to be its own to lose.
    if (const ReadRefusal unread = exists ? FindReadRefusal(systemPath) : ReadRefusal())
        return SaveResult::Failed(unread.error);
    if (IsWriteDenied(folderPath) || (exists && (old.st_mode & S_IWUSR) == 0 && !makeWritable))
        return SaveResult::Failed(EACCES);

    const std::string temporary = GetSaveTemporaryPath(systemPath);
    const SaveResult written = WriteTemporary(temporary, bytes, size, exists ? &old : nullptr, makeWritable, flush);
    if (!written)
        return written;
    if (std::rename(temporary.c_str(), systemPath.c_str()) != 0)
    {
        const int error = errno;
        unlink(temporary.c_str());
        return SaveResult::Failed(error);
    }
    if (flush == SaveFlush::kToDisk)
        SyncFolder(folderPath);
    ForgetFolderListing(folder);
    return SaveResult::Saved();
}

SaveResult SaveFileDurably(const std::string& name, const void* bytes, size_t size, bool makeWritable, SaveFlush flush)
{
    return SaveSystemFileDurably(ResolveSystemPath(name), bytes, size, makeWritable, flush);
}
