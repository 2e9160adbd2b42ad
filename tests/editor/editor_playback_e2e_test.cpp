#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// A commercial played from the level editor ends by laying the editor out
// afresh on its round. What the old editor had open over the screen (a
// brick's window) goes with it: a click or Enter on it afterwards would run
// a command of a window that is gone. A menu or a dialog open over the
// editor (the palette's menu, a new item's dialog that a brick's window
// asked for) keeps its keys: "#" typed there plays no commercial behind it.
// The scripts, as scripts/autopilot.sh runs them, say what they do and
// check the windows at each step.

namespace {
// Read before any test runs: a session an earlier test of this program
// started sets the fake clock's variable too, long after the start.
const bool s_FakeClockFromStart = IsFakeClockFromStart();

bool AnyFileNamed(const std::string& folder, const std::string& stem)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().stem() == stem)
            return true;
    return false;
}

// Runs the fixture script to its end on the fake clock: every step's check
// holds, no message box came up and no item was made.
void RunPlaybackScript(const std::string& script)
{
    if (!s_FakeClockFromStart)
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile(script, ReadFixtureFile("autopilot/" + script));
    ASSERT_TRUE(session.Start(session.Folder() + script));
    EXPECT_EQ(session.RunToEnd(8000), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(AnyFileNamed(session.Folder(), "Orphan"));
}
} // namespace

TEST(EditorPlayback, ThePalettesOpenMenuKeepsItsKeysAndAfterACommercialNoRowOfItRuns)
{
    RunPlaybackScript("editor_playback_menu_open.txt");
}

TEST(EditorPlayback, ANewItemDialogKeepsItsKeysAndTheBricksWindowGoesWithTheEditorLaidAfresh)
{
    RunPlaybackScript("editor_playback_new_item_dialog.txt");
}
