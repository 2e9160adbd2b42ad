#pragma once

#include <optional>

#include "engine/core/geometry/rect.h"

class CColor;
class CFrameInterface;

// How well a text's ink reads on what it is drawn over: the picture given is
// the screen as drawn, or the picture the text is drawn on. The text's
// rectangle is cut into slices about as wide as it is tall (a letter or
// two). A slice's backdrop is what its letters stand on: of its pixels apart
// from the ink's own, the half furthest from the ink (the nearer half is the
// letters' soft edges). Of the slices that show ink, the one where ink and
// backdrop stand closest counts: a word half over a plain box and half over
// a bright picture reads no better than its worst half. None when the
// rectangle shows no ink (the text is not drawn there now: a blinking line
// between blinks), no slice shows anything but ink, or the rectangle lies
// off the picture.
std::optional<double> InkContrast(const CFrameInterface& picture, const CRect& rect, const CColor& ink);
