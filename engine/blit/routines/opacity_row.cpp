/*
 * Holds the shared opacity row pointer, which starts at the opaque row.
 */
#include "engine/blit/routines/opacity_row.h"

#include "engine/graphics/formats/pixel_formats.h"

const int32_t* CurrentOpacityRow = ScaledAlphaTable[255];

void PointOpacityRowAt(int32_t opacityByte)
{
    CurrentOpacityRow = ScaledAlphaTable[opacityByte];
}
