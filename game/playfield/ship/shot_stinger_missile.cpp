/*
 * Steers a missile towards a brick that still has to be destroyed. While it has no target, Update
 * searches the brick list every few steps; Steer then turns the heading by a limited amount,
 * thrusts along it and picks the matching picture. SetTarget keeps a count on each targeted brick,
 * which other missiles read to choose a different one. That count and the registered pointer must
 * stay in step with m_pTarget, so the target is changed through SetTarget alone.
 */
#include "game/playfield/ship/shot_stinger_missile.h"

#include <cmath>

#include "engine/core/geometry/polygon2d.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/pointer_to_be_nulled_array.h"
#include "game/bricks/base/brick_base.h"
#include "game/playfield/sprites/collision_contact.h"
#include "game/playfield/sprites/game_sprite.h"
#include "game/playfield/effects/particle_generator.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/rotate_vector.h"
#include "game/playfield/sprites/sprite.h"

namespace {

// Three quarters of a full turn in radians, which points up because y grows downward.
const float STRAIGHT_UP = 4.712389f;
const float SEARCHING_THRUST_SHARE = 0.6f;
const int32_t STEPS_BETWEEN_SEARCHES = 3;
const float EXHAUST_SIZE = 2.0f;
// Larger than any real turn, which is at most pi, so the first brick that passes the tests is
// taken.
const float NO_TURN_YET = 9999999.0f;
// One divided by two pi: it turns a heading into its share of a full turn.
const float HEADING_TO_FRAMES = 0.15915494f;

// Kept by address: dynamic properties are not among the ones a class
// finds by name.
IntProperty* s_pTargetedByCount =
    new IntProperty("Targeted By Count", DynamicValueMember<int32_t>(), EDITOR_HIDDEN, 0, nullptr, 0, 0);
// Must stand below the property it attaches: statics of one file are set up in the order they are
// written.
AttachDynamicProperty s_AttachTargetedByCount(s_pTargetedByCount, CBrickBase::SGetClassInfo(), 0, nullptr);

const Property* TargetedByCountProperty()
{
    return s_pTargetedByCount;
}

void AddToTargetedByCount(CBrickBase* brick, int32_t change)
{
    // A fresh value starts at the property's default: plain construction
    // leaves an integer unset.
    void* value = brick->GetDynamicValue(TargetedByCountProperty());
    // A brick gets its count when it is first targeted; bricks never aimed at carry none.
    if (value == nullptr)
        value = brick->AddDefaultDynamicValue(TargetedByCountProperty());
    int32_t* count = static_cast<int32_t*>(value);
    *count += change;
}

// Into [-pi, pi].
float Turn(float angle)
{
    // Makes the missile turn the short way round. From heading 6.2 to a wanted 0.1 the plain
    // difference is -6.1; adding a full turn gives about 0.18.
    while (angle > kPi)
        angle -= kTwoPi;
    while (angle < -kPi)
        angle += kTwoPi;
    return angle;
}

Polygon2D MakeSquare()
{
    Polygon2D square;
    for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        square.InsertPoint(x, y, -1);
    square.Close();
    return square;
}

bool OverlapsStrictly(const CRect& a, const CRect& b)
{
    // Rectangles that merely share an edge do not overlap.
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

} // namespace

int32_t GetTargetedByCount(const CBrickBase* brick)
{
    // Reading does not create the value: a brick without one counts as 0.
    const int32_t* count = static_cast<const int32_t*>(brick->GetDynamicValue(TargetedByCountProperty()));
    return count != nullptr ? *count : 0;
}

VP_IMPLEMENT_CLASS(CShotStingerMissile, CShotBasic, 0.0f)

void CShotStingerMissile::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new LibraryItemProperty("Thrust Particles", VP_MEMBER(m_ThrustParticles),
                                                   &GetParticleGeneratorList(), EDITOR_EDITABLE, nullptr, nullptr,
                                                   false));
    classInfo->AddProperty(new FloatProperty("Acceleration", VP_MEMBER(m_Acceleration), EDITOR_EDITABLE, 10.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f));
    classInfo->AddProperty(
        new FloatProperty("Friction", VP_MEMBER(m_Friction), EDITOR_EDITABLE, 0.8f, nullptr, 0.0f, 0.0f, 0.01f));
    classInfo->AddProperty(new FloatProperty("Turn Speed", "Deg per Sec", VP_MEMBER(m_TurnSpeed), EDITOR_EDITABLE,
                                             kDefaultTurnSpeed, nullptr, 0.0f, 0.0f, 0.1f));
}

