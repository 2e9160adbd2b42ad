#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/core/geometry/rect.h"
#include "engine/graphics/frames/frame.h"

// The colours of a rectangle of a picture, row by row, as the picture reads
// them back: what a test compares before and after something is drawn.
inline std::vector<CColor> ColoursIn(const CFrameInterface& picture, const CRect& rect)
{
    std::vector<CColor> colours;
    for (int32_t y = rect.top; y < rect.bottom; y++)
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            CColor colour;
            picture.GetPixel(x, y, colour);
            colours.push_back(colour);
        }
    return colours;
}
