#include "engine/platform/files/path_resolution.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/files/file_time.h"
#include "engine/platform/files/folder_listing.h"
#include "engine/platform/files/path_resolution_internal.h"
#include "engine/platform/files/text_encoding.h"

namespace {
struct CachedListing
{
    dev_t device;
    ino_t inode;
    timespec modified;
    bool settled; // read when the folder's time was old enough to trust
    std::shared_ptr<const FolderListing> names;
};
}

// Names are resolved on the main thread and on the threads that read sound
// data, so the cache is locked; a folder is read outside the lock; two
// threads that miss at once both read it and the later store wins.
static std::mutex s_ListingsLock;
static std::map<std::string, CachedListing> s_Listings;

std::string FoldAsciiToUpper(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return folded;
}

std::string FoldedReading(const std::string& name)
{
    return FoldAsciiToUpper(NameAsUtf8(name));
}

static bool SortsBefore(const ListedName& a, const ListedName& b)
{
    // std::string compares as unsigned bytes, which is the order wanted.
    if (a.foldedName != b.foldedName)
        return a.foldedName < b.foldedName;
    return a.name < b.name;
}

static bool ReadFolder(const std::string& systemFolder, FolderListing* names)
{
    DIR* folder = opendir(systemFolder.c_str());
    if (!folder)
        return false;
    names->clear();
    while (dirent* entry = readdir(folder))
    {
        ListedName listed;
        listed.name = entry->d_name;
        listed.foldedName = FoldAsciiToUpper(listed.name);
        listed.foldedReading = FoldedReading(listed.name);
        names->push_back(listed);
    }
    closedir(folder);
    std::sort(names->begin(), names->end(), SortsBefore);
    return true;
}

static bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// "Data", "Data/" and "Data//" are one folder and share one listing.
static std::string ListingKey(const std::string& systemFolder)
{
    std::string key = systemFolder;
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key.empty() ? "." : key;
}

std::shared_ptr<const FolderListing> GetFolderListing(const std::string& systemFolder)
{
    std::string folder = ListingKey(systemFolder);
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        ForgetFolderListing(folder);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(s_ListingsLock);
        auto found = s_Listings.find(folder);
        if (found != s_Listings.end())
        {
            const CachedListing& cached = found->second;
            if (cached.settled && cached.device == status.st_dev && cached.inode == status.st_ino &&
                SameTime(cached.modified, status.st_mtim))
                return cached.names;
        }
    }
    auto names = std::make_shared<FolderListing>();
    if (!ReadFolder(folder, names.get()))
        return nullptr;
    CachedListing listing;
    listing.device = status.st_dev;
    listing.inode = status.st_ino;
    listing.modified = status.st_mtim;
    listing.settled = IsModificationTimeSettled(status.st_mtim);
    listing.names = std::move(names);
    std::lock_guard<std::mutex> lock(s_ListingsLock);
    CachedListing& stored = s_Listings[folder];
    stored = std::move(listing);
    return stored.names;
}

void ForgetFolderListing(const std::string& systemFolder)
{
    std::lock_guard<std::mutex> lock(s_ListingsLock);
    s_Listings.erase(ListingKey(systemFolder));
}

void ForgetAllFolderListings()
{
    std::lock_guard<std::mutex> lock(s_ListingsLock);
    s_Listings.clear();
}

std::string NormalizeSeparators(const std::string& name)
{
    std::string normalized;
    normalized.reserve(name.size());
    for (char c : name)
    {
        char separated = c == '\\' ? '/' : c;
        if (separated == '/' && !normalized.empty() && normalized.back() == '/')
            continue;
        normalized += separated;
    }
    return normalized;
}

static std::string JoinSystemPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The on-disk spelling of one component inside an existing folder, or empty.
static std::string FindComponent(const std::string& systemFolder, const std::string& component)
{
    struct stat status;
    if (lstat(JoinSystemPath(systemFolder, component).c_str(), &status) == 0)
        return component;
    std::shared_ptr<const FolderListing> listing = GetFolderListing(systemFolder);
    if (!listing)
        return std::string();
    const std::string folded = FoldAsciiToUpper(component);
    for (const ListedName& listed : *listing)
    {
        if (listed.foldedName == folded)
            return listed.name;
    }
    const std::string foldedReading = FoldedReading(component);
    for (const ListedName& listed : *listing)
    {
        if (listed.foldedReading == foldedReading)
            return listed.name;
    }
    return std::string();
}

