/*
 * Converts hue, saturation and lightness to fractions of full red, green and blue, then to an
 * opaque 8-bit colour: a channel of 0.5 becomes 127.
 */
#include "engine/ui/color_picker/hsl_color.h"

#include "engine/graphics/formats/hsl.h"

namespace {
constexpr float HSL_CHANNEL_TOP = 255.0f;
} // namespace

CColor MakeHslColor(float hue, float saturation, float lightness)
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    HslToRgb(hue, saturation, lightness, red, green, blue);
    CColor colour;
    colour.SetRGBA(static_cast<int32_t>(red * HSL_CHANNEL_TOP), static_cast<int32_t>(green * HSL_CHANNEL_TOP),
                   static_cast<int32_t>(blue * HSL_CHANNEL_TOP), 255);
    return colour;
}
