#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/core/program/main_window.h"
#include "engine/core/settings/settings.h"
#include "engine/platform/display/window_events.h"
#include "engine/ui/screen/screen_window.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"
#include "tests/support/files/small_disk.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/records_in_folder.h"
#include "tests/support/sessions/resume_game_script.h"
#include "tests/support/ui/message_box_capture.h"

// A person's saves on a full disk, through the real program: each failed
// save says what could not be saved and the system's reason, the work
// stays in memory, and the next chance, once there is room again, saves it.
namespace {

// Room for the program folder and its caches; the test fills the rest.
uint64_t DiskSizeForProgram()
{
    return FolderBytes(GeneratedContentFolder()) * 5 / 4 + (48u << 20);
}

bool AnyWindowHolds(CJWindow* window, const std::string& text)
{
    if (std::string(window->GetText().GetText()).find(text) != std::string::npos)
        return true;
    for (CJWindow* child = window->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (AnyWindowHolds(child, text))
            return true;
    }
    return false;
}

// The program folder made on the disk, with the script.
std::unique_ptr<CGameSessionDriver> StartOnDisk(const CSmallDisk& disk, const std::string& script)
{
    std::unique_ptr<CGameSessionDriver> session;
    {
        CSmallDisk::TempFolderScope onDisk(disk);
        session = std::make_unique<CGameSessionDriver>();
    }
    session->AddFile(script, ReadFixtureFile("autopilot/" + script));
    session->AddFile("captured", "");
    EXPECT_TRUE(session->Start(session->Folder() + script));
    return session;
}

// What the score board's text box shows, its lines joined where it broke
// them to fit.
std::string HudText()
{
    std::string text;
    if (CTessivueDisplay* hud = GetHudDisplay())
    {
        for (uint32_t i = 0; i < hud->GetLineCount(); i++)
            text += (i == 0 ? "" : " ") + std::string(hud->GetLine(i).GetText());
    }
    return text;
}

// Plays the script to its end on the disk: the disk fills once fillWhen
// holds; once toldWhen holds (the person was told), onTold looks at what
// was kept, the disk is freed, and the file "freed" lets the script go on.
struct FullDiskRun
{
    int exitCode;
    bool told;
};

FullDiskRun PlayFillingTheDisk(CGameSessionDriver& session, CSmallDisk& disk, const std::function<bool()>& fillWhen,
                               const std::function<bool()>& toldWhen, const std::function<void()>& onTold = [] {})
{
    bool filled = false;
    bool freed = false;
    const int exitCode = session.RunToEnd(20000, [&] {
        if (!filled && fillWhen())
        {
            disk.Fill();
            filled = true;
        }
        if (filled && !freed && toldWhen())
        {
            onTold();
            disk.Free();
            session.AddFile("freed", "");
            freed = true;
        }
    });
    return {exitCode, freed};
}

bool AtTheMainMenu(CGameSessionDriver& session)
{
    CGameController* controller = session.GetController();
    return controller != nullptr && controller->IsInMainMenuState();
}

bool Recording()
{
    return CDemoRecorder::Get().IsRecording();
}

// Reads the records file of the program folder with the records' own
// reader: the names of its players.
std::vector<std::string> SavedPlayerNames(const std::string& folder)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    CStats records;
    records.Reload();
    std::filesystem::current_path(previous);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < records.GetPlayerCount(); i++)
        names.push_back(records.GetPlayer(i)->m_Name.GetText());
    return names;
}

// The person at the box that asks to try a save again as the program
// ends: frees the disk first, and tries again, or quits without saving.
struct CloseBoxAnswer
{
    const CSmallDisk* disk = nullptr;
    bool freeAndTryAgain = false;
    int32_t timesAsked = 0;
};
CloseBoxAnswer s_CloseBoxAnswer;

bool AnswerTheCloseBox(const char*, const char*)
{
    s_CloseBoxAnswer.timesAsked++;
    if (s_CloseBoxAnswer.freeAndTryAgain)
        s_CloseBoxAnswer.disk->Free();
    return s_CloseBoxAnswer.freeAndTryAgain;
}

