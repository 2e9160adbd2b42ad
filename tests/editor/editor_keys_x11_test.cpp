#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace {

constexpr const char* kScript = "autopilot/brick_window_keys_x11.txt";
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

// Where the brick's window opens: the screen's upper left, clear of the
// pointer's corner (the script puts it at (5, 5)) and of what moves on its
// own, the ship below and the score board's text box on the right.
constexpr int32_t kPointerCorner = 40;
constexpr int32_t kAreaRight = 620;
constexpr int32_t kAreaBottom = 300;

// The pixels of that area in which two of the program's 24-bit
// screenshots differ. The header's descriptor says which row comes first.
uint32_t DifferencesWhereTheWindowOpens(const std::string& first, const std::string& second)
{
    const size_t header = 18;
    if (first.size() != header + kWidth * kHeight * 3u || second.size() != first.size())
        return UINT32_MAX;
    const bool topFirst = (static_cast<uint8_t>(first[17]) & 0x20) != 0;
    uint32_t differing = 0;
    for (int32_t row = 0; row < kHeight; row++)
    {
        const int32_t y = topFirst ? row : kHeight - 1 - row;
        for (int32_t x = 0; x < kAreaRight && y < kAreaBottom; x++)
        {
            const size_t at = header + (static_cast<size_t>(row) * kWidth + x) * 3;
            if ((x >= kPointerCorner || y >= kPointerCorner) && first.compare(at, 3, second, at, 3) != 0)
                differing++;
        }
    }
    return differing;
}

class BrickWindowOnX : public XServerTest
{
protected:
    BrickWindowOnX()
        : XServerTest({"xdotool"})
    {
    }
};

} // namespace

// The shipped program on a real X server of its own, a brick selected in
// the level editor: Enter typed on the X keyboard opens the brick's window
// over the round and the palette, and Escape typed then closes that window
// alone, leaving the editor open (the script's expectation) and showing
// what the window covered as it was before Enter.
// Keys are typed on the server's keyboard, each pressed and let go at once.
TEST_F(BrickWindowOnX, EnterOpensABricksWindowAndEscapeClosesItAndNotTheEditor)
{
    ScopedTempFolder temp;
    temp.CopyFixture(kScript);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, kScript);
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(Server(), folder);
    ASSERT_GT(program, 0);

    const bool selected = AwaitFile(folder + "selected.tga", program);
    EXPECT_TRUE(selected) << "the editor did not come up";
    if (selected)
    {
        EXPECT_TRUE(SendInput("key Return"));
        std::ofstream(folder + "enter-typed").put('\n');
        const bool open = AwaitFile(folder + "open.tga", program);
        EXPECT_TRUE(open) << "Enter opened no brick window";
        if (open)
        {
            EXPECT_TRUE(SendInput("key Escape"));
            std::ofstream(folder + "escape-typed").put('\n');
        }
    }
    int status = -1;
    waitpid(program, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": "
                                                                << ReadBytes(folder + "program.errors");
    EXPECT_EQ(ReadBytes(folder + "program.errors"), "");
    const std::string before = ReadBytes(folder + "selected.tga");
    EXPECT_GT(DifferencesWhereTheWindowOpens(before, ReadBytes(folder + "open.tga")), 10000u)
        << "the window is not on the screen";
    EXPECT_EQ(DifferencesWhereTheWindowOpens(before, ReadBytes(folder + "closed.tga")), 0u)
        << "the window's place does not show the editor as before";
}
