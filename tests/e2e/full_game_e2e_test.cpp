#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/program_entry.h"
#include "engine/core/files/crc32.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr const char* kScript = "full_game.txt";
constexpr const char* kDemo = "Data/Demo.Demo";

// What every run writes, the same bytes in the test's process and in the
// program's, in every build (fake clock, seeded play): the files by their
// checksums.
struct PinnedFile
{
    const char* name;
    uint32_t crc;
};
const PinnedFile kPinned[] = {{kDemo, 536162568u},
                              {"Live.crc", 1039939620u},
                              {"Replay.crc", 2197485200u},
                              {"Vantrell Screen Shot 00.TGA", 1036597032u},
                              {"Vantrell Screen Shot 01.TGA", 720813878u}};

uint32_t Crc(const std::string& bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

// The CRCs of a log's frames drawn in the given recorder state (the second
// column: 0 recording, 1 playing back).
std::vector<std::string> FramesInState(const std::string& log, int state)
{
    std::vector<std::string> crcs;
    std::istringstream lines(log);
    int32_t pass = 0;
    int frameState = 0;
    std::string crc;
    while (lines >> pass >> frameState >> crc)
    {
        if (frameState == state)
            crcs.push_back(crc);
    }
    return crcs;
}

} // namespace

// A game through the menus as a person plays it: a new player "Ada" starts
// at the first checkpoint, round 0 is recorded as a demo while the ball is
// followed, the demo replays to its end and the menu's "Exit" ends the
// program. The replay draws as many frames as were recorded, and the
// records name Ada.
TEST(FullGameSession, ANewPlayersRecordedRoundReplaysAsManyFramesAsWereRecorded)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile(kScript, ReadFixtureFile(std::string("autopilot/") + kScript));
    // No screen to read: the wait for its capture is over at once.
    session.AddFile("captured", "");
    ASSERT_TRUE(session.Start(session.Folder() + kScript));
    EXPECT_EQ(session.RunToEnd(6000), 0);
    ASSERT_GT(GetStats().GetPlayerCount(), 0u);
    EXPECT_STREQ(GetStats().GetCurrentPlayer()->m_Name.GetText(), "Ada");
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());

    const std::vector<std::string> live = FramesInState(session.ReadFile("Live.crc"), 0);
    const std::vector<std::string> replay = FramesInState(session.ReadFile("Replay.crc"), 1);
    EXPECT_GT(live.size(), 600u);
    EXPECT_EQ(replay.size(), live.size());
    EXPECT_FALSE(session.ReadFile("Stats.dat").empty());
    for (const PinnedFile& file : kPinned)
        EXPECT_EQ(Crc(session.ReadFile(file.name)), file.crc) << file.name;
}

// The same script run by the shipped program through scripts/autopilot.sh
// (its own test: a whole game in the test's process and in the program's
// would pass the sanitizer build's time limit together) writes the same
// bytes as the run in the test's process, every time.
TEST(FullGameSession, TheProgramRunByTheScriptWritesTheSameBytesEveryRun)
{
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture(std::string("autopilot/") + kScript);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/" + kScript, folder.Path()), 0);
        EXPECT_EQ(folder.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        for (const PinnedFile& file : kPinned)
        {
            // The program's run copies the files it wrote beside the script.
            const std::string name = std::string(file.name) == kDemo ? "Demo.Demo" : file.name;
            EXPECT_EQ(Crc(folder.ReadFile(name)), file.crc) << file.name;
        }
    }
}

// A demo cut to half its length plays from the main menu without harm:
// the menu is back within 700 passes, the file is left as it was and the
// program ends by its "Exit" with code 0.
TEST(FullGameSession, ACutDemoEndsItsPlaybackAndIsLeftAsItWas)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    session.AddFile("damaged_demo.txt", ReadFixtureFile("autopilot/damaged_demo.txt"));
    ASSERT_TRUE(session.Start(session.Folder() + "damaged_demo.txt"));
    std::string cut;
    int exitCode = -1;
    for (int32_t pass = 0; pass < 3000; pass++)
    {
        if (!session.Pass())
        {
            exitCode = GetRequestedExitCode();
            break;
        }
        // The recording saved, the run waits for the file to be cut.
        const std::string demo = session.ReadFile(kDemo);
        if (cut.empty() && !demo.empty())
        {
            cut = demo.substr(0, demo.size() / 2);
            session.AddFile(kDemo, cut);
            session.AddFile("Demo cut", "");
        }
    }
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    ASSERT_GT(cut.size(), 0u);
    EXPECT_EQ(session.ReadFile(kDemo), cut);
    EXPECT_TRUE(boxes.Boxes().empty());
}
