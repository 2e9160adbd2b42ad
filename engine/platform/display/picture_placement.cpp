/*
 * Fits a picture into a window, centred and in proportion. The whole-number factor is found first
 * and used directly for integer scaling; otherwise the tighter side sets a fractional scale.
 * Picture sides and the window's height must not be 0.
 */
#include "engine/platform/display/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace {

PicturePlacement Centred(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight, int32_t factor)
{
    const int32_t left = (windowWidth - width) / 2;
    const int32_t top = (windowHeight - height) / 2;
    return {{left, top, left + width, top + height}, factor};
}

} // namespace

// The arithmetic is the video system's own for a logical size (single
// precision, the scaled side rounded down), so the pointer it maps and the
// picture drawn here agree to the pixel.
PicturePlacement PlacePicture(int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight,
                              bool integerScaling)
{
    // For 640 by 480 in 1920 by 1080 this is min(3, 2) = 2: integer scaling gives 1280 by 960 at
    // (320, 60), smooth 1440 by 1080 at (240, 0).
    const int32_t whole = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    if (integerScaling && whole >= 1)
        return Centred(pictureWidth * whole, pictureHeight * whole, windowWidth, windowHeight, whole);
    const float wanted = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    const float offered = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    int32_t width = windowWidth;
    int32_t height = windowHeight;
    float scale = 0.0f;
    if (std::fabs(wanted - offered) < 0.0001f)
    {
        scale = static_cast<float>(windowWidth) / static_cast<float>(pictureWidth);
    }
    else if (wanted > offered)
    {
        scale = static_cast<float>(windowWidth) / static_cast<float>(pictureWidth);
        height = static_cast<int32_t>(std::floor(static_cast<float>(pictureHeight) * scale));
    }
    else
    {
        scale = static_cast<float>(windowHeight) / static_cast<float>(pictureHeight);
        width = static_cast<int32_t>(std::floor(static_cast<float>(pictureWidth) * scale));
    }
    // A smooth fit can come out whole: 640 by 480 in 1280 by 1024 gives 1280 by 960, factor 2.
    const bool wholeScale = width == pictureWidth * whole && height == pictureHeight * whole && whole >= 1;
    return Centred(width, height, windowWidth, windowHeight, wholeScale ? whole : 0);
}
