/*
 * Emits puffs of smoke from a moving point, each playing one sequence once while it drifts. Update
 * counts down to the next puff, appends it, moves all puffs and removes those whose frames have
 * run out; Draw only reads the result. A puff's age is its position in frames, so the sequence's
 * frame rate and length decide how long it lives. The random draws come from the cosmetic
 * generator.
 */
#include "game/playfield/effects/smoke_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/maths/maths_helpers.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/point_property.h"

namespace {

// A variance may be entered as a negative number; the absolute value keeps the range's lower end
// below its upper end.
float RandomAround(float halfWidth)
{
    const float spread = std::fabs(halfWidth);
    return CosmeticRandom().BetweenFloat(-spread, spread);
}

} // namespace

VP_IMPLEMENT_CLASS(CSmokeGenerator, CObject, 1.0f)

void CSmokeGenerator::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Sequence", VP_MEMBER(m_Sequence), &GetSequenceList(),
                                                   EDITOR_EDITABLE, nullptr, VP_SETTER(SetSequence), false));
    classInfo->AddProperty(
        new FloatPointProperty("Starting Velocity", VP_MEMBER(m_StartingVelocity), EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
    classInfo->AddProperty(
        new FloatPointProperty("Velocity Variance", VP_MEMBER(m_VelocityVariance), EDITOR_EDITABLE, 0.0f, 0.0f, nullptr));
    classInfo->AddProperty(new FloatProperty("SpawnRate", "Per Second", VP_MEMBER(m_SpawnRate), EDITOR_EDITABLE, 10.0f,
                                             VP_SETTER(SetSpawnRate), 0.0f, 100.0f, 0.1f));
    classInfo->AddProperty(new FloatProperty("SpawnRate Variance", "Per Second", VP_MEMBER(m_SpawnRateVariance),
                                             EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 100.0f, 0.1f));
}

CSmokeGenerator::CSmokeGenerator()
    : m_Countdown(0.0f)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CSmokeGenerator::~CSmokeGenerator()
{
    DestroyProperties(SGetClassInfo());
}

void CSmokeGenerator::SetSequence(int32_t index)
{
    // Existing puffs are positioned in frames of the old sequence, which mean nothing in the new
    // one, so all are dropped.
    KeepFirstPuffs(0);
    m_Sequence = index;
}

void CSmokeGenerator::SetSpawnRate(float rate)
{
    m_SpawnRate = rate;
    // Cuts short a wait set by a slower rate: with 1 second left, a new rate of 10 brings it down
    // to 0.1. A longer wait is never imposed, and a rate of 0 skips the division; Update then
    // emits nothing.
    if (rate > 0.0f)
        m_Countdown = std::min(m_Countdown, 1.0f / rate);
}

CSequence* CSmokeGenerator::GetSequence() const
{
    return GetSequenceList().GetItemObject(static_cast<uint32_t>(m_Sequence));
}

void CSmokeGenerator::Update(float seconds, const CPoint& emissionPoint)
{
    const CSequence* sequence = GetSequence();
    const float framesPerSecond = sequence != nullptr ? sequence->GetEffectiveFps() : 0.0f;
    // Puffs leave only by reaching the last frame. With a sequence that stands still they would
    // never go and the list would grow without end, so none are emitted.
    const bool puffsAdvance = framesPerSecond > 0.0f && std::isfinite(framesPerSecond);

    // Runs on even while nothing may be emitted, so once emission is possible again after a long
    // pause the first puff comes at once.
    m_Countdown -= seconds;
    // At most one puff a call, however long the step: 0.5 seconds at a rate of 10 still gives one.
    if (m_SpawnRate > 0.0f && m_Countdown < 0.0f && puffsAdvance)
    {
        m_Puffs.Append(Puff{static_cast<float>(emissionPoint.x), static_cast<float>(emissionPoint.y),
                            m_StartingVelocity.x, m_StartingVelocity.y, 0.0f});
        // The wait starts afresh from a varied rate and the overshoot is not carried over. A rate
        // of 10 with a variance of 5 gives 5 to 15, a wait of 0.2 to about 0.07 seconds.
        const float rate = CosmeticRandom().BetweenFloat(-m_SpawnRateVariance, m_SpawnRateVariance) + m_SpawnRate;
        // A rate of 0 or less leaves the countdown below 0: the next step
        // emits again.
        if (rate > 0.0f)
            m_Countdown = 1.0f / rate;
    }
    // Moving comes after emitting, so a new puff already moves and ages in the step that made it.
    MovePuffs(seconds, framesPerSecond);
    RemoveFinishedPuffs(sequence != nullptr ? sequence->GetFrameCount() : 0);
}

void CSmokeGenerator::MovePuffs(float seconds, float framesPerSecond)
{
    for (Puff& puff : m_Puffs)
    {
        // The variance changes the velocity a little at every step instead of once at the start,
        // so a puff's path wanders.
        puff.velocityX += RandomAround(seconds * m_VelocityVariance.x);
        puff.velocityY += RandomAround(seconds * m_VelocityVariance.y);
        puff.x += seconds * puff.velocityX;
        puff.y += seconds * puff.velocityY;
        puff.framePosition += seconds * framesPerSecond;
    }
}

void CSmokeGenerator::RemoveFinishedPuffs(uint32_t frameCount)
{
    const float end = static_cast<float>(frameCount);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_Puffs.GetCount(); i++)
    {
        // Survivors move down in place, which keeps them oldest first. Without a sequence the end
        // is 0 and every puff goes; a position that is not a number fails the comparison and goes
        // too.
        if (m_Puffs[i].framePosition < end)
            m_Puffs[kept++] = m_Puffs[i];
    }
    KeepFirstPuffs(kept);
}

void CSmokeGenerator::KeepFirstPuffs(uint32_t count)
{
    // Removing from the back leaves the puffs that are kept where they are.
    while (m_Puffs.GetCount() > count)
        m_Puffs.RemoveAt(m_Puffs.GetCount() - 1);
}

void CSmokeGenerator::Draw(CFrameInterface* frame)
{
    CSequence* sequence = GetSequence();
    if (sequence == nullptr)
        return;
    const int32_t frameCount = static_cast<int32_t>(sequence->GetFrameCount());
    for (const Puff& puff : m_Puffs)
    {
        const int32_t index = FloorToInt(puff.framePosition);
        // The position is cut to a whole frame, so 2.9 still shows frame 2. The signed count lets
        // both ends be tested before the index is turned into an unsigned one.
        CFrame* image = index >= 0 && index < frameCount ? sequence->GetFrame(static_cast<uint32_t>(index)) : nullptr;
        if (image != nullptr)
            frame->BlitAt(image, RoundToInt(puff.x), RoundToInt(puff.y), sequence->GetBlitType());
    }
}
