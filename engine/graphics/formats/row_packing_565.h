#pragma once

#include <cstdint>

// Packs a row of blue, green, red pixels (3 or 4 bytes apart; a fourth byte
// is ignored) into 5-6-5 words, exactly as Pack565 packs each pixel. The
// words may be written over the row they are read from, starting at the
// same place: a word never overtakes the pixel it is read from.
//
// Loading converts whole pictures this way; with the pixel-format tables
// built the vector form packs eight pixels a step by arithmetic that
// rounds as the tables do.
void PackRowTo565(const uint8_t* from, int32_t pixelBytes, uint8_t* to, int32_t count);

// The pixel-at-a-time form: the reference the vector form above must match.
void PackRowTo565Portable(const uint8_t* from, int32_t pixelBytes, uint8_t* to, int32_t count);
