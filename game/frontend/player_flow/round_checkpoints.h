#pragma once

#include <cstdint>

class CPlayerStatsForRoundSet;
class CRoundSet;

// Checkpoints are blocks of ten rounds: checkpoint k covers the 0-based
// rounds 10k to 10k + 9, cut at the set's last round.
constexpr uint32_t kRoundsPerCheckpoint = 10;

// None for a set without rounds.
uint32_t CountCheckpoints(uint32_t roundCount);
uint32_t CheckpointFirstRound(uint32_t checkpoint);
// The block's last round that the set holds; the caller asks only for
// checkpoints the set has.
uint32_t CheckpointLastRound(uint32_t checkpoint, uint32_t roundCount);
// Open once the round before the block was completed; the first always is.
bool IsCheckpointOpen(const CPlayerStatsForRoundSet& record, uint32_t checkpoint);

// What the player found of the block's rings: every ring of every round
// (a first round whose "Note 1" says it holds no rings counts as found),
// and the sum of the rings found.
struct CCheckpointRings
{
    bool m_AllFound;
    uint32_t m_Sum;
};
CCheckpointRings CountCheckpointRings(const CPlayerStatsForRoundSet& record, CRoundSet& roundSet,
                                      uint32_t checkpoint);
