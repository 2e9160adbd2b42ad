/*
 * Reads a round's assets in small shares: each Step call takes a queued reference first, then the
 * ball sequences and thruster generator together as one share, then one hit spark generator at a
 * time, and returns false once nothing is left.
 */
#include "game/playfield/round/round_read_ahead.h"

#include "game/bricks/layer/brick_layer.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/playfield/ball/ball_ai.h"
#include "game/playfield/ship/player_ship_ai.h"

void CRoundReadAhead::Start(CBrickLayout& round, CBrickLayer* layer)
{
    m_References.Clear();
    m_References.Add(round);
    if (layer != nullptr)
        m_References.Add(*layer);
    m_NamedPending = true;
    m_HitSparksRead = 0;
}

void CRoundReadAhead::StepLaying()
{
    // Step runs inside the loop condition, so the loop ends early when nothing is left.
    for (int32_t i = 0; i < kSharesPerLayingStep && Step(); i++)
    {
    }
}

bool CRoundReadAhead::Step()
{
    if (m_References.Step())
        return true;
    if (m_NamedPending)
    {
        m_NamedPending = false;
        CBallAI::LoadSequences();
        CPlayerShipAI::LoadThrusterGenerator();
        return true;
    }
    if (m_HitSparksRead >= CBallAI::kHitSparkGenerators)
        return false;
    CBallAI::LoadHitSparks(m_HitSparksRead++);
    return true;
}
