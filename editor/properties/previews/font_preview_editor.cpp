/*
 * Draws a comparison sheet of two fonts into one off-screen picture and puts it on the page.
 * Create measures both fonts, works out the cell size, paints the corner dots and then has
 * DrawGlyphs lay each font over the same grid at its own height. The editor owns the picture, and
 * the picture window gets a bare pointer to it. When there is no page font or the size is
 * unusable, the label alone is returned.
 */
#include "editor/properties/previews/font_preview_editor.h"

#include <algorithm>

#include "editor/properties/previews/preview_editors.h"
#include "editor/properties/property_window.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/picture_window.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
const char* const LOAD_PAGE = "Load";
constexpr int32_t CELLS_PER_ROW = 16;
constexpr int32_t CODES = 256;

int32_t GlyphWidth(CFont* font, int32_t code)
{
    CFrame* glyph = font->GetGlyph(static_cast<uint8_t>(code));
    return glyph != nullptr ? glyph->GetWidth() : 0;
}

int32_t WidestGlyph(CFont* font)
{
    int32_t widest = 0;
    // The counter is wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and the loop
    // would not end.
    for (int32_t code = 0; code < CODES; code++)
        widest = std::max(widest, GlyphWidth(font, code));
    return widest;
}
} // namespace

CFontPreviewEditor::CFontPreviewEditor(CFont* font)
    : CPropertyWindowExtra(LOAD_PAGE)
    , m_pFont(font)
{
}

// Defined here, where CFrame is a complete type, because the header just declares it and
// unique_ptr needs the full class to delete it.
CFontPreviewEditor::~CFontPreviewEditor() = default;

CJWindow* CFontPreviewEditor::Create(CJWindow* page, CJWindow* lastLabel, CObject*, CObject*)
{
    m_pPageFont = page->GetFont();
    CJWindow* label = AddPreviewLabel(page, lastLabel);
    if (m_pPageFont == nullptr)
        return label;
    const int32_t pageSize = m_pPageFont->GetPointSize();
    const int32_t fontSize = m_pFont->GetPointSize();
    // With the widest glyph of either font as the cell width, the centring in DrawGlyphs cannot
    // give a negative offset.
    const int32_t cellWidth = std::max(WidestGlyph(m_pFont), WidestGlyph(m_pPageFont));
    // Worked out in 64 bits so that huge sizes reach the check below without overflowing. A cell
    // width of 12 with point sizes 10 and 14 gives a picture of 192 by 384.
    const int64_t width = int64_t{cellWidth} * CELLS_PER_ROW;
    const int64_t height = (int64_t{pageSize} + fontSize) * CELLS_PER_ROW;
    // The width is zero when neither font has a glyph with any width.
    if (width <= 0 || height <= 0 || width > LARGEST_SIDE || height > LARGEST_SIDE)
        return label;
    m_pPicture = std::make_unique<CFrame>();
    m_pPicture->Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), GetDisplayBitDepth());
    const int32_t cellHeight = pageSize + fontSize;
    // Code 35 is column 3, row 2, so with cells of 12 by 24 its dot lies at 36, 48. The dots come
    // before the glyphs, which may cover them.
    for (int32_t code = 0; code < CODES; code++)
        m_pPicture->SetPixel(code % CELLS_PER_ROW * cellWidth, code / CELLS_PER_ROW * cellHeight,
                             CColor(255, 255, 255, 255));
    DrawGlyphs(m_pFont, cellWidth, cellHeight, 0);
    // The page font starts the edited font's point size further down, just under its glyph.
    DrawGlyphs(m_pPageFont, cellWidth, cellHeight, fontSize);
    m_pPictureWindow = new CJPictureWindow(page, m_pPicture.get(), 0, 0);
    page->AddChild(m_pPictureWindow, place::RIGHT_OF_PREVIOUS);
    return m_pPictureWindow;
}

// Each glyph centred in its cell, top offset down from the cell's top.
void CFontPreviewEditor::DrawGlyphs(CFont* font, int32_t cellWidth, int32_t cellHeight, int32_t top)
{
    for (int32_t code = 0; code < CODES; code++)
    {
        CFrame* glyph = font->GetGlyph(static_cast<uint8_t>(code));
        if (glyph == nullptr)
            continue;
        const int32_t left = code % CELLS_PER_ROW * cellWidth;
        const int32_t cellTop = code / CELLS_PER_ROW * cellHeight;
        m_pPicture->BlitAt(glyph, left + (cellWidth - glyph->GetWidth()) / 2, cellTop + top, font->GetBlitType());
    }
}

bool CFontPreviewEditor::OnControlEvent(CJWindow*, int32_t)
{
    return false;
}

void AddFontPreviewEditor(CPropertyWindow* window, CObject* font)
{
    window->AddEditor(new CFontPreviewEditor(static_cast<CFont*>(font)));
}
