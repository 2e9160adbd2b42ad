#pragma once

#include <cstdint>

#include "engine/core/geometry/rect.h"

// The controller's small decisions, kept apart from the objects they read
// so that each is checked on its own.

// The detail level a machine of this processor speed class gets when the
// settings name none: the still background on classes 1 to 5, else all.
int32_t GetDefaultBackgroundDetailLevel(int32_t speedClass);
// The layers know levels 0, 1 and 2 only; the settings file may say
// anything.
int32_t ClampBackgroundDetailLevel(int32_t level);

// The music mixer level for a playing step: 2 (ambient) while a window is
// open; 0 (full) with an accessory on the ship, more than one ball or a
// shown speed above 120; 2 for a shown speed of 1 to 69; else 1.
uint32_t ChooseMusicLevelFor(int32_t shownSpeed, bool shipHasAccessory, uint32_t ballsInPlay, bool windowOpen);
// The speed number the score board shows for the playfield's ball speed.
int32_t GetShownBallSpeed(float ballSpeed);

// The target becomes the bounding rectangle of both; an empty target (all
// four zero) becomes the other.
void UnionRect(CRect& target, const CRect& other);
