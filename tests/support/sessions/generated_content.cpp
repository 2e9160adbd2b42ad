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

void CopyGeneratedContent(const std::string& folder)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    fs::copy(GeneratedContentFolder(), folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Without the conversions a run over the folder may have cached: the
    // generator writes none, and a cache made by an older build of the
    // converters would stand in for what this build makes.
    fs::remove_all(fs::path(folder) / "Data" / "Cache");
}
