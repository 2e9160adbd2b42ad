#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/rect.h"

class CGameSessionDriver;

// The pixels of a run-length TGA as F10 saves it (32 bits, bottom row
// first), top row first.
std::vector<uint32_t> DecodeShot(const std::string& bytes, int32_t& width, int32_t& height);

// The CRC of a window's part of the screenshot F10 saved in the program
// folder as "Vantrell Screen Shot NN.TGA" (the playfield's own animation
// beside it is not the window's); a shot that differs from the expected
// value is kept in build/test-out, its name after the prefix, for a look.
uint32_t WindowShotCrc(CGameSessionDriver& session, int32_t number, const CRect& window, uint32_t expected,
                       const char* keptPrefix);
