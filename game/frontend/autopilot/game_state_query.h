#pragma once

#include <cstdint>

#include "engine/core/files/file_name.h"

class CPlayfield;

// What a scripted run may read of the game to wait and check: the
// controller's state, the current round (0-based; -1 when none runs) and
// its name, the score of the game in play. One place answers, so the
// controller's states answer it as they grow.
struct GameStateAnswers
{
    int32_t state;
    int32_t round;
    CFileName roundName;
    int64_t score;
};

GameStateAnswers QueryGameState();

// The playfield the ball follower aims over; none before the controller
// made it.
const CPlayfield* QueryPlayfield();
