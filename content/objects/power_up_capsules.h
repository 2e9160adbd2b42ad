#pragma once

#include "content/images/picture.h"

// The power-up capsule as the game draws it, for the pictures that show
// one larger: a 24 x 12 pill in the kind's colour with a darker rim and a
// light band, scaled from its upper-left corner.
void DrawCapsule(CPicture& picture, double left, double top, double scale, CPictureColor colour, double band);
// The colour of a kind's capsule; the kinds are the power-up library's.
CPictureColor CapsuleColour(const char* kind);
