#include <gtest/gtest.h>

#include <string>

#include "engine/core/files/crc32.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/fake_clock_rerun.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// A brick's style sheet chosen through its reference's browser in the real
// program, driven by the script as scripts/autopilot.sh runs it: the saved
// round then names the chosen style for that brick and differs in nothing
// else.

namespace {
const char* const kRoundFile = "Data/Resources/Rounds/Standard/Round 01.Vantrell";
// Read before any test runs: a session an earlier test of this program
// started sets the fake clock's variable too, long after the start.
const bool s_FakeClockFromStart = IsFakeClockFromStart();
} // namespace

TEST(ReferenceBrowseSession, BrowseSelectStoresTheStyleAndTheRoundKeepsIt)
{
    if (!s_FakeClockFromStart)
    {
        EXPECT_EQ(RunCurrentTestOnTheFakeClock(), 0);
        return;
    }
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("reference_browse_session.txt", ReadFixtureFile("autopilot/reference_browse_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "reference_browse_session.txt"));
    const std::string before = session.ReadFile(kRoundFile);
    const std::string chosen = "Style Sheet=Common/Blue";
    const size_t first = before.find(chosen);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(session.RunToEnd(5000), 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    // The round's first brick, the first of the longest blue row, is the one
    // clicked.
    std::string expected = before;
    expected.replace(first, chosen.size(), "Style Sheet=Arena/Red");
    EXPECT_EQ(session.ReadFile(kRoundFile), expected);

    // The browser in the "Arena" folder with "Red" chosen, then the brick's
    // window naming it; the same pictures on every run.
    const std::string browser = session.ReadFile("Vantrell Screen Shot 00.TGA");
    const std::string window = session.ReadFile("Vantrell Screen Shot 01.TGA");
    ASSERT_GT(browser.size(), 18u);
    ASSERT_GT(window.size(), 18u);
    EXPECT_EQ(Crc32(browser.data(), browser.size()), 613542065u);
    EXPECT_EQ(Crc32(window.data(), window.size()), 1339025549u);
}
