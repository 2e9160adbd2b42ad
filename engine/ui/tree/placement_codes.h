#pragma once

#include <cstdint>

// Where CWindow::AddChild puts a window in its parent. A code that names an
// anchor takes the window the caller gives; one that names the previous
// window takes the child added just before. Gaps come from the caller.
namespace place {
constexpr int32_t TOP_LEFT = 1;
constexpr int32_t TOP_RIGHT = 2;
constexpr int32_t TOP_RIGHT_OVER_TITLE = 3;
constexpr int32_t BOTTOM_RIGHT = 4;
// At the gaps from the top left corner, kept inside the parent when asked.
constexpr int32_t AT = 5;
constexpr int32_t CENTRED = 6;
constexpr int32_t BELOW_ANCHOR = 7;
constexpr int32_t BELOW_PREVIOUS = 8;
constexpr int32_t BELOW_ANCHOR_RIGHT_ALIGNED = 9;
constexpr int32_t BELOW_PREVIOUS_RIGHT_ALIGNED = 10;
constexpr int32_t CENTRED_BELOW_ANCHOR = 11;
constexpr int32_t CENTRED_BELOW_PREVIOUS = 12;
constexpr int32_t RIGHT_OF_ANCHOR = 13;
constexpr int32_t RIGHT_OF_PREVIOUS = 14;
constexpr int32_t RIGHT_OF_ANCHOR_CENTRED = 15;
constexpr int32_t RIGHT_OF_PREVIOUS_CENTRED = 16;
constexpr int32_t RIGHT_OF_ANCHOR_BOTTOMS_ALIGNED = 17;
constexpr int32_t RIGHT_OF_PREVIOUS_BOTTOMS_ALIGNED = 18;
// Just right of the parent and as tall as it.
constexpr int32_t RIGHT_OF_PARENT = 19;
constexpr int32_t LEFT_OF_ANCHOR = 20;
constexpr int32_t LEFT_OF_PREVIOUS = 21;
constexpr int32_t AT_POINTER = 22;
constexpr int32_t BOTTOM_LEFT = 23;
constexpr int32_t CENTRED_ABOVE_ANCHOR = 24;
constexpr int32_t CENTRED_ABOVE_PREVIOUS = 25;
constexpr int32_t CENTRED_ON_ANCHOR = 26;
constexpr int32_t CENTRED_ON_PREVIOUS = 27;
} // namespace place
