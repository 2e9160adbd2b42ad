/*
 * Finds the home folder from HOME, or from the password entry when HOME is not an absolute path.
 */
#include "engine/platform/files/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string AbsoluteOrEmpty(const char* path)
{
    if (path == nullptr || path[0] != '/')
        return std::string();
    std::string folder(path);
    // Stops at one character, so "/" itself survives.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string PasswordEntryHomeFolder()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 for no fixed limit.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384u);
    passwd entry = {};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found null, so both are checked.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return std::string();
    // pw_dir points into the buffer, so it is copied before returning.
    return AbsoluteOrEmpty(found->pw_dir);
}

} // namespace

std::string FindHomeFolder()
{
    const std::string home = AbsoluteOrEmpty(std::getenv("HOME"));
    return home.empty() ? PasswordEntryHomeFolder() : home;
}

std::string HomeSetAside()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0' || home[0] == '/')
        return std::string();
    return home;
}
