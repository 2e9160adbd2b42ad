/*
 * Keeps the score and the lives and decides when the game is over. The score and the difficulty
 * live in the current game's statistics, not in the playfield. CheckLostBall runs at the end of a
 * full Update step and either serves from the reserve or sets m_GameOver with a delay. Update then
 * counts the delay down and shows the final score.
 */
#include "game/playfield/round/playfield.h"

#include "engine/app/sound/sound_list.h"
#include "engine/object/editor_hooks.h"
#include "game/playfield/round/delayed_call_queue.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/playfield_texts.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/records/stats.h"

namespace {

constexpr int32_t kShownScoreFrom = 100;
constexpr float kGameOverSeconds = 2.0f;
constexpr uint32_t kRoundsPerCheckPoint = 10;
// From this many game overs in a row at one checkpoint the player is
// offered an easier setting.
constexpr uint32_t kEasierHintGameOvers = 3;

} // namespace

// The display factor changes the text alone: with a factor of 2, 500 points add 500 to the score
// and show as 1000.
void CPlayfield::AddScore(int32_t points)
{
    CGameStats& game = GetStats().GetCurrentGame();
    // The score never goes below 0: a negative amount larger than the score
    // would wrap the unsigned count to billions.
    const int64_t total = static_cast<int64_t>(game.m_PointsScored) + points;
    game.m_PointsScored = total < 0 ? 0u : total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
    // Small gains stay out of the box, but a loss of whatever size is shown: 50 is silent, while
    // 100 and -50 are not.
    if (points >= 0 && points < kShownScoreFrom)
        return;
    CTessivueDisplay* box = GetHudDisplay();
    if (box == nullptr)
        return;
    CString amount;
    amount.FormatGrouped(static_cast<int64_t>(points) * GetPlayfieldHooks().GetPointsDisplayFactor());
    CString line;
    line.Format("%s %s", amount.GetText(), g_TextPoints.GetText().GetText());
    box->AddText(line, CTessivueDisplay::kNormalFont);
    box->ExtendTimeout(kMessageSeconds);
}

uint32_t CPlayfield::GetScore() const
{
    return GetStats().GetCurrentGame().m_PointsScored;
}

uint32_t CPlayfield::GetDifficulty() const
{
    return GetStats().GetCurrentGame().m_LevelOfDifficulty;
}

void CPlayfield::AddLife()
{
    m_BallsInReserve++;
    GetPlayfieldHooks().RestartBallCountIndication();
}

// Loose balls do not count here: the ball is lost once the list of balls in play is empty, even if
// a loose one still moves.
void CPlayfield::CheckLostBall()
{
    if (IsNonGameRound() || m_RoundCleared || IsLayingBricks() || m_pBallsInPlay->GetHead() != nullptr)
        return;
    CTessivueDisplay* box = GetHudDisplay();
    // With one ball in reserve this serves it and leaves 0; the next loss ends the game.
    if (m_BallsInReserve > 0)
    {
        GetSoundList().PlayByName("Lost Ball.WAV");
        ServeBall(true);
        if (box != nullptr)
            box->ShowText(g_TextOutOfBoundsPenalty.GetText(), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
        return;
    }
    // A pending scripted event (a ball a brick is about to release) gets its
    // chance first.
    if (GetDelayedCallQueue().IsPending())
        return;
    GetSoundList().PlayByName("Game Over.WAV");
    if (box != nullptr)
        box->ShowText(g_TextGameOver.GetText(), CTessivueDisplay::kAlternateFont, 0.0f, true);
    m_GameOver = true;
    m_GameOverDelay = kGameOverSeconds;
    if (m_EditorTestPlay)
        GetEditorHooks().OpenLevelEditor();
    ShowHintForEasierSetting();
}

void CPlayfield::ShowHintForEasierSetting()
{
    CStats& stats = GetStats();
    if (stats.GetCurrentPlayer()->m_LastSelectedDifficulty == 0)
        return;
    CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
    // Round index 23 gives checkpoint 2, whose last round has index 29. Once the player has
    // completed that one, no more game overs are counted.
    const uint32_t checkPoint = static_cast<uint32_t>(m_RoundIndex) / kRoundsPerCheckPoint;
    if (record->m_LastSelectedCheckPoint != checkPoint ||
        record->m_HighestRoundCompleted >= checkPoint * kRoundsPerCheckPoint + 9)
        return;
    record->m_ConsecutiveGameOversOnSameCheckPoint++;
    // The count is raised before the test, so the first three show nothing and the fourth brings
    // the page.
    if (record->m_ConsecutiveGameOversOnSameCheckPoint > kEasierHintGameOvers)
        GetPlayfieldHooks().ShowTutorialPage("Suggest Easier Setting");
}

// Mode 1 waits as a lost game does; any other mode lets the next Update step that is not a
// playback show the score.
void CPlayfield::EndGame(int32_t mode)
{
    m_GameOver = true;
    m_GameOverDelay = mode == 1 ? kGameOverSeconds : 0.0f;
    if (m_EditorTestPlay)
        GetEditorHooks().OpenLevelEditor();
}

