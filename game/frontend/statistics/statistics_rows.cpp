/*
 * Turns player and game records into the tab-joined row texts of the statistics lists and compares
 * two cells when a high-score list is sorted. The comparison sees only finished texts, so the
 * column numbers here must follow the order in which the rows are joined.
 */
#include "game/frontend/statistics/statistics_rows.h"

#include <cstdlib>

#include "game/frontend/score_board/grouped_number.h"
#include "game/records/difficulty_names.h"
#include "game/records/game_stats.h"
#include "game/records/player_stats.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"

namespace {

constexpr int32_t kNameColumn = 0;
// Counted from 0 in FormatHighScoreRow: name 0, score 1, difficulty 2. Moving a cell there means
// changing this number too.
constexpr int32_t kDifficultyColumn = 2;

CString Duration(float seconds)
{
    CString text;
    text.FormatHoursMinutesSeconds(seconds);
    return text;
}

int Sign(int64_t a, int64_t b)
{
    // Two comparisons stand in for a subtraction, which could overflow: 3 against 5 gives 0 - 1 =
    // -1.
    return (a > b) - (a < b);
}

} // namespace

CPlayerStatsForRoundSet* GetCurrentSetRecord(CPlayerStats& player)
{
    // The player is not const because asking for the record may add an empty one.
    return player.GetRoundSetStats(RoundSetRecordNameAt(-1));
}

// The name leads the row as the player typed it, wide characters and all;
// the other columns are the program's own 8-bit texts.
CString FormatPlayerRow(const CPlayerStats& player, const CPlayerStatsForRoundSet& record)
{
    CString row(player.m_Name);
    // The temporary strings live until the end of this statement, so their text pointers stay
    // valid while the row is formatted.
    row.AppendFormat(
        "\t%d\t%s\t%s\t%d\t%s", static_cast<int32_t>(record.m_CareerTotals.m_GamesFinished),
        Duration(record.m_CareerTotals.m_SecondsPlayed).GetText(), record.m_CareerBest.FormatEndingRound().GetText(),
        static_cast<int32_t>(record.TotalRingsFound()), GroupedNumber(record.m_CareerBest.m_PointsScored).GetText());
    return row;
}

CString FormatHighScoreRow(const CString& name, const CGameStats& game)
{
    CString row(name);
    row.AppendFormat("\t%s\t%s\t%s\t%s\t%s", GroupedNumber(game.m_PointsScored).GetText(),
                     DifficultyName(game.m_LevelOfDifficulty).GetText(), Duration(game.m_SecondsPlayed).GetText(),
                     game.FormatStartingRound().GetText(), game.FormatEndingRound().GetText());
    return row;
}

int CompareHighScoreCells(int32_t column, const CString& a, const CString& b)
{
    if (column == kNameColumn)
        return a.CompareNoCase(b);
    if (column == kDifficultyColumn)
        return Sign(ParseDifficulty(a), ParseDifficulty(b));
    return Sign(std::strtoll(a.GetText(), nullptr, 10), std::strtoll(b.GetText(), nullptr, 10));
}
