#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"
#include "engine/platform/files/save_result.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"

class CFileName;
struct ReadRefusal;

// The player records: the profiles (the last one is always the guest), the
// totals and bests of everyone, and the counters of the game being played.
// Everything that keeps a score, a checkpoint or a profile goes through
// GetStats.
class CStats : public CObject
{
    VP_DECLARE_CLASS(CStats)
public:
    CStats();
    ~CStats() override;

    uint32_t GetPlayerCount() const { return m_PlayerCount; }
    // The index is not checked: callers pass one below the count.
    CPlayerStats* GetPlayer(uint32_t index) { return m_Players[index]; }
    CPlayerStats* GetCurrentPlayer() { return m_Players[m_CurrentPlayer]; }
    // Unchecked like GetPlayer.
    void SetCurrentPlayer(uint32_t index) { m_CurrentPlayer = index; }
    // A new profile (owned from now on) goes before the guest and becomes
    // current; into an empty list it is the only one.
    void AddPlayer(CPlayerStats* player);
    // Deletes a profile before the guest and keeps the same one current
    // (the first when the current one goes); false, and nothing deleted,
    // for the guest or an index beyond it.
    bool DeletePlayer(uint32_t index);
    CPlayerStatsForRoundSet* GetCurrentRoundSetStats();

    CGameStats& GetCurrentGame() { return m_CurrentGame; }
    void ResetCurrentGame() { m_CurrentGame.SetDefaults(); }
    // The copy of the current game taken at each round start, with the
    // lives of that moment: what suspending a game keeps. Never saved.
    CSuspendedGameStats& GetSuspendScratch() { return m_SuspendScratch; }

    // The current round set ("Round Set", stored by name): its index in
    // the "Round Sets" library, and its name there, whose record name
    // (round_set_record_name.h) keys the records GetCurrentRoundSetStats
    // answers.
    int32_t GetRoundSet() const { return m_RoundSet; }
    CString GetRoundSetName() const;
    // The player's choice, which the records file keeps from now on.
    void SetRoundSet(int32_t index);
    // A set played in place of the chosen one while that cannot be played:
    // the records file keeps naming the chosen set, so that it is played
    // again once it can be.
    void StandInRoundSet(int32_t index);

    // The records' defaults, "Vantrell Pellucine Standard" in "Round Sets"
    // and "Default Player Ship" in "Sequences", must exist once the
    // libraries are read: a missing one is fatal. Until then (and in
    // programs without that data) a missing default reads as the list's
    // first item.
    static void RequireDefaults();

    // Gives an empty list its guest profile and brings "Current Player"
    // back into the list.
    void ApplyPlayerRules();

    // The records file in the program folder (stats_file.cpp). Reload
    // takes the file only when it reads whole; a damaged one is kept aside
    // under "Stats.dat.bad-N", untouched, the records start afresh and the
    // player is told once. One that cannot be opened at all (another
    // user's, its read bits cleared, a folder in its place) is not damaged:
    // it stays as it is, the player is told the system's reason, and the
    // records start afresh for this run only. Save answers whether the file
    // was written; it never writes over a file it could not read, nor over
    // a damaged one it could not keep aside, and says nothing then (the
    // start said so). A save that
    // fails tells the player why; the records stay in memory and the next
    // save (at the latest the one at exit) writes them all. The records
    // read go by their sets' places, and the chosen set is found by the
    // rules its record follows (round_set_record_adoption.h).
    void Reload();
    // The records file read into another object, telling nobody: for a
    // question asked while the records in use are still being read. False,
    // and nothing read, where the file is missing or does not read whole.
    static bool ReadFileAside(CStats& aside);
    bool Save();
    // What the save at the program's end holds besides what the records
    // gained since they were last saved: a game in play put aside into them
    // as the window closed is kept for later only by this save.
    enum class EndSaveHolds
    {
        kRecords,
        kGameInPlay,
    };
    // The save at the program's end, the last: one that fails tells the
    // person what is lost and offers to try again before it is. Once the
    // person let them go (or nobody could be asked), the records are not
    // saved again at this end, nor is the person asked again. Answers
    // whether the file was written.
    bool SaveAsTheProgramEnds(EndSaveHolds holds = EndSaveHolds::kRecords);
    // Whether the records file refuses every save: one the game could not
    // open, or a damaged one that could not be kept aside.
    bool AreSavesRefused() const { return m_SavesRefused; }
    // Among the exit handlers (the first GetStats registers it): saves the
    // one record set and destroys it. It runs at most once; a fatal report
    // during the save ends the process at once with the report's code, the
    // durable writer having left the old file whole. Nothing is saved when
    // the process is ending after a fatal report, nor in a program that
    // turned the save off.
    static void SaveAtExit();
    // A program run ends without the process's end (a test's session): the
    // records are saved as at exit, without its other steps, and go; the
    // next GetStats reads them afresh, from the next run's folders.
    static void EndProgramRun();

    // The end of a game that scored (stats_merge.cpp): the current game is
    // finished and folded into the player's and everyone's sums and bests;
    // the caller saves once it has archived the game too.
    void FinishGame();
    // A copy of the current game in the current player's high-score list.
    CGameStats* ArchiveCurrentGame();
    // Every player's archived games of the current round set at the
    // difficulty with more points.
    uint32_t CountHigherScoresAllPlayers(uint32_t points, uint32_t difficulty);

    uint32_t m_PlayerCount;
    uint32_t m_PlayerCapacity;
    CPlayerStats** m_Players;
    uint32_t m_CurrentPlayer;
    uint32_t m_ProgramLaunchesSinceVersionCheck;
    int32_t m_RoundSet;
    // The chosen set, while another stands in for it.
    CString m_MissingRoundSetName;
    CGameStats m_AllPlayersTotals;
    CGameStats m_AllPlayersBest;
    CGameStats m_CurrentGame;

private:
    // Writes the file, telling nobody.
    SaveResult WriteFile();
    // Reload's ways to start afresh, each telling the player once.
    void StartAfreshLeavingTheFile(const CFileName& path, const ReadRefusal& refusal);
    void StartAfreshAfterDamage(const CFileName& path);

    CSuspendedGameStats m_SuspendScratch;
    // Set while the records file could not be read and stays where saves
    // would go.
    bool m_SavesRefused = false;
    // Set once the save at the program's end failed for good.
    bool m_EndSaveGivenUp = false;
};

// The round set chosen until a player chooses another (an item of "Round
// Sets"); a stored set the library no longer holds reads as this one.
extern const char* const kStandardRoundSet;

// The records file's name, in the program folder.
extern const char* const kStatsFileName;

// The one record set, built with its guest profile on first use, which also
// registers CStats::SaveAtExit.
CStats& GetStats();
// Whether GetStats has built them since the last end of a run.
bool AreRecordsRead();
// Whether GetStats has built them and read them from the file: while it
// reads them (the libraries they name are listed then), they are not yet.
bool AreRecordsReadWhole();

// Whether the exit handlers save the records (on unless turned off). Test
// programs run side by side in one folder and borrow the records only:
// they turn it off (tests/records_left_at_exit.cpp), and the tests of the
// exit save turn it back on in their child processes.
void SetRecordsSavedAtExit(bool saved);
