#pragma once

#include <cstdint>
#include <string>

#include "content/images/picture.h"

// Words set into a picture in DejaVu Sans, the one font the game ships, so
// the lettering of a sign or an advertisement matches the game's own text.
// The glyphs come from FreeType's rasteriser, integer arithmetic that gives
// the same coverage on every machine for one version of the library; the
// lettering is shaded top to bottom between two colours, the way the
// pictures' lit shapes are, and may carry a shadow below and right of it.
struct CLettering
{
    std::string text;
    // The em's height in pixels.
    int32_t pixelSize;
    CPictureColor top;
    CPictureColor bottom;
    // The shadow's offset in pixels, 0 for none; it is drawn first, in
    // shadow, at the same coverage.
    int32_t shadowOffset = 0;
    CPictureColor shadow{0, 0, 0, 160};
};

// The advance of the whole text in pixels, kerning included.
int32_t MeasureLettering(const CLettering& lettering);
// Sets the text with its base line at baseline, its left end at left.
void DrawLettering(CPicture& picture, const CLettering& lettering, int32_t left, int32_t baseline);
// Sets the text centred on centreX.
void DrawCentredLettering(CPicture& picture, const CLettering& lettering, int32_t centreX, int32_t baseline);
