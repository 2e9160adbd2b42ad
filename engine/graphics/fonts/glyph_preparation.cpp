/*
 * Builds a two-step filter chain for each glyph and applies it to the frame in place.
 */
#include "engine/graphics/fonts/glyph_preparation.h"

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"

void PrepareGlyphForDrawing(CFrame& glyph)
{
    CImageFilterChain chain;
    chain.AddStep(IMAGE_STEP_BIT_DEPTH);
    chain.AddStep(IMAGE_STEP_RUN_LENGTH);
    chain.Apply(glyph);
}