// The parts of a name between its "/", runs of them counting as one.
static std::vector<std::string> SlashParts(const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (end > start)
            parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The path resolved so far, whether every part of it exists, and whether
// a "\" of it was read as a stored reference's.
struct ResolvedPath
{
    std::string path;
    bool stillExists = true;
    bool isStoredReference = false;
};

static void AddPart(ResolvedPath& resolved, const std::string& component)
{
    std::string spelt;
    if (component == "." || component == "..")
        spelt = component;
    else
    {
        if (resolved.stillExists)
            spelt = FindComponent(resolved.path, component);
        if (spelt.empty())
        {
            resolved.stillExists = false;
            spelt = component;
        }
    }
    if (!resolved.path.empty() && resolved.path.back() != '/')
        resolved.path += '/';
    resolved.path += spelt;
}

// Whether a part holding a "\" is a stored reference, whose "\" part its
// folders: no entry is so spelt, and an earlier part of the name was read
// so, or what comes before its first "\" is "." or "..", or a folder that
// stands where the part would be (a folder of the data that a file
// written elsewhere names). Else each "\" is a letter, of the entry so
// spelt or of a new one, which is made as spelt.
static bool IsStoredReference(const ResolvedPath& resolved, const std::string& part)
{
    if (resolved.stillExists && !FindComponent(resolved.path, part).empty())
        return false;
    const std::string first = part.substr(0, part.find('\\'));
    if (resolved.isStoredReference || first == "." || first == "..")
        return true;
    if (first.empty() || !resolved.stillExists)
        return false;
    const std::string spelt = FindComponent(resolved.path, first);
    struct stat status;
    return !spelt.empty() && stat(JoinSystemPath(resolved.path, spelt).c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

// Adds a part to the path; answers whether a "\" of it was read as a
// folder's end.
static bool AddNamePart(ResolvedPath& resolved, const std::string& part)
{
    if (part.find('\\') == std::string::npos || !IsStoredReference(resolved, part))
    {
        AddPart(resolved, part);
        return false;
    }
    resolved.isStoredReference = true;
    for (const std::string& folderPart : SlashParts(NormalizeSeparators(part)))
        AddPart(resolved, folderPart);
    return true;
}

// Adds the parts of the name to the path; answers whether a "\" of it was
// read as a folder's end.
static bool AddParts(ResolvedPath& resolved, const std::string& name)
{
    bool readAsFolders = false;
    for (const std::string& part : SlashParts(name))
        readAsFolders = AddNamePart(resolved, part) || readAsFolders;
    return readAsFolders;
}

// A name that begins with a separator is a path from the root; one that
// begins with "\" is another system's path, whose every "\" parts folders.
static ResolvedPath StartOf(const std::string& name)
{
    ResolvedPath resolved;
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        resolved.path = "/";
    return resolved;
}

static std::string AsSpelt(const std::string& name)
{
    return !name.empty() && name[0] == '\\' ? NormalizeSeparators(name) : name;
}

std::string ResolveSystemPath(const std::string& name)
{
    ResolvedPath resolved = StartOf(name);
    AddParts(resolved, AsSpelt(name));
    // A name that ends with a separator names a folder; a "\" at its end
    // that is a letter of the last part is no separator.
    const bool endsAsFolder = name.size() > 1 && (name.back() == '/' || name.back() == '\\');
    if (endsAsFolder && !resolved.path.empty() && resolved.path != "/" && resolved.path.back() != '\\')
        resolved.path += '/';
    return resolved.path;
}

std::string ResolveFolderOfLastPart(const std::string& name, std::string* lastPart)
{
    const std::string spelt = AsSpelt(name);
    ResolvedPath resolved = StartOf(name);
    std::vector<std::string> parts = SlashParts(spelt);
    lastPart->clear();
    if (!parts.empty() && spelt.back() != '/')
    {
        *lastPart = parts.back();
        parts.pop_back();
    }
    for (const std::string& part : parts)
        AddNamePart(resolved, part);
    // A stored reference's last part leaves its folders to the folder.
    if (lastPart->find('\\') != std::string::npos && IsStoredReference(resolved, *lastPart))
    {
        resolved.isStoredReference = true;
        const std::string folders = NormalizeSeparators(*lastPart);
        const size_t lastSlash = folders.rfind('/');
        for (const std::string& folderPart : SlashParts(folders.substr(0, lastSlash)))
            AddPart(resolved, folderPart);
        *lastPart = folders.substr(lastSlash + 1);
    }
    if (!resolved.path.empty() && resolved.path.back() != '/')
        resolved.path += '/';
    return resolved.path;
}

bool ReadsABackslashAsAFolderEnd(const std::string& folder, const std::string& name)
{
    ResolvedPath resolved = StartOf(folder);
    AddParts(resolved, AsSpelt(folder));
    return AddParts(resolved, name);
}
