#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry/rect.h"
#include "engine/core/maths/random_r250.h"
#include "game/frontend/autopilot/autopilot_script.h"

// Input a person could make, drawn at random from a seed: quick, held,
// double and right clicks on the controls on screen and anywhere, drags,
// pointer moves, wheel notches, keys (the program's own keys among them)
// and typed text, pauses that let a game play on, and what a person does to
// the window (leaves it, minimises it, moves or sizes it, closes it). Each input is a
// script command, so that a run of them written down plays back as a
// script, input for input. The same seed and the same screens give the
// same inputs.
class CRandomInput
{
public:
    explicit CRandomInput(uint32_t seed);

    // The next input, aimed at one of the controls (the screen rectangles
    // of the visible, enabled windows, none empty) or anywhere on the screen.
    AutopilotCommand Next(const CRect& screen, const std::vector<CRect>& controls);

private:
    // A point inside the rectangle.
    void PointIn(const CRect& rect, int32_t& x, int32_t& y);
    const CRect& Target(const CRect& screen, const std::vector<CRect>& controls);

    CRandom m_Random;
};
