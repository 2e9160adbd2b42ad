// The polygon pass. Each mover's move of the step runs from where it was
// before the step (its previous position) along what it moved; every sweep
// looks for the earliest contact over the whole obstacle list, moves the
// mover there and bounces the rest of the move and the velocity off the
// contact's normal, up to five times. A mover wedged so tightly that all
// five sweeps still hit goes back to its start with the velocity as the
// bounces left it.
//
// Obstacles move too: the sweep runs the mover's move relative to each
// obstacle's own move of the step, from the obstacle's previous position.
// Sprites whose previous position was never set (made this step) and
// obstacles that jumped 400 pixels or more take no part (TakesPartInSweeps).
//
// The pass tries only the obstacles its grid gathers near each sweep's path
// (obstacle_grid.h), which finds what the whole list finds; the queries it
// asks of sprites (polygon, previous position, motion, passing) change
// nothing, and after anything that may (a callback) the grid is checked
// against the list again.

#include "engine/core/geometry/polygon2d.h"
#include "engine/core/program/profiler.h"
#include "game/playfield/ball/bounce_rule.h"
#include "game/playfield/sprites/collision_contact.h"
#include "game/playfield/sprites/obstacle_grid.h"
#include "game/playfield/sprites/sprite.h"
#include "game/playfield/sprites/sprite_list.h"

namespace {

CProfileSection g_AutoCollideSection("AutoCollidePolygons");
CProfileSection g_SweepSection("PolygonCheckCollide");

const int32_t MAXIMUM_SWEEPS = 5;

bool IsSet(const Vector2& position)
{
    return !(position.x == UNSET_POSITION && position.y == UNSET_POSITION);
}

enum class ObstacleAnswer
{
    MISSED,
    BLOCKED,
    // The mover passes through it, and the callback was told.
    PASSED_THROUGH,
};

// One obstacle of a sweep: a contact earlier than the best so far becomes
// the best, unless the mover passes through it.
ObstacleAnswer TryObstacle(CSprite* mover, const Polygon2D& polygon, CSprite* obstacle, const Vector2& start,
                           const CollisionMotion& motion, CollisionContact& best, SpriteContactCallback callback)
{
    if (!obstacle->IsLiveAndCollidable() || obstacle == mover)
        return ObstacleAnswer::MISSED;
    const Polygon2D* obstaclePolygon = obstacle->GetCollisionPolygon();
    if (obstaclePolygon == nullptr)
        return ObstacleAnswer::MISSED;
    const Vector2 obstacleStart = obstacle->GetPreviousPosition();
    // The mover's own polygon where the mover starts is the mover itself
    // seen through another sprite that shares it.
    if (obstaclePolygon == &polygon && obstacleStart.x == start.x && obstacleStart.y == start.y)
        return ObstacleAnswer::MISSED;
    if (!TakesPartInSweeps(obstacleStart, obstacle->m_Position))
        return ObstacleAnswer::MISSED;
    const Vector2 obstacleMove = Vector2Subtract(obstacle->m_Position, obstacleStart);
    CollisionMotion relative = motion;
    if (!relative.SetVector(Vector2Subtract(motion.m_Vector, obstacleMove)))
        return ObstacleAnswer::MISSED;

    CollisionContact trial = best;
    if (!polygon.Collide(start, *obstaclePolygon, obstacleStart, relative, trial))
        return ObstacleAnswer::MISSED;
    trial.m_Time = trial.m_Time < 0.0f ? 0.0f : trial.m_Time > 1.0f ? 1.0f : trial.m_Time;
    trial.m_Offset = Vector2Scale(motion.m_Vector, trial.m_Time);
    trial.m_Contact = Vector2Add(mover->m_Position, trial.m_Offset);
    trial.m_pObstacle = obstacle;
    if (mover->PassesThrough(obstacle, motion))
    {
        if (callback != nullptr)
            callback(mover, obstacle, 1, trial);
        return ObstacleAnswer::PASSED_THROUGH;
    }
    best = trial;
    return ObstacleAnswer::BLOCKED;
}

} // namespace

