#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The game's icon on its main window, read from a data file a person may
// replace or damage: only a plain 32-bit TGA of at most 256 x 256 pixels
// (the form the content generator writes) is taken; anything else leaves
// the desktop's default icon, and never stops the game.

// The picture in the bytes as blue, green, red and alpha bytes, rows top to
// bottom; false, with nothing changed, for any other form.
bool DecodeWindowIcon(const uint8_t* bytes, size_t size, std::vector<uint8_t>& pixels, int32_t& width,
                      int32_t& height);

// Reads the data file and shows it on the main window; false when there is
// no window, no file or no picture in it.
bool ShowWindowIcon(const char* dataName);
