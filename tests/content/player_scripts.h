#pragma once

#include <string>

// Autopilot steps the content tests' runs of the real program share.

// From the start: the menu shown, "Play Game", a new player "Ada" made and
// saved (which saves the records); Select Player shows her, chosen.
inline const std::string kNewPlayerAdaSteps = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "New Player"
wait-until window "Name:" 120
type "Ada"
click-window "Save"
wait-until window "Ada" 120
wait 5
)";

// From Select Player once a player was chosen: the first checkpoint tried,
// whose round does not read, and its box closed.
inline const std::string kRoundOneCannotBeReadSteps = R"(wait-until window "New Game Options" 120
wait 5
click-window "1"
wait-until window "Round cannot be read" 60
key Enter
wait 5
)";
