#pragma once

#include <string>

// Takes the lock that tells a second copy of the program that one already
// runs: an exclusive lock on a file of that name in $XDG_RUNTIME_DIR, else
// in the config folder. The lock is held until the process ends, however
// it ends (the kernel releases it); the file itself stays. False when
// another process holds it. A file that cannot be opened at all takes no
// lock and answers true: a missing runtime folder must not stop the game.
bool AcquireSingleInstanceLock(const char* name);

// Takes the lock that tells another copy of the program that the person's
// files in the folder are in use, wherever it runs (another login, another
// computer sharing the home folder, another runtime folder): an exclusive
// lock on the file of that name in the folder (the folder made when
// missing), held until the process ends. False when another process holds
// it. A folder that cannot be made or a file that cannot be opened takes
// no lock and answers true: the saves into that folder fail and tell why.
bool AcquireFolderLock(const std::string& folder, const char* name);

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
