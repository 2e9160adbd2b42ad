/*
 * Finds the bricks inside an ellipse around a sprite and either destroys them at once or arms
 * their countdowns. The search takes a visitor, so the same area test serves other effects too.
 * Delays are turned into whole frames, and an expired countdown ends in the same Destroy call as
 * immediate damage.
 */
#include "game/bricks/base/brick_base.h"

#include <cmath>

#include "game/playfield/sprites/first_behaviour.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/round/playfield.h"

namespace {

constexpr float kFramesPerSecond = 60.0f;
constexpr uint32_t kLongestCountdown = 99;

} // namespace

// Worked out before any conversion, so no value (NaN, huge, negative)
// reaches an undefined float-to-integer conversion.
uint32_t CountdownFrames(float seconds)
{
    const float frames = seconds * kFramesPerSecond;
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 99.
    // Two seconds make 120 frames and are cut to 99; minus one second makes -60 and gives 99 as
    // well.
    if (!(frames > -1.0f && frames < static_cast<float>(kLongestCountdown + 1)))
        return kLongestCountdown;
    const int64_t whole = static_cast<int64_t>(frames);
    // Half a second gives 30 frames. A delay of 0.01 seconds makes 0.6, which truncates to 0 and
    // is raised to 1, so the result is between 1 and 99.
    return whole == 0 ? 1 : static_cast<uint32_t>(whole);
}

void ForEachBrickInEllipse(CSprite* centre, float radiusX, float radiusY, const BrickInEllipseVisit& visit)
{
    const CPlayfield* playfield = GetPlayfield();
    // A radius of 0 would divide by zero below, and a negative one names no
    // area: neither reaches anything.
    if (playfield == nullptr || centre == nullptr || !(radiusX > 0.0f) || !(radiusY > 0.0f))
        return;
    // Scaling y turns the ellipse into a circle of radiusX. With radii 100 and 50 the stretch is
    // 2, so an offset of (60, 40) becomes (60, 80) and its square, 10000, lies exactly on the
    // edge, which counts as inside.
    const float stretch = radiusX / radiusY;
    // The next sprite is read after the visit, so a visitor must leave the current sprite alive
    // and linked. The centre is not excluded: if it is in this list with an undestroyed brick, it
    // is visited at offset 0.
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        CBrickBase* brick = FirstBehaviourAs<CBrickBase>(sprite);
        if (brick == nullptr || brick->IsDestroyed())
            continue;
        const Vector2 offset{sprite->m_Position.x - centre->m_Position.x,
                             sprite->m_Position.y - centre->m_Position.y};
        const float stretchedY = stretch * offset.y;
        const float reachSquared = offset.x * offset.x + stretchedY * stretchedY;
        if (reachSquared <= radiusX * radiusX)
            visit(*brick, offset, reachSquared);
    }
}

void DamageArea(CSprite* centre, float radiusX, float radiusY, float delay)
{
    ForEachBrickInEllipse(centre, radiusX, radiusY, [delay](CBrickBase& brick, const Vector2&, float) {
        // Only a delay of exactly 0 destroys during the search; a tiny or negative one goes
        // through the countdown conversion instead.
        if (delay == 0.0f)
            brick.Destroy(BrickDestroyInfo{nullptr, false});
        else
            brick.ArmCountdown(delay);
    });
}

void CBrickBase::DamageAreaAround(float radiusX, float radiusY, float delay)
{
    DamageArea(m_pSprite, radiusX, radiusY, delay);
}

void CBrickBase::ArmCountdown(float seconds)
{
    // Indestructible bricks keep their countdown unchanged. For others a new call replaces a
    // countdown already running, even with a longer one.
    if (!IsIndestructible())
        m_DestructionCountdown = CountdownFrames(seconds);
}

void CBrickBase::OnCountdownExpired()
{
    Destroy(BrickDestroyInfo{nullptr, false});
}
