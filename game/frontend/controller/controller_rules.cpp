/*
 * Computes detail levels, the music level, the shown speed and rectangle unions from the arguments
 * alone, keeping no state.
 */
#include "game/frontend/controller/controller_rules.h"

#include <algorithm>

int32_t GetDefaultBackgroundDetailLevel(int32_t speedClass)
{
    return speedClass >= 1 && speedClass <= 5 ? 1 : 2;
}

int32_t ClampBackgroundDetailLevel(int32_t level)
{
    return std::clamp(level, 0, 2);
}

uint32_t ChooseMusicLevelFor(int32_t shownSpeed, bool shipHasAccessory, uint32_t ballsInPlay, bool windowOpen)
{
    // Tested first, so an open window gives 2 even with several balls in play.
    if (windowOpen)
        return 2;
    if (shipHasAccessory || ballsInPlay > 1 || shownSpeed > 120)
        return 0;
    if (shownSpeed >= 1 && shownSpeed <= 69)
        return 2;
    return 1;
}

int32_t GetShownBallSpeed(float ballSpeed)
{
    // The cast drops the fraction: 490 gives 120.098, shown as 120, which is not yet above
    // ChooseMusicLevelFor's limit.
    return static_cast<int32_t>(ballSpeed * 0.24509804f);
}

void UnionRect(CRect& target, const CRect& other)
{
    // Without this, a first rectangle of 10, 10, 20, 20 would stretch to the origin.
    if (target.left == 0 && target.top == 0 && target.right == 0 && target.bottom == 0)
    {
        target = other;
        return;
    }
    target.left = std::min(target.left, other.left);
    target.top = std::min(target.top, other.top);
    target.right = std::max(target.right, other.right);
    target.bottom = std::max(target.bottom, other.bottom);
}
