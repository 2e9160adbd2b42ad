/*
 * Fills the high-scores page with the players' recorded games for the current round set, for one
 * difficulty or all, and can mark one game's row. FillRows builds two lists side by side, m_Rows
 * for the shown cells and m_Games for the games behind them, and an index must mean the same game
 * in both. ListAgain depends on that to carry the selection and the highlight over a rebuild. The
 * game pointers are borrowed from the statistics.
 */
#include <algorithm>
#include <vector>

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/records/stats.h"

namespace {

CLocalizedString s_PlayerColumn("Player");
CLocalizedString s_ScoreColumn("Score");
CLocalizedString s_DifficultyColumn("Difficulty");
CLocalizedString s_TimeColumn("Time");
CLocalizedString s_StartColumn("Start");
CLocalizedString s_EndColumn("End");

constexpr int32_t kLeft = 0;
constexpr int32_t kCentred = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kScoreColumn = 1;

int CompareCells(int32_t column, const CString& a, const CString& b, CTreeSource*, int32_t, int32_t)
{
    return CompareHighScoreCells(column, a, b);
}

} // namespace

CHighScoresPage::CHighScoresPage(CJWindow* parent, int32_t difficulty, const CGameStats* highlight)
    : CStatisticsPage(parent, HighScoresCaption())
    , m_Difficulty(difficulty)
    , m_pHighlight(highlight)
{
}

void CHighScoresPage::SetUpColumns()
{
    // The order of these calls numbers the columns: kScoreColumn is 1 because the score is added
    // second, so a column put before it needs that constant changed.
    m_pHeader->AddColumn(s_PlayerColumn.GetText(), 199, nullptr, kLeft, true, false);
    m_pHeader->AddColumn(s_ScoreColumn.GetText(), 112, nullptr, kRight, false, true);
    m_pHeader->AddColumn(s_DifficultyColumn.GetText(), 103, nullptr, kCentred, true, false);
    m_pHeader->AddColumn(s_TimeColumn.GetText(), 106, nullptr, kRight, false, true);
    m_pHeader->AddColumn(s_StartColumn.GetText(), 62, nullptr, kRight, false, true);
    m_pHeader->AddColumn(s_EndColumn.GetText(), 62, nullptr, kRight, false, true);
    m_pHeader->SetSortColumn(kScoreColumn);
}

void CHighScoresPage::FillRows()
{
    struct Entry
    {
        uint32_t player;
        const CGameStats* game;
    };
    // m_Games is emptied here but m_Rows is not, so the rows must already be clear or the two
    // would fall out of step.
    m_Games.clear();
    m_HighlightedRow = -1;
    CStats& stats = GetStats();
    std::vector<Entry> entries;
    for (uint32_t index = 0; index < stats.GetPlayerCount(); index++)
    {
        const CPlayerStatsForRoundSet& record = *GetCurrentSetRecord(*stats.GetPlayer(index));
        for (uint32_t n = 0; n < record.m_AllGamesPlayedCount; n++)
        {
            const CGameStats* game = record.m_AllGamesPlayed[n];
            // A hand-edited records file may leave a slot of the list empty.
            if (game == nullptr)
                continue;
            // A negative difficulty lets games of all levels through.
            if (m_Difficulty >= 0 && game->m_LevelOfDifficulty != static_cast<uint32_t>(m_Difficulty))
                continue;
            entries.push_back({index, game});
        }
    }
    // The list's sort keeps the entries' order among equal cells: in the
    // order the games ended, the older of equal scores stands first, as
    // the end of a game tells its place, whoever played each.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.game->m_EndTime < b.game->m_EndTime; });
    // The entries now follow end time across players: a game of player 1 that ended at 20 comes
    // before one of player 0 that ended at 50.
    for (const Entry& entry : entries)
    {
        // The row's value is the player's index, which KeptGameOf later compares with the deleted
        // player.
        const int32_t row = m_Rows.Add(FormatHighScoreRow(stats.GetPlayer(entry.player)->m_Name, *entry.game),
                                       static_cast<int32_t>(entry.player));
        m_Games.push_back(entry.game);
        if (entry.game == m_pHighlight)
            m_HighlightedRow = row;
    }
}

// Gives null for an index outside the list, such as the -1 of no highlighted row, and for a game
// of the deleted player. A deletedPlayer of -1 matches no row, since the stored indices start at
// 0.
const CGameStats* CHighScoresPage::KeptGameOf(int32_t entry, int32_t deletedPlayer)
{
    if (entry < 0 || static_cast<size_t>(entry) >= m_Games.size() ||
        m_Rows.GetEntry(static_cast<uint32_t>(entry)).value == deletedPlayer)
        return nullptr;
    return m_Games[static_cast<size_t>(entry)];
}

void CHighScoresPage::ListAgain(int32_t deletedPlayer)
{
    // Read while the rows still name the players as before: a deleted
    // player's game is gone, and the page keeps no pointer to it.
    const CGameStats* selected = KeptGameOf(m_pListBox->GetSelectedId(), deletedPlayer);
    // Set before the rebuild, because FillRows compares each game with it to find the new
    // highlighted row.
    m_pHighlight = KeptGameOf(m_HighlightedRow, deletedPlayer);
    RebuildRows();
    // The pointer finds the game again where its index has moved: with one earlier entry gone,
    // entry 4 becomes entry 3.
    const auto kept = std::find(m_Games.begin(), m_Games.end(), selected);
    const int32_t entry =
        selected != nullptr && kept != m_Games.end() ? static_cast<int32_t>(kept - m_Games.begin()) : -1;
    // An entry's index is its id, not its place on screen, which depends on the sorting, so
    // RowOfId has to translate it.
    m_pListBox->Select(m_pListBox->RowOfId(entry), true);
}

void CHighScoresPage::PrepareListBox(CJListBox& listBox)
{
    listBox.SetCompareFunction(CompareCells);
}
