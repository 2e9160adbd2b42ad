#pragma once

#include <cstdint>

class CPlayfield;

// A steady player's aim, for every driver that plays without a person (the
// headless play driver, the scripted run, the content's recorded clip):
// the pointer goes where the ship stands under the lowest free ball (the
// one about to fall past it), and "Shoot" goes down for one step whenever
// the ship holds a ball, so each served ball is shot off once.
class CBallFollower
{
public:
    struct Aim
    {
        // False while no free ball is in play: the pointer stays.
        bool follows = false;
        // On the 800 pixels the ship's travel maps to.
        int32_t pointerX = 0;
        bool shoot = false;
    };

    // This step's aim; the shot alternates with a step up, since the ship
    // fires on the step the button goes down and a button held on would
    // catch the ball again.
    Aim Next(const CPlayfield& playfield);

private:
    bool m_ShotLastStep = false;
};
