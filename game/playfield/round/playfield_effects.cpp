// The playfield's short-lived effects: animated effect sprites, particle
// bursts from the "Particle Generators" list, and the falling capsules that
// bricks release. While a demo records, every spawn also writes a record
// (effect_records.cpp), so that a replay makes the effects anew rather than
// only redrawing them: a burst's particles are not recorded one by one.

#include "game/playfield/round/playfield.h"

#include "engine/app/demo_recorder.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/effects/effect_sprite_ai.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_sound.h"

namespace {

// A brick's half size.
constexpr float kBrickHalfWidth = 19.75f;
constexpr float kBrickHalfHeight = 11.0f;

} // namespace

// Makes one effect sprite and appends it to the list, for single effects and burst particles
// alike. A null velocity or acceleration leaves that member as the new sprite has it, and a null
// sequence still yields a listed sprite. The returned pointer is the sprite the list now holds.
CSprite* CPlayfield::SpawnAnimatedEffectSprite(bool replaying, CSequence* sequence, const Vector2& position,
                                               CSpriteList* list, const Vector2* velocity,
                                               const Vector2* acceleration, float speedFactor)
{
    // Resolved before recording, so the effect's record names a real list even when the caller
    // passed null.
    if (list == nullptr)
        list = m_pFrontEffects;
    CSprite* sprite = new CSprite;
    if (CDemoRecorder::Get().IsRecording())
    {
        // The record re-makes the effect on replay; its draws need none.
        sprite->m_Flags |= SPRITE_NOT_RECORDED;
        // SpawnSparks passes true even in live play: its burst record already covers the
        // particles, and a record for each would make them twice on replay.
        if (!replaying)
            RecordEffectSprite(sequence, position, list, velocity, acceleration, speedFactor);
    }
    sprite->SetPosition(position);
    if (velocity != nullptr)
        sprite->m_Velocity = *velocity;
    if (acceleration != nullptr)
        sprite->m_Acceleration = *acceleration;
    sprite->SetSequence(sequence);
    if (sequence != nullptr)
        sprite->m_pBlitType = sequence->GetBlitType();
    // A factor of exactly zero attaches no effect AI.
    if (speedFactor != 0.0f)
    {
        // Turns the sequence's rate into frames per game step: factor 2 at 30 frames a second,
        // with a step of 0.01 seconds, would give 0.6.
        const float framesPerStep = sequence != nullptr ? speedFactor * sequence->GetEffectiveFps() * CPlayfield::kStepSeconds : 0.0f;
        sprite->AddAI(new CEffectSpriteAI(framesPerStep));
    }
    list->Append(sprite);
    return sprite;
}

// The effect starts at the sprite's position but is not tied to it afterwards. Factor 1 plays the
// sequence at its own effective rate.
void CPlayfield::SpawnEffectAtSprite(CSprite* sprite, int32_t sequenceIndex)
{
    CSequence* sequence = GetSequenceList().GetItemObject(static_cast<uint32_t>(sequenceIndex));
    SpawnAnimatedEffectSprite(false, sequence, sprite->m_Position, m_pFrontEffects, nullptr, nullptr, 1.0f);
}

void CPlayfield::SpawnSparks(const Vector2& position, int32_t shape, float sizeA, float sizeB, float angle,
                             int32_t generator, const CParticleTypeArray* types, CSpriteList* list)
{
    // Written before the generator is looked up, so an index without an entry still leaves a
    // record though nothing spawns.
    if (CDemoRecorder::Get().IsRecording())
        RecordSparks(position, shape, sizeA, sizeB, angle, generator, types, list);
    const CParticleGeneratorInfo* info = GetParticleGeneratorList().Get(static_cast<uint32_t>(generator));
    if (info == nullptr)
        return;
    std::vector<CParticleSpec> particles;
    // The whole burst is planned before its first sprite exists, so the live effect count passed
    // in excludes the burst's own particles.
    PlanParticleBurst(*info, types, CBurstPlace{position, shape, sizeA, sizeB, angle}, GetLiveEffectCount(),
                      GameRandom(), particles);
    CSequenceList& sequences = GetSequenceList();
    for (const CParticleSpec& particle : particles)
    {
        CSequence* sequence = sequences.GetItemObject(static_cast<uint32_t>(particle.sequenceIndex));
        SpawnAnimatedEffectSprite(true, sequence, particle.position, list, &particle.velocity,
                                  &particle.acceleration, particle.animationFactor);
    }
}

void CPlayfield::SpawnHitSparks(CSprite* sprite, int32_t radius, bool withSound, float angle, int32_t generator)
{
    Vector2 centre = sprite->m_Position;
    float spread = static_cast<float>(radius);
    if (withSound)
    {
        PlaySpriteSound("Default Spark.wav");
        float sine = 0.0f;
        float cosine = 0.0f;
        FastSinCos(angle, sine, cosine);
        // Moves the burst from the sprite's centre to its rim, opposite the angle: radius 10 at
        // angle 0 puts it 10 to the left. The zero spread then starts it from that single point
        // instead of a disc.
        centre = Vector2{centre.x - spread * cosine, centre.y - spread * sine};
        spread = 0.0f;
    }
    SpawnSparks(centre, BURST_DISC, spread, 0.0f, angle, generator, nullptr, m_pFrontEffects);
}

void CPlayfield::SpawnBreakParticles(CSprite* sprite, int32_t generator, const CParticleTypeArray* types)
{
    // The null list ends up as the front effects.
    SpawnSparks(sprite->m_Position, BURST_BOX, kBrickHalfWidth, kBrickHalfHeight, 0.0f, generator, types, nullptr);
}

void CPlayfield::SpawnSparksInList(const Vector2& position, float halfWidth, float halfHeight, float angle,
                                   int32_t generator, CSpriteList* list)
{
    SpawnSparks(position, BURST_BOX, halfWidth, halfHeight, angle, generator, nullptr, list);
}
