#pragma once

#include <cstdint>

#include "engine/object/libraries/reference_preloader.h"
#include "game/playfield/ball/ball_ai.h"

class CBrickLayer;
class CBrickLayout;

// What a round will draw (its bricks' kinds with their sequences and
// effects, the power-ups, the brick layer's own parts, the ball, its hit
// sparks and the ship's thrusters) is read while the brick layer lays the round, a few
// items each laying step, instead of all in the step that starts the round,
// which has the round's background pictures to read already: the first
// laying frame shows them. Whatever is still unread when play begins is
// read then, so the ball never moves over an unread picture.
//
// Reading draws no random numbers and changes nothing a step simulates,
// and the share of a step is a count of items, not of time: a recorded
// game replays the same, and every run reads the same items on the same
// steps.
class CRoundDrawLoader
{
public:
    // Items one laying step reads at most.
    static constexpr int32_t kItemsPerStep = 2;

    // Queues what the round and the layer refer to; reads nothing yet. What
    // an earlier round left unread is dropped: its items are read on their
    // first use.
    void Start(CBrickLayout& round, CBrickLayer* layer);
    // One laying step's share.
    void Step();
    // Everything left, at once.
    void Finish();
    bool IsDone() const
    {
        return m_References.IsDone() && !m_NamedPending && m_HitSparksRead >= CBallAI::kHitSparkGenerators;
    }

private:
    // One item; false when nothing was left.
    bool ReadOne();

    CReferencePreloader m_References;
    // The ball's sequences and the ship's thrusters, found by name rather
    // than referred to, read after the round's references.
    bool m_NamedPending = false;
    // The ball's hit sparks, also found by name, one generator a read: the
    // first hit of play read them until they were read here.
    int32_t m_HitSparksRead = CBallAI::kHitSparkGenerators;
};