CShotStingerMissile::CShotStingerMissile()
    : m_pTarget(nullptr)
    , m_Heading(STRAIGHT_UP)
    , m_Life(kLifeSteps)
    , m_RetargetWait(0)
{
    ConstructProperties(SGetClassInfo());
}

CShotStingerMissile::~CShotStingerMissile()
{
    // Gives back the brick's count and unregisters the address of m_pTarget. Without this the
    // brick would stay marked as taken and hold the address of a member that is gone.
    SetTarget(nullptr);
    DestroyProperties(SGetClassInfo());
}

Polygon2D* CShotStingerMissile::GetCollisionPolygon(CSprite*)
{
    // One square, 2 pixels on a side, is shared by all these missiles, so a caller must not change
    // it.
    static Polygon2D square = MakeSquare();
    return &square;
}

void CShotStingerMissile::Launch(CSprite* sprite)
{
    CShotBasic::Launch(sprite);
    // Has to follow the base launch, which sets the damping to 1.
    sprite->m_Damping = m_Friction;
    sprite->m_FramePosition = 0.0f;
    sprite->m_FrameIndex = 0;
    m_Heading = STRAIGHT_UP;
    // No wait at the start, so the first update already searches.
    m_RetargetWait = 0;
}

void CShotStingerMissile::Update(CSprite* sprite, int32_t)
{
    if (m_Life > 0)
        m_Life--;
    if (m_Life == 0)
    {
        sprite->Kill();
        return;
    }
    if (m_pTarget == nullptr)
    {
        // The top edge ends only a missile without a target; one with a target may fly above the
        // field and come back.
        if (sprite->m_Position.y < 0.0f)
        {
            sprite->Kill();
            return;
        }
        // After a search the wait runs 3, 2, 1, 0, so without a target the next search comes on
        // the fourth update after it.
        if (m_RetargetWait > 0)
            m_RetargetWait--;
        else
        {
            SetTarget(FindTarget());
            m_RetargetWait = STEPS_BETWEEN_SEARCHES;
        }
    }
    Steer(sprite);
}

void CShotStingerMissile::Steer(CSprite* sprite)
{
    if (m_pTarget != nullptr)
    {
        const Vector2 to = Vector2Subtract(m_pTarget->m_Position, sprite->m_Position);
        const float wanted = WrapAngle(std::atan2(to.y, to.x));
        const float most = m_TurnSpeed / CPlayfield::kStepsPerSecond;
        // The turn is held to the step's limit in both directions. With a limit of 0.05, a wanted
        // turn of 0.18 moves the heading by 0.05 now and leaves the rest for later steps.
        const float turn = std::fmax(-most, std::fmin(most, Turn(wanted - m_Heading)));
        m_Heading = WrapAngle(m_Heading + turn);
    }
    ParticleGeneratorList& generators = GetParticleGeneratorList();
    if (generators.GetCount() != 0)
    {
        CPlayfield* playfield = GetPlayfield();
        // The sparks leave opposite to the heading.
        playfield->SpawnSparksInList(sprite->m_Position, EXHAUST_SIZE, EXHAUST_SIZE, WrapAngle(m_Heading + kPi),
                                     m_ThrustParticles, playfield->m_pBackEffects);
    }
    // Without a target the missile thrusts at 60 percent: an acceleration of 10 counts as 6,
    // spread over the steps of a second.
    const float thrust = m_pTarget != nullptr ? m_Acceleration / CPlayfield::kStepsPerSecond
                                              : m_Acceleration * SEARCHING_THRUST_SHARE / CPlayfield::kStepsPerSecond;
    sprite->SetAccelerationFromAngle(m_Heading, thrust);
    // The picture by heading; an empty sequence shows frame 0 (nothing).
    const uint32_t frames = sprite->m_pSequence != nullptr ? sprite->m_pSequence->GetFrameCount() : 0;
    // With 32 frames, straight up gives 32 * 0.75, frame 24. Rounding near a full turn could reach
    // 32 itself, so the result is held to the last frame.
    float frame = static_cast<float>(frames) * m_Heading * HEADING_TO_FRAMES;
    if (frames == 0)
        frame = 0.0f;
    else if (frame >= static_cast<float>(frames))
        frame = static_cast<float>(frames - 1);
    sprite->m_FramePosition = frame;
    sprite->m_FrameIndex = static_cast<int32_t>(std::floor(frame));
}

