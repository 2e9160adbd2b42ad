/*
 * Runs the playfield one step at a time: countdowns first, then the movement of the sprite lists,
 * then collisions, then the tests for a cleared round and a lost ball. The end of a round is a
 * chain of countdowns: TestRoundCleared starts one that leads to RunRoundComplete, which starts
 * the one that leads to TallyRoundBonus. The collision callbacks are static and pass each contact
 * to the behaviour of the sprite concerned. SlowBallsAfterPause uses the time of the last step to
 * tell that play was interrupted.
 */
#include "game/playfield/round/playfield.h"

#include "engine/app/demo_recorder.h"
#include "engine/app/input/keyboard_state.h"
#include "engine/app/sound/sound_list.h"
#include "engine/object/editor_hooks.h"
#include "engine/platform/system/tick_counter.h"
#include "game/bricks/backgrounds/background_definition.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/layer/brick_layer.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/ship/player_controls.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/playfield/round/playfield_texts.h"
#include "game/playfield/power_ups/power_up_base.h"
#include "game/playfield/ship/shot_ai.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/records/stats.h"

namespace {

// 0 stands for no step yet, and SlowBallsAfterPause then does nothing.
uint32_t s_LastUpdateTick = 0;

constexpr uint32_t kRoundCompleteBonus = 1000;
constexpr uint32_t kNoShipBonus = 3000;
constexpr float kSlowedSpeedFactor = 0.01f;
constexpr int32_t kSpeedRecoverySteps = 75;
// Past these many rounds from the start on an easy setting, or fewer with
// lives to spare, the player is offered a harder one.
constexpr int32_t kHarderHintRounds = 30;
constexpr int32_t kHarderHintRoundsWithSpareLives = 21;

} // namespace

uint32_t GetLastPlayfieldUpdateTick()
{
    return s_LastUpdateTick;
}

void CPlayfield::Update(float step)
{
    // Stamped before the early returns, so the steps spent on game over or on the resume guard do
    // not look like a pause.
    s_LastUpdateTick = GetTickCount();
    const bool playingBack = CDemoRecorder::Get().IsPlaying();
    // While a recording plays back, only the sprite lists are updated: countdowns, play time,
    // collisions and the tests for the round's end are passed over.
    if (!playingBack)
    {
        if (m_GameOver)
        {
            // A delay of 0, as the tally leaves it, shows the score on the first step. The sprite
            // lists stand still from the moment the game is over.
            if (m_GameOverDelay > 0.0f)
                m_GameOverDelay -= step;
            if (m_GameOverDelay <= 0.0f)
                ShowGameOverScore();
            return;
        }
        // After a pause the ship alone moves for a while, so the player can get it into place
        // before the balls go on.
        if (m_ResumeGuard > 0.0f)
        {
            m_ResumeGuard -= step;
            // Brought to exactly 0 because SlowBallsAfterPause compares the guard with 0 for
            // equality.
            if (m_ResumeGuard <= 0.0f)
                m_ResumeGuard = 0.0f;
            m_pShip->UpdateAndReap();
            return;
        }
        // The count is in steps: set to 3, it runs out on the third step from then. At 0 it is
        // idle and must not be decremented.
        if (m_LevelEndingCountdown != 0 && --m_LevelEndingCountdown == 0)
            RunRoundComplete();
        // Play time grows by the fixed step length, not by the argument, and stands still during
        // the laying and after the round is cleared.
        if (!m_RoundCleared && !IsLayingBricks())
        {
            GetStats().GetCurrentGame().m_SecondsPlayed += kStepSeconds;
            m_RoundTime += kStepSeconds;
        }
    }
    for (CSpriteList* list : {m_pBallsInPlay, m_pLooseBalls, m_pShip, m_pFallingPowerUps, m_pShots, m_pBricks,
                              m_pBackgroundSprites, m_pBackEffects, m_pFrontEffects})
        list->UpdateAndReap();
    if (playingBack)
        return;
    // After the lists moved: the marks the tally leaves are drawn as born,
    // as a replay of their records draws them.
    if (m_TallyCountdown != 0 && --m_TallyCountdown == 0)
        TallyRoundBonus();

    if (IsLayingBricks())
        m_RoundReadAhead.StepLaying();
    if (m_pBrickLayer != nullptr)
        m_pBrickLayer->Update();
    // Tested after the movement, on this step's positions. Loose balls meet bricks, the ship and
    // power-ups as balls in play do, but shots are tested against balls in play only.
    m_pBricks->AutoCollidePolygons(&OnBallTouchesBrick, *m_pBallsInPlay);
    m_pBricks->AutoCollidePolygons(&OnBallTouchesBrick, *m_pLooseBalls);
    m_pBallsInPlay->CollidePairs(&OnBallTouchesShip, nullptr, *m_pShip, nullptr, nullptr);
    m_pLooseBalls->CollidePairs(&OnBallTouchesShip, nullptr, *m_pShip, nullptr, nullptr);
    m_pBricks->CollidePairs(&OnBrickTouchesShip, nullptr, *m_pShip, nullptr, nullptr);
    m_pFallingPowerUps->CollidePairs(&OnPowerUpTouchesShip, nullptr, *m_pShip, nullptr, nullptr);
    m_pFallingPowerUps->CollidePairs(&OnPowerUpTouchesBall, nullptr, *m_pBallsInPlay, nullptr, nullptr);
    m_pFallingPowerUps->CollidePairs(&OnPowerUpTouchesBall, nullptr, *m_pLooseBalls, nullptr, nullptr);
    m_pShots->CollidePairs(&OnShotTouchesBrick, nullptr, *m_pBricks, nullptr, nullptr);
    m_pShots->CollidePairs(&OnShotTouchesBall, nullptr, *m_pBallsInPlay, nullptr, nullptr);

    // Comes after the collisions so that a brick destroyed in this step counts at once. During the
    // laying a list still without bricks would pass for a cleared round.
    if (!m_RoundCleared && !IsLayingBricks())
        TestRoundCleared();
    if (IsLayingBricks())
    {
        CPlayerControls* controls = GetPlayfieldHooks().GetPlayerControls(0);
        const bool shootHeld = controls != nullptr && controls->IsActionDown(CPlayerControls::ACTION_SHOOT);
        // A background that hides the score board has its laying finished at once, without a key.
        const bool noScoreBoard = m_pBackgroundDefinition != nullptr && !m_pBackgroundDefinition->m_ShowScoreboard;
        if (shootHeld || noScoreBoard)
        {
            // The keys are forgotten so that the press that cut the laying short does not carry on
            // into play.
            GetKeyboardState().ClearAll(false);
            m_pBrickLayer->FinishNow();
        }
    }
    // Stands after the test for a cleared round: if the last brick and the last ball go in the
    // same step, the round counts as cleared and no life is taken.
    CheckLostBall();
}

