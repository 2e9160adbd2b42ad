#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/app/demo_recorder.h"
#include "engine/app/program_entry.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "game/frontend/commercials/commercial.h"
#include "game/frontend/controller/game_controller.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

uint32_t Word(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

} // namespace

// The shipped commercial over the generated clip, in the real program: it
// plays, its first line is shown at its time, the replayed frames change
// from pass to pass, the clip ends by itself and the close is clean.
TEST(CommercialSession, TheShippedCommercialReplaysItsClipUnderItsLines)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("commercial_shot.txt", ReadFixtureFile("autopilot/commercial_shot.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "commercial_shot.txt"));
    CGameController* controller = session.GetController();
    ASSERT_NE(controller, nullptr);
    for (int32_t i = 0; i < 30; i++)
        ASSERT_TRUE(session.Pass());
    CResourceLibrary<CCommercial>& library = GetCommercialLibrary();
    const int32_t preview = library.Find("Standard Preview", -1);
    ASSERT_GE(preview, 0);
    ASSERT_EQ(static_cast<uint32_t>(preview) + 1, library.GetCount()) << "the number-sign key plays the last one";
    CCommercial* commercial = library.GetItemObject(static_cast<uint32_t>(preview));
    ASSERT_NE(commercial, nullptr);
    ASSERT_TRUE(controller->PlayCommercial(*commercial));
    // Pass by pass, on the fake clock's sixty a second: the clip's frames,
    // one a pass (the first round's laying, 609 frames, then ten seconds
    // of play), its last ending the playback; the
    // pass each line first stands in the box, within a pass of its time
    // (the step's seconds add up in floats).
    const char* const lines[] = {"Keep the ship under the falling ball", "Every brick cleared opens the way on",
                                 "Twelve rounds are waiting"};
    // At 0.5, 3.5 and 6.5 seconds.
    const int32_t expectedPasses[] = {30, 210, 390};
    int32_t firstShown[] = {-1, -1, -1};
    int32_t endPass = -1;
    int exitCode = -1;
    for (int32_t pass = 1; pass <= 2400; pass++)
    {
        const bool running = session.Pass();
        if (endPass < 0 && !CDemoRecorder::Get().IsPlaying())
            endPass = pass;
        for (size_t i = 0; i < 3; i++)
        {
            if (firstShown[i] < 0 && lines[i] == std::string(GetOnScreenMessage()->GetText().GetText()))
                firstShown[i] = pass;
        }
        if (!running)
        {
            exitCode = GetRequestedExitCode();
            break;
        }
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(endPass, 609 + 600);
    for (size_t i = 0; i < 3; i++)
        EXPECT_NEAR(firstShown[i], expectedPasses[i], 1) << lines[i];
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::string picture = session.ReadFile("Commercial Shot.tga");
    ASSERT_EQ(picture.size(), 18u + 800u * 600u * 3u);
    EXPECT_EQ(Word(picture, 12), 800u);
    EXPECT_EQ(static_cast<uint8_t>(picture[16]), 24u);
    // The message box's white letters on the row through its middle.
    uint32_t white = 0;
    for (uint32_t x = 11; x < 626; x++)
    {
        for (uint32_t y = 290; y < 310; y++)
        {
            const size_t at = 18 + ((599 - y) * 800 + x) * 3;
            white += static_cast<uint8_t>(picture[at]) > 200 && static_cast<uint8_t>(picture[at + 1]) > 200 &&
                     static_cast<uint8_t>(picture[at + 2]) > 200;
        }
    }
    EXPECT_GT(white, 50u);

    // Thirty replayed frames, logged while the clip plays: the ball and
    // the ship move, so the playfield's picture changes.
    std::istringstream log(session.ReadFile("commercial_crc.txt"));
    std::string line;
    int32_t frames = 0;
    std::string first;
    bool changed = false;
    while (std::getline(log, line))
    {
        std::istringstream words(line);
        int32_t pass = 0;
        int32_t state = -1;
        std::string crc;
        words >> pass >> state >> crc;
        EXPECT_EQ(state, 1) << "playing";
        if (frames++ == 0)
            first = crc;
        changed = changed || crc != first;
    }
    EXPECT_GE(frames, 29);
    EXPECT_TRUE(changed);
}
