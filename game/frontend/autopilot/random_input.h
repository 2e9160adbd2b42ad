#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/rect.h"
#include "engine/core/maths/random_r250.h"
#include "game/frontend/autopilot/autopilot_script.h"

// Input a person could make, drawn at random from a seed: quick, held,
// double and right clicks on the controls on screen and anywhere, drags,
// pointer moves, wheel notches, keys (the program's own keys among them)
// and typed text, pauses that let a game play on, and what a person does to
// the window (leaves it, minimises it, moves or sizes it, closes it). Now
// and then a button that opens one of the front end's windows is pressed
// by its caption (the main menu's dialogs, the options', the way from a
// game to its end-of-game statistics), and the game's own keys are typed
// over what it opened. Each input is a script command, so that a run of
// them written down plays back as a script, input for input. The same seed
// and the same screens give the same inputs.
class CRandomInput
{
public:
    explicit CRandomInput(uint32_t seed);

    // The next input, aimed at one of the controls (the screen rectangles
    // of the visible, enabled windows, none empty) or anywhere on the
    // screen; captions are the texts of those windows.
    AutopilotCommand Next(const CRect& screen, const std::vector<CRect>& controls,
                          const std::vector<std::string>& captions = {});

private:
    // A point inside the rectangle.
    void PointIn(const CRect& rect, int32_t& x, int32_t& y);
    const CRect& Target(const CRect& screen, const std::vector<CRect>& controls);
    // A press on a shown button that opens a window, by its caption; none
    // when no such button is shown.
    bool PickWindowOpener(const std::vector<std::string>& captions, std::string& caption);

    CRandom m_Random;
    // The game's keys still to type over the window a button just opened.
    int32_t m_KeysOverOpenedWindow = 0;
};
