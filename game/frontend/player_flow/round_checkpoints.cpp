#include "game/frontend/player_flow/round_checkpoints.h"

#include <algorithm>

#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/records/player_stats.h"

namespace {

// A round whose designer said it has no rings never breaks a full block.
bool HoldsNoRings(CRoundSet& roundSet, uint32_t round)
{
    CBrickLayout* layout = roundSet.GetRound(round);
    return layout != nullptr && layout->m_Note1.CompareNoCaseN("No Rings", 8) == 0;
}

} // namespace

uint32_t CountCheckpoints(uint32_t roundCount)
{
    return roundCount == 0 ? 0 : (roundCount - 1) / kRoundsPerCheckpoint + 1;
}

uint32_t CheckpointFirstRound(uint32_t checkpoint)
{
    return checkpoint * kRoundsPerCheckpoint;
}

uint32_t CheckpointLastRound(uint32_t checkpoint, uint32_t roundCount)
{
    return std::min(CheckpointFirstRound(checkpoint) + kRoundsPerCheckpoint - 1, roundCount - 1);
}

bool IsCheckpointOpen(const CPlayerStatsForRoundSet& record, uint32_t checkpoint)
{
    return checkpoint == 0 || record.HasCompletedRound(CheckpointFirstRound(checkpoint) - 1);
}

CCheckpointRings CountCheckpointRings(const CPlayerStatsForRoundSet& record, CRoundSet& roundSet,
                                      uint32_t checkpoint)
{
    CCheckpointRings rings{true, 0};
    // A short last block is judged by the rounds it has, so it can be full.
    const uint32_t last = CheckpointLastRound(checkpoint, roundSet.GetRoundCount());
    for (uint32_t round = CheckpointFirstRound(checkpoint); round <= last; round++)
    {
        if (!record.AllRingsFound(round) && !(round == 0 && HoldsNoRings(roundSet, round)))
            rings.m_AllFound = false;
        rings.m_Sum += record.GetRingsFound(round);
    }
    return rings;
}
