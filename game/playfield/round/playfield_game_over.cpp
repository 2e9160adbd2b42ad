#include "game/playfield/round/playfield.h"

#include "engine/platform/files/file_time.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/playfield_texts.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/records/stats.h"

namespace {

// A game reaches the high-score list among the best of everyone or among
// the player's own best, at its difficulty.
constexpr uint32_t kAllPlayersPlaces = 50;
constexpr uint32_t kOwnPlaces = 25;

} // namespace

bool CPlayfield::RecordFinishedGame(CGameStats*& archived, CString& message)
{
    CStats& stats = GetStats();
    CGameStats& game = stats.GetCurrentGame();
    archived = nullptr;
    if (game.m_PointsScored == 0)
        return false;
    game.m_EndingRoundNumber = static_cast<uint32_t>(m_RoundIndex);
    game.m_EndTime = static_cast<int64_t>(GetFileTimeNow());
    stats.FinishGame();

    const uint32_t points = game.m_PointsScored;
    const uint32_t difficulty = game.m_LevelOfDifficulty;
    const uint32_t overallPlace = stats.CountHigherScoresAllPlayers(points, difficulty) + 1;
    const uint32_t ownPlace = stats.GetCurrentRoundSetStats()->CountHigherScores(points, difficulty) + 1;
    // Where the list shows the game: it keeps the older of equal scores
    // first, so the new game stands after every game scoring at least as
    // much (more than one point less; a recorded game scored some). Nor is
    // a score the player has reached before a new personal best.
    const uint32_t listedPlace = stats.CountHigherScoresAllPlayers(points - 1, difficulty) + 1;
    const bool personalBest = stats.GetCurrentRoundSetStats()->CountHigherScores(points - 1, difficulty) == 0;

    CString grouped;
    grouped.FormatGrouped(points);
    if (game.m_UsedCheat)
        message.Format(g_TextScoreCheated.GetText().GetText(), grouped.GetText());
    else if (overallPlace > kAllPlayersPlaces && ownPlace > kOwnPlaces)
        message.Format(g_TextScoreNotHighEnough.GetText().GetText(), grouped.GetText());
    else
    {
        archived = stats.ArchiveCurrentGame();
        message.Format(g_TextScoreRanks.GetText().GetText(), grouped.GetText(), static_cast<int32_t>(listedPlace));
        if (personalBest)
            message += g_TextPersonalBest.GetText();
        message += ".";
    }
    // One save for the sums and the archived game; a failure is told by
    // the records themselves, which keep the game for the next save.
    stats.Save();
    return true;
}

void CPlayfield::ShowGameOverScore()
{
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
    CGameStats* archived = nullptr;
    CString message;
    if (!RecordFinishedGame(archived, message))
    {
        hooks.GoToMainMenu();
        return;
    }
    hooks.LeavePlay();
    hooks.OpenStatisticsWindow(GetStats().GetCurrentGame().m_LevelOfDifficulty, archived, message);
}

void CPlayfield::EndGameIntoRecords()
{
    m_GameOver = true;
    m_GameOverDelay = 0.0f;
    CGameStats* archived = nullptr;
    CString message;
    RecordFinishedGame(archived, message);
}

void CPlayfield::MarkCheatUsed(bool showMessage)
{
    // A cheat after the game is over cannot buy the score it already has.
    if (GetPlayfieldHooks().IsInPlayState() && !m_GameOver)
    {
        CGameStats& game = GetStats().GetCurrentGame();
        game.m_PointsScored = 0;
        game.m_UsedCheat = true;
    }
    if (!showMessage)
        return;
    if (CTessivueDisplay* box = GetHudDisplay())
        box->ShowText(g_TextYouAreCheating.GetText(), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
}
