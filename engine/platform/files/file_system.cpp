/*
 * Queries, opens, creates and changes files and folders through system calls, mostly on paths that
 * ResolveSystemPath has made from engine names. Permission bits are tested by hand through
 * IsWriteDenied and IsOwnerReadDenied, because the kernel lets root past them. OpenSystemFile
 * looks at an entry twice, by path before the open and by descriptor after it, since it may be
 * swapped in between. Code that adds a lasting entry or changes the current folder also drops
 * cached folder listings, which later name lookups rely on. Where a caller reads errno for the
 * reason, it is kept across cleanup calls.
 */
#include "engine/platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/files/file_time.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/path_resolution_internal.h"
#include "engine/platform/files/write_permission.h"
#include "engine/platform/system/system_error_text.h"
#include "engine/file_layer_only/system_call_bytes.h"

// The final "/" is kept: "data/a.txt" gives "data/" and "/a" gives "/", so a file in the root is
// not taken for one in the current folder. A bare "a.txt" gives an empty string, which a caller
// must turn into "." before asking the system about it.
std::string SystemFolderOf(const std::string& systemPath)
{
    size_t separator = systemPath.rfind('/');
    if (separator == std::string::npos)
        return std::string();
    return systemPath.substr(0, separator + 1);
}

// Goes by the owner-write bit alone, whoever runs the program. An existing entry answers for
// itself; a missing one is answered for by its folder, since making it writes there.
bool IsWriteDenied(const std::string& systemPath)
{
    struct stat status;
    if (stat(systemPath.c_str(), &status) == 0)
        return (status.st_mode & S_IWUSR) == 0;
    std::string folder = SystemFolderOf(systemPath);
    if (stat(folder.empty() ? "." : folder.c_str(), &status) == 0)
        return (status.st_mode & S_IWUSR) == 0;
    // With neither to be had nothing is denied here, and the system call a caller makes next can
    // give its own reason.
    return false;
}

// The birth time where the file system records one.
static bool QueryCreationTime(const std::string& systemPath, timespec* created)
{
    struct statx extended;
    // statx can succeed without a birth time, so the returned mask is checked before stx_btime is
    // read.
    if (statx(AT_FDCWD, systemPath.c_str(), 0, STATX_BTIME, &extended) != 0 || !(extended.stx_mask & STATX_BTIME))
        return false;
    created->tv_sec = extended.stx_btime.tv_sec;
    created->tv_nsec = extended.stx_btime.tv_nsec;
    return true;
}

bool QueryFileStatus(const std::string& name, FileStatus* status)
{
    std::string systemPath = ResolveSystemPath(name);
    struct stat info;
    // On failure the caller's struct is left as it was.
    if (stat(systemPath.c_str(), &info) != 0)
        return false;
    status->isFolder = S_ISDIR(info.st_mode);
    status->isReadOnly = (info.st_mode & S_IWUSR) == 0;
    // For a folder st_size does not measure the files inside, so 0 is given.
    status->size = status->isFolder ? 0 : static_cast<uint64_t>(info.st_size);
    status->lastAccessTime = UnixTimeToFileTime(info.st_atim);
    status->lastWriteTime = UnixTimeToFileTime(info.st_mtim);
    timespec created;
    status->creationTime =
        QueryCreationTime(systemPath, &created) ? UnixTimeToFileTime(created) : status->lastWriteTime;
    return true;
}

bool IsReadOnlyEntry(const std::string& name)
{
    FileStatus status;
    return QueryFileStatus(name, &status) && status.isReadOnly;
}

