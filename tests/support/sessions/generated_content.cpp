#include "tests/support/sessions/generated_content.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files/scoped_temp_folder.h"

const std::string& GeneratedContentFolder()
{
    static const std::string s_Folder = [] {
        const char* shared = std::getenv("VP_GENERATED_CONTENT");
        if (shared != nullptr && *shared != '\0')
            return std::string(shared) + "/";
        static const ScopedTempFolder s_Made;
        const std::string command = std::string("'") + VP_CONTENT_PROGRAM + "' '" + s_Made.Path() + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return s_Made.Path();
    }();
    return s_Folder;
}

namespace {

namespace fs = std::filesystem;

// Copies what is below "from" into "to", but for what is below the
// relative path "leftOut"; with the times of its files and folders when
// "keepTimes".
void CopyFolder(const fs::path& from, const fs::path& to, bool keepTimes, const fs::path& leftOut)
{
    fs::create_directories(to);
    std::vector<std::pair<fs::path, fs::file_time_type>> folderTimes;
    for (auto entry = fs::recursive_directory_iterator(from); entry != fs::recursive_directory_iterator(); ++entry)
    {
        // Lexically: the entry is below the folder by construction, and
        // resolving both paths on disk for each of its 1,600 files was
        // most of a copy's time.
        const fs::path name = entry->path().lexically_relative(from);
        if (name == leftOut)
        {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_directory())
        {
            fs::create_directories(to / name);
            folderTimes.emplace_back(to / name, entry->last_write_time());
            continue;
        }
        fs::copy_file(entry->path(), to / name, fs::copy_options::overwrite_existing);
        // A plain copy gives the file the time of the copy.
        if (keepTimes)
            fs::last_write_time(to / name, entry->last_write_time());
    }
    // The folders' times too, once their entries are made (making one sets
    // its folder's time): the program reads a folder again at every look
    // while its time is within the last seconds, and every folder of a
    // fresh copy would be.
    if (keepTimes)
        for (const auto& [made, time] : folderTimes)
            fs::last_write_time(made, time);
}

} // namespace

void CopyGeneratedContent(const std::string& folder, Conversions conversions)
{
    const fs::path to = folder;
    const fs::path cache = fs::path("Data") / "Cache";
    // A new installation: no conversions copied, none the folder held.
    if (conversions == Conversions::Dropped)
    {
        fs::remove_all(to / cache);
        CopyFolder(GeneratedContentFolder(), to, false, cache);
    }
    else
        CopyFolder(GeneratedContentFolder(), to, true, fs::path());
}

void CopyFolderKeepingTimes(const std::string& from, const std::string& to, const std::string& leftOut)
{
    CopyFolder(from, to, true, leftOut);
}
