#pragma once

#include <cstddef>
#include <cstdint>

// The round-set world of the fuzz targets over sets: the levels "A", "B"
// and "Template", the shipped standard set of A and B, the "Rounds" and
// "Round Sets" libraries, and player records with one player, in the fuzz
// folder, which is made the current folder (the players' sets live in its
// "./Rounds").
void SetUpFuzzRoundSets();

// The input as a player's set file "./Rounds/Fuzzed.VantrellZK", the
// "Round Sets" library listed again, and that set the player's choice, as
// a player who fetched it and chose it would leave the game. Answers the
// set's index in the library.
uint32_t ChooseFuzzedPlayersSet(const uint8_t* data, size_t size);
