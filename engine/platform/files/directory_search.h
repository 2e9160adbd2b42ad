#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FolderEntry
{
    std::string name; // the entry's own bytes on disk (normally UTF-8)
    bool isFolder;
    uint64_t size;
    uint64_t lastWriteTime;  // file time
};

// Lists the entries of one folder that match the last component of the
// pattern ("Data/Sounds/*.wav"); "." and ".." are entries too, as callers
// that test a folder with "folder/*.*" expect. Entries come sorted by their
// upper-case-folded bytes, so every enumeration is reproducible.
std::vector<FolderEntry> SearchFolder(const std::string& pattern);

// The matching rules of the directory search, pattern and name both read
// as NameAsUtf8 reads them: "*" any run, "?" one character (however many
// bytes UTF-8 gives it), ASCII case ignored; a pattern ending in ".*" also
// matches a name without a dot ("*.*" matches "README"), one ending in a
// lone "." matches only names without a dot ("*." matches "README", not
// "a.txt").
bool MatchesWildcard(const std::string& pattern, const std::string& name);

// The folder an engine name leads to on disk, every symbolic link and "."
// or ".." resolved, without a closing "/"; empty when it is not there.
std::string RealFolderPath(const std::string& name);

// Whether the real path is the folder's or lies below it.
bool IsWithinRealFolder(const std::string& realPath, const std::string& realFolder);
