#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"
#include "game/records/game_stats.h"

// One player's record for one round set, kept under the record name of the
// set's file (round_set_record_name.h).
class CPlayerStatsForRoundSet : public CObject
{
    VP_DECLARE_CLASS(CPlayerStatsForRoundSet)
public:
    // What a round holds, and so the most of it a player can find.
    static constexpr uint32_t kRingsPerRound = 5;

    CPlayerStatsForRoundSet();
    ~CPlayerStatsForRoundSet() override;

    // Round 0 counts as completed from the start, so its checkpoint is open.
    bool HasCompletedRound(uint32_t round) const { return m_HighestRoundCompleted >= round; }
    void RaiseHighestRound(uint32_t round);
    // A different checkpoint starts the game-over streak afresh.
    void SetLastCheckPoint(uint32_t checkPoint);
    // Rings found over the set: each round counts at most the five it
    // holds.
    uint32_t TotalRingsFound() const;
    // The most rings found in the round (0-based); 0 for a round never
    // played.
    uint32_t GetRingsFound(uint32_t round) const;
    // Keeps the larger of the best so far and the count, growing the list
    // with zeros up to the round.
    void RecordRingsFound(uint32_t round, uint32_t count);
    // Every ring of the round was found at least once.
    bool AllRingsFound(uint32_t round) const { return GetRingsFound(round) >= kRingsPerRound; }
    // Archived games at the difficulty with more points (ties do not count).
    uint32_t CountHigherScores(uint32_t points, uint32_t difficulty) const;
    // A copy of the game at the end of the high-score list.
    CGameStats* ArchiveGame(const CGameStats& game);

    CString m_RoundSetName;
    uint32_t m_LastSelectedCheckPoint;
    uint32_t m_ConsecutiveGameOversOnSameCheckPoint;
    uint32_t m_LastSelectedStartingRound;
    CSuspendedGameStats* m_pSuspendedGame;
    CGameStats m_CareerTotals;
    CGameStats m_CareerBest;
    uint32_t m_AllGamesPlayedCount;
    uint32_t m_AllGamesPlayedCapacity;
    CGameStats** m_AllGamesPlayed;
    uint32_t m_HighestRoundCompleted;
    uint32_t m_MostRingsFoundCount;
    uint32_t m_MostRingsFoundCapacity;
    uint32_t* m_MostRingFoundPerRound;
};

// The ship a new player flies (an item of "Sequences"); a player's stored
// ship the pictures no longer hold reads as this one.
extern const char* const kDefaultShipArt;

// One player profile.
class CPlayerStats : public CObject
{
    VP_DECLARE_CLASS(CPlayerStats)
public:
    CPlayerStats();
    ~CPlayerStats() override;

    // The record for the set at the index of the "Round Sets" list, -1 the
    // current set: keyed by the set's record name (RoundSetRecordName).
    CPlayerStatsForRoundSet* GetRoundSetStats(int32_t roundSetIndex);
    // The record kept under that record name; when there is none, the
    // records left by sets listed no more go to the sets that read as them
    // (round_set_record_adoption.h), and a set still without one has it
    // made, named and appended.
    CPlayerStatsForRoundSet* GetRoundSetStats(const CString& recordName);
    // The record kept under exactly that record name, if any.
    CPlayerStatsForRoundSet* FindRoundSetRecord(const CString& recordName) const;

    // The player's choice of ship, which the records file keeps from now on.
    void ChooseShip(int32_t ship);

    CString m_Name;
    // The ship the player flies: an index into "Sequences".
    int32_t m_ShipArt;
    // The chosen ship while the pictures lack it and the default one stands
    // in: what the records file keeps naming.
    CString m_MissingShipArt;
    uint32_t m_LastSelectedDifficulty;
    uint32_t m_RoundSetCount;
    uint32_t m_RoundSetCapacity;
    CPlayerStatsForRoundSet** m_RoundSets;
};
