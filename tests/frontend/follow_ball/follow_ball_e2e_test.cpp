#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/app/program_entry.h"
#include "engine/core/files/crc32.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/autopilot_program_run.h"
#include "tests/support/game_session_driver.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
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

    int exitCode = -1;
    int64_t reserveAtStart = -1;
    int64_t fewestInReserve = -1;
    int32_t scoreAtShot = 0;
    for (int32_t pass = 0; pass < 10000; pass++)
    {
        if (!session.Pass())
        {
            exitCode = GetRequestedExitCode();
            break;
        }
        const CPlayfield* playfield = controller->GetPlayfield();
        if (!controller->IsPlaying() || playfield == nullptr || playfield->m_StandAloneRound != -1)
            continue;
        const int64_t reserve = playfield->m_BallsInReserve;
        if (reserveAtStart < 0)
            reserveAtStart = reserve;
        if (!std::filesystem::exists(session.Folder() + "Follow Ball.tga"))
        {
            fewestInReserve = fewestInReserve < 0 ? reserve : std::min(fewestInReserve, reserve);
            scoreAtShot = static_cast<int32_t>(playfield->GetScore());
        }
    }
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