// One live brick that must be destroyed is enough to go on. Bricks killed in this step are still
// in the list, hence the test for dead ones; bricks that need not be destroyed may be left over.
void CPlayfield::TestRoundCleared()
{
    for (CSprite* sprite = m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (!sprite->IsDead() && brick != nullptr && brick->MustBeDestroyedToFinish())
            return;
    }
    if (IsNonGameRound())
    {
        GetPlayfieldHooks().ShowNextMenuPattern();
        return;
    }
    CStats& stats = GetStats();
    const CGameStats& game = stats.GetCurrentGame();
    // After a cheat the record is not touched, and m_FirstCompletion keeps the false it got at the
    // round's start.
    if (!game.m_UsedCheat)
    {
        m_FirstCompletion = false;
        CPlayerStatsForRoundSet* record = stats.GetCurrentRoundSetStats();
        const uint32_t round = static_cast<uint32_t>(m_RoundIndex);
        if (!record->HasCompletedRound(round))
        {
            m_FirstCompletion = true;
            record->RaiseHighestRound(round);
        }
    }
    const uint32_t lastDifficulty = stats.GetCurrentPlayer()->m_LastSelectedDifficulty;
    // Started at index 5, the game brings the hint at index 36 (31 rounds on), or at index 27 (22
    // rounds on) with three or more balls in reserve.
    const int32_t played = m_RoundIndex - static_cast<int32_t>(game.m_StartingRoundNumber);
    if (lastDifficulty <= 1 &&
        (played > kHarderHintRounds || (played > kHarderHintRoundsWithSpareLives && m_BallsInReserve > 2)))
        GetPlayfieldHooks().ShowTutorialPage("Suggest Harder Setting");
    // From here on the play time, the speed samples, the test for lost balls and this test itself
    // stand still until StartRound clears the flag.
    m_RoundCleared = true;
    m_LevelEndingCountdown = kLevelEndingSteps;
    if (m_EditorTestPlay)
        GetEditorHooks().OpenLevelEditor();
}

