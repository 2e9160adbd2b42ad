#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// The script puts the pointer at (5, 5); its picture stays inside this
// corner. On a real screen the pointer is the display's, so the corner may
// differ from a headless run's.
constexpr int32_t kPointerCorner = 40;

// The pixels of two 24-bit screenshots that differ outside the pointer's
// corner. The header's descriptor says which row comes first.
uint32_t DifferencesOutsideThePointer(const std::string& first, const std::string& second)
{
    const size_t header = 18;
    const bool topFirst = (static_cast<uint8_t>(first[17]) & 0x20) != 0;
    uint32_t differing = 0;
    for (int32_t row = 0; row < kHeight; row++)
    {
        const int32_t y = topFirst ? row : kHeight - 1 - row;
        for (int32_t x = 0; x < kWidth; x++)
        {
            const size_t at = header + (static_cast<size_t>(row) * kWidth + x) * 3;
            if ((x >= kPointerCorner || y >= kPointerCorner) && first.compare(at, 3, second, at, 3) != 0)
                differing++;
        }
    }
    return differing;
}

using BrowsersOnX = XServerTest;

} // namespace

// The level editor's browsers in the shipped program on a real X server of
// its own (no window manager): the script that reaches each browser by its
// key runs there as headless does and saves the same pictures. Skipped where
// the X server is not installed.
TEST_F(BrowsersOnX, TheBrowsersShowOnARealScreenAsTheyDoHeadless)
{
    const std::string script = std::string(VP_FIXTURE_DIR) + "/autopilot/browsers_session.txt";
    ScopedTempFolder headless;
    ASSERT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, script, headless.Path()), 0)
        << headless.ReadFile("autopilot.errors");

    ScopedTempFolder onX;
    ASSERT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, script, onX.Path(), Display()), 0)
        << onX.ReadFile("autopilot.errors");
    for (const char* name : {"Image Browser.tga", "Asset Dependency Browser.tga", "List Browser.tga"})
    {
        const std::string picture = onX.ReadFile(name);
        const std::string expected = headless.ReadFile(name);
        ASSERT_EQ(picture.size(), 18u + kWidth * kHeight * 3u) << name;
        ASSERT_EQ(expected.size(), picture.size()) << name;
        EXPECT_EQ(DifferencesOutsideThePointer(picture, expected), 0u) << name;
    }
}
