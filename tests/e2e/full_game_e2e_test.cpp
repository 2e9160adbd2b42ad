#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/core/files/crc32.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "game/frontend/autopilot/autopilot_script.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/kept_pictures.h"
#include "tests/support/pictures/screen_shot_pixels.h"
#include "tests/support/sessions/autopilot_program_run.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/sessions/replay_match_fixture.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

constexpr const char* kFullGameScript = "full_game.txt";
constexpr const char* kDemo = "Data/Demo.Demo";
constexpr const char* kScoreBoardShot = "Vantrell Screen Shot 01.TGA";
// The difficulty a new player's game starts at.
constexpr uint32_t kNormalDifficulty = 1;

// What every run writes, the same bytes in the test's process and in the
// program's, in every build (fake clock, seeded play): the files by their
// checksums.
struct PinnedFile
{
    const char* name;
    uint32_t crc;
};
const PinnedFile kPinned[] = {{kDemo, 1173183150u},
                              {"Live.crc", 1618434550u},
                              {"Replay.crc", 2379297093u},
                              {"Vantrell Screen Shot 00.TGA", 3669110655u},
                              {kScoreBoardShot, 418491839u},
                              {"Vantrell Screen Shot 02.TGA", 2163201609u}};

uint32_t CrcOf(const std::string& bytes)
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

// The score board as F10 saved it once a brick scored: its score shows
// two digits or more (a brick is worth 10) and the round's banner, in the
// box under the values, is inked.
void ExpectScoreBoardInked(const std::string& shot)
{
    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint32_t> pixels = DecodeScreenShot(shot, width, height);
    ASSERT_EQ(width, 800);
    const auto countIn = [&](const CRect& rect, auto ink) {
        int32_t count = 0;
        for (int32_t y = rect.top; y < rect.bottom; y++)
            for (int32_t x = rect.left; x < rect.right; x++)
            {
                const uint32_t pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
                count += ink(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF) ? 1 : 0;
            }
        return count;
    };
    // The values are yellow, right-aligned at x 779; one digit is 7 pixels
    // wide, so ink left of x 771 is a second digit.
    const auto yellow = [](uint32_t r, uint32_t g, uint32_t b) { return r > 150 && g > 150 && b < 140; };
    EXPECT_GT(countIn(CRect{771, 240, 780, 251}, yellow), 0) << "the score's last digit";
    EXPECT_GT(countIn(CRect{700, 240, 771, 251}, yellow), 0) << "a digit before it";
    const auto green = [](uint32_t r, uint32_t g, uint32_t) { return g > 180 && r < 140; };
    EXPECT_GT(countIn(CRect{648, 376, 792, 394}, green), 20) << "the round's banner is inked";
}

// The shots the script takes, in order: those its "screenshot" commands
// name and those of the screenshot key.
std::vector<std::string> ShotsOfScript(const std::string& script)
{
    std::vector<AutopilotCommand> commands;
    int32_t errorLine = 0;
    std::string error;
    std::vector<std::string> shots;
    EXPECT_TRUE(ParseAutopilotScript(script, commands, errorLine, error)) << errorLine << ": " << error;
    int32_t keyShots = 0;
    for (const AutopilotCommand& command : commands)
    {
        if (command.name == "screenshot")
            shots.push_back(command.words[0]);
        else if (command.name == "key" && command.words[0] == "F10")
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Vantrell Screen Shot %02d.TGA", keyShots++);
            shots.push_back(name);
        }
    }
    return shots;
}

// The picture the loading slide show puts on the whole screen before the
// menu, as the program folder holds it (its one overlay line is drawn over
// it at start-up).
constexpr const char* kTitleSlide = "Data/Resources/Splash.TGA";

