/*
 * Supplies a font's glyphs by cutting up one strip picture. The first glyph request finds the
 * strip through the font's own file name, and BuildGlyphs passes a frame for each code to
 * StoreGlyph, after which lookups run through the base class's table. Fixed-width strips are
 * divided evenly; in others, marker pixels in the bottom row part the cells and those in column 0
 * give the top and the baseline.
 */
#include "engine/graphics/fonts/font_bitmap.h"

#include <algorithm>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/lists/object_file_name_hooks.h"
#include "engine/graphics/fonts/glyph_preparation.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/file_layer_only/system_call_bytes.h"

VP_IMPLEMENT_CLASS(CFontBitmap, CFont, 3.0f)

void CFontBitmap::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new UnsignedIntProperty("Bitmap/First ASCII", VP_MEMBER(m_FirstAscii), EDITOR_EDITABLE, 32, nullptr, 0, 255));
    classInfo->AddProperty(
        new UnsignedIntProperty("Bitmap/Last ASCII", VP_MEMBER(m_LastAscii), EDITOR_EDITABLE, 125, nullptr, 0, 255));
    classInfo->AddProperty(
        new BoolProperty("Load/Fixed Width", VP_MEMBER(m_FixedWidth), EDITOR_EDITABLE, false, nullptr));
    // Saved with the font but not shown: cutting the strip measures it anew.
    const CPropertyMember<uint32_t> height{VP_OFFSET_OF(CFontBitmap, m_Height), sizeof(uint32_t)};
    classInfo->AddProperty(
        new UnsignedIntProperty("Height Without Decenders", height, EDITOR_HIDDEN, 0, nullptr, 0, 0));
}

CFontBitmap::CFontBitmap()
    : m_GlyphsBuilt(false)
{
    ConstructProperties(SGetClassInfo());
    // The same values as the defaults registered above; keep the two in step.
    m_FirstAscii = 32;
    m_LastAscii = 125;
    m_FixedWidth = false;
}

CFontBitmap::~CFontBitmap()
{
    DestroyProperties(SGetClassInfo());
}

CFrame* CFontBitmap::GetGlyphFrame(uint32_t code)
{
    if (!m_GlyphsBuilt)
    {
        // Set before the search, so a font without a strip looks for it once and not on every
        // request.
        m_GlyphsBuilt = true;
        if (const CFrame* strip = FindStrip())
            BuildGlyphs(*strip);
    }
    return CFont::GetGlyphFrame(code);
}

// Deliberately empty: the base class's setters call this, and m_GlyphsBuilt is never reset, so
// glyphs dropped here would not be cut again. The base destructor still frees them through
// ReleaseFaceAndGlyphs.
void CFontBitmap::ReleaseGlyphs()
{
}

namespace {

// A marker is any pixel whose alpha is not 0; (x, y) in pixel coordinates.
bool IsMarker(const CFrame& strip, int32_t x, int32_t y)
{
    CColor colour;
    strip.GetPixel(x + strip.GetUpperLeftXOffset(), y + strip.GetUpperLeftYOffset(), colour);
    return colour.m_Alpha != 0;
}

} // namespace

void CFontBitmap::BuildGlyphs(const CFrame& strip)
{
    // Also keeps the cell width's division defined.
    if (m_LastAscii < m_FirstAscii)
        return;
    const int32_t stripWidth = strip.GetWidth();
    const int32_t stripHeight = strip.GetHeight();
    // Both ends count: 32 to 125 makes 94 cells, so a strip 945 wide gives cells of 10 and leaves
    // 5 columns over. With markers, this width serves only the blank cells.
    const int32_t cellWidth =
        static_cast<int32_t>(static_cast<uint32_t>(stripWidth) / (m_LastAscii - m_FirstAscii + 1));

    int32_t glyphHeight;
    int32_t top = 0;
    int32_t x;
    if (m_FixedWidth)
    {
        glyphHeight = stripHeight;
        m_Height = stripHeight;
        x = 0;
    }
    else
    {
        // The bottom row and column 0 hold the markers.
        glyphHeight = stripHeight - 1;
        // The top marker is sought in the upper half alone. In a strip 21 high with markers at
        // rows 3 and 16, top is 3 and the height becomes 16; GetLineHeight then adds the glyph
        // offset of -3 and answers 13. Without a top marker the baseline search starts at the
        // middle, and without a baseline marker it stops at the bottom row.
        const int32_t middle = (stripHeight - 1) / 2;
        bool topFound = false;
        for (int32_t y = 0; y <= middle && !topFound; y++)
        {
            if (IsMarker(strip, 0, y))
            {
                top = y;
                topFound = true;
            }
        }
        int32_t baseline = topFound ? top + 1 : middle;
        while (baseline < stripHeight - 1 && !IsMarker(strip, 0, baseline))
            baseline++;
        m_Height = baseline;
        x = 1;
    }

    // A cell covers the columns from x0 up to, but not including, x.
    int32_t x0 = x;
    for (uint32_t code = m_FirstAscii; code <= m_LastAscii; code++)
    {
        CFrame* glyph = new CFrame;
        if (x0 >= stripWidth - 1)
        {
            // Past the strip's end: a blank cell.
            glyph->Create(static_cast<uint32_t>(cellWidth), static_cast<uint32_t>(std::max(glyphHeight, 0)),
                          strip.GetBitsPerPixel());
        }
        else
        {
            if (m_FixedWidth)
            {
                x += cellWidth;
            }
            else
            {
                // With markers at columns 8 and 15, the first cell is columns 1 to 7 and the
                // second 8 to 14. A last cell without a marker runs to the strip's right edge.
                while (x < stripWidth && !IsMarker(strip, x, stripHeight - 1))
                    x++;
            }
            glyph->Create(static_cast<uint32_t>(x - x0), static_cast<uint32_t>(std::max(glyphHeight, 0)), 32);
            // A frame without pixels is still stored, which keeps the base class from trying to
            // render that code.
            if (glyph->GetPixels() != nullptr)
            {
                // Shifts the strip left by x0, so that the cell's first column lands on the
                // glyph's column 0, and cancels the strip's own offset.
                glyph->BlitAt(const_cast<CFrame*>(&strip), -x0 - strip.GetUpperLeftXOffset(),
                              -strip.GetUpperLeftYOffset(), &GetBlitNormal());
                PrepareGlyphForDrawing(*glyph);
            }
        }
        // Blank cells get the offset too, since GetLineHeight takes it from the first glyph it
        // finds.
        glyph->SetUpperLeftOffset(0, -top);
        StoreGlyph(code, glyph);
        x0 = x;
        // Steps past the marker just found; otherwise the next scan would stop there at once and
        // give a cell of no width.
        if (!m_FixedWidth)
            x++;
    }
}

const CFrame* CFontBitmap::FindStrip()
{
    // "Fonts/Big White.FONT.TXT" cuts "Fonts/Big White"; a strip the list
    // lacks is none at all, never the list's first picture.
    static const uint32_t kSuffixLength = sizeof(".FONT.TXT") - 1;
    CFileName path;
    // A path no longer than the suffix leaves no name, and the subtraction below would wrap or
    // give 0.
    if (!GetObjectFileName(this, path) || path.GetByteLength() <= kSuffixLength)
        return nullptr;
    CString name;
    CString(CSystemCallBytes::Of(path.SystemBytes())).Left(name, path.GetByteLength() - kSuffixLength);
    CStandAloneFrameList& frames = GetFrameList();
    const int32_t index = frames.Find(name, -1);
    return index >= 0 ? frames.GetItemObject(static_cast<uint32_t>(index)) : nullptr;
}
