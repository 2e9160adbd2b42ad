#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/program_entry.h"
#include "engine/object/libraries/resource_library.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// The first round of a new installation, whose compiled caches do not exist
// yet. Under the fake clock a frame's time is the work it does, and the
// costly work is reading an item's file (building its cache on the way):
// a frame of the round that reads one is a frame over its budget. The round
// reads what it draws before its first frame, so once it plays none does,
// while the ball follower plays for ten seconds.
TEST(ColdRound, NoFrameOfTheFirstRoundReadsAnItem)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    std::filesystem::remove_all(session.Folder() + "Data/Cache");
    session.AddFile("cold_round_session.txt", ReadFixtureFile("autopilot/cold_round_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "cold_round_session.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    int exitCode = -1;
    int32_t roundPasses = 0;
    int32_t passesReadingItems = 0;
    uint64_t itemsReadAtRoundStart = 0;
    bool wasPlaying = false;
    for (int32_t pass = 0; pass < 5000; pass++)
    {
        const uint64_t readBefore = GetLibraryItemReadCount();
        if (!session.Pass())
        {
            exitCode = GetRequestedExitCode();
            break;
        }
        const CPlayfield* playfield = controller->GetPlayfield();
        const bool playing = controller->IsPlaying() && playfield != nullptr && playfield->m_StandAloneRound == -1;
        if (playing && !wasPlaying)
            itemsReadAtRoundStart = GetLibraryItemReadCount() - readBefore;
        if (playing && wasPlaying)
        {
            roundPasses++;
            if (GetLibraryItemReadCount() != readBefore)
                passesReadingItems++;
        }
        wasPlaying = playing;
    }
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_GT(roundPasses, 600);
    EXPECT_GT(itemsReadAtRoundStart, 0u);
    EXPECT_EQ(passesReadingItems, 0) << "of " << roundPasses << " frames of the round";
}