// The contact sheet: the title slide and a shot of every screen the game
// passed, each a whole screen and no two alike, left in <build>/test-out/full
// game/ (in place of an earlier run's) so that a person can look at all of
// them at once.
void KeepContactSheet(CGameSessionDriver& session, const std::vector<std::string>& shots)
{
    const std::string folder = KeptPicturesFolder("full game");
    for (const std::filesystem::directory_entry& earlier : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(earlier.path());
    std::set<uint32_t> seen;
    std::vector<std::pair<std::string, std::string>> sheet = {{"Sheet 00 Title Slide.TGA", kTitleSlide}};
    for (const std::string& name : shots)
        sheet.emplace_back(name, name);
    for (const auto& [name, file] : sheet)
    {
        SCOPED_TRACE(name);
        const std::string bytes = session.ReadFile(file);
        // Read by the engine's own reader: the "screenshot" command writes
        // plain 24-bit pictures, the screenshot key run-length 32-bit ones.
        CFrame frame;
        CTGAFileIO reader;
        EXPECT_GE(reader.Read(frame, reinterpret_cast<const uint8_t*>(bytes.data()),
                              static_cast<uint32_t>(bytes.size()), name.c_str(), 32),
                  0);
        EXPECT_EQ(frame.GetWidth(), 800);
        EXPECT_EQ(frame.GetHeight(), 600);
        EXPECT_TRUE(seen.insert(CrcOf(bytes)).second) << "the same picture as an earlier shot";
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }
}

// "Stats.dat" of the program folder, read whole by the records' own
// reader: Ada is the current player, with two archived games in the set
// they were played on, at Normal, with points: the first, ended by "@"
// before its demo played, then the second, which cleared the set.
void ExpectAdasTwoArchivedGames(const std::string& folder)
{
    CStats records;
    ReadRecordsInFolder(folder, records);
    ASSERT_GT(records.GetPlayerCount(), 0u);
    CPlayerStats& ada = *records.GetCurrentPlayer();
    EXPECT_STREQ(ada.m_Name.GetText(), "Ada");
    uint32_t archived = 0;
    for (uint32_t i = 0; i < ada.m_RoundSetCount; i++)
    {
        const CPlayerStatsForRoundSet& set = *ada.m_RoundSets[i];
        archived += set.m_AllGamesPlayedCount;
        if (set.m_AllGamesPlayedCount == 0)
            continue;
        EXPECT_EQ(set.m_RoundSetName.GetText(), std::string("./Rounds/") + kReplayMatchSet);
        for (uint32_t game = 0; game < set.m_AllGamesPlayedCount; game++)
        {
            EXPECT_EQ(set.m_AllGamesPlayed[game]->m_LevelOfDifficulty, kNormalDifficulty);
            EXPECT_GT(set.m_AllGamesPlayed[game]->m_PointsScored, 0u);
        }
        if (set.m_AllGamesPlayedCount == 2)
        {
            EXPECT_LT(set.m_AllGamesPlayed[0]->m_EndingRoundNumber, set.m_AllGamesPlayed[1]->m_EndingRoundNumber);
        }
    }
    EXPECT_EQ(archived, 2u);
}

} // namespace

