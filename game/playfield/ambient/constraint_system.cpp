/*
 * Moves point masses by forces and then pulls them back into line with the constraints. Update
 * turns elapsed time into whole steps. In each step the rules add up corrections in the points,
 * SettleCorrections applies their averages, and the velocities are taken from the distance
 * actually moved.
 */
#include "game/playfield/ambient/constraint_system.h"

#include <algorithm>

#include "game/playfield/ambient/point_mass_rule.h"

namespace {

void DeleteFromLast(CPoolArray<CPointMassRule*>& rules)
{
    // Counting down from the count keeps the unsigned index from wrapping, and an empty list skips
    // the loop.
    for (uint32_t i = rules.GetCount(); i > 0; i--)
        delete rules[i - 1];
    rules.Free();
}

} // namespace

CConstraintSystem::CConstraintSystem()
    : m_Stepping(false)
    , m_Accumulator(0.0f)
    , m_Tolerance(0.1f)
    , m_IterationLimit(10)
{
}

CConstraintSystem::~CConstraintSystem()
{
    ClearForces();
    ClearConstraints();
}

void CConstraintSystem::Init(uint32_t count, float tolerance, uint32_t iterationLimit)
{
    // Replaces the points but keeps the forces and constraints, whose point indices must still fit
    // the new count.
    m_Points.Free();
    m_Points.Reserve(count);
    for (uint32_t i = 0; i < count; i++)
        m_Points.Append(PointMass{});
    m_Tolerance = tolerance;
    m_IterationLimit = iterationLimit;
    m_Accumulator = 0.0f;
}

void CConstraintSystem::AddForce(CPointMassRule* force)
{
    m_Forces.Append(force);
}

void CConstraintSystem::AddConstraint(CPointMassRule* constraint)
{
    m_Constraints.Append(constraint);
}

void CConstraintSystem::ClearForces()
{
    DeleteFromLast(m_Forces);
}

void CConstraintSystem::ClearConstraints()
{
    DeleteFromLast(m_Constraints);
}

void CConstraintSystem::Update(float seconds)
{
    m_Accumulator += seconds;
    // Two slices of 1/90 s make 0.0222 pending: one step runs and about 0.0056 stays for the next
    // call.
    while (m_Accumulator > kStepSeconds)
    {
        Step();
        m_Accumulator -= kStepSeconds;
    }
}

void CConstraintSystem::Step()
{
    m_Stepping = true;
    for (CPointMassRule* force : m_Forces)
        force->Apply(m_Points);
    const float toleranceSquared = m_Tolerance * m_Tolerance;
    for (uint32_t pass = 0; pass < m_IterationLimit; pass++)
    {
        for (CPointMassRule* constraint : m_Constraints)
            constraint->Apply(m_Points);
        // Both sides are squared, which spares a root per point. With no corrections the answer is
        // 0, and a positive tolerance ends the passes at once.
        if (SettleCorrections() < toleranceSquared)
            break;
    }
    for (PointMass& point : m_Points)
    {
        // Velocity is the movement per step, not per second, and includes what the constraints
        // corrected.
        point.velocityX = point.x - point.previousX;
        point.velocityY = point.y - point.previousY;
        point.previousX = point.x;
        point.previousY = point.y;
    }
    m_Stepping = false;
}

float CConstraintSystem::SettleCorrections()
{
    float largest = 0.0f;
    for (PointMass& point : m_Points)
    {
        if (point.correctionCount > 0)
        {
            const float count = static_cast<float>(point.correctionCount);
            // Corrections of +2 and -1 from two constraints move the point by 0.5.
            const float cx = point.correctionX / count;
            const float cy = point.correctionY / count;
            point.x += cx;
            point.y += cy;
            largest = std::max(largest, cx * cx + cy * cy);
        }
        // Cleared for every point, or the next pass would add to corrections already applied.
        point.correctionX = 0.0f;
        point.correctionY = 0.0f;
        point.correctionCount = 0;
    }
    return largest;
}
