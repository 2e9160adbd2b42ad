/*
 * Makes a uniquely named folder, gives tests ways to fill and read it by relative names, and
 * deletes it at the end of the object's life. The constructors fix m_Path once, with its closing
 * slash, and the other methods join their names to it.
 */
#include "tests/support/files/scoped_temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScopedTempFolder::ScopedTempFolder()
    : ScopedTempFolder(fs::temp_directory_path().string())
{
}

ScopedTempFolder::ScopedTempFolder(const std::string& parent)
{
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::path(parent) / "vp_test_XXXXXX").string();
    char* created = mkdtemp(pattern.data());
    m_Path = std::string(created ? created : pattern.c_str()) + "/";
}

ScopedTempFolder::~ScopedTempFolder()
{
    std::error_code ignored;
    // Tests make entries read-only; removal needs their folders readable
    // and writable again (a file is removed by writing its folder, whatever
    // its own permissions).
    for (auto it = fs::recursive_directory_iterator(m_Path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
    {
        // The iterator steps into a folder only at the next increment, so the rights added here
        // come in time for its contents to be listed.
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_Path, ignored);
}

void ScopedTempFolder::WriteFile(const std::string& relativeName, const std::string& bytes) const
{
    fs::path path = fs::path(m_Path) / relativeName;
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes can be read back on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ScopedTempFolder::ReadFile(const std::string& relativeName) const
{
    std::ifstream file(fs::path(m_Path) / relativeName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void ScopedTempFolder::CopyFileIn(const std::string& sourcePath, const std::string& relativeName) const
{
    fs::path target = fs::path(m_Path) / relativeName;
    fs::create_directories(target.parent_path());
    // Without this option, copying onto an existing name would throw.
    fs::copy_file(sourcePath, target, fs::copy_options::overwrite_existing);
}
