#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/platform/files/save_result.h"
#include "engine/platform/files/system_bytes.h"
#include "engine/platform/system/system_error_text.h"

// Every name here is an engine name (its bytes, either separator, any letter
// case), resolved with ResolveSystemPath.
//
// The read-only attribute is the owner-write bit. The layer refuses itself to
// write into an entry whose owner-write bit is clear (a read-only file, or a
// new entry in a read-only folder), and to read a file whose owner-read bit
// is clear, so a program run by root behaves as it does for everyone else.

struct FileStatus
{
    bool isFolder;
    bool isReadOnly;
    uint64_t size;
    uint64_t creationTime; // the last write time where the file system keeps none
    uint64_t lastAccessTime;
    uint64_t lastWriteTime;
};

bool QueryFileStatus(const std::string& name, FileStatus* status);

bool IsReadOnlyEntry(const std::string& name);

// Whether a save may replace the entry, or make it when it is missing: the
// entry is not read-only, and its folder takes new files from the running
// user. The system is asked for that user, so another user's files (an
// installed game's, root's 644) are not taken for the person's own.
bool CanSaveEntry(const std::string& name);

// Whether the running user may change the entry's mode: its owner's (or
// root's). True for a missing entry, which a save makes the user's own.
bool MayChangeEntryMode(const std::string& name);

// Sets or clears the read-only attribute of an existing entry.
bool SetReadOnlyEntry(const std::string& name, bool readOnly);

// Sets the last access and last write times (a null time stays as it is);
// the creation time cannot be set here and is ignored by callers. False for a
// missing or read-only file.
bool SetFileTimes(const std::string& name, const uint64_t* lastAccessTime, const uint64_t* lastWriteTime);

// fopen with the C runtime modes ("rb", "r+b", "wb", "ab"); a folder is never
// opened as a file, and nothing else that is not a regular file (a named
// pipe, a device, a socket, or a link to one) is opened to be read: errno
// is then kNotRegularFileError. No open waits: a write to a pipe no
// program reads is refused at once (ENXIO); a write-only open of a device
// writes to it (/dev/full is a disk always full). A new file's folder must
// exist.
FILE* OpenSystemFile(const std::string& name, const char* mode);

// Why an entry that is there cannot be opened for reading: its permissions
// (EACCES, EPERM, also for a folder above it that may not be searched), a
// folder in its place (EISDIR), a pipe, a device or a socket in its place
// (kNotRegularFileError, found without opening it), a link to nothing
// (ENOENT), a loop of links (ELOOP). None when it opens (its bytes may still be damaged: that is its
// reader's to find), and when no entry of that name is there at all.
struct ReadRefusal
{
    int error = 0; // the system's error number; 0 for none

    explicit operator bool() const { return error != 0; }
    // The system's own words ("Permission denied").
    std::string Reason() const;
    // A save through the link makes the file where it leads: nothing is
    // there to lose.
    bool IsLinkToNothing() const;
};
ReadRefusal FindReadRefusal(const std::string& name);

// Sets the length of an open file (cuts or extends with zeros).
bool SetOpenFileSize(FILE* file, uint64_t size);

// Reads up to n bytes at the position without using or moving the file's
// own position, so that several threads may read one file at once; answers
// the count read. Bytes the file still buffers for writing are not seen:
// the caller flushes first.
size_t ReadOpenFileAt(FILE* file, uint64_t position, void* bytes, size_t n);

// Creates one folder inside an existing one; false, with errno set, when
// the name already exists or its parent is missing or read-only (EACCES).
bool CreateSingleFolder(const std::string& name);
// Makes the folder and each missing one on its way, outermost first; saved
// when it stands at the end. The first that cannot be made stops it, and
// the answer names that one and the system's reason ("Permission denied"
// for a home the person cannot write, "File exists" for a file in its
// place): the person mends that folder, not the file they were told of.
SaveResult MakeFolderPath(CSystemBytes name);
// Makes the folder a file's name resolves into, as MakeFolderPath does: a
// "\" the name holds as a letter ends no folder.
SaveResult MakeFolderOfFile(CSystemBytes name);
// Whether a "\" of the name, a path below the folder, would be read as a
// folder's end, as a stored reference's is (path_resolution.h), so that a
// new file could not be made under the name as typed.
bool ReadsABackslashAsAFolderEnd(CSystemBytes folder, CSystemBytes name);

bool SetCurrentFolder(const std::string& name);
// The name from the root of the file system, as a person finds the entry:
// a relative one joined to the current folder, its "." parts gone.
std::string GetFullName(const std::string& name);

// Whether new files can be made in the folder: a probe under a name of the
// program's own ("./.vantrell-probe-XXXXXX", made only where no entry of
// that name is) is created and removed again, so a file of the player's
// is never opened, cut short or deleted by asking.
bool CanCreateFilesIn(const std::string& folder);

// Whether the folder's entries can be listed; when not, why, in the
// system's words ("Permission denied", "No such file or directory").
bool CanListFolder(const std::string& folder, std::string* why = nullptr);

// Whether anything stands at the name (a folder's with its trailing "/" or
// without): a file, a folder, anything else, or a link, also one to
// nothing or in a loop (the link itself is there).
bool IsEntryThere(const std::string& name);

// The running program's full path; empty when it cannot be had.
std::string GetProgramFilePath();
// A program started in-process by a test lives in the test's program
// folder, not beside the test's own file: the path answered from now on
// (empty: the running file's again).
void SetProgramFilePath(const std::string& path);

// TMPDIR, else "/tmp/", always ending in "/".
std::string GetTempFolderPath();
