#include "tests/support/ui/ink_contrast.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstddef>
#include <vector>

#include "engine/core/color/color.h"
#include "engine/core/color/color_contrast.h"
#include "engine/graphics/frames/frame_interface.h"

namespace {

// A pixel this close to the ink (summed over red, green and blue) is ink,
// or the ink's own soft edge.
constexpr int32_t kInkCloseness = 60;

int32_t DistanceFromInk(const CColor& pixel, const CColor& ink)
{
    return std::abs(pixel.m_Red - ink.m_Red) + std::abs(pixel.m_Green - ink.m_Green) +
           std::abs(pixel.m_Blue - ink.m_Blue);
}

bool IsInk(const CColor& pixel, const CColor& ink)
{
    return DistanceFromInk(pixel, ink) <= kInkCloseness;
}

bool ShowsInk(const CFrameInterface& picture, const CRect& rect, const CColor& ink)
{
    for (int32_t y = rect.top; y < rect.bottom; y++)
    {
        for (int32_t x = rect.left; x < rect.right; x++)
        {
            CColor pixel;
            if (picture.GetPixel(x, y, pixel) && IsInk(pixel, ink))
                return true;
        }
    }
    return false;
}

// What the slice's letters stand on: the mean colour of the half of its
// pixels that are not the ink's and lie furthest from it. The nearer half
// holds the letters' soft edges, ink blended into the backdrop, and would
// make small dense letters ("Wa") read as if their backdrop were paler than
// the window they stand on.
std::optional<CColor> Backdrop(const CFrameInterface& picture, const CRect& slice, const CColor& ink)
{
    std::vector<CColor> around;
    for (int32_t y = slice.top; y < slice.bottom; y++)
    {
        for (int32_t x = slice.left; x < slice.right; x++)
        {
            CColor pixel;
            if (picture.GetPixel(x, y, pixel) && !IsInk(pixel, ink))
                around.push_back(pixel);
        }
    }
    if (around.empty())
        return std::nullopt;
    const auto furthestFirst = [&](const CColor& a, const CColor& b) {
        return DistanceFromInk(a, ink) > DistanceFromInk(b, ink);
    };
    const size_t kept = (around.size() + 1) / 2;
    std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(kept - 1), around.end(),
                     furthestFirst);
    int64_t red = 0;
    int64_t green = 0;
    int64_t blue = 0;
    for (size_t i = 0; i < kept; i++)
    {
        red += around[i].m_Red;
        green += around[i].m_Green;
        blue += around[i].m_Blue;
    }
    const int64_t count = static_cast<int64_t>(kept);
    return CColor(static_cast<uint8_t>(red / count), static_cast<uint8_t>(green / count),
                  static_cast<uint8_t>(blue / count), 255);
}

} // namespace

std::optional<double> InkContrast(const CFrameInterface& picture, const CRect& rect, const CColor& ink)
{
    const CRect shown{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, picture.GetWidth()),
                      std::min(rect.bottom, picture.GetHeight())};
    const int32_t height = shown.bottom - shown.top;
    if (shown.right <= shown.left || height <= 0 || !ShowsInk(picture, shown, ink))
        return std::nullopt;
    std::optional<double> worst;
    for (int32_t left = shown.left; left < shown.right; left += height)
    {
        // A slice without ink holds no letter: what stands there (the room
        // a label keeps past its text) is read by no one.
        const CRect slice{left, shown.top, std::min(left + height, shown.right), shown.bottom};
        if (!ShowsInk(picture, slice, ink))
            continue;
        const std::optional<CColor> backdrop = Backdrop(picture, slice, ink);
        if (backdrop)
            worst = std::min(worst.value_or(21.0), ContrastRatio(ink, *backdrop));
    }
    return worst;
}
