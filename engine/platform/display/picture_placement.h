#pragma once

#include <cstdint>

#include "engine/platform/display/display_device.h"

// Where the screen's picture lies in a window of another size, and how it
// is scaled there. The picture keeps its shape, centred between black bars.
//
// Two looks, chosen by the player: smooth (the default) fills the window as
// far as the shape allows and filters the pixels; integer scaling shows
// every pixel as a square block of whole window pixels, the largest that
// fits, with wider bars. A scale that is a whole number either way needs no
// filter, so both looks copy blocks there; a window smaller than the
// picture has no whole-number scale and is filtered.
//
// The area is the one the video system maps the pointer through when it is
// told the picture's size (and, for integer scaling, to keep whole
// numbers): pointer positions land on the pixels shown under them.
struct PicturePlacement
{
    // In window pixels, inside the window.
    DisplayRect area;
    // Window pixels a picture pixel takes on each side; 0 when filtered.
    int32_t factor;
};

PicturePlacement PlacePicture(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight,
                              bool integerScaling);
