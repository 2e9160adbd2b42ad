/*
 * Splits a long move into limited steps and tracks the remainder.
 */
#include "game/bricks/base/brick_stepped_move.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDoneBelow = 0.1f;

float DropTiny(float value)
{
    return std::fabs(value) < kDoneBelow ? 0.0f : value;
}

} // namespace

Vector2 LimitPerAxis(const Vector2& vector, float limit)
{
    return {std::clamp(vector.x, -limit, limit), std::clamp(vector.y, -limit, limit)};
}

// With 5.05 left and a step of 5, about 0.05 remains, which is under 0.1 and becomes 0.
Vector2 RemainingAfterStep(const Vector2& leftOver, const Vector2& step)
{
    return {DropTiny(leftOver.x - step.x), DropTiny(leftOver.y - step.y)};
}
