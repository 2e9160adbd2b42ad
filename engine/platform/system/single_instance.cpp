#include "engine/platform/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/files/file_system.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/profile_file.h"

// How a copy of the program keeps others off what it uses.
//
// A lock is flock's: exclusive, taken without waiting, and released by the
// kernel however the process ends. It belongs to the open file, not the
// process, so this program opening an entry it holds a second time (a
// folder reached by two names: a link, a path spelt with "//", two lock
// files that are links of one) would find it held, by itself, and refuse
// itself. An entry is therefore known by what it is (its device and
// inode), and one this program holds is never taken again.
//
// The person's files are held by two locks in each of their folders: one
// on the folder itself, one on a lock file in it. The folder's needs
// nothing of the person's to be usable, only the folder to be readable,
// and every local file system keeps it; but a network one keeps a
// folder's lock for one computer alone. The file's lock reaches a copy on
// another computer sharing the home folder where the network file system
// carries locks, but only while the file is one the program may open.
// Each start takes both, and either held by another refuses the start; a
// lock file that cannot be held is answered, for the person to be told.
//
// A lock file is never opened through a link, nor opened at all when it
// is not a file: nothing is made or written where a link leads (the
// desktop's note would empty the file it names), and opening a device may
// do what the device does.

namespace {

struct HeldEntry
{
    dev_t device;
    ino_t inode;
    // Open while the lock is held: closing it releases the lock.
    int descriptor;
};

// The entries this program holds a lock on.
std::vector<HeldEntry>& HeldEntries()
{
    static std::vector<HeldEntry> held;
    return held;
}

bool IsHeldHere(const struct stat& entry)
{
    const std::vector<HeldEntry>& held = HeldEntries();
    return std::any_of(held.begin(), held.end(), [&](const HeldEntry& one) {
        return one.device == entry.st_dev && one.inode == entry.st_ino;
    });
}

// The file of the desktop's lock; -1 while this program holds none.
int s_HeldLock = -1;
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

enum class LockTaken
{
    kTaken,
    // This program held the entry already; the descriptor given is closed.
    kHeldHere,
    kHeldElsewhere,
    // The file system keeps no locks (a network one without its lock
    // service); the descriptor is closed.
    kNotKept,
};

// Takes the exclusive lock on the open entry, whose descriptor then stays
// open; any other answer closes it.
LockTaken TakeLock(int descriptor)
{
    struct stat entry;
    if (fstat(descriptor, &entry) != 0)
    {
        close(descriptor);
        return LockTaken::kNotKept;
    }
    if (IsHeldHere(entry))
    {
        close(descriptor);
        return LockTaken::kHeldHere;
    }
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        const int error = errno;
        if (error != EINTR)
        {
            close(descriptor);
            return error == EWOULDBLOCK ? LockTaken::kHeldElsewhere : LockTaken::kNotKept;
        }
    }
    HeldEntries().push_back({entry.st_dev, entry.st_ino, descriptor});
    return LockTaken::kTaken;
}

// A lock file opened to be locked and written: made when missing, never
// through a link, and only when it is a file.
struct OpenedLockFile
{
    int descriptor = -1;
    // Why it could not be opened: the system's error number, or
    // kNotRegularFileError.
    int error = 0;
    // Whether an entry of its name is there.
    bool present = false;
};

OpenedLockFile OpenLockFile(const std::string& path)
{
    OpenedLockFile file;
    struct stat entry;
    file.present = lstat(path.c_str(), &entry) == 0;
    if (file.present && !S_ISREG(entry.st_mode))
    {
        file.error = S_ISDIR(entry.st_mode) ? EISDIR : kNotRegularFileError;
        return file;
    }
    // Whatever was put in its place since is refused by the open itself.
    file.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file.descriptor < 0)
    {
        file.error = errno == ELOOP ? kNotRegularFileError : errno;
        file.present = file.present || lstat(path.c_str(), &entry) == 0;
        return file;
    }
    if (fstat(file.descriptor, &entry) != 0 || !S_ISREG(entry.st_mode))
    {
        close(file.descriptor);
        file.descriptor = -1;
        file.error = kNotRegularFileError;
        file.present = true;
    }
    return file;
}

// The lock on the folder itself; its identity is what a second name of it
// is known by.
LockTaken TakeFolderItselfLock(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return LockTaken::kNotKept;
    return TakeLock(descriptor);
}

} // namespace

bool AcquireSingleInstanceLock(const char* name)
{
    const OpenedLockFile file = OpenLockFile(LockFilePath(name));
    if (file.descriptor < 0)
        return true;
    const LockTaken taken = TakeLock(file.descriptor);
    if (taken == LockTaken::kHeldElsewhere)
        return false;
    if (taken == LockTaken::kTaken)
    {
        // A note left by a copy that has ended says nothing of this one.
        s_HeldLock = file.descriptor;
        SetSingleInstanceNote(std::string());
    }
    return true;
}

FolderLock AcquireFolderLock(const std::string& folder, const char* name)
{
    // A folder that cannot be made leaves no lock: the saves that need it
    // tell why.
    static_cast<void>(MakeFolderPath(folder.c_str()));
    std::string path = ResolveSystemPath(folder);
    if (!path.ends_with('/'))
        path += '/';
    FolderLock lock;
    lock.filePath = path + name;
    const LockTaken folderTaken = TakeFolderItselfLock(path);
    lock.heldElsewhere = folderTaken == LockTaken::kHeldElsewhere;
    lock.folderHeld = folderTaken == LockTaken::kTaken || folderTaken == LockTaken::kHeldHere;
    // Under another name it was answered in full then.
    if (folderTaken == LockTaken::kHeldHere || lock.heldElsewhere)
        return lock;
    const OpenedLockFile file = OpenLockFile(lock.filePath);
    if (file.descriptor < 0)
    {
        // A file that is not there and cannot be made: no save can be made
        // in the folder either, and each says why.
        lock.fileRefusal = file.present ? file.error : 0;
        return lock;
    }
    lock.heldElsewhere = TakeLock(file.descriptor) == LockTaken::kHeldElsewhere;
    return lock;
}

void ReleaseProgramLocks()
{
    for (const HeldEntry& entry : HeldEntries())
        close(entry.descriptor);
    HeldEntries().clear();
    s_HeldLock = -1;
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
    // Only the file a copy could have written: not through a link, not a
    // pipe that would wait for a writer.
    const int descriptor = open(LockFilePath(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::string();
    struct stat entry;
    std::string note(kNoteLimit, '\0');
    const ssize_t read =
        fstat(descriptor, &entry) == 0 && S_ISREG(entry.st_mode) ? pread(descriptor, note.data(), note.size(), 0) : 0;
    close(descriptor);
    note.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return note;
}