// For one session the records are saved at the program's end, as the
// program saves them at its exit (test programs leave them).
struct RecordsSavedAtTheEnd
{
    RecordsSavedAtTheEnd() { SetRecordsSavedAtExit(true); }
    ~RecordsSavedAtTheEnd() { SetRecordsSavedAtExit(false); }
};

// The guest's suspended game in the records a run left in the folder.
bool GuestGameSuspendedIn(const std::string& folder)
{
    CStats records;
    ReadRecordsInFolder(folder, records);
    for (uint32_t i = 0; i < records.GetPlayerCount(); i++)
    {
        const CPlayerStats& player = *records.GetPlayer(i);
        for (uint32_t set = 0; set < player.m_RoundSetCount; set++)
        {
            if (player.m_RoundSets[set]->m_pSuspendedGame != nullptr)
                return true;
        }
    }
    return false;
}

// "Play Game" with the guest, at the next start over the records, opens
// "Resume Game", and the game plays again.
void ExpectGuestGameResumedAtTheNextStart(const std::string& records)
{
    CGameSessionDriver next;
    next.AddFile("Stats.dat", records);
    next.AddFile("resume.txt",
                 "wait-until state 1 600\nwait 30\n" + ResumeGameScript("Anonymous Guest") + "wait 100000\n");
    ASSERT_TRUE(next.Start(next.Folder() + "resume.txt"));
    EXPECT_TRUE(next.RunUntil(6000, [&] { return next.GetController()->IsPlaying(); }))
        << "\"Play Game\" with the guest offered no \"Resume Game\"";
    next.ShutDown();
}

} // namespace

// The window closed (the window manager's close) during a guest's game
// that scored, on a full disk: the game is to be kept for later in the
// records, which cannot be saved. One box says plainly what is lost unless
// they are saved, the game in play among it, and offers to try again; no
// box says before it that the game is lost, nor promises a later save the
// ending program will not make. With room freed, "Try Again" keeps the
// records and the game ("Resume Game" at the next start); "Quit Without
// Saving" loses what the box said, and the records file stays as it was.
TEST(FullDisk, AWindowClosedDuringAGameAsksOnceBeforeTheGameAndTheRecordsAreLost)
{
    const struct
    {
        const char* answer;
        bool freeAndTryAgain;
    } answers[] = {{"room freed, then Try Again", true}, {"Quit Without Saving", false}};
    for (const auto& a : answers)
    {
        SCOPED_TRACE(a.answer);
        CSmallDisk disk(DiskSizeForProgram());
        if (!disk.IsMounted())
            GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
        ScopedMessageBoxCapture boxes;
        const RecordsSavedAtTheEnd savedAtTheEnd;
        std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_close_in_game.txt");
        bool closed = false;
        bool recordsBefore = false;
        std::string recordsBytesBefore;
        const int exitCode = session->RunToEnd(20000, [&] {
            CGameController* controller = session->GetController();
            if (closed || !controller->IsPlaying() || controller->GetPlayfield()->GetScore() == 0)
                return;
            recordsBefore = std::filesystem::exists(session->Folder() + "Stats.dat");
            recordsBytesBefore = session->ReadFile("Stats.dat");
            disk.Fill();
            PostWindowClose(GetMainWindow());
            closed = true;
        });
        EXPECT_EQ(exitCode, 0);
        ASSERT_TRUE(closed) << "the game scored nothing before the script ended";
        s_CloseBoxAnswer = {&disk, a.freeAndTryAgain, 0};
        const TryAgainAnswerer previous = SetTryAgainAnswerer(AnswerTheCloseBox);
        session->ShutDown();
        SetTryAgainAnswerer(previous);
        disk.Free();

        std::string told;
        for (const CapturedMessageBox& box : boxes.Boxes())
            told += "[" + box.caption + "] " + box.text + "\n";
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "the close showed other boxes than the one that asks:\n" << told;
        EXPECT_EQ(boxes.Boxes()[0].caption, "Player Records");
        EXPECT_EQ(boxes.Boxes()[0].text,
                  "The player records could not be saved in \"Stats.dat\": No space left on device. Unless they are "
                  "saved, your game in play is not kept for later, and what they gained since they were last saved "
                  "(games, scores, players) is lost.");
        EXPECT_EQ(s_CloseBoxAnswer.timesAsked, 1) << "the person was not asked once to try again:\n" << told;
        const bool recordsAfter = std::filesystem::exists(session->Folder() + "Stats.dat");
        const std::string recordsBytesAfter = session->ReadFile("Stats.dat");
        const bool suspended = GuestGameSuspendedIn(session->Folder());
        session.reset();
        if (a.freeAndTryAgain)
        {
            EXPECT_TRUE(suspended) << "the game was not kept for later";
            ExpectGuestGameResumedAtTheNextStart(recordsBytesAfter);
            continue;
        }
        EXPECT_FALSE(suspended) << "the game the box said was lost was kept";
        EXPECT_EQ(recordsAfter, recordsBefore);
        EXPECT_EQ(recordsBytesAfter, recordsBytesBefore) << "the records file did not stay as it was";
    }
}

