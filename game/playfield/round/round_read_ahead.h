#pragma once

#include <cstdint>

#include "engine/core/program/read_ahead.h"
#include "engine/object/libraries/reference_read_ahead.h"
#include "game/playfield/ball/ball_ai.h"

class CBrickLayer;
class CBrickLayout;

// What a round will draw (its bricks' kinds with their sequences and
// effects, the power-ups, the brick layer's own parts, the ball, its hit
// sparks and the ship's thrusters) is read while the brick layer lays the round, a few
// shares each laying step, instead of all in the step that starts the
// round, which has the round's background pictures to read already: the
// first laying frame shows them. Whatever is still unread when play begins
// is read then, so the ball never moves over an unread picture.
class CRoundReadAhead : public CReadAhead
{
public:
    // Shares one laying step does at most.
    static constexpr int32_t kSharesPerLayingStep = 2;

    // Queues what the round and the layer refer to; reads nothing yet. What
    // an earlier round left unread is dropped: its items are read on their
    // first use.
    void Start(CBrickLayout& round, CBrickLayer* layer);
    // One item.
    bool Step() override;
    // One laying step's shares.
    void StepLaying();
    bool IsDone() const override
    {
        return m_References.IsDone() && !m_NamedPending && m_HitSparksRead >= CBallAI::kHitSparkGenerators;
    }

private:
    CReferenceReadAhead m_References;
    // The ball's sequences and the ship's thrusters, found by name rather
    // than referred to, read after the round's references.
    bool m_NamedPending = false;
    // The ball's hit sparks, also found by name, one generator a share: the
    // first hit of play read them until they were read here.
    int32_t m_HitSparksRead = CBallAI::kHitSparkGenerators;
};
