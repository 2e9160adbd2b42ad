#pragma once

#include <algorithm>
#include <cstdint>

// Work on a whole picture that a caller with time to spare spreads over
// many short shares (a menu waiting for a person builds a round's pictures
// so) goes a band of rows a share: about this many pixels, some 4 ms of
// dithering and run-length encoding.
constexpr int32_t kPixelsPerRowShare = 128 * 1024;

// The rows of one share of a picture the width given: at least one.
constexpr int32_t RowsPerShare(int32_t width)
{
    return std::max(1, kPixelsPerRowShare / std::max(1, width));
}
