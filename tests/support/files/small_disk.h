#pragma once

#include <cstdint>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/process/scoped_environment.h"

// A small disk for the saves of one test: a tmpfs of the given size mounted
// on a fresh folder, in a mount namespace of the test process's own (made on
// first use, private), so that the mount shows nowhere else and ends with
// the process whatever happens to the test. Mounting needs the right to
// (root, as the CI runs); without it IsMounted answers false and the test
// skips. The saves it checks fail as on a person's full disk: the system
// answers "No space left on device".
class CSmallDisk
{
public:
    explicit CSmallDisk(uint64_t bytes);
    ~CSmallDisk();

    bool IsMounted() const { return m_Mounted; }
    // Ends in "/".
    const std::string& Path() const { return m_Folder.Path(); }

    // Takes every free byte with one file, "filler" in the disk's root, or
    // gives them back.
    void Fill() const;
    void Free() const;
    // Refuses every later write, root's too, as a disk mounted read-only
    // does ("Read-only file system"); false while a file on it is open for
    // writing.
    bool MakeReadOnly() const;

    // While one lives, the system's temporary folder (TMPDIR) is the disk,
    // so that the folders tests make (a session's program folder) lie on it.
    class TempFolderScope
    {
    public:
        explicit TempFolderScope(const CSmallDisk& disk) { m_Environment.Set("TMPDIR", disk.Path()); }

    private:
        ScopedEnvironment m_Environment;
    };

    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

private:
    ScopedTempFolder m_Folder;
    bool m_Mounted = false;
};

// The bytes of the files below a folder: what a copy of it takes.
uint64_t FolderBytes(const std::string& folder);
