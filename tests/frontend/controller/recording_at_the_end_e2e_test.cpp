#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/app/demo_recorder.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

// A demo being recorded ("!") when the program ends, whichever way it
// ends, is stored as a second "!" would store it, and plays back for as
// long as it was recorded; a store that fails is told in the system's box,
// the game's windows being gone by then.

namespace {

// The passes the recording lasts: the attract round at the main menu,
// recorded frame by frame.
constexpr int32_t kRecordedPasses = 120;

struct ProgramEndCase
{
    const char* name;
    // The script's lines that end the program.
    const char* end;
};

const ProgramEndCase kEnds[] = {
    {"TheCloseBox", "window close\n"},
    {"Exit", "click-window \"Exit\"\n"},
};

void PrintTo(const ProgramEndCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string RecordingThenEnd(const char* end)
{
    return "wait-until state 1 600\nwait 30\ntype \"!\"\nwait " + std::to_string(kRecordedPasses) + "\n" + end +
           "wait 600\n";
}

class RecordingAtTheEnd : public testing::TestWithParam<ProgramEndCase>
{
};

} // namespace

TEST_P(RecordingAtTheEnd, IsStoredAndPlaysBack)
{
    std::string demo;
    {
        CGameSessionDriver session;
        session.AddFile("record.txt", RecordingThenEnd(GetParam().end));
        ASSERT_TRUE(session.Start(session.Folder() + "record.txt"));
        EXPECT_EQ(session.RunToEnd(6000), 0);
        session.ShutDown();
        demo = session.ReadFile("Data/Demo.Demo");
    }
    ASSERT_FALSE(demo.empty()) << "the recording was thrown away";

    // The next start plays it with "@": as many frames as were recorded.
    CGameSessionDriver session;
    session.AddFile("Data/Demo.Demo", demo);
    session.AddFile("play.txt", "wait-until state 1 600\nwait 30\ntype \"@\"\nwait 100000\n");
    ASSERT_TRUE(session.Start(session.Folder() + "play.txt"));
    CDemoRecorder& recorder = CDemoRecorder::Get();
    ASSERT_TRUE(session.RunUntil(6000, [&] { return recorder.IsPlaying(); }));
    int32_t playedPasses = 0;
    while (recorder.IsPlaying() && playedPasses < 10 * kRecordedPasses && session.Pass())
        playedPasses++;
    // The passes of the end itself may add a frame or two.
    EXPECT_GE(playedPasses, kRecordedPasses);
    EXPECT_LE(playedPasses, kRecordedPasses + 10);
}

INSTANTIATE_TEST_SUITE_P(Ends, RecordingAtTheEnd, testing::ValuesIn(kEnds),
                         [](const testing::TestParamInfo<ProgramEndCase>& info) { return info.param.name; });

// The demo's file cannot be made (a folder stands in its place): the
// person is told which file and why, as when "!" fails during play.
TEST(RecordingAtTheEndNotStored, IsToldInTheSystemsBox)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    std::filesystem::create_directories(session.Folder() + "Data/Demo.Demo/taken");
    session.AddFile("record.txt", RecordingThenEnd("window close\n"));
    ASSERT_TRUE(session.Start(session.Folder() + "record.txt"));
    EXPECT_EQ(session.RunToEnd(6000), 0);
    session.ShutDown();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Demo not saved");
    EXPECT_EQ(boxes.Boxes()[0].text, "\"Demo.Demo\": Is a directory.");
}