bool CanSaveEntry(const std::string& name)
{
    const std::string systemPath = ResolveSystemPath(name);
    struct stat status;
    if (stat(systemPath.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) == 0)
        return false;
    // A save writes a new file beside the old one and renames it over it.
    const std::string folder = SystemFolderOf(systemPath);
    const std::string folderPath = folder.empty() ? std::string(".") : folder;
    // Making or renaming an entry needs both write and search permission on the folder, asked for
    // the effective user. Root passes faccessat whatever the write bits say, so IsWriteDenied is
    // needed as well.
    return !IsWriteDenied(folderPath) && faccessat(AT_FDCWD, folderPath.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool MayChangeEntryMode(const std::string& name)
{
    struct stat info;
    // Any failed stat answers true, not only that of a missing entry. The effective user is
    // compared because that is the one chmod goes by in SetReadOnlyEntry.
    return stat(ResolveSystemPath(name).c_str(), &info) != 0 || info.st_uid == geteuid() || geteuid() == 0;
}

bool SetReadOnlyEntry(const std::string& name, bool readOnly)
{
    std::string systemPath = ResolveSystemPath(name);
    struct stat info;
    if (stat(systemPath.c_str(), &info) != 0)
        return false;
    // The mask drops the file type and keeps the permission and special bits. Read-only clears all
    // three write bits, but undoing it sets only the owner's: 0664 becomes 0444, then 0644.
    mode_t mode = info.st_mode & 07777;
    mode = readOnly ? (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return chmod(systemPath.c_str(), mode) == 0;
}

bool SetFileTimes(const std::string& name, const uint64_t* lastAccessTime, const uint64_t* lastWriteTime)
{
    std::string systemPath = ResolveSystemPath(name);
    struct stat info;
    if (stat(systemPath.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || IsWriteDenied(systemPath))
        return false;
    timespec times[2];
    // UTIME_OMIT tells utimensat to leave that stamp alone; a time the caller gives overwrites the
    // whole element, marker included.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccessTime)
        times[0] = FileTimeToUnixTime(*lastAccessTime);
    if (lastWriteTime)
        times[1] = FileTimeToUnixTime(*lastWriteTime);
    return utimensat(AT_FDCWD, systemPath.c_str(), times, 0) == 0;
}

// Looks through the whole mode, as "+" may stand in second or third place: "r+b" and "rb+" both
// write, "rb" does not.
static bool ModeWrites(const char* mode)
{
    return std::strpbrk(mode, "wa+") != nullptr;
}

// "w+b" reads by its "+", while "wb" and "ab" do not, which is what lets those two reach a pipe or
// a device.
static bool ModeReads(const char* mode)
{
    return mode[0] == 'r' || std::strchr(mode, '+') != nullptr;
}

// The owner-read bit is asked as the owner-write bit is: root is refused
// what the person would be.
static bool IsOwnerReadDenied(const struct stat& status)
{
    return !S_ISDIR(status.st_mode) && (status.st_mode & S_IRUSR) == 0;
}

// The open(2) flags of a C runtime mode.
static int OpenFlagsOfMode(const char* mode)
{
    const bool both = std::strchr(mode, '+') != nullptr;
    switch (mode[0])
    {
    case 'w':
        // The file is emptied here, by open itself: the later fdopen with "w" does not truncate.
        return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
        return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return both ? O_RDWR : O_RDONLY;
    }
}

// Opened without waiting, so that a pipe put in a file's place since it was
// looked at is found, not waited on (one no program reads refuses a write
// at once); only a regular file is then read.
static FILE* OpenWithoutWaiting(const std::string& systemPath, const char* mode)
{
    // O_NOCTTY keeps a terminal from becoming the program's controlling one, and O_CLOEXEC keeps
    // the descriptor from programs it starts. The umask cuts 0666 down for a new file.
    const int descriptor = open(systemPath.c_str(), OpenFlagsOfMode(mode) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return nullptr;
    struct stat opened;
    int error = 0;
    // The descriptor is examined, not the path, so the answer holds for what was really opened.
    // The last branch clears O_NONBLOCK, so that later reads and writes wait as they would after
    // fopen.
    if (fstat(descriptor, &opened) != 0)
        error = errno;
    else if (S_ISDIR(opened.st_mode))
        error = EISDIR;
    else if (!S_ISREG(opened.st_mode) && ModeReads(mode))
        error = kNotRegularFileError;
    else if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0)
    {
        // close may change errno, so the saved error is put back after it.
        close(descriptor);
        errno = error;
        return nullptr;
    }
    // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
    // close.
    FILE* file = fdopen(descriptor, mode);
    if (!file)
    {
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

FILE* OpenSystemFile(const std::string& name, const char* mode)
{
    std::string systemPath = ResolveSystemPath(name);
    struct stat info;
    // Noted before the open, which may create the file: only a new name leaves the folder's cached
    // listing out of date.
    bool existed = stat(systemPath.c_str(), &info) == 0;
    if (existed && S_ISDIR(info.st_mode))
    {
        errno = EISDIR;
        return nullptr;
    }
    if (existed && !S_ISREG(info.st_mode) && ModeReads(mode))
    {
        errno = kNotRegularFileError;
        return nullptr;
    }
    // For a missing file IsWriteDenied answers for the folder. The read bit is asked only when the
    // file existed, as info is filled only then.
    if ((ModeWrites(mode) && IsWriteDenied(systemPath)) || (existed && ModeReads(mode) && IsOwnerReadDenied(info)))
    {
        errno = EACCES;
        return nullptr;
    }
    FILE* file = OpenWithoutWaiting(systemPath, mode);
    if (file && !existed)
        ForgetFolderListing(SystemFolderOf(systemPath));
    return file;
}

std::string ReadRefusal::Reason() const
{
    return SystemErrorText(error);
}

bool ReadRefusal::IsLinkToNothing() const
{
    // FindReadRefusal turns a name that is not there into 0, so an ENOENT that remains comes from
    // following a link.
    return error == ENOENT;
}

ReadRefusal FindReadRefusal(const std::string& name)
{
    const std::string systemPath = ResolveSystemPath(name);
    struct stat entry;
    // lstat sees the link itself, so a dangling link gets past this point while a missing name
    // ends here with no refusal.
    if (lstat(systemPath.c_str(), &entry) != 0)
        return ReadRefusal{errno == ENOENT || errno == ENOTDIR ? 0 : errno};
    // Looked at before any open: opening a device may itself act (a tape
    // rewinds, a terminal is taken).
    struct stat followed;
    // A stat that fails, as on a dangling link, is not reported yet: the open below fails too and
    // supplies the error.
    if (stat(systemPath.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode) && !S_ISDIR(followed.st_mode))
        return ReadRefusal{kNotRegularFileError};
    // Not blocking: a pipe put in the file's place is asked, not waited on.
    const int descriptor = open(systemPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return ReadRefusal{errno};
    struct stat opened;
    const bool known = fstat(descriptor, &opened) == 0;
    // Saved before close, which may overwrite errno.
    const int error = known ? 0 : errno;
    close(descriptor);
    if (!known)
        return ReadRefusal{error};
    // Opening a folder read-only succeeds, so it has to be recognised by its type afterwards.
    if (S_ISDIR(opened.st_mode))
        return ReadRefusal{EISDIR};
    if (!S_ISREG(opened.st_mode))
        return ReadRefusal{kNotRegularFileError};
    return ReadRefusal{IsOwnerReadDenied(opened) ? EACCES : 0};
}

bool SetOpenFileSize(FILE* file, uint64_t size)
{
    // Buffered bytes go out first; written after the cut, they could make the file longer again.
    if (std::fflush(file) != 0)
        return false;
    return ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
}

size_t ReadOpenFileAt(FILE* file, uint64_t position, void* bytes, size_t n)
{
    int descriptor = fileno(file);
    size_t done = 0;
    // pread may return less than asked, so the rest is asked for again. With 60 bytes left and n =
    // 100, it gives 60, then 0 for the end, and the answer is 60. An error other than EINTR also
    // ends the loop with the count so far.
    while (done < n)
    {
        ssize_t count =
            pread(descriptor, static_cast<char*>(bytes) + done, n - done, static_cast<off_t>(position + done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        done += static_cast<size_t>(count);
    }
    return done;
}

bool CreateSingleFolder(const std::string& name)
{
    std::string systemPath = ResolveSystemPath(name);
    // With "a/b/" left as it is, SystemFolderOf would answer "a/b/" and not the parent "a/", whose
    // listing must be forgotten below.
    while (systemPath.size() > 1 && systemPath.back() == '/')
        systemPath.pop_back();
    if (systemPath.empty())
    {
        errno = ENOENT;
        return false;
    }
    if (IsWriteDenied(systemPath))
    {
        errno = EACCES;
        return false;
    }
    if (mkdir(systemPath.c_str(), 0777) != 0)
        return false;
    ForgetFolderListing(SystemFolderOf(systemPath));
    return true;
}

static bool IsFolderStanding(const std::string& systemPath)
{
    struct stat status;
    return stat(systemPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

SaveResult MakeFolderPath(CSystemBytes name)
{
    std::string path = ResolveSystemPath(CSystemCallBytes::Of(name));
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Most saves find their folder standing: one look answers them.
    if (path.empty() || IsFolderStanding(path))
        return SaveResult::Saved();
    // The search starts at 1 to skip a leading "/". "/data/a/b" is tried as "/data", "/data/a"
    // and, when find gives npos, the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        const std::string folder = path.substr(0, end);
        if (!IsFolderStanding(folder) && !CreateSingleFolder(folder))
            return SaveResult::FolderNotMade(folder, errno);
        if (end == std::string::npos)
            return SaveResult::Saved();
    }
}

SaveResult MakeFolderOfFile(CSystemBytes name)
{
    // A file in the current folder has an empty folder part, which MakeFolderPath answers as
    // saved.
    return MakeFolderPath(SystemFolderOf(ResolveSystemPath(CSystemCallBytes::Of(name))).c_str());
}

bool ReadsABackslashAsAFolderEnd(CSystemBytes folder, CSystemBytes name)
{
    return ReadsABackslashAsAFolderEnd(std::string(CSystemCallBytes::Of(folder)),
                                       std::string(CSystemCallBytes::Of(name)));
}

std::string GetFullName(const std::string& name)
{
    std::error_code failed;
    const std::filesystem::path full = std::filesystem::absolute(ResolveSystemPath(name), failed);
    // lexically_normal works on the text alone, so the entry need not exist. If the current folder
    // cannot be had, the name comes back as given.
    return failed ? name : full.lexically_normal().string();
}

bool SetCurrentFolder(const std::string& name)
{
    if (chdir(ResolveSystemPath(name).c_str()) != 0)
        return false;
    // Cached listings of relative folders now name other folders.
    ForgetAllFolderListings();
    return true;
}

// Empty means that no path was set and the system is asked.
static std::string s_ProgramFilePath;

void SetProgramFilePath(const std::string& path)
{
    s_ProgramFilePath = path;
}

std::string GetProgramFilePath()
{
    if (!s_ProgramFilePath.empty())
        return s_ProgramFilePath;
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    // readlink adds no terminating zero, so the length it returns bounds the string.
    return std::string(path, static_cast<size_t>(length));
}

std::string GetTempFolderPath()
{
    const char* configured = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also keeps back() below from being called on an empty
    // string.
    std::string folder = configured && configured[0] ? std::string(configured) : "/tmp/";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool CanListFolder(const std::string& folder, std::string* why)
{
    DIR* listing = opendir(ResolveSystemPath(folder).c_str());
    if (listing == nullptr)
    {
        if (why != nullptr)
            *why = std::strerror(errno);
        return false;
    }
    closedir(listing);
    return true;
}

bool IsEntryThere(const std::string& name)
{
    // Asked without a trailing "/", which would follow a link and ask for
    // a folder.
    std::string path = ResolveSystemPath(name);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat entry;
    return lstat(path.c_str(), &entry) == 0;
}

bool CanCreateFilesIn(const std::string& folder)
{
    // The folder's own bits are asked (root ignores them when creating);
    // an entry that happens to bear the probe's pattern says nothing.
    std::string probe = ResolveSystemPath(folder);
    if (IsWriteDenied(probe.empty() ? "." : probe))
        return false;
    // An empty path stays bare, since adding "/" would put the probe in the root.
    if (!probe.empty() && probe.back() != '/')
        probe += '/';
    probe += ".vantrell-probe-XXXXXX";
    // mkstemp writes the name it chose over the X's in the buffer, so the unlink below removes
    // that very file.
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0)
        return false;
    close(descriptor);
    unlink(probe.c_str());
    return true;
}
