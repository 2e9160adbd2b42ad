#pragma once

#include <cstdint>
#include <vector>

// libjpeg's own decode of a JPEG into rows of red, green, blue bytes, or,
// with colours > 0, of palette indexes from its two-pass quantizer (with
// Floyd-Steinberg dithering or none): what the engine's decoding and
// palette mapping are held against.
void LibraryJpegDecode(const std::vector<uint8_t>& jpeg, std::vector<uint8_t>& out, int32_t colours = 0,
                       bool dither = false);
