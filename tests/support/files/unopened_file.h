#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// The ways a file that is there may not open for reading, as a person's
// file is met in them: its read bits cleared (left to root by a start under
// sudo, to a program run by root alike), no bits at all, and a folder in
// its place. Each with the system's words for it.
struct UnopenedFileCase
{
    const char* what;
    // The file's mode; a folder's for a folder in its place.
    std::filesystem::perms mode;
    bool folder;
    const char* reason;
};

inline const UnopenedFileCase kUnopenedFileCases[] = {
    {"read bits cleared", std::filesystem::perms::owner_write, false, "Permission denied"},
    {"no bits at all", std::filesystem::perms::none, false, "Permission denied"},
    {"a folder in its place", std::filesystem::perms::owner_all, true, "Is a directory"},
};

// Puts at the path, in place of whatever stood there, a file of the bytes,
// or a folder holding one, with the case's mode.
inline void PutUnopenedFile(const std::string& path, const std::string& bytes, const UnopenedFileCase& how)
{
    std::filesystem::remove_all(path);
    const std::string file = how.folder ? path + "/inside" : path;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    std::filesystem::permissions(path, how.mode);
}
