#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

class CGameStats;
class CPlayerStats;
class CPlayerStatsForRoundSet;

// The texts of the statistics window's rows, columns joined by tabs, and
// how its high-score lists compare two cells.

// The player's record of the current round set, made empty when the player
// has none yet.
CPlayerStatsForRoundSet* GetCurrentSetRecord(CPlayerStats& player);

// Name, games, total time, furthest round (1-based), rings, best score.
CString FormatPlayerRow(const CPlayerStats& player, const CPlayerStatsForRoundSet& record);

// Name, score, difficulty, time, starting and ending round (1-based).
CString FormatHighScoreRow(const CString& name, const CGameStats& game);

// The high-score lists' order of two cells of a column: names without
// ASCII case, difficulties by their order, every other column by the
// decimal value of its digits. Negative, zero or positive.
int CompareHighScoreCells(int32_t column, const CString& a, const CString& b);
