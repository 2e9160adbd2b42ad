#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "engine/core/files/stream.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "engine/object/object_files.h"
#include "game/frontend/autopilot/autopilot_script.h"
#include "game/records/stats.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/sessions/replay_match_fixture.h"
#include "tests/support/x_server/x_program_runs.h"
#include "tests/support/x_server/x_server_fixture.h"


namespace {

constexpr const char* kScript = "autopilot/full_game.txt";

// What the script has written when it waits for the screen's capture: the
// files the X run must share byte for byte with the headless run (the CRC
// logs, the named shots and the screenshot key's shots, the demo), and the
// last of the key's shots, the picture the screen is read beside. And
// where the script last put the pointer, if it did so by its place: the
// pointer glints in a rhythm a few reads of the screen can miss, so its
// place is passed over, not found by what moves.
struct WrittenBeforeCapture
{
    std::vector<std::string> files{"Data/Demo.Demo"};
    std::string lastKeyShot;
    bool pointerKnown = false;
    int32_t pointerX = 0;
    int32_t pointerY = 0;
};

WrittenBeforeCapture ReadWrittenBeforeCapture(const std::string& script)
{
    std::vector<AutopilotCommand> commands;
    int32_t errorLine = 0;
    std::string error;
    WrittenBeforeCapture written;
    if (!ParseAutopilotScript(script, commands, errorLine, error))
        return written;
    int32_t keyShots = 0;
    for (const AutopilotCommand& command : commands)
    {
        const std::string first = command.words.empty() ? "" : command.words[0];
        if (command.name == "wait-until" && first == "file" && command.words.size() > 1 &&
            command.words[1] == "captured")
            break;
        if (command.name == "move" || command.name == "click" || command.name == "double-click")
        {
            written.pointerKnown = true;
            written.pointerX = std::atoi(command.words[0].c_str());
            written.pointerY = std::atoi(command.words[1].c_str());
        }
        else if (command.name == "click-window")
            written.pointerKnown = false;
        if ((command.name == "crc-log" && first != "off") || command.name == "screenshot")
            written.files.push_back(first);
        else if (command.name == "key" && first == "F10")
        {
            char name[64];
            std::snprintf(name, sizeof(name), "Vantrell Screen Shot %02d.TGA", keyShots++);
            written.lastKeyShot = name;
            written.files.push_back(name);
        }
    }
    return written;
}

// The records as the program left them, read whole.
struct Records
{
    bool whole = false;
    CStats stats;
};

void ReadRecords(const std::string& folder, Records& records)
{
    records.whole = ReadObjectFromFileRefusing(&records.stats, (folder + "Stats.dat").c_str(), OPEN_NAME_UNCHANGED);
}

// The screenshot key's picture (a run-length TGA of 32 bits), read by the
// engine's own reader.
Picture ReadKeyShot(const std::string& bytes)
{
    CFrame frame;
    CTGAFileIO reader;
    Picture picture;
    if (reader.Read(frame, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), "shot",
                    32) < 0 ||
        frame.GetPixels() == nullptr)
        return picture;
    picture.width = frame.GetWidth();
    picture.height = frame.GetHeight();
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    for (int32_t y = 0; y < picture.height; y++)
    {
        for (int32_t x = 0; x < picture.width; x++)
        {
            const uint32_t pixel = ReadPixel(frame, x, y);
            uint8_t* to = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            to[0] = static_cast<uint8_t>(pixel >> 16);
            to[1] = static_cast<uint8_t>(pixel >> 8);
            to[2] = static_cast<uint8_t>(pixel);
        }
    }
    return picture;
}

class FullGameOnX : public XServerTest
{
protected:
    FullGameOnX()
        : XServerTest({"xwd"})
    {
    }
};

} // namespace

