/*
 * Works out a burst as a list of particle specs, without making any sprites. PlanParticleBurst
 * thins the generator's count by the live effects, shares what is left among the types by weight,
 * then places and launches each particle in turn. Each step hands plain values to the next; what
 * outlasts a call is the state of the caller's random generator and the two kept sequence lookups.
 * The order of the random draws is part of the result, so moving a draw changes what a seed
 * produces.
 */
#include "game/playfield/effects/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lists/kept_lookup.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/core/maths/random_r250.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"

namespace {

constexpr uint32_t kThinningStart = 500;
constexpr float kThinningPerEffect = 0.002f;
// Cones this wide fly every particle straight away from the centre.
constexpr float kRadialCone = 6.2657323f;

// Two pictures of bubbles rise instead of flying on.
struct CRisingSequence
{
    const char* name;
    float acceleration;
};
// Paired by position with the index array built in PlanParticleBurst: a new entry needs its own
// lookup there and a larger array size and loop bound in AccelerationOf.
const CRisingSequence kRisingSequences[] = {
    {"UnderwaterBlueSmall", -0.04f},
    {"UnderwaterBlueParticle", -0.066f},
};

Vector2 AccelerationOf(int32_t sequenceIndex, const int32_t (&risingIndices)[2])
{
    for (uint32_t i = 0; i < 2; i++)
    {
        if (risingIndices[i] == sequenceIndex)
            return Vector2{0.0f, kRisingSequences[i].acceleration};
    }
    return Vector2{0.0f, 0.0f};
}

Vector2 PlaceParticle(const CBurstPlace& place, CRandom& random)
{
    if (place.shape == BURST_DISC)
    {
        // The radius is drawn evenly, not the area, so particles crowd towards the centre: about
        // half land within half the radius, a quarter of the disc.
        const float radius = random.BetweenFloat(0.0f, place.sizeA);
        const float direction = random.BetweenFloat(0.0f, kTwoPi);
        float sine = 0.0f;
        float cosine = 0.0f;
        FastSinCos(direction, sine, cosine);
        return Vector2{place.centre.x + radius * cosine, place.centre.y + radius * sine};
    }
    // Separate statements fix x before y; as arguments of one call the two draws could happen in
    // either order.
    const float x = place.centre.x + random.BetweenFloat(-place.sizeA, place.sizeA);
    const float y = place.centre.y + random.BetweenFloat(-place.sizeB, place.sizeB);
    return Vector2{x, y};
}

Vector2 LaunchParticle(const CBurstPlace& place, const Vector2& position, float speed, float cone, CRandom& random)
{
    // Returns before any draw, so a motionless burst uses fewer random numbers per particle than a
    // moving one.
    if (speed <= 0.0f)
        return Vector2{0.0f, 0.0f};
    const float s = random.BetweenFloat(0.75f, 1.25f) * speed;
    if (cone >= kRadialCone)
    {
        // The direction comes from where the particle was placed, so the burst's angle is ignored
        // and no direction is drawn. A particle exactly on the centre has no direction and stays
        // still, which also avoids dividing by 0.
        const Vector2 away = Vector2Subtract(position, place.centre);
        const float length = Vector2Length(away);
        return length > 0.0f ? Vector2Scale(away, s / length) : Vector2{0.0f, 0.0f};
    }
    // Half the cone lies on either side of the angle: a cone of 1 round angle 0 gives -0.5 to 0.5.
    const float direction = place.angle + random.BetweenFloat(-cone * 0.5f, cone * 0.5f);
    float sine = 0.0f;
    float cosine = 0.0f;
    FastSinCos(direction, sine, cosine);
    return Vector2{s * cosine, s * sine};
}

} // namespace

uint32_t ThinnedParticleCount(uint32_t particles, uint32_t liveEffects)
{
    float n = static_cast<float>(particles);
    if (liveEffects > kThinningStart)
    {
        n *= 1.0f - static_cast<float>(liveEffects - kThinningStart) * kThinningPerEffect;
        if (n <= 0.0f)
            return 0;
        // Under the default rounding mode, 5 particles with 750 alive make 2.5 and become 2.
        n = std::nearbyint(n);
    }
    // The cap comes after thinning: 4000 particles with 750 alive become 2000, then 1000.
    // Comparing before the cast keeps values too large for 32 bits out of the conversion.
    return n >= static_cast<float>(kMaxBurstParticles) ? kMaxBurstParticles : static_cast<uint32_t>(n);
}