// A game through the menus as a person plays it, on the set made for
// replays: a new player "Ada" starts at the first checkpoint, round 0 is
// recorded as a demo while the ball is followed, and the demo replays as
// many frames as were recorded, reading the file to its last byte, after
// "@", asked and answered "Play Demo", has ended the game into the records. (The
// frames' pictures are not compared: the ship's arcs are drawn afresh at
// replay from the cosmetic generator, from ends kept as whole pixels, so
// every frame's arcs differ from the recording's.) A second game clears
// the set: the score board shows its score and banner, the records keep
// both games as Ada's at Normal, and the menu's "Exit" ends the program.
// The title slide and a shot of each screen passed are kept as the game's
// contact sheet.
TEST(FullGameSession, ARecordedRoundReplaysToItsLastByteAndTheSecondGameClearsTheSet)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    WriteReplayMatchFixture(session.Folder());
    const std::string script = ReadFixtureFile(std::string("autopilot/") + kFullGameScript);
    session.AddFile(kFullGameScript, script);
    // No screen to read: the wait for its capture is over at once.
    session.AddFile("captured", "");
    ASSERT_TRUE(session.Start(session.Folder() + kFullGameScript));
    // The first playback, as it ends: how far it read its stream.
    const CMessageStream& demo = CDemoRecorder::Get().GetStream();
    bool playing = false;
    bool played = false;
    uint32_t readTo = 0;
    uint32_t length = 0;
    const int exitCode = session.RunToEnd(40000, [&] {
        if (playing && !played && !CDemoRecorder::Get().IsPlaying())
        {
            played = true;
            readTo = demo.GetReadPosition();
            length = demo.GetLength();
        }
        playing = CDemoRecorder::Get().IsPlaying();
    });
    EXPECT_EQ(exitCode, 0);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_TRUE(played);
    // The stream held the saved file's bytes as they are, and no more.
    EXPECT_EQ(length, session.ReadFile(kDemo).size());
    EXPECT_GT(length, 0u);
    EXPECT_EQ(readTo, length) << "the replay read the demo to its last byte";

    const std::vector<std::string> live = FramesInState(session.ReadFile("Live.crc"), 0);
    const std::vector<std::string> replay = FramesInState(session.ReadFile("Replay.crc"), 1);
    EXPECT_GT(live.size(), 600u);
    EXPECT_EQ(replay.size(), live.size());
    ExpectScoreBoardInked(session.ReadFile(kScoreBoardShot));
    EXPECT_FALSE(session.ReadFile("Vantrell Win Screen 00.jpg").empty());
    for (const PinnedFile& file : kPinned)
        EXPECT_EQ(CrcOf(session.ReadFile(file.name)), file.crc) << file.name;

    ExpectAdasTwoArchivedGames(session.Folder());
    KeepContactSheet(session, ShotsOfScript(script));
}

// The same script run by the shipped program through scripts/autopilot.sh
// (its own test: a whole game in the test's process and in the program's
// would pass the sanitizer build's time limit together) writes the same
// bytes as the run in the test's process, every time.
TEST(FullGameSession, TheProgramRunByTheScriptWritesTheSameBytesEveryRun)
{
    ScopedTempFolder fixture;
    WriteReplayMatchFixture(fixture.Path());
    for (int run = 0; run < kAutopilotProgramRuns; run++)
    {
        SCOPED_TRACE(run);
        ScopedTempFolder folder;
        folder.CopyFixture(std::string("autopilot/") + kFullGameScript);
        EXPECT_EQ(RunAutopilotProgram(VP_PROGRAM_PATH, folder.Path() + "autopilot/" + kFullGameScript, folder.Path(), "",
                                      fixture.Path()),
                  0);
        EXPECT_EQ(folder.ReadFile("autopilot.errors"), "") << "the program reported nothing";
        for (const PinnedFile& file : kPinned)
        {
            // The program's run copies the files it wrote beside the script.
            const std::string name = std::string(file.name) == kDemo ? "Demo.Demo" : file.name;
            EXPECT_EQ(CrcOf(folder.ReadFile(name)), file.crc) << file.name;
        }
        EXPECT_FALSE(folder.ReadFile("Vantrell Win Screen 00.jpg").empty());
        ExpectAdasTwoArchivedGames(folder.Path());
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
    const int exitCode = session.RunToEnd(3000, [&] {
        // The recording saved, the run waits for the file to be cut.
        const std::string demo = session.ReadFile(kDemo);
        if (cut.empty() && !demo.empty())
        {
            cut = demo.substr(0, demo.size() / 2);
            session.AddFile(kDemo, cut);
            session.AddFile("Demo cut", "");
        }
    });
    session.ShutDown();
    EXPECT_EQ(exitCode, 0);
    ASSERT_GT(cut.size(), 0u);
    EXPECT_EQ(session.ReadFile(kDemo), cut);
    EXPECT_TRUE(boxes.Boxes().empty());
}