// Runs once the countdown set by TestRoundCleared is over. The balls are stopped but stay in their
// list, where the tally finds and pays them.
void CPlayfield::RunRoundComplete()
{
    for (CSprite* sprite = m_pBallsInPlay->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        sprite->m_Velocity = {0.0f, 0.0f};
        if (CBallAI* ball = FirstBehaviourAs<CBallAI>(sprite))
            ball->m_Stopped = true;
    }
    CTessivueDisplay* box = GetHudDisplay();
    // The title is set before AddScore, which adds its line of points to the box.
    if (box != nullptr)
        box->ShowText(g_TextRoundComplete.GetText(), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
    AddScore(kRoundCompleteBonus);
    GetSoundList().PlayByName("Level Ending Tune.WAV");
    CSprite* ship = GetShipSprite();
    // Clearing the round while no ship is active pays 3000 on top of the 1000, so 4000 together.
    if (ship == nullptr || !ship->IsActive())
    {
        if (box != nullptr)
            box->AddText(g_TextNoShipBonus.GetText(), CTessivueDisplay::kAlternateFont);
        AddScore(kNoShipBonus);
    }
    m_TallyCountdown = kFirstTallySteps;
    m_BonusTitlePending = true;
}

// A step at tick 0xFFFFFFF0 and a call at 0x10 give a difference of 32, not a huge one. Below the
// pause limit nothing changes.
void CPlayfield::SlowBallsAfterPause()
{
    // The tick difference in 32 bits stays right across the counter's wrap
    // and after any uptime.
    if (s_LastUpdateTick == 0 || GetTickCount() - s_LastUpdateTick < kPauseMilliseconds)
        return;
    bool anyMoving = false;
    for (CSprite* sprite = m_pBallsInPlay->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const Vector2& v = sprite->m_Velocity;
        // Compares squares and so needs no root: a ball at 0.01 or slower, such as one waiting on
        // the ship, counts as standing and does not start the guard.
        if (v.x * v.x + v.y * v.y <= kSlowedSpeedFactor * kSlowedSpeedFactor)
            continue;
        anyMoving = true;
        CBallAI* ball = FirstBehaviourAs<CBallAI>(sprite);
        // If the guard of an earlier pause still runs, the balls are not slowed a second time; the
        // guard itself starts afresh below.
        if (m_ResumeGuard == 0.0f && ball != nullptr)
            ball->SetSpeedChange(kSlowedSpeedFactor, kSpeedRecoverySteps);
    }
    if (anyMoving)
        m_ResumeGuard = kResumeGuardSeconds;
}

// Keeps the count and the sum that an average needs: samples of 300 and 500 leave 2 and 800.
// Speeds up to 1 are left out so that standing balls do not pull it down.
void CPlayfield::AddSpeedSample(float pixelsPerSecond)
{
    if (pixelsPerSecond <= 1.0f || m_RoundCleared)
        return;
    m_SpeedSamples += 1.0f;
    m_LastSpeed = pixelsPerSecond;
    m_SpeedSum += pixelsPerSecond;
}

void CPlayfield::OnBallTouchesBrick(CSprite* ball, CSprite* brick, int32_t passesThrough, CollisionContact& contact)
{
    if (CBallAI* ballAI = FirstBehaviourAs<CBallAI>(ball))
        ballAI->HitBrick(ball, brick, passesThrough, contact);
}

void CPlayfield::OnBallTouchesShip(CSprite* ball, CSprite* ship, void*)
{
    CPlayerShipAI* shipAI = dynamic_cast<CPlayerShipAI*>(ship->GetAI());
    // A ball already held, or caught just now, does not go on to HitShip. TryCatch is not called
    // for a ball that the ship holds.
    if (shipAI != nullptr && (shipAI->GetHeldBall() == ball || shipAI->TryCatch(ship, ball)))
        return;
    if (CBallAI* ballAI = FirstBehaviourAs<CBallAI>(ball))
        ballAI->HitShip(ball, ship);
}

void CPlayfield::OnBrickTouchesShip(CSprite* brick, CSprite* ship, void*)
{
    if (CBrickBase* brickAI = FirstBehaviourAs<CBrickBase>(brick))
        brickAI->OnTouchedByShip(ship);
}

void CPlayfield::OnPowerUpTouchesShip(CSprite* capsule, CSprite* ship, void*)
{
    if (CPowerUpBase* powerUp = FirstBehaviourAs<CPowerUpBase>(capsule))
        powerUp->CollectByShip(ship);
}

// The ball's behaviour is passed on unchecked, so HitByBall gets null when the sprite's first
// behaviour is not a CBallAI.
void CPlayfield::OnPowerUpTouchesBall(CSprite* capsule, CSprite* ball, void*)
{
    if (CPowerUpBase* powerUp = FirstBehaviourAs<CPowerUpBase>(capsule))
        powerUp->HitByBall(FirstBehaviourAs<CBallAI>(ball));
}

// As with power-ups, the shot may be handed null for a sprite whose first behaviour is not a
// brick; the same goes for balls below.
void CPlayfield::OnShotTouchesBrick(CSprite* shot, CSprite* brick, void*)
{
    if (CShotAI* shotAI = FirstBehaviourAs<CShotAI>(shot))
        shotAI->HitBrick(FirstBehaviourAs<CBrickBase>(brick));
}

void CPlayfield::OnShotTouchesBall(CSprite* shot, CSprite* ball, void*)
{
    if (CShotAI* shotAI = FirstBehaviourAs<CShotAI>(shot))
        shotAI->HitBall(FirstBehaviourAs<CBallAI>(ball));
}
