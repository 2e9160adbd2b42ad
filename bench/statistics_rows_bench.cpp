// The statistics window's "High Scores" page over 12 players with 500
// archived games each: the page built (6,000 rows formatted, then sorted
// by "Score" with the page's own comparison), beside std::sort of the same
// 6,000 (points, row) pairs by points, the floor of any sort of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/controls/list_box.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/records/stats.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

constexpr uint32_t kPlayers = 12;
constexpr uint32_t kGamesEach = 500;

// Seeded, so every run sorts the same scores.
uint32_t NextScore(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return seed % 5000000u;
}

void FillRecords()
{
    CStats& stats = GetStats();
    while (stats.DeletePlayer(0))
    {
    }
    uint32_t seed = 7;
    for (uint32_t index = 0; index < kPlayers; index++)
    {
        CPlayerStats* player = new CPlayerStats;
        player->m_Name.Format("Player %u", index);
        stats.AddPlayer(player);
        CPlayerStatsForRoundSet& record = *GetCurrentSetRecord(*player);
        for (uint32_t n = 0; n < kGamesEach; n++)
        {
            CGameStats game;
            game.m_PointsScored = NextScore(seed);
            game.m_LevelOfDifficulty = n % 4;
            game.m_SecondsPlayed = static_cast<float>(n * 37);
            game.m_EndingRoundNumber = n % 40;
            record.ArchiveGame(game);
        }
    }
}

void BM_HighScoresPageBuilt(benchmark::State& state)
{
    CWindowTestTree tree;
    FillRecords();
    for (auto _ : state)
    {
        CHighScoresPage* page = new CHighScoresPage(&tree.Root(), -1, nullptr);
        page->BuildList();
        benchmark::DoNotOptimize(page->GetListBox()->GetRowId(0));
        page->Destroy();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers * kGamesEach);
}
BENCHMARK(BM_HighScoresPageBuilt)->Unit(benchmark::kMillisecond);

void BM_SortOfPointsAndRows(benchmark::State& state)
{
    uint32_t seed = 7;
    std::vector<std::pair<uint32_t, std::string>> rows;
    for (uint32_t n = 0; n < kPlayers * kGamesEach; n++)
        rows.emplace_back(NextScore(seed), "Player\t0\tNormal\t00:00:00\t1\t1");
    for (auto _ : state)
    {
        std::vector<std::pair<uint32_t, std::string>> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kPlayers * kGamesEach);
}
BENCHMARK(BM_SortOfPointsAndRows)->Unit(benchmark::kMillisecond);

} // namespace
