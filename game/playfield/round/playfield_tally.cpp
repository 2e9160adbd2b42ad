/*
 * Pays the bonus at the end of a round, one sprite for each call of TallyRoundBonus. Optional
 * bricks go first, then the balls in play; after that it waits for falling power-ups and starts
 * the next round or ends the game. Between payments it sets m_TallyCountdown and returns, and
 * Update calls it again when the count reaches 0. RunRoundComplete sets the first count.
 */
#include "game/playfield/round/playfield.h"

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/editor_hooks.h"
#include "game/bricks/kinds/brick_optional.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/round/playfield_texts.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_sound.h"
#include "game/playfield/effects/tessivue_display.h"

namespace {

constexpr uint32_t kOptionalBrickBonus = 500;
constexpr uint32_t kBallBonus = 500;
constexpr uint32_t kSpecialBallBonus = 1000;

// The first sprite of the list that is not dead and whose first behaviour
// is of the class: a sprite killed since the lists were last reaped (its
// score already paid) is not cashed again.
template <typename T>
CSprite* FirstLive(CSpriteList& list)
{
    for (CSprite* sprite = list.GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        if (!sprite->IsDead() && FirstBehaviourAs<T>(sprite) != nullptr)
            return sprite;
    }
    return nullptr;
}

// Whether a live sprite stands from this one on.
bool HasLiveSpriteFrom(const CSprite* sprite)
{
    for (; sprite != nullptr; sprite = sprite->GetNext())
    {
        if (!sprite->IsDead())
            return true;
    }
    return false;
}

// The effect is placed while the sprite is still live. Kill only marks it, so it stays in its list
// until the next reaping.
void CashIn(CPlayfield& playfield, CSprite* sprite, uint32_t points)
{
    playfield.AddScore(static_cast<int32_t>(points));
    playfield.SpawnEffectAtSprite(sprite, GetSequenceList().Find("Small Gore", -1));
    PlaySpriteSound("Score.WAV");
    sprite->Kill();
}

} // namespace

void CPlayfield::TallyRoundBonus()
{
    if (m_BonusTitlePending)
    {
        if (CTessivueDisplay* box = GetHudDisplay())
            box->ShowText(g_TextBonusPoints.GetText(), CTessivueDisplay::kAlternateFont, kMessageSeconds, false);
        m_BonusTitlePending = false;
    }
    if (CSprite* brick = FirstLive<CBrickOptional>(*m_pBricks))
    {
        CashIn(*this, brick, kOptionalBrickBonus);
        m_TallyCountdown = kTallyStepGap;
        return;
    }
    if (CSprite* ballSprite = FirstLive<CBallAI>(*m_pBallsInPlay))
    {
        CPlayerShipAI* shipAI = GetShipAI();
        // A ball on the ship is let go before it is killed, so that the ship does not keep hold of
        // a dead sprite.
        if (shipAI != nullptr && shipAI->GetHeldBall() == ballSprite)
            shipAI->ReleaseBall(GetShipSprite());
        const CBallAI* ball = static_cast<const CBallAI*>(ballSprite->GetAI());
        // Looks from the next sprite on, as this ball is still alive here; the last ball sets the
        // closing wait instead of the gap.
        m_TallyCountdown = HasLiveSpriteFrom(ballSprite->GetNext()) ? kTallyStepGap : kTallyEndSteps;
        CashIn(*this, ballSprite, ball->IsSpecial() ? kSpecialBallBonus : kBallBonus);
        return;
    }
    if (HasLiveSpriteFrom(m_pFallingPowerUps->GetHead()))
    {
        // A count of 1 runs out on the next step, so this looks again each step until the capsules
        // are gone.
        m_TallyCountdown = 1;
        return;
    }
    // With 100 rounds, index 98 leads on to 99, while index 99 gives 100 and ends the game.
    if (static_cast<uint32_t>(m_RoundIndex + 1) < GetRoundCount())
    {
        // StartRound clears the tally's countdown, which ends the chain of calls.
        StartRound(m_RoundIndex + 1, false);
        return;
    }
    // Set for the round just cleared, so finishing the last round again, or with a cheat, does not
    // complete the game anew.
    if (m_FirstCompletion)
        CompleteGame();
    m_GameOver = true;
    m_GameOverDelay = 0.0f;
    if (m_EditorTestPlay)
        GetEditorHooks().OpenLevelEditor();
}