// The records are full-disk's first victim: a new player saved on a full
// disk is told of, kept, and saved with the next save of the records (a
// new round set's). The set's own save fails first: the dialog stays open
// on its name and says why; "Save" again, with room, makes it.
TEST(FullDisk, TheRecordsAndANewRoundSetAreKeptUntilThereIsRoomAgain)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    ScopedMessageBoxCapture boxes;
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_player_and_set.txt");
    bool toldBeforeRoom = false;
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk, [&] { return AtTheMainMenu(*session); },
        [] { return AnyWindowHolds(GetScreenWindow(), "Can not create file."); },
        [&] {
            toldBeforeRoom = AnyWindowHolds(GetScreenWindow(), "No space left on device");
            EXPECT_FALSE(std::filesystem::exists(session->Folder() + "Rounds/Mine.VantrellZK"));
        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(toldBeforeRoom) << "the set's dialog gives the system's reason";
    bool recordsTold = false;
    for (const CapturedMessageBox& box : boxes.Boxes())
    {
        if (box.caption == "Player Records" && box.text.find("could not be saved in") != std::string::npos &&
            box.text.find(": No space left on device. They are kept") != std::string::npos)
            recordsTold = true;
    }
    EXPECT_TRUE(recordsTold);
    session->ShutDown();
    EXPECT_TRUE(std::filesystem::exists(session->Folder() + "Rounds/Mine.VantrellZK"));
    const std::vector<std::string> players = SavedPlayerNames(session->Folder());
    EXPECT_NE(std::find(players.begin(), players.end(), "Ada"), players.end()) << "the kept player was saved later";
}

// A demo ended on a full disk: the score board's text box tells the player
// why it was not saved, the recording is kept, and the next "!" stores it
// whole.
TEST(FullDisk, ADemoThatCouldNotBeSavedIsStoredByTheNextExclamationMark)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    ScopedMessageBoxCapture boxes;
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_demo.txt");
    uint32_t recorded = 0;
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk, Recording,
        [] { return HudText() == "Demo not saved \"Demo.Demo\": No space left on device. Press \"!\" to save it again"; },
        [&] {
            EXPECT_FALSE(std::filesystem::exists(session->Folder() + "Data/Demo.Demo"));
            recorded = CDemoRecorder::Get().GetStream().GetLength();
        });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.told) << "the player was told";
    EXPECT_GT(recorded, 0u);
    EXPECT_EQ(session->ReadFile("Data/Demo.Demo").size(), recorded) << "the kept recording, whole";
    session->ShutDown();
}

