#pragma once

#include <cstdint>
#include <memory>

class CPlayerControls;

// The controls of player slot 0..2 with the game's two actions and their
// factory bindings, then whatever the settings file holds for the slot.
std::unique_ptr<CPlayerControls> CreatePlayerControls(int32_t playerIndex);
