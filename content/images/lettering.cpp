#include "content/images/lettering.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The generator's one face, opened at the first lettering and kept for the
// run: every picture asks for it again, at sizes of its own.
FT_Face DejaVuFace()
{
    static FT_Library library = nullptr;
    static FT_Face face = nullptr;
    if (face != nullptr)
        return face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, VP_DEJAVU_FONT_FILE, 0, &face) != 0)
    {
        std::fprintf(stderr, "content: cannot open \"%s\" for lettering (is fonts-dejavu-core installed?)\n",
                     VP_DEJAVU_FONT_FILE);
        std::exit(1);
    }
    return face;
}

// Walks the text glyph by glyph at the lettering's size, handing each
// rendered glyph and its pen position (whole pixels) to draw; answers the
// advance in pixels.
template <typename Draw>
int32_t SetGlyphs(const CLettering& lettering, Draw draw)
{
    FT_Face face = DejaVuFace();
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(lettering.pixelSize));
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (unsigned char code : lettering.text)
    {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (previous != 0 && FT_HAS_KERNING(face))
        {
            FT_Vector kerning{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
            pen += kerning.x;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0)
        {
            draw(face->glyph, static_cast<int32_t>(pen >> 6));
            pen += face->glyph->advance.x;
        }
        previous = index;
    }
    return static_cast<int32_t>(pen >> 6);
}

void CoverGlyph(CPicture& picture, const FT_GlyphSlot glyph, int32_t left, int32_t baseline, int32_t emSize,
                CPictureColor top, CPictureColor bottom)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    const int32_t x0 = left + glyph->bitmap_left;
    const int32_t y0 = baseline - glyph->bitmap_top;
    // The shading runs over the em above the base line, the same for
    // every glyph, so a word is lit as one.
    const int32_t emTop = baseline - emSize * 3 / 4;
    for (uint32_t row = 0; row < bitmap.rows; row++)
    {
        const int32_t y = y0 + static_cast<int32_t>(row);
        const double weight = std::clamp(static_cast<double>(y - emTop) / emSize, 0.0, 1.0);
        const CPictureColor colour = MixColours(top, bottom, weight);
        const unsigned char* coverage = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (uint32_t column = 0; column < bitmap.width; column++)
        {
            if (coverage[column] != 0)
                picture.Cover(x0 + static_cast<int32_t>(column), y, colour, coverage[column] / 255.0);
        }
    }
}

} // namespace

int32_t MeasureLettering(const CLettering& lettering)
{
    return SetGlyphs(lettering, [](FT_GlyphSlot, int32_t) {});
}

void DrawLettering(CPicture& picture, const CLettering& lettering, int32_t left, int32_t baseline)
{
    if (lettering.shadowOffset != 0)
    {
        const int32_t offset = lettering.shadowOffset;
        SetGlyphs(lettering, [&](FT_GlyphSlot glyph, int32_t pen) {
            CoverGlyph(picture, glyph, left + pen + offset, baseline + offset, lettering.pixelSize, lettering.shadow,
                       lettering.shadow);
        });
    }
    SetGlyphs(lettering, [&](FT_GlyphSlot glyph, int32_t pen) {
        CoverGlyph(picture, glyph, left + pen, baseline, lettering.pixelSize, lettering.top, lettering.bottom);
    });
}

void DrawCentredLettering(CPicture& picture, const CLettering& lettering, int32_t centreX, int32_t baseline)
{
    DrawLettering(picture, lettering, centreX - MeasureLettering(lettering) / 2, baseline);
}