// A control binding set in F1 on a full disk: the person is told once
// which settings file could not take it and why, the binding holds for
// the session, and the next setting written once there is room (F5) saves
// it with it.
TEST(FullDisk, AControlBindingTheSettingsFileCouldNotTakeIsKeptAndSavedLater)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    ScopedMessageBoxCapture boxes;
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_settings.txt");
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk, [&] { return AtTheMainMenu(*session); }, [&] { return !boxes.Boxes().empty(); });
    EXPECT_EQ(run.exitCode, 0);
    const std::string settingsFile = GetGeneralSettings().GetFileName();
    session->ShutDown();
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "told once, not once a key";
    EXPECT_EQ(boxes.Boxes()[0].caption, "Settings Not Saved");
    EXPECT_NE(boxes.Boxes()[0].text.find(": No space left on device. They are kept while the game runs"),
              std::string::npos)
        << boxes.Boxes()[0].text;
    const std::string settings = session->ReadFile(settingsFile.substr(settingsFile.find_last_of("\\/") + 1));
    EXPECT_NE(settings.find("General Timeout=57,0,256,2"), std::string::npos) << settings;
}

// The same binding, and room again, but no setting written after it: the
// program's end saves it, as it saves the records.
TEST(FullDisk, AControlBindingTheSettingsFileCouldNotTakeIsSavedAtTheEnd)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    ScopedMessageBoxCapture boxes;
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_settings_exit.txt");
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk, [&] { return AtTheMainMenu(*session); }, [&] { return !boxes.Boxes().empty(); });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.told);
    const std::string settingsFile = GetGeneralSettings().GetFileName();
    session->ShutDown();
    const std::string settings = session->ReadFile(settingsFile.substr(settingsFile.find_last_of("\\/") + 1));
    EXPECT_NE(settings.find("General Timeout=57,0,256,2"), std::string::npos)
        << "the binding kept while the disk was full was not saved as the game ended: " << settings;
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the end, which saved the settings, told of a failure";
}

// The same at the main menu, which shows no score board: a message box
// says why the demo was not saved.
TEST(FullDisk, ADemoAtTheMenuThatCouldNotBeSavedIsToldInABox)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_menu_demo.txt");
    uint32_t recorded = 0;
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk, Recording,
        [] {
            return AnyWindowHolds(GetScreenWindow(), "Demo not saved") &&
                   AnyWindowHolds(GetScreenWindow(),
                                  "\"Demo.Demo\": No space left on device. Press \"!\" to save it again.");
        },
        [&] { recorded = CDemoRecorder::Get().GetStream().GetLength(); });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.told) << "the box told why";
    EXPECT_GT(recorded, 0u);
    EXPECT_EQ(session->ReadFile("Data/Demo.Demo").size(), recorded) << "the kept recording, saved whole";
    session->ShutDown();
}

// While a demo that could not be saved is kept, "@" plays that recording
// (the script waits for the playback to begin and end), not the older
// "Demo.Demo" on the disk: loading the old file would put it in the kept
// one's place, and the next "!" would store the old demo again and lose
// the new one.
TEST(FullDisk, AtSignPlaysTheKeptDemoAndTheNextExclamationMarkStoresIt)
{
    CSmallDisk disk(DiskSizeForProgram());
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::unique_ptr<CGameSessionDriver> session = StartOnDisk(disk, "full_disk_kept_demo.txt");
    const std::string older = session->Folder() + "Data/Demo.Demo";
    size_t olderSize = 0;
    uint32_t recorded = 0;
    const FullDiskRun run = PlayFillingTheDisk(
        *session, disk,
        [&] {
            if (!Recording() || !std::filesystem::exists(older))
                return false;
            olderSize = std::filesystem::file_size(older);
            return true;
        },
        [] { return AnyWindowHolds(GetScreenWindow(), "Demo not saved"); },
        [&] { recorded = CDemoRecorder::Get().GetStream().GetLength(); });
    EXPECT_EQ(run.exitCode, 0) << "the kept recording played";
    EXPECT_TRUE(run.told);
    ASSERT_GT(olderSize, 0u);
    ASSERT_GT(recorded, 0u);
    ASSERT_NE(recorded, olderSize) << "the two demos tell apart by their length";
    EXPECT_EQ(session->ReadFile("Data/Demo.Demo").size(), recorded) << "the kept recording, saved whole";
    session->ShutDown();
}
