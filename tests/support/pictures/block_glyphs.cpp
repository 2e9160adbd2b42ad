/*
 * Makes solid white 16-bit glyphs and stores them in a font, one new frame for each code.
 */
#include "tests/support/pictures/block_glyphs.h"

#include "engine/core/color/color.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"

void StoreBlockGlyph(CFont& font, uint32_t code, uint32_t width, uint32_t height, int32_t yOffset)
{
    CFrame* glyph = new CFrame;
    glyph->Create(width, height, 16);
    glyph->Fill(ColorWhite);
    glyph->SetUpperLeftOffset(0, yOffset);
    font.StoreGlyph(code, glyph);
}

void StoreBlockGlyphs(CFont& font, uint32_t first, uint32_t last, uint32_t width, uint32_t height, int32_t yOffset)
{
    // Both ends are included: 65 to 67 stores three glyphs, and first above last stores none.
    for (uint32_t code = first; code <= last; code++)
        StoreBlockGlyph(font, code, width, height, yOffset);
}