void CSpriteList::AutoCollidePolygons(SpriteContactCallback callback, CSpriteList& movers)
{
    CProfileScope scope(g_AutoCollideSection);
    CObstacleGrid grid(*this);
    for (CSprite* mover = movers.m_pHead; mover != nullptr; mover = mover->m_pNext)
    {
        if (!mover->IsActive() || mover->IsDead())
            continue;
        CollisionMotion motion;
        mover->GetMotion(motion);
        Vector2 position = mover->GetPreviousPosition();
        CollisionContact contact;
        if (!Resolve(mover, position, motion, contact, callback, grid))
            continue;
        mover->SetVelocityFromContact(contact);
        mover->SetPosition(position);
        if (callback != nullptr)
            callback(mover, contact.m_pObstacle, 0, contact);
        // The callback may have changed the obstacles, and the mover may be
        // one of them.
        grid.MarkStale();
    }
}

bool CSpriteList::Resolve(CSprite* mover, Vector2& position, const CollisionMotion& motion, CollisionContact& result,
                          SpriteContactCallback callback, CObstacleGrid& grid)
{
    const Vector2 start = position;
    Vector2 velocity = motion.m_Velocity;
    CollisionMotion remaining = motion;
    int32_t hits = 0;
    while (hits < MAXIMUM_SWEEPS)
    {
        CollisionContact contact;
        if (!Sweep(mover, position, remaining, contact, callback, &grid))
        {
            position = Vector2Add(position, remaining.m_Vector);
            break;
        }
        hits++;
        position = Vector2Add(position, contact.m_Offset);
        Vector2 rest = Vector2Subtract(remaining.m_Vector, contact.m_Offset);
        BounceOffNormal(rest, contact.m_Normal, motion.m_BounceFactor, motion.m_MinimumBounceSpeed, motion.m_Friction,
                        motion.m_StopSpeed);
        BounceOffNormal(velocity, contact.m_Normal, motion.m_BounceFactor, motion.m_MinimumBounceSpeed,
                        motion.m_Friction, motion.m_StopSpeed);
        remaining.SetVector(rest);
        result = contact;
        if (remaining.m_Length == 0.0f)
            break;
    }
    if (hits == 0)
        return false;
    result.m_ResolvedVelocity = velocity;
    if (hits == MAXIMUM_SWEEPS && remaining.m_Length != 0.0f)
    {
        result.m_Time = 0.0f;
        result.m_Offset = Vector2{0.0f, 0.0f};
        result.m_Contact = start;
        position = start;
    }
    return true;
}

bool CSpriteList::SweepAgainstList(CSprite* mover, const Vector2& start, const CollisionMotion& motion,
                                   CollisionContact& contact, SpriteContactCallback callback)
{
    return Sweep(mover, start, motion, contact, callback, nullptr);
}

bool CSpriteList::Sweep(CSprite* mover, const Vector2& start, const CollisionMotion& motion, CollisionContact& contact,
                        SpriteContactCallback callback, CObstacleGrid* grid)
{
    CProfileScope scope(g_SweepSection);
    const Polygon2D* polygon = mover->GetCollisionPolygon();
    if (polygon == nullptr || !IsSet(start))
        return false;
    CollisionContact best = contact;
    bool blocked = false;
    // Without a grid, or once a callback ran, the list is walked as it
    // stands from here on.
    CSprite* walkFrom = m_pHead;
    if (grid != nullptr)
    {
        walkFrom = nullptr;
        for (CSprite* obstacle : grid->Gather(*polygon, start, motion.m_Vector))
        {
            const ObstacleAnswer answer = TryObstacle(mover, *polygon, obstacle, start, motion, best, callback);
            blocked = blocked || answer == ObstacleAnswer::BLOCKED;
            if (answer == ObstacleAnswer::PASSED_THROUGH)
            {
                grid->MarkStale();
                walkFrom = obstacle->m_pNext;
                break;
            }
        }
    }
    for (CSprite* obstacle = walkFrom; obstacle != nullptr; obstacle = obstacle->m_pNext)
        blocked =
            TryObstacle(mover, *polygon, obstacle, start, motion, best, callback) == ObstacleAnswer::BLOCKED || blocked;
    if (blocked)
        contact = best;
    return blocked;
}
