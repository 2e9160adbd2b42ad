#pragma once

#include <cstdint>

// Which brick styles the editor offers over a background. A style sheet
// belongs to the background its folder names; those in the folder "Common"
// (case ignored) are offered over every background, since no background
// bears that name. Entry 0 of the library stands for no style and is never
// offered, nor is a style whose file does not read (a player's own, damaged
// since it was made): there is no style to lay bricks of.
bool IsCommonStyleSheet(int32_t styleIndex);
// Whether the style is one to lay bricks of over some background: not
// entry 0, and its file reads.
bool IsStyleUsable(int32_t styleIndex);
bool IsStyleOfferedFor(int32_t styleIndex, int32_t background);
