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
    fs::create_directories(folder);
    fs::copy(GeneratedContentFolder(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (conversions == Conversions::Dropped)
    {
        // A cache a run over the folder made by hand, by an older build of
        // the converters, would stand in for what this build makes.
        fs::remove_all(fs::path(folder) / "Data" / "Cache");
        return;
    }
    // A plain copy gives every file the time of the copy.
    const fs::path from = GeneratedContentFolder();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from))
    {
        if (entry.is_regular_file())
            fs::last_write_time(fs::path(folder) / fs::relative(entry.path(), from), entry.last_write_time());
    }
}
