#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/rect.h"

// The pixels of a run-length TGA as F10 saves it (32 bits, bottom row
// first), top row first.
std::vector<uint32_t> DecodeScreenShot(const std::string& bytes, int32_t& width, int32_t& height);

// The CRC-32 of a rectangle of a shot's pixels (clipped to the shot), so a
// window's picture is compared without what moves beside it.
uint32_t ScreenShotRectCrc(const std::string& bytes, const CRect& rect);
