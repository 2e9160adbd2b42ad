/*
 * Gives flat shapes the look of light from the upper left by stacking plain fills of the picture,
 * with colours blended between a lit and a shaded one. Later fills lie over earlier ones, so the
 * order of the calls makes the effect. The bevelled rectangle draws its edges itself and leaves
 * its face to the shaded one.
 */
#include "content/images/lit_shapes.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough steps that no band shows at the sizes of the game's pictures.
constexpr int kLightSteps = 16;

} // namespace

void FillLitEllipse(CPicture& picture, double centreX, double centreY, double radiusX, double radiusY,
                    CPictureColor shade, CPictureColor light)
{
    // Ever smaller ellipses, ever lighter, drawn towards the light.
    for (int step = 0; step < kLightSteps; step++)
    {
        // Runs from 0 to 15/16, so the last ellipse has a quarter of the full radii and stops just
        // short of the pure light colour.
        const double weight = static_cast<double>(step) / kLightSteps;
        const double scale = 1.0 - 0.8 * weight;
        picture.FillEllipse(centreX - 0.3 * radiusX * weight, centreY - 0.35 * radiusY * weight, radiusX * scale,
                            radiusY * scale, MixColours(shade, light, weight));
    }
    // The highlight goes on last, or the lit ellipses would cover it.
    picture.FillEllipse(centreX - 0.42 * radiusX, centreY - 0.48 * radiusY, 0.16 * radiusX, 0.12 * radiusY,
                        {255, 255, 255, 200});
}

void FillShadedRect(CPicture& picture, double left, double top, double right, double bottom, CPictureColor topColour,
                    CPictureColor bottomColour)
{
    const double height = bottom - top;
    for (double y = top; y < bottom; y += 1.0)
    {
        // Over height - 1, so the last row of a whole-pixel height gets exactly the bottom colour:
        // from 4 to 96, row 95 gives 91 / 91. A height of one pixel would divide by zero and takes
        // the top colour.
        const double weight = height > 1.0 ? (y - top) / (height - 1.0) : 0.0;
        // The strip is cut at the bottom edge, so a fractional height does not spill over.
        picture.FillRect(left, y, right, std::min(y + 1.0, bottom), MixColours(topColour, bottomColour, weight));
    }
}

void FillBevelledRect(CPicture& picture, double left, double top, double right, double bottom, double bevel,
                      CPictureColor topColour, CPictureColor bottomColour)
{
    picture.FillRect(left, top, right, bevel + top, {255, 255, 255, 120});
    picture.FillRect(left, top, left + bevel, bottom, {255, 255, 255, 90});
    picture.FillRect(left, bottom - bevel, right, bottom, {0, 0, 0, 140});
    picture.FillRect(right - bevel, top, right, bottom, {0, 0, 0, 110});
    FillShadedRect(picture, left + bevel, top + bevel, right - bevel, bottom - bevel, topColour, bottomColour);
}
