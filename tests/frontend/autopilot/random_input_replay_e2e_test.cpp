#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"

namespace {

size_t Lines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// The soak's promise: a run of random input, its log played again as the
// script in a fresh program folder, shows the same pictures pass for pass,
// so that whatever a run found plays again exactly. The seed's 300 inputs
// go through the menus and the dialogs, typing the game's keys over those
// they opened by their buttons, and leave the window and come back,
// minimise it, move it and size it, without ending the program.
TEST(RandomInputReplay, TheLogPlaysTheRunAgainPictureForPicture)
{
    ScopedTempFolder first;
    first.WriteFile("random.txt", "crc-log \"pictures.txt\"\n"
                                  "random 164 300 \"inputs.txt\"\n"
                                  "expect file \"inputs.txt\"\n"
                                  "quit\n");
    ASSERT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, first.Path() + "random.txt", first.Path()), 0)
        << first.ReadFile("autopilot.errors");
    const std::string inputs = first.ReadFile("inputs.txt");
    ASSERT_EQ(Lines(inputs), 301u) << inputs;
    for (const char* event :
         {"window focus", "window minimise", "window move ", "window size ", "click-window \"High Scores\""})
        EXPECT_NE(inputs.find(std::string("\n") + event), std::string::npos) << event;
    const std::string pictures = first.ReadFile("pictures.txt");
    EXPECT_GT(Lines(pictures), 2000u);

    ScopedTempFolder second;
    second.WriteFile("replay.txt", "crc-log \"pictures.txt\"\n" + inputs + "quit\n");
    ASSERT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, second.Path() + "replay.txt", second.Path()), 0)
        << second.ReadFile("autopilot.errors");
    EXPECT_EQ(second.ReadFile("pictures.txt"), pictures);
}

// The soak tells a replay that goes on from a hung one by the lines of its
// picture log, one a pass: each is on the disk as its pass ends, not held
// back until a buffer fills, so a replay of slow passes (the editor's
// browsers reading pictures) is never taken for a hang.
TEST(RandomInputReplay, EachPassesPictureLineIsOnTheDiskAsThePassEnds)
{
    CGameSessionDriver session;
    session.AddFile("replay.txt", "crc-log \"pictures.txt\"\nwait 600\nquit\n");
    ASSERT_TRUE(session.Start(session.Folder() + "replay.txt"));
    size_t lines = 0;
    for (int32_t pass = 1; pass <= 40; pass++)
    {
        ASSERT_TRUE(session.Pass());
        const size_t now = Lines(session.ReadFile("pictures.txt"));
        EXPECT_GT(now, lines) << "pass " << pass;
        lines = now;
    }
    session.ShutDown();
}
