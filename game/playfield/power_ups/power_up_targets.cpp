/*
 * Tells power-ups whether their collector has a ship behaviour to act on and whether the round is
 * already cleared.
 */
#include "game/playfield/power_ups/power_up_targets.h"

#include "game/playfield/ship/player_ship_ai.h"
#include "game/playfield/sprites/sprite.h"

CPlayerShipAI* ShipBehaviourOf(const PowerUpCollectContext& context)
{
    return context.pCollector != nullptr ? dynamic_cast<CPlayerShipAI*>(context.pCollector->GetAI()) : nullptr;
}

bool IsRoundCleared()
{
    return GetPlayfield()->m_RoundCleared;
}
