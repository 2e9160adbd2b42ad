#pragma once

#include "engine/core/color/color.h"

// An opaque colour from hue (degrees), saturation and lightness, each
// channel scaled to 255 and truncated, as the picker shows and stores it.
CColor MakeHslColor(float hue, float saturation, float lightness);
