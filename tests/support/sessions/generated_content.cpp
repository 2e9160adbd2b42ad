#include "tests/support/sessions/generated_content.h"

#include <cstdlib>
#include <filesystem>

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

void CopyGeneratedContent(const std::string& folder, Conversions conversions)
{
    namespace fs = std::filesystem;
    const fs::path from = GeneratedContentFolder();
    const fs::path to = folder;
    const fs::path cache = fs::path("Data") / "Cache";
    // A new installation: no conversions copied, none the folder held.
    if (conversions == Conversions::Dropped)
        fs::remove_all(to / cache);
    fs::create_directories(to);
    for (auto entry = fs::recursive_directory_iterator(from); entry != fs::recursive_directory_iterator(); ++entry)
    {
        const fs::path name = fs::relative(entry->path(), from);
        if (entry->is_directory())
        {
            if (conversions == Conversions::Dropped && name == cache)
                entry.disable_recursion_pending();
            else
                fs::create_directories(to / name);
            continue;
        }
        fs::copy_file(entry->path(), to / name, fs::copy_options::overwrite_existing);
        // A plain copy gives the file the time of the copy.
        if (conversions == Conversions::Kept)
            fs::last_write_time(to / name, entry->last_write_time());
    }
}
