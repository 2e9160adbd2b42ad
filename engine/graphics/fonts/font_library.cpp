/*
 * Gives the program its one library of fonts, created on first use, with lookup by index or by
 * name. Code that lists resources gets a reference object per item from the factory; it looks up
 * its font when constructed and then draws or measures that font's letter A.
 */
#include "engine/graphics/fonts/font_library.h"

#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/frames/frame.h"

namespace {

// What browsers show of a font: its letter A. The library's none item
// ("!None") stands for no font.
class CFontRef : public CResourceRef
{
public:
    CFontRef(VirtualArray* list, int32_t itemIndex)
        : CResourceRef(list, itemIndex)
        , m_pFont(nullptr)
    {
        // Item 0 of a list that starts with the none item keeps the null font; other items load
        // theirs here.
        if (itemIndex != 0 || !list->IsNoneItem(0))
            m_pFont = static_cast<CFontLibrary*>(list)->GetFont(itemIndex);
    }

    void Draw(CFrameInterface* target, CPoint point) override
    {
        if (CFrame* glyph = Glyph())
            target->BlitAt(glyph, point.x, point.y, m_pFont->GetBlitType());
    }

    void Update(float) override {}

    void GetBounds(CRect& bounds) override
    {
        if (CFrame* glyph = Glyph())
            glyph->GetBounds(bounds);
        else
            bounds = CRect{0, 0, kNoPictureEdge - 1, kNoPictureEdge - 1};
    }

private:
    CFrame* Glyph() { return m_pFont != nullptr ? m_pFont->GetDrawableGlyph('A') : nullptr; }

    CFont* m_pFont;
};

CResourceRef* MakeFontRef(VirtualArray* list, int32_t itemIndex)
{
    return new CFontRef(list, itemIndex);
}

} // namespace

CFontLibrary::CFontLibrary()
    : CResourceLibrary<CFont>(LIBRARY_FONTS)
{
}

CFont* CFontLibrary::FindFont(const char* name)
{
    // A negative index must stop here: GetFont casts it to unsigned, where -1 would be past the
    // end and give item 0.
    const int32_t index = Find(name, -1);
    return index >= 0 ? GetFont(index) : nullptr;
}

ReferenceFactory CFontLibrary::GetReferenceFactory()
{
    return &MakeFontRef;
}

CFontLibrary& GetFontLibrary()
{
    static CFontLibrary library;
    return library;
}