uint64_t TotalTypeWeight(const CParticleTypeArray& types)
{
    uint64_t total = 0;
    for (uint32_t i = 0; i < types.m_Count; i++)
        total += types.m_pItems[i].m_Weight;
    return total;
}

void ChooseParticleTypes(const CParticleTypeArray& types, uint32_t n, std::vector<uint32_t>& out)
{
    out.clear();
    const uint64_t total = TotalTypeWeight(types);
    // A total of 0 also covers an empty list, so below this point m_Count - 1 cannot wrap and item
    // 0 exists.
    if (total == 0 || n == 0)
        return;
    // Particle k reaches a type once the weights up to it make k / n of the
    // total. Compared as whole numbers (k x W <= sum x n): summed float
    // shares fall short (twelve shares of 1/12 reach 0.99999988), which
    // skips types and leaves the last particles past the last one.
    using Wide = unsigned __int128;
    const uint32_t last = types.m_Count - 1;
    uint32_t type = 0;
    uint64_t reached = types.m_pItems[0].m_Weight;
    // With weights 1 and 3 and n = 4 the total is 4: k = 1 compares 4 with 4 and stays on type 0,
    // k = 2 compares 4 with 8 and moves on, giving 0, 1, 1, 1.
    for (uint32_t k = 1; k <= n; k++)
    {
        // A loop, not a single step, because one particle may pass several types. A weight of 0
        // adds nothing to the sum, so such a type is stepped over and never chosen.
        while (static_cast<Wide>(reached) * n < static_cast<Wide>(total) * k && type < last)
        {
            type++;
            reached += types.m_pItems[type].m_Weight;
        }
        out.push_back(type);
    }
}

void PlanParticleBurst(const CParticleGeneratorInfo& generator, const CParticleTypeArray* types,
                       const CBurstPlace& place, uint32_t liveEffects, CRandom& random,
                       std::vector<CParticleSpec>& out)
{
    out.clear();
    // Only the types are replaced; count, velocity and cone still come from the generator.
    const CParticleTypeArray& used = types != nullptr ? *types : generator.m_ParticleTypes;
    const uint32_t n = ThinnedParticleCount(generator.m_Particles, liveEffects);
    if (n == 0 || used.m_Count == 0)
        return;
    std::vector<uint32_t> chosen;
    ChooseParticleTypes(used, n, chosen);

    CSequenceList& sequences = GetSequenceList();
    // Every burst asks, and the shipped content has neither sequence: each
    // miss was a scan of every sequence's file name.
    static CKeptLookup rising[2] = {CKeptLookup(kRisingSequences[0].name), CKeptLookup(kRisingSequences[1].name)};
    const auto withAlias = [&](const char* name) { return sequences.FindWithAlias(name, -1); };
    const int32_t risingIndices[2] = {rising[0].Find(sequences, withAlias), rising[1].Find(sequences, withAlias)};
    // From pixels a second to pixels a step, the unit of the planned velocity.
    const float speed = generator.m_Velocity * CPlayfield::kStepSeconds;
    for (const uint32_t type : chosen)
    {
        const int32_t sequenceIndex = used.m_pItems[type].m_ParticleType;
        // Type 0 shows no picture but has already taken its share, so its weight makes the burst
        // sparser instead of passing particles to the other types.
        if (sequenceIndex == 0)
            continue;
        CParticleSpec particle;
        particle.sequenceIndex = sequenceIndex;
        particle.animationFactor = random.BetweenFloat(0.75f, 1.25f);
        // The position must come first: a radial launch takes its direction from it.
        particle.position = PlaceParticle(place, random);
        particle.velocity = LaunchParticle(place, particle.position, speed, generator.m_ConeAngle, random);
        particle.acceleration = AccelerationOf(sequenceIndex, risingIndices);
        out.push_back(particle);
    }
}
