#pragma once

#include <string>

// Takes the lock that tells a second copy of the program that one already
// runs: an exclusive lock on a file of that name in $XDG_RUNTIME_DIR, else
// in the config folder. The lock is held until the process ends, however
// it ends (the kernel releases it); the file itself stays. False when
// another process holds it. A file that cannot be used (missing folder,
// another user's file, a link or anything but a file in its place) takes
// no lock and answers true: a missing runtime folder must not stop the
// game, and the lock on the person's files below still turns away a copy
// that would save over this one's.
bool AcquireSingleInstanceLock(const char* name);

// What taking the lock on the person's files in one folder found.
struct FolderLock
{
    // Another program holds the folder or its lock file: it has the files.
    bool heldElsewhere = false;
    // Whether this program holds the folder itself: every local file
    // system keeps that lock, a network one for the one computer only.
    bool folderHeld = false;
    // Why the lock file, which is there, cannot be held, where its file
    // system keeps locks: the system's error number (kNotRegularFileError
    // for a link, a pipe or anything else but a file). 0 when it is held,
    // when the file system keeps no locks, and when no file can be made
    // there at all (no save into the folder can be made either).
    int fileRefusal = 0;
    // The lock file, as the system names it.
    std::string filePath;
};

// Takes the lock that tells another copy of the program that the person's
// files in the folder are in use, wherever it runs (another login, another
// computer sharing the home folder, another runtime folder): exclusive
// locks on the folder itself and on the file of that name in it (the
// folder made when missing), held until the process ends. A folder this
// program holds already, under another name, is answered held, with
// nothing more to tell.
FolderLock AcquireFolderLock(const std::string& folder, const char* name);

// Releases every lock the process took above, as its end does: for a
// program started again within the process (a test's next session), which
// may run on the same folders.
void ReleaseProgramLocks();

// What the copy holding the lock leaves for the copies it turns away (how
// they reach its window), in the lock's file: empty from the moment the
// lock is taken, replaced by each note. False when it was not written
// (no lock taken, a full disk): the copies turned away then tell the
// person without it.
bool SetSingleInstanceNote(const std::string& note);
// The note of the copy holding the named lock; empty when it left none.
std::string ReadSingleInstanceNote(const char* name);
