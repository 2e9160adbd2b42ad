#pragma once

#include <string>

// The files laid over a generated program folder so that a recorded round
// replays as it was played: what a demo leaves out by design is absent.
// - The ball bursts are pictureless stand-ins (a replay's sparks draw fresh
//   random values).
// - "Background Detail Level" 1 in "Options" (no background life).
// - The player-made set "Rounds/E2E Trio.VantrellZK": three rounds of four
//   Normal bricks on "Backgrounds/Arena" without power-ups, soon laid and
//   soon cleared.
// folder ends in "/".
void WriteReplayMatchFixture(const std::string& folder);

// The set's name as the game lists it and as the records key it.
constexpr const char* kReplayMatchSet = "E2E Trio";
constexpr int kReplayMatchRounds = 3;