// The whole-game script run by the shipped program on a real X server of
// its own (800 x 600, no window manager) and headless beside it: the X run
// ends with code 0 and reports nothing; everything the script wrote before
// it waits for the screen's capture (the demo, the CRC logs, the shots) is
// the headless run's, byte for byte, and so are the records of Ada's
// games; the screen read during the wait is the last shot before it
// wherever nothing moves.
TEST_F(FullGameOnX, TheGameOnAScreenWritesWhatTheHeadlessRunWritesAndShowsItsShot)
{
    ScopedTempFolder temp;
    temp.CopyFixture(kScript);
    ScriptedProgramRuns runs = PrepareScriptedRuns(temp, VP_PROGRAM_PATH, kScript);
    const WrittenBeforeCapture written = ReadWrittenBeforeCapture(temp.ReadFile(kScript));
    ASSERT_FALSE(written.lastKeyShot.empty()) << "the script takes no shot before the capture";
    ASSERT_TRUE(written.pointerKnown) << "the script leaves the pointer where a button put it";

    // The two runs side by side: a whole game takes minutes under the
    // sanitizers. Both folders are made before either run starts: a shell
    // forked while the second copy of the program is still open for
    // writing inherits that descriptor, and the kernel then refuses to run
    // the copy ("Text file busy").
    const std::string headless = runs.NewProgramFolder();
    WriteReplayMatchFixture(headless);
    const std::string onX = runs.NewProgramFolder();
    WriteReplayMatchFixture(onX);
    std::future<int> headlessStatus = std::async(std::launch::async, [&] { return runs.RunHeadless(headless); });
    ScreenDumps screen;
    const int status = runs.RunOnServer(Server(), onX, written.lastKeyShot, screen);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadBytes(onX + "program.errors"), "") << "the run on X reported something";
    EXPECT_EQ(headlessStatus.get(), 0);
    EXPECT_EQ(ReadBytes(headless + "program.errors"), "");

    for (const std::string& file : written.files)
    {
        SCOPED_TRACE(file);
        const std::string bytes = ReadBytes(onX + file);
        EXPECT_FALSE(bytes.empty());
        EXPECT_TRUE(bytes == ReadBytes(headless + file)) << "differs from the headless run's";
    }

    Records recordsOnX;
    Records recordsHeadless;
    ReadRecords(onX, recordsOnX);
    ReadRecords(headless, recordsHeadless);
    ASSERT_TRUE(recordsOnX.whole) << "Stats.dat does not read whole";
    ASSERT_TRUE(recordsHeadless.whole);
    CPlayerStats* ada = recordsOnX.stats.GetCurrentPlayer();
    ASSERT_STREQ(ada->m_Name.GetText(), "Ada");
    CPlayerStats* adaHeadless = recordsHeadless.stats.GetCurrentPlayer();
    ASSERT_EQ(ada->m_RoundSetCount, adaHeadless->m_RoundSetCount);
    for (uint32_t set = 0; set < ada->m_RoundSetCount; set++)
    {
        const CPlayerStatsForRoundSet& games = *ada->m_RoundSets[set];
        const CPlayerStatsForRoundSet& gamesHeadless = *adaHeadless->m_RoundSets[set];
        SCOPED_TRACE(games.m_RoundSetName.GetText());
        EXPECT_STREQ(games.m_RoundSetName.GetText(), gamesHeadless.m_RoundSetName.GetText());
        ASSERT_EQ(games.m_AllGamesPlayedCount, gamesHeadless.m_AllGamesPlayedCount);
        for (uint32_t game = 0; game < games.m_AllGamesPlayedCount; game++)
        {
            const CGameStats& archived = *games.m_AllGamesPlayed[game];
            const CGameStats& archivedHeadless = *gamesHeadless.m_AllGamesPlayed[game];
            EXPECT_EQ(archived.m_PointsScored, archivedHeadless.m_PointsScored);
            EXPECT_EQ(archived.m_LevelOfDifficulty, archivedHeadless.m_LevelOfDifficulty);
            EXPECT_EQ(archived.m_EndingRoundNumber, archivedHeadless.m_EndingRoundNumber);
        }
    }

    Picture shot = ReadKeyShot(ReadBytes(onX + written.lastKeyShot));
    ASSERT_EQ(shot.width, 800);
    ASSERT_FALSE(screen.empty());
    for (const Picture& dump : screen)
        ASSERT_EQ(dump.width, 800) << "a screen dump failed";
    std::vector<ScreenRectangle> passedOver = WhatMoves(screen);
    // The screen's corner pixel is the mark the dirty-rectangle frame
    // leaves on each presented buffer to see whether it was kept, no part
    // of the picture.
    passedOver.push_back({0, 0, 1, 1});
    // The pointer's arrow, its tip at the place the script gave it.
    passedOver.push_back({written.pointerX, written.pointerY, written.pointerX + 32, written.pointerY + 32});
    // What moves (an attract round behind the windows, the animated cursor)
    // leaves most of the screen to compare.
    Picture still = screen.front();
    Cover(still, passedOver);
    Cover(shot, passedOver);
    const Comparison result = CompareScaled(still, shot, 0, 0, 800, 600);
    EXPECT_EQ(result.litBars, 0u);
    EXPECT_EQ(result.differing, 0u) << "rows " << result.firstRow << " to " << result.lastRow;
    EXPECT_LT(passedOver.size(), 800u * 600u / (32u * 32u) / 2u) << "most of the screen moves";
}
