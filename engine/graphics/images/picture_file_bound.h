#pragma once

#include "engine/core/files/read_bound.h"

// The most a picture file holds: a TGA or JPEG picture, or a sequence's
// strip of frames. The largest picture the pixel limit lets through, 2^24
// pixels of 4 bytes, takes 64 MiB plain and 80 MiB run-length encoded at
// worst; the game's largest, an 800 x 600 background, takes 1.9 MB.
constexpr ReadBound kPictureFileBound{128u * 1024 * 1024};