CSprite* CShotStingerMissile::FindTarget()
{
    CPlayfield* playfield = GetPlayfield();
    CSprite* missile = GetSprite();
    CSprite* best = nullptr;
    float bestTurn = NO_TURN_YET;
    for (CSprite* sprite = playfield->m_pBricks->GetHead(); sprite != nullptr; sprite = sprite->GetNext())
    {
        const Polygon2D* polygon = sprite->GetCollisionPolygon();
        if (polygon == nullptr)
            continue;
        CRect bounds;
        polygon->GetBoundsAt(sprite->m_Position, bounds);
        CBrickBase* brick = AsBrick(sprite->GetAI());
        // A candidate must lie at least partly within the clip rectangle, be needed to finish the
        // round and be open to damage from where the missile is now.
        if (!OverlapsStrictly(bounds, playfield->m_ClipRect) || brick == nullptr || !brick->MustBeDestroyedToFinish() ||
            !brick->IsVulnerableFrom(missile->m_Position))
            continue;
        // Keeps missiles from crowding one brick: a brick that another missile has targeted is
        // skipped.
        if (sprite != m_pTarget && GetTargetedByCount(brick) >= 1)
            continue;
        const Vector2 to = Vector2Subtract(sprite->m_Position, missile->m_Position);
        const float turn = std::fabs(Turn(WrapAngle(FastAtan2(to.y, to.x)) - m_Heading));
        // The smallest turn wins, not the nearest brick, and on a tie the earlier one stays. The
        // path is tested last because it sweeps the whole brick list, and so only for a brick that
        // would beat the best so far.
        if (!(turn < bestTurn) || !PathIsClear(sprite))
            continue;
        best = sprite;
        bestTurn = turn;
    }
    return best;
}

// Nothing but the brick itself may stand between the missile and it.
bool CShotStingerMissile::PathIsClear(CSprite* brickSprite)
{
    CSprite* missile = GetSprite();
    CollisionMotion motion;
    // When the two points give no motion there is nothing to sweep, and the path counts as clear.
    if (!motion.SetFromPoints(missile->m_Position, brickSprite->m_Position))
        return true;
    const uint32_t flags = brickSprite->m_Flags;
    // The target is taken out of the sweep, or it would block the path to itself. The saved flags
    // must be put back before any return, or the brick would stay out of collisions.
    brickSprite->m_Flags &= ~SPRITE_COLLIDABLE;
    CollisionContact contact;
    contact.m_Time = 1.0f;
    const bool blocked =
        GetPlayfield()->m_pBricks->SweepAgainstList(missile, missile->m_Position, motion, contact, nullptr);
    brickSprite->m_Flags = flags;
    return !blocked;
}

void CShotStingerMissile::SetTarget(CSprite* brickSprite)
{
    // The old brick is released before the new one is counted, so setting the same target again
    // leaves its count unchanged. Null just lets go.
    if (m_pTarget != nullptr)
        if (CBrickBase* old = AsBrick(m_pTarget->GetAI()))
        {
            AddToTargetedByCount(old, -1);
            CPointerToBeNulledArray::Unregister(old, &m_pTarget);
        }
    m_pTarget = brickSprite;
    if (brickSprite != nullptr)
        if (CBrickBase* brick = AsBrick(brickSprite->GetAI()))
        {
            AddToTargetedByCount(brick, 1);
            CPointerToBeNulledArray::Register(brick, &m_pTarget);
        }
}

// The missile meets the brick head on: the normal points from the brick to
// the missile.
bool CShotStingerMissile::HitBrick(CBrickBase* brick)
{
    if (brick == nullptr || brick->LetsBallPassThrough(this))
        return true;
    // Worked out only after the null check because it reads the brick's position. A missile at
    // (100, 300) and a brick at (100, 280) give (0, 1).
    const Vector2 normal =
        WithLength(Vector2Subtract(GetSprite()->m_Position, brick->GetSprite()->m_Position), 1.0f);
    const bool result = brick->HitByBallOrShot(this, normal);
    GetSprite()->Kill();
    return result;
}
