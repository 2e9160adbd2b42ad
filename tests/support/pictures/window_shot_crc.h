#pragma once

#include <cstdint>

#include "engine/core/geometry/rect.h"

class CGameSessionDriver;

// The CRC of a window's part of the screenshot F10 saved in the program
// folder as "Vantrell Screen Shot NN.TGA" (the playfield's own animation
// beside it is not the window's); a shot that differs from the expected
// value is kept in <build>/test-out, its name after the prefix, for a look.
uint32_t WindowShotCrc(CGameSessionDriver& session, int32_t number, const CRect& window, uint32_t expected,
                       const char* keptPrefix);
