#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry/rect.h"

class CBrickLayout;
class CFrameInterface;

// A round's stored picture (its chooser button's) is this size.
constexpr int32_t kThumbnailWidth = 105;
constexpr int32_t kThumbnailHeight = 80;

// A picture as red, green and blue planes of doubles, row after row.
struct Planes
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<double> channels[3];

    double& At(int32_t channel, int32_t x, int32_t y)
    {
        return channels[channel][static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

Planes ReadPlanes(const CFrameInterface& frame, const CRect& rect);

// The round's stored picture, read back as planes.
Planes StoredPicture(CBrickLayout& round);

// The part of a stored picture, taken of the screen's capture rectangle,
// that shows the screen's area.
Planes PartShowing(Planes& picture, const CRect& capture, const CRect& area);

// The share of channel values of the picture more than one 5-6-5 step away
// from the reference (of the same size): the picture is kept in 5-6-5, so
// one step is rounding, more is a difference that shows.
double ShareOffByMoreThanAStep(Planes& picture, Planes& reference);
