#pragma once

#include <string>

// Autopilot steps the content tests' runs of the real program share.

// From the main menu: "Play Game", and the guest chosen; ends at "New Game
// Options".
inline const std::string kGuestToNewGameOptionsSteps = R"(click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Anonymous Guest"
wait-until window "New Game Options" 120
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

// From "New Game Options": the player makes her own set "Mine", and the
// set's file is written.
inline const std::string kMakeSetMineSteps = R"(click-window "Change"
wait-until window "Select Round Set" 120
wait 5
click-window "New"
wait-until window "New Round Set" 120
wait 5
type "Mine"
key Enter
wait-until file "Rounds/Mine.VantrellZK" 120
wait 5
)";

// The records with the player's set "Mine" chosen in place of the standard
// set the run left chosen; empty when the records chose no standard set.
inline std::string WithSetMineChosen(std::string records)
{
    const std::string chosen = "\r\n\tRound Set=Vantrell Pellucine Standard\r\n";
    const size_t at = records.find(chosen);
    if (at == std::string::npos)
        return "";
    return records.replace(at, chosen.size(), "\r\n\tRound Set=./Rounds/Mine\r\n");
}
