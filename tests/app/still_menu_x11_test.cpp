#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/x_server/x_drawn_areas.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"

class StillMenuOnX : public XServerTest
{
protected:
    StillMenuOnX()
        : XServerTest({}, "1024x768x24")
    {
    }
};

// The shipped program full screen on a real X server of its own: at the
// main menu, where only the bricks' glint and the cursor move, it sends
// the server the parts of the window that changed, not the whole window
// with every frame. What the server is sent is what its DAMAGE extension
// reports drawn. Skipped where Xvfb is not installed.
TEST_F(StillMenuOnX, TheServerIsSentOnlyWhatMoves)
{
    ScopedTempFolder temp;
    temp.CopyFixture("autopilot/menu_shot_x11.txt");
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, "autopilot/menu_shot_x11.txt");
    const int64_t screen = 1024 * 768;
    const std::string folder = runs.NewProgramFolder();
    const pid_t program = runs.StartOnServer(Server(), folder);
    ASSERT_GT(program, 0);
    const bool atMenu = AwaitFile(folder + "Menu Shot.tga", program);
    const DrawnAreas drawn = atMenu ? WatchDrawnAreas(Display(), 2.0) : DrawnAreas();
    std::ofstream(folder + "captured").put('\n');
    int status = 0;
    waitpid(program, &status, 0);
    ASSERT_TRUE(atMenu) << "the program did not reach the menu";
    ASSERT_TRUE(drawn.watched) << "the X server's drawing could not be watched";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The glint goes on: the menu is drawn, in small parts.
    EXPECT_GT(drawn.requests, 0);
    EXPECT_LT(drawn.largest, screen / 8) << drawn.largest;
    EXPECT_LT(drawn.pixels / drawn.requests, screen / 32) << drawn.pixels << " in " << drawn.requests;
}
