#include "engine/platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/files/file_system.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/profile_file.h"

namespace {

// The file of the lock this process holds; -1 before one is taken.
int s_HeldLock = -1;
// The files of the locks beside the person's files this process holds.
std::vector<int> s_HeldFolderLocks;
// A note is a line or two: more is not one of ours.
constexpr size_t kNoteLimit = 4096;

std::string LockFilePath(const char* name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/" + name;
    const std::string path = GetProfileSystemPath(name);
    // A folder that cannot be made leaves no lock: the program runs
    // without one, and the settings' save tells why.
    static_cast<void>(MakeFolderPath(path.substr(0, path.rfind('/') + 1).c_str()));
    return path;
}

// The open file of an exclusive lock taken on the file at that path (made
// when missing); kLockHeldElsewhere when another open file holds it;
// kNoLock when the file cannot be opened.
constexpr int kNoLock = -1;
constexpr int kLockHeldElsewhere = -2;

int TakeExclusiveLock(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return kNoLock;
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        if (error != EINTR)
        {
            close(descriptor);
            return error == EWOULDBLOCK ? kLockHeldElsewhere : kNoLock;
        }
    }
    return descriptor;
}

} // namespace

bool AcquireSingleInstanceLock(const char* name)
{
    // Deliberately never closed: closing would release the lock.
    const int descriptor = TakeExclusiveLock(LockFilePath(name));
    if (descriptor == kNoLock)
        return true;
    if (descriptor == kLockHeldElsewhere)
        return false;
    // A note left by a copy that has ended says nothing of this one.
    s_HeldLock = descriptor;
    SetSingleInstanceNote(std::string());
    return true;
}

bool AcquireFolderLock(const std::string& folder, const char* name)
{
    // A folder that cannot be made leaves no lock: the saves that need it
    // tell why.
    static_cast<void>(MakeFolderPath(folder.c_str()));
    // Deliberately never closed, as above.
    std::string path = ResolveSystemPath(folder);
    if (!path.ends_with('/'))
        path += '/';
    const int descriptor = TakeExclusiveLock(path + name);
    if (descriptor >= 0)
        s_HeldFolderLocks.push_back(descriptor);
    return descriptor != kLockHeldElsewhere;
}

void ReleaseProgramLocks()
{
    if (s_HeldLock >= 0)
        close(s_HeldLock);
    s_HeldLock = -1;
    for (const int descriptor : s_HeldFolderLocks)
        close(descriptor);
    s_HeldFolderLocks.clear();
}

// A reader may come between the two calls and find the note empty, which
// it takes as no note.
bool SetSingleInstanceNote(const std::string& note)
{
    return s_HeldLock >= 0 && ftruncate(s_HeldLock, 0) == 0 &&
           pwrite(s_HeldLock, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size());
}

std::string ReadSingleInstanceNote(const char* name)
{
    const int descriptor = open(LockFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::string();
    std::string note(kNoteLimit, '\0');
    const ssize_t read = pread(descriptor, note.data(), note.size(), 0);
    close(descriptor);
    note.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return note;
}
