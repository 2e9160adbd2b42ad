#pragma once

#include <memory>
#include <string>
#include <vector>

// One entry of a folder, named by its own bytes on disk.
struct ListedName
{
    std::string name;          // the bytes on disk (normally UTF-8)
    std::string foldedName;    // the name with a-z folded to A-Z: the sort and match key
    std::string foldedReading; // the name read by NameAsUtf8, folded so: the key of another spelling
};

using FolderListing = std::vector<ListedName>;

// The folder's entries, "." and ".." included, sorted by folded name (then by
// the bytes on disk, so the order is total); none when the folder cannot be
// read. A listing is never changed once made: a newer read replaces it in
// the cache, and a caller's copy stays whole however other threads use the
// path layer meanwhile.
std::shared_ptr<const FolderListing> GetFolderListing(const std::string& systemFolder);

std::string FoldAsciiToUpper(const std::string& text);

// A name read by NameAsUtf8 and folded so: a listed name's foldedReading.
std::string FoldedReading(const std::string& name);
