#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"

// A start on the program folder an earlier start left, as a person's
// machine keeps it: every picture found converted is used as it is, none
// converted and written again, which would cost the start a fifth of its
// time.

namespace next_start {

const char* const kKeepsRunning = "wait 100000\nquit\n";

// Each file below the folder: its name, time and size.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(folder).string() + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count()) + " " +
                            std::to_string(entry.file_size()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(NextStart, ConvertsNoPictureTheEarlierStartLeftConverted)
{
    CGameSessionDriver first;
    ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(first, kKeepsRunning));
    first.ShutDown();

    CGameSessionDriver next;
    next.TakeFilesLeftBy(first);
    const std::string cache = next.Folder() + "Data/Cache";
    const std::vector<std::string> converted = FilesBelow(cache);
    ASSERT_FALSE(converted.empty());
    ASSERT_NO_FATAL_FAILURE(StartAtTheMainMenu(next, kKeepsRunning));
    next.ShutDown();
    EXPECT_EQ(FilesBelow(cache), converted);
}

} // namespace next_start
