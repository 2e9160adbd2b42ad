#pragma once

#include <cstdint>

// How the player's dialogs start and resume games: through the game
// controller, unless a test puts its own in.
struct CPlayerFlowHooks
{
    // Both answer whether the game started; on false nothing changed.
    bool (*StartNewGame)(uint32_t difficulty, int32_t firstRound);
    bool (*ResumeGame)();
};

CPlayerFlowHooks& GetPlayerFlowHooks();
