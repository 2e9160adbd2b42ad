#pragma once

#include <cstdint>

// Widens 16-bit pixels (5-6-5, or 5-5-5 with the top bit ignored) to
// 0xFFRRGGBB words with the channel values of the video system's own
// conversion (five bits scaled by 255/31 rounded down, six bits times four
// plus one for each full 24), so a picture widened here shows exactly the
// colours it showed when the video system widened it.
//
// The renderer takes 32-bit pictures without converting them again: the
// present widens straight into its texture instead of handing it 16-bit
// pixels to convert slowly.
void WidenSixteenBitRow(const uint16_t* source, uint32_t* destination, int32_t count, bool fiveFiveFive);

// The pixel-at-a-time form: the reference the vector form above must match.
void WidenSixteenBitRowPortable(const uint16_t* source, uint32_t* destination, int32_t count, bool fiveFiveFive);
