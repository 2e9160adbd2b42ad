#include "engine/platform/files/directory_search.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "engine/platform/files/file_time.h"
#include "engine/platform/files/folder_listing.h"
#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/text_encoding.h"

// The bytes of the UTF-8 character that starts at n: its lead byte and
// the continuation bytes after it.
static size_t CharacterBytes(const std::string& name, size_t n)
{
    size_t end = n + 1;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        ++end;
    return end - n;
}

// Both texts already folded; classic backtracking over the last "*". A
// "*" of the pattern is a run even where the name holds a "*" itself.
static bool MatchesFolded(const std::string& pattern, const std::string& name)
{
    size_t p = 0;
    size_t n = 0;
    size_t starPattern = std::string::npos;
    size_t starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '?')
        {
            ++p;
            n += CharacterBytes(name, n);
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            starPattern = p++;
            starName = n;
        }
        else if (p < pattern.size() && pattern[p] == name[n])
        {
            ++p;
            ++n;
        }
        else if (starPattern != std::string::npos)
        {
            p = starPattern + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

static bool HasDot(const std::string& name)
{
    return name.find('.') != std::string::npos;
}

static bool EndsWith(const std::string& text, const char* ending)
{
    std::string tail = ending;
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Both read as NameAsUtf8 reads them and folded: a search folds its
// pattern once, and a listing holds each name so (its folded reading).
static bool MatchesFoldedWildcard(const std::string& foldedPattern, const std::string& foldedName)
{
    if (MatchesFolded(foldedPattern, foldedName))
        return true;
    if (EndsWith(foldedPattern, ".*"))
        return !HasDot(foldedName) && MatchesFolded(foldedPattern.substr(0, foldedPattern.size() - 2), foldedName);
    if (EndsWith(foldedPattern, "."))
        return !HasDot(foldedName) && MatchesFolded(foldedPattern.substr(0, foldedPattern.size() - 1), foldedName);
    return false;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name)
{
    return MatchesFoldedWildcard(FoldedReading(pattern), FoldedReading(name));
}

std::vector<FolderEntry> SearchFolder(const std::string& pattern)
{
    std::vector<FolderEntry> entries;
    // A "\" is a letter of the pattern, as of every name, unless it is a
    // stored reference's (path_resolution.h).
    std::string namePattern;
    const std::string systemFolder = ResolveFolderOfLastPart(pattern, &namePattern);
    if (namePattern.empty())
        return entries;

    std::shared_ptr<const FolderListing> listing = GetFolderListing(systemFolder);
    if (!listing)
        return entries;
    const std::string foldedPattern = FoldedReading(namePattern);
    for (const ListedName& listed : *listing)
    {
        if (!MatchesFoldedWildcard(foldedPattern, listed.foldedReading))
            continue;
        struct stat status;
        std::string path = systemFolder + listed.name;
        // An entry removed since the listing was made is no longer there.
        if (stat(path.c_str(), &status) != 0)
            continue;
        FolderEntry entry;
        entry.name = listed.name;
        entry.isFolder = S_ISDIR(status.st_mode);
        entry.size = entry.isFolder ? 0 : static_cast<uint64_t>(status.st_size);
        entry.lastWriteTime = UnixTimeToFileTime(status.st_mtim);
        entries.push_back(entry);
    }
    return entries;
}

std::string RealFolderPath(const std::string& name)
{
    const std::string path = ResolveSystemPath(name);
    char real[PATH_MAX];
    if (realpath(path.empty() ? "." : path.c_str(), real) == nullptr)
        return std::string();
    return real;
}

bool IsWithinRealFolder(const std::string& realPath, const std::string& realFolder)
{
    if (realFolder == "/")
        return true;
    return realPath.starts_with(realFolder) &&
           (realPath.size() == realFolder.size() || realPath[realFolder.size()] == '/');
}
