#pragma once

#include "engine/core/geometry/point.h"

class CMainMenuPowerupButton;

// The speed of a ball the main menu launches, in pixels per step.
constexpr float kMainMenuBallSpeed = 5.4166665f;
// At most this many balls fly in the attract round: a further launch
// retires the oldest.
constexpr int kMainMenuMostBalls = 8;

// A ball out of a random Exit teleporter of the attract round toward the
// point; nothing without an Exit.
void LaunchBallAtPoint(CPoint point);
// The area's power-up runs on the attract game's ship.
void RunMainMenuPowerup(const CMainMenuPowerupButton& button);
