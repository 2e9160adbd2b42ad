#pragma once

#include "content/images/picture.h"

// Shapes lit from the upper left, the light every picture of the game
// shares: what a sign or an advertisement shows reads as a thing, not as
// a flat patch of colour.

// A ball or a lens: the shade at its rim rising to the light towards its
// upper left, with a small bright glint there.
void FillLitEllipse(CPicture& picture, double centreX, double centreY, double radiusX, double radiusY,
                    CPictureColor shade, CPictureColor light);
// A plate shaded from its top colour to its bottom one, row by row.
void FillShadedRect(CPicture& picture, double left, double top, double right, double bottom, CPictureColor topColour,
                    CPictureColor bottomColour);
// A raised plate: shaded as above inside a bevel, light along its top and
// left edges, dark along its bottom and right ones.
void FillBevelledRect(CPicture& picture, double left, double top, double right, double bottom, double bevel,
                      CPictureColor topColour, CPictureColor bottomColour);
