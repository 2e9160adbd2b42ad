/*
 * Turns each colour into one luminance from its red, green and blue, ignoring alpha, and divides
 * the lighter by the darker, so argument order does not matter.
 */
#include "engine/core/color/color_contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/color/color.h"

namespace {
// The light a display gives for an sRGB channel, 0 to 1.
double LinearChannel(uint8_t channel)
{
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const CColor& colour)
{
    return 0.2126 * LinearChannel(colour.m_Red) + 0.7152 * LinearChannel(colour.m_Green) +
           0.0722 * LinearChannel(colour.m_Blue);
}
} // namespace

double ContrastRatio(const CColor& first, const CColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The added 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
