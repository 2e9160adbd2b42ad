/*
 * Closes the current game by adding it to the current round set's totals and bests and to the
 * all-players figures, archives it on request, and counts higher scores over all profiles.
 */
#include "game/records/stats.h"

#include "game/records/round_set_record_name.h"

void CStats::FinishGame()
{
    // Set before the merges, which read m_CurrentGame.
    m_CurrentGame.m_GamesFinished = 1;
    CPlayerStatsForRoundSet* record = GetCurrentRoundSetStats();
    record->m_CareerTotals.MergeSum(m_CurrentGame);
    record->m_CareerBest.MergeBest(m_CurrentGame);
    m_AllPlayersTotals.MergeSum(m_CurrentGame);
    m_AllPlayersBest.MergeBest(m_CurrentGame);
}

CGameStats* CStats::ArchiveCurrentGame()
{
    return GetCurrentRoundSetStats()->ArchiveGame(m_CurrentGame);
}

uint32_t CStats::CountHigherScoresAllPlayers(uint32_t points, uint32_t difficulty)
{
    const CString setName = RoundSetRecordName(GetRoundSetName());
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_PlayerCount; i++)
        count += m_Players[i]->GetRoundSetStats(setName)->CountHigherScores(points, difficulty);
    return count;
}
