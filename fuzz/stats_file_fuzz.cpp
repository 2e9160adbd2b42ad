// The player records file is the player's own, and may be damaged, cut
// off or edited by hand. Whatever it holds, reading it never ends the
// program: a file that does not read whole is kept aside and the records
// start afresh with the guest; one that reads leaves a valid current
// player. Any suspended game it names is then resumed on a three-round
// set and played 60 steps: a resume refuses what the set cannot start.
// The statistics window's rows are made of what was read, as the window
// shows them: any time and any score a file holds formats and compares.
// Every listed set, in the data folder and in a Rounds folder, under names
// that read alike, finds a record of its own, whatever names the file's
// records hold; a set made by "New" under a listed name sets aside what
// it would have found.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/app/sound/sound_list.h"
#include "engine/core/settings/paths.h"
#include "engine/object/libraries/general_objects.h"
#include "engine/object/libraries/library_catalogue.h"
#include "engine/platform/files/file_system.h"
#include "fuzz/support/fuzz_input.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/playfield/round/playfield.h"
#include "game/records/round_set_record_adoption.h"
#include "game/records/stats.h"
#include "tests/support/files/sound_fixtures.h"
#include "tests/support/playfield/playfield_fixtures.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/playfield/test_round_set.h"

namespace {

constexpr int32_t kPlayedSteps = 60;

// The records file's folder is the program folder: the fuzz folder is
// made current, with the playfield's data below it.
struct CResumeSet
{
    std::unique_ptr<CTestRound> rounds[3];
    std::unique_ptr<CPlayfield> playfield;
    ListedSequences sequences;

    CResumeSet()
    {
        WriteFuzzFile("Data/Resources/Brick Layer.Object.txt", reinterpret_cast<const uint8_t*>(kBrickLayer),
                      sizeof(kBrickLayer) - 1);
        SetCurrentFolder(GetFuzzFolder());
        SetDataFolder("Data");
        InitCatalogueLibrary(GetGeneralObjectList(), LIBRARY_GENERAL_OBJECTS);
        // A resumed game makes the ship, which finds its sounds and pictures
        // by name.
        const std::string wave = PcmWave(1, 22050, 16, Samples16(std::vector<int16_t>(50, 500)));
        for (const char* name : {"Electric/Can Catch.wav", "Electric/Hold.wav", "Electric/Catch.wav", "Thrust.wav"})
            WriteFuzzFile(std::string("Data/Sounds/") + name, reinterpret_cast<const uint8_t*>(wave.data()),
                          wave.size());
        GetSoundList().Mount("Sound List", "Sounds", ".wav", ".ogg");
        AddPlayfieldSequences(sequences);
        CTestRoundSet* roundSet = MakeCurrentTestRoundSet("Vantrell Pellucine Standard");
        const char* const names[] = {"Gates", "Moat", "Keep"};
        for (int32_t i = 0; i < 3; i++)
        {
            rounds[i] = std::make_unique<CTestRound>(names[i], std::vector<TestBrickKind>{TestBrickKind::Required});
            roundSet->AddRound(rounds[i].get());
        }
        // Sets beside the standard one whose names read alike, in both
        // places; the library owns them, as it does the standard one.
        for (const char* other : {"./Rounds/Caf\xC3\xA9", "./Rounds/mine", "Mine"})
            GetRoundSetLibrary().AddItemWithObject(new CTestRoundSet, other);
        playfield = std::make_unique<CPlayfield>();
    }

    static constexpr char kBrickLayer[] = "CTestBrickLayer\r\n{\r\n}\r\n";
};

CResumeSet& ResumeSet()
{
    static CResumeSet s_Set;
    return s_Set;
}

void BuildStatisticsRows(CStats& stats)
{
    CString previous;
    for (uint32_t index = 0; index < stats.GetPlayerCount(); index++)
    {
        CPlayerStats& player = *stats.GetPlayer(index);
        const CPlayerStatsForRoundSet& record = *GetCurrentSetRecord(player);
        FuzzCheck(FormatPlayerRow(player, record).GetLength() > 0, "a player's row came out empty");
        for (uint32_t n = 0; n < record.m_AllGamesPlayedCount; n++)
        {
            // The page leaves out the empty slots a hand-edited file may hold.
            if (record.m_AllGamesPlayed[n] == nullptr)
                continue;
            const CString row = FormatHighScoreRow(player.m_Name, *record.m_AllGamesPlayed[n]);
            for (int32_t column = 0; column < 6; column++)
                CompareHighScoreCells(column, row, previous);
            previous = row;
        }
    }
}

// No two listed sets share a record, and a set made by "New" finds none
// left for it.
void CheckEachSetsRecord(CStats& stats)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    CPlayerStats& player = *stats.GetCurrentPlayer();
    std::set<const CPlayerStatsForRoundSet*> records;
    for (uint32_t i = 0; i < library.GetCount(); i++)
        records.insert(player.GetRoundSetStats(static_cast<int32_t>(i)));
    FuzzCheck(records.size() == library.GetCount(), "two listed sets share a record");
    const uint32_t last = library.GetCount() - 1;
    SetAsideRecordsLeftFor(library.GetName(last));
    FuzzCheck(records.count(player.GetRoundSetStats(static_cast<int32_t>(last))) == 0,
              "a set made by New found a record left for it");
    for (uint32_t i = 0; i < last; i++)
        FuzzCheck(IsRoundSetRecordKept(library.GetName(i)), "a set's record is not found by its name");
    // As a listing made while the records are read asks it: no report, no
    // end of the program, whatever the file holds.
    CStats aside;
    FuzzCheck(RunReader([&] { CStats::ReadFileAside(aside); }), "reading the records aside raised a fatal report");
}

// Damaged inputs leave their bytes aside; the next input starts clean.
void RemoveRecordFiles()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(GetFuzzFolder(), ignored))
    {
        if (entry.path().filename().string().rfind("Stats.dat", 0) == 0)
            std::filesystem::remove(entry.path(), ignored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CResumeSet& set = ResumeSet();
    RemoveRecordFiles();
    WriteFuzzFile("Stats.dat", data, size);
    CStats& stats = GetStats();
    FuzzCheck(RunReader([&] { stats.Reload(); }), "reading the records file raised a fatal report");
    FuzzCheck(stats.GetPlayerCount() > 0 && stats.m_CurrentPlayer < stats.GetPlayerCount(),
              "the records hold no valid current player");
    BuildStatisticsRows(stats);
    CheckEachSetsRecord(stats);
    const bool suspended = stats.GetCurrentRoundSetStats()->m_pSuspendedGame != nullptr;
    if (set.playfield->ResumeGame())
    {
        FuzzCheck(suspended, "a game resumed without a suspended record");
        FuzzCheck(set.playfield->m_RoundIndex >= 0 && set.playfield->m_RoundIndex < 3,
                  "a resumed game stands on a round the set does not hold");
        for (int32_t step = 0; step < kPlayedSteps; step++)
            set.playfield->Update(CPlayfield::kStepSeconds);
    }
    set.playfield->ClearAllLists();
    RemoveRecordFiles();
    return 0;
}
