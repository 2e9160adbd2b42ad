#pragma once

#include <cstdint>

// The placement codes the player's dialogs lay their controls out with.
namespace player_flow_place {
constexpr int32_t TOP_LEFT = 1;
constexpr int32_t CENTRED_ON_ANCHOR = 6;
constexpr int32_t BELOW_ANCHOR = 7;
constexpr int32_t BELOW_PREVIOUS = 8;
constexpr int32_t CENTRED_BELOW_ANCHOR = 11;
constexpr int32_t CENTRED_BELOW = 12;
constexpr int32_t RIGHT_OF_ANCHOR = 13;
constexpr int32_t RIGHT_OF_PREVIOUS = 14;
constexpr int32_t RIGHT_OF_PREVIOUS_CENTRED = 16;
constexpr int32_t LEFT_OF_ANCHOR = 20;
constexpr int32_t BOTTOM_LEFT_CORNER = 23;
} // namespace player_flow_place
