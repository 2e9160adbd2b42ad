/*
 * Applies the queued results of a pickup one period at a time: bonus rings go in and may start a
 * redemption, redemption steps take rings out, and a last step hands over the ball.
 */
#include "game/bricks/goals/ring_game_steps.h"

#include "engine/app/sound/sound_list.h"
#include "game/bricks/goals/brick_coin.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/round/playfield_hooks.h"
#include "game/records/stats.h"

CBonusCountUpStep::CBonusCountUpStep(const CBrickStyleSheetCoin& styleSheet, const Vector2& position)
    : m_StyleSheet(styleSheet)
    , m_Position(position)
{
}

void CBonusCountUpStep::Fire()
{
    GetStats().GetCurrentGame().m_CoinsCollected++;
    GetPlayfieldHooks().FlashRingCounter();
    GetSoundList().PlayByIndex(m_StyleSheet.m_BonusCountUpSound);
    // Tested after the ring is counted, so with a price of 100 and 99 unpromised rings this very
    // step starts the redemption, which adds new steps to the queue.
    m_StyleSheet.CheckExtraLife(m_Position);
}

CRedeemCountDownStep::CRedeemCountDownStep(const CBrickStyleSheetCoin& styleSheet)
    : m_StyleSheet(styleSheet)
{
}

void CRedeemCountDownStep::Fire()
{
    // Released before the test for an empty counter, so no promise is left behind to hold back
    // later balls. Otherwise both fall together: 130 rings with 100 promised become 129 with 99,
    // still 30 free.
    if (CPlayfield* playfield = GetPlayfield(); playfield != nullptr && playfield->m_RingsPromised > 0)
        playfield->m_RingsPromised--;
    uint32_t& rings = GetStats().GetCurrentGame().m_CoinsCollected;
    if (rings == 0)
        return;
    rings--;
    GetPlayfieldHooks().FlashRingCounter();
    GetSoundList().PlayByIndex(m_StyleSheet.m_RedeemCountDownSound);
}

CReceiveExtraBallStep::CReceiveExtraBallStep(const CBrickStyleSheetCoin& styleSheet)
    : m_StyleSheet(styleSheet)
{
}

void CReceiveExtraBallStep::Fire()
{
    GetSoundList().PlayByIndex(m_StyleSheet.m_ReceivedExtraLifeSound);
    if (CPlayfield* playfield = GetPlayfield())
        playfield->AddLife();
    GetPlayfieldHooks().FlashReserveCounter();
}
