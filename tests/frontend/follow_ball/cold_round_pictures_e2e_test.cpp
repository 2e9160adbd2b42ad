#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/round/playfield.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// The frame files of the program folder's caches and their times: a frame
// file is written when a picture is built from its source image.
std::map<std::string, std::filesystem::file_time_type> FrameFiles(const std::string& cacheFolder)
{
    std::map<std::string, std::filesystem::file_time_type> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cacheFolder, error))
        if (entry.path().extension() == ".Frame")
            files[entry.path().lexically_relative(cacheFolder).string()] = entry.last_write_time();
    return files;
}

} // namespace

// The pictures the first round starts with are built while the menus wait
// for the person, a share a step: the pass that starts the round builds no
// picture from its source, though the round's background had none built
// when the menus opened. What the person then sees of the laying and the
// play is, frame for frame, what the program shows over caches built
// whole.
TEST(ColdRoundPictures, TheMenusBuildThemAndTheFollowerPlaysAsOverWarmCaches)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    const std::string cache = session.Folder() + "Data/Cache/";
    std::filesystem::remove_all(cache);
    session.AddFile("cold_round_crc_session.txt", ReadFixtureFile("autopilot/cold_round_crc_session.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "cold_round_crc_session.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);

    bool menuOpened = false;
    std::map<std::string, std::filesystem::file_time_type> atMenu, beforeStart, afterStart;
    bool started = false;
    std::string background;
    beforeStart = FrameFiles(cache);
    const int exitCode = session.RunToEnd(5000, [&] {
        const CPlayfield* playfield = controller->GetPlayfield();
        if (!menuOpened && controller->IsInMainMenuState())
        {
            menuOpened = true;
            atMenu = FrameFiles(cache);
        }
        if (started || !controller->IsPlaying() || playfield == nullptr || playfield->m_StandAloneRound != -1)
        {
            // What the next pass starts from, until a round has started.
            if (!started)
                beforeStart = FrameFiles(cache);
            return;
        }
        started = true;
        afterStart = FrameFiles(cache);
        const int32_t index = GetFrameList().IndexOf(playfield->m_pBackgroundImage);
        CString folder, name;
        ASSERT_TRUE(index >= 0 && GetFrameList().GetItemFileParts(static_cast<uint32_t>(index), folder, name));
        background = std::string(folder.GetText()) + "/" + name.GetText() + ".Frame";
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_TRUE(menuOpened);
    ASSERT_TRUE(started);
    EXPECT_EQ(atMenu.count(background), 0u) << background << " was built before the menus opened";
    EXPECT_EQ(beforeStart.count(background), 1u) << background << " was not built in the menus";
    EXPECT_EQ(afterStart, beforeStart) << "the pass that starts the round built a picture";

    ScopedTempFolder warm;
    warm.CopyFixture("autopilot/cold_round_crc_session.txt");
    EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, warm.Path() + "autopilot/cold_round_crc_session.txt", warm.Path()),
              0)
        << warm.ReadFile("autopilot.errors");
    const std::string log = session.ReadFile("Cold Round.crc");
    EXPECT_GT(std::count(log.begin(), log.end(), '\n'), 600);
    EXPECT_EQ(warm.ReadFile("Cold Round.crc"), log);
}
