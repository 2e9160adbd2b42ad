#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"

namespace fs = std::filesystem;

namespace {

// The shipped program on a real X server of its own (no window manager),
// the screen read back with xwd: what a person sees must be the picture the
// program saved, scaled to the screen with its shape kept, between black
// bars. Skipped where the X tools are not installed.

class MenuShotOnX : public XServerTest
{
protected:
    MenuShotOnX()
        : XServerTest({"xwd"})
    {
    }

    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CopyGeneratedContent(m_Temp.Path() + "generated");
        fs::copy_file(VP_PROGRAM_PATH, m_Temp.Path() + "generated/vantrell");
        m_Temp.CopyFixture("autopilot/menu_shot_x11.txt");
    }

    // The headless run: its wait for the capture is over at once.
    std::string RunHeadless()
    {
        const std::string folder = m_Runs.NewProgramFolder();
        EXPECT_EQ(m_Runs.RunHeadless(folder), 0);
        return ReadBytes(folder + "Menu Shot.tga");
    }

    // A run on the server: once the picture is saved, the server's screen
    // is read while the program waits, then the program is let go.
    void RunOnServer(std::string& shot, Picture& screen)
    {
        const std::string folder = m_Runs.NewProgramFolder();
        ScreenDumps dumps;
        const int status = m_Runs.RunOnServer(Server(), folder, "Menu Shot.tga", dumps, 1);
        screen = dumps.empty() ? Picture() : dumps.front();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        shot = ReadBytes(folder + "Menu Shot.tga");
    }

    ScopedTempFolder m_Temp;
    ScriptedProgramRuns m_Runs{m_Temp.Path() + "generated", m_Temp.Path() + "autopilot/menu_shot_x11.txt",
                               m_Temp.Path()};
};

} // namespace

TEST_F(MenuShotOnX, TheScreenShowsTheSavedPictureScaledBetweenBlackBars)
{
    const std::string headless = RunHeadless();
    const Picture shot = ReadScreenshot(headless);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);

    const struct
    {
        const char* screen;
        int32_t left, top, width, height;
    } cases[] = {
        {"800x600x24", 0, 0, 800, 600},
        {"1024x768x24", 0, 0, 1024, 768},
        // A wider screen: the picture keeps its shape, centred.
        {"1280x720x24", 160, 0, 960, 720},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(StartServer(c.screen));
        std::string onX;
        Picture screen;
        RunOnServer(onX, screen);
        EXPECT_TRUE(onX == headless) << "the picture saved on X differs from the headless one";
        ASSERT_GT(screen.width, 0) << "no screen dump";
        const Comparison result = CompareScaled(screen, shot, c.left, c.top, c.width, c.height);
        EXPECT_EQ(result.litBars, 0u);
        // What moves between the save and the dump, the glint running over
        // the bricks and the animated cursor put beside them, stays within
        // the band of rows the bricks take, a quarter of the screen.
        EXPECT_LT(result.differing, static_cast<uint32_t>(c.width * c.height / 50)) << result.differing;
        EXPECT_LE(result.lastRow - result.firstRow, c.height / 4) << result.firstRow << " to " << result.lastRow;
    }
}
