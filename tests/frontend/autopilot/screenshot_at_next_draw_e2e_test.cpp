#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/replay_match_fixture.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/shown_window.h"

// A script's "screenshot" is taken at the next draw, however many passes
// run before it: the commands after it, and the script's end, wait for it.

namespace {

// The share of the rectangle's pixels in which the shot shows what the
// screen shows, give or take the shot's rounding.
double ShareAsOnScreen(const CFrame& shot, const CFrameInterface& screen, const CRect& rect)
{
    int64_t same = 0;
    int64_t all = 0;
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            CColor shown;
            CColor taken;
            screen.GetPixel(x, y, shown);
            shot.GetPixel(x, y, taken);
            all++;
            same += std::abs(shown.m_Red - taken.m_Red) + std::abs(shown.m_Green - taken.m_Green) +
                        std::abs(shown.m_Blue - taken.m_Blue) <
                    24;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(same) / static_cast<double>(all);
}

} // namespace

// Ada clears the small set: its completion picture stands for its seconds,
// and the game catches up on them over several passes before it draws
// again; the statistics window opens among them. Two shots asked right
// after the wait for that window, the script's last lines, are both
// written, 800 x 600, and show the window as the screen shows it as the
// run ends.
TEST(ScreenshotAtTheNextDraw, ShotsAskedAsTheStatisticsFollowTheCompletionPictureAreTaken)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    WriteReplayMatchFixture(session.Folder());
    session.AddFile("shots.txt", ReadFixtureFile("autopilot/new_player_ada.txt") +
                                     ReadFixtureFile("autopilot/set_cleared_shots.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "shots.txt"));
    EXPECT_EQ(session.RunToEnd(40000), 0);
    CJWindow* statistics = FindShownWindow(GetScreenWindow(), "Statistics");
    ASSERT_NE(statistics, nullptr) << "the set was not cleared to its statistics";
    const CRect window = statistics->GetScreenRect();
    const CDirtyRectFrame& screen = *session.GetController()->GetDirtyRectFrame();
    for (const char* name : {"Set Cleared.tga", "Set Cleared Again.tga"})
    {
        SCOPED_TRACE(name);
        const std::string bytes = session.ReadFile(name);
        if (bytes.empty())
        {
            ADD_FAILURE() << "no shot was written";
            continue;
        }
        CFrame shot;
        CTGAFileIO reader;
        ASSERT_GE(reader.Read(shot, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                              name, 32),
                  0);
        ASSERT_EQ(shot.GetWidth(), 800);
        ASSERT_EQ(shot.GetHeight(), 600);
        EXPECT_GT(ShareAsOnScreen(shot, screen, window), 0.99) << "the shot does not show the statistics window";
    }
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
