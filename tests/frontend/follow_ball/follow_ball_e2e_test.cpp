#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/game_base.h"
#include "engine/core/files/crc32.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/tutorial/tutorial_page_window.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

// The tutorial page standing at the front of the screen; none without.
const CTutorialPageWindow* OpenTutorialPage()
{
    CGameBase* game = GetGameObject();
    CScreenWindow* root = game != nullptr ? game->GetScreenWindow() : nullptr;
    for (CJWindow* child = root != nullptr ? root->GetFrontChild() : nullptr; child != nullptr;
         child = child->GetNextSibling())
    {
        if (const auto* page = dynamic_cast<const CTutorialPageWindow*>(child))
            return page;
    }
    return nullptr;
}

} // namespace

// The ball follower plays the guest's game started through the menus of the
// real program: ten seconds after the first points it has lost no ball,
// the score has grown and the CRC log holds one line per drawn frame, in
// pass order. The program run twice by scripts/autopilot.sh logs the same
// frames and takes the same picture.
TEST(FollowBallSession, TheFollowerPlaysAGameStartedFromTheMenus)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("follow_ball_session.txt", ReadFixtureFile("autopilot/follow_ball_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "follow_ball_session.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    int64_t reserveAtStart = -1;
    int64_t fewestInReserve = -1;
    int32_t scoreAtShot = 0;
    const int exitCode = session.RunToEnd(10000, [&] {
        const CPlayfield* playfield = controller->GetPlayfield();
        if (!controller->IsPlaying() || playfield == nullptr || playfield->m_StandAloneRound != -1)
            return;
        const int64_t reserve = playfield->m_BallsInReserve;
        if (reserveAtStart < 0)
            reserveAtStart = reserve;
        if (!std::filesystem::exists(session.Folder() + "Follow Ball.tga"))
        {
            fewestInReserve = fewestInReserve < 0 ? reserve : std::min(fewestInReserve, reserve);
            scoreAtShot = static_cast<int32_t>(playfield->GetScore());
        }
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_GE(reserveAtStart, 0);
    EXPECT_EQ(fewestInReserve, reserveAtStart) << "the follower lost a ball";
    EXPECT_GT(scoreAtShot, 0);

    const std::string log = session.ReadFile("Follow Ball.crc");
    std::istringstream lines(log);
    int32_t previousPass = -1;
    int32_t count = 0;
    int32_t pass = 0;
    int32_t state = 0;
    std::string crc;
    while (lines >> pass >> state >> crc)
    {
        if (previousPass >= 0)
        {
            EXPECT_EQ(pass, previousPass + 1);
        }
        EXPECT_EQ(crc.size(), 8u);
        previousPass = pass;
        count++;
    }
    EXPECT_GT(count, 600);

    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture("autopilot/follow_ball_session.txt");
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/follow_ball_session.txt",
                                      folder.Path()),
                  0)
            << folder.ReadFile("autopilot.errors");
        EXPECT_EQ(Crc(folder.ReadFile("Follow Ball.crc")), Crc(log));
        EXPECT_EQ(Crc(folder.ReadFile("Follow Ball.tga")), Crc(session.ReadFile("Follow Ball.tga")));
    }
}

// The CRC log sums the playfield's clip rectangle (11, 10)-(626, 600) of the
// picture drawn in its pass: the line of the pass a screenshot was taken
// in holds that rectangle's CRC of the screenshot, read back into the
// screen's 16-bit pixels, and the passes around it, the ball having
// moved, hold others. On the way there, "tutorials dismiss" lets each
// tutorial page stand its passes before pressing Space.
TEST(FollowBallSession, TheCrcLogSumsThePlayfieldOfThePictureJustDrawn)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("crc_of_picture.txt", ReadFixtureFile("autopilot/crc_of_picture.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "crc_of_picture.txt"));
    // Pass by pass, how long each tutorial page stood before it began to
    // close: the script's Space goes in when a page has stood 70 passes,
    // and the next pass's pump delivers it.
    std::vector<int32_t> pageStood;
    const CTutorialPageWindow* page = nullptr;
    int32_t pageOpenedAt = 0;
    int32_t passesRun = 0;
    const int exitCode = session.RunToEnd(10000, [&] {
        passesRun++;
        const CTutorialPageWindow* front = OpenTutorialPage();
        if (front != page && front != nullptr && !front->IsClosing())
            pageOpenedAt = passesRun;
        else if (front == page && front != nullptr && front->IsClosing() && pageOpenedAt > 0)
        {
            pageStood.push_back(passesRun - pageOpenedAt);
            pageOpenedAt = 0;
        }
        page = front;
    });
    EXPECT_EQ(exitCode, 0);
    session.ShutDown();
    // The guest's first round opens with the page on launching, which the
    // ball follower's Shoot closes once the page takes input (a second);
    // then the first broken brick's page, which the script's Space closes.
    EXPECT_EQ(pageStood, (std::vector<int32_t>{61, 71}));
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string picture = session.ReadFile("Picture.tga");
    ASSERT_EQ(picture.size(), 18u + 800u * 600u * 3u);
    ASSERT_EQ(static_cast<uint8_t>(picture[17]) & 0x20, 0x20) << "rows stored top first";
    auto narrowed = [](const uint8_t* table, uint32_t size, uint8_t wide) {
        const uint8_t* found = std::find(table, table + size, wide);
        EXPECT_NE(found, table + size) << "not a widened value: " << static_cast<int>(wide);
        return static_cast<uint32_t>(found - table);
    };
    uint32_t crc = Crc32Init();
    for (uint32_t y = 10; y < 600; y++)
    {
        for (uint32_t x = 11; x < 626; x++)
        {
            const size_t at = 18 + (y * 800 + x) * 3;
            const uint32_t value = narrowed(Expand5To8, 32, static_cast<uint8_t>(picture[at + 2])) << 11 |
                                   narrowed(Expand6To8, 64, static_cast<uint8_t>(picture[at + 1])) << 5 |
                                   narrowed(Expand5To8, 32, static_cast<uint8_t>(picture[at]));
            crc = Crc32Update(crc, &value, sizeof(value));
        }
    }
    char shot[16];
    std::snprintf(shot, sizeof shot, "%08x", Crc32Final(crc));

    std::istringstream lines(session.ReadFile("Picture.crc"));
    std::vector<int32_t> passes;
    std::vector<std::string> crcs;
    int32_t pass = 0;
    int32_t state = 0;
    std::string logged;
    while (lines >> pass >> state >> logged)
    {
        passes.push_back(pass);
        crcs.push_back(logged);
    }
    ASSERT_GE(crcs.size(), 3u);
    EXPECT_EQ(passes[1], passes[0] + 1);
    EXPECT_EQ(crcs[1], shot);
    EXPECT_NE(crcs[0], shot);
    EXPECT_NE(crcs[2], shot);
}
