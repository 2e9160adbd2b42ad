#include "tests/support/ui/ink_contrast.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/core/color/color.h"
#include "engine/core/color/color_contrast.h"
#include "engine/graphics/frames/frame_interface.h"

namespace {

// A pixel this close to the ink (summed over red, green and blue) is ink,
// or the ink's own soft edge.
constexpr int32_t kInkCloseness = 60;

bool IsInk(const CColor& pixel, const CColor& ink)
{
    return std::abs(pixel.m_Red - ink.m_Red) + std::abs(pixel.m_Green - ink.m_Green) +
               std::abs(pixel.m_Blue - ink.m_Blue) <=
           kInkCloseness;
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

// The mean colour of the slice's pixels that are not the ink's.
std::optional<CColor> Backdrop(const CFrameInterface& picture, const CRect& slice, const CColor& ink)
{
    int64_t red = 0;
    int64_t green = 0;
    int64_t blue = 0;
    int64_t count = 0;
    for (int32_t y = slice.top; y < slice.bottom; y++)
    {
        for (int32_t x = slice.left; x < slice.right; x++)
        {
            CColor pixel;
            if (!picture.GetPixel(x, y, pixel) || IsInk(pixel, ink))
                continue;
            red += pixel.m_Red;
            green += pixel.m_Green;
            blue += pixel.m_Blue;
            count++;
        }
    }
    if (count == 0)
        return std::nullopt;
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
        const std::optional<CColor> backdrop =
            Backdrop(picture, CRect{left, shown.top, std::min(left + height, shown.right), shown.bottom}, ink);
        if (backdrop)
            worst = std::min(worst.value_or(21.0), ContrastRatio(ink, *backdrop));
    }
    return worst;
}
