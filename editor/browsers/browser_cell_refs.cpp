/*
 * Supplies the pictures of cells that have no thumbnail to show: a text, a folder texture, or
 * nothing but a width. The text and folder kinds look up their font or frame once, when made, and
 * keep the pointer without owning it. When that lookup fails, Draw does nothing and GetBounds
 * gives an empty rectangle, so callers need no test of their own. None of them changes with time,
 * hence the empty Update methods.
 */
#include "editor/browsers/browser_cell_refs.h"

#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"

namespace {
CLocalizedString s_NotLoaded("Not Loaded", "An image browser cell whose picture is not loaded yet");
} // namespace

CFont* GetPlaceholderFont()
{
    CFontLibrary& fonts = GetFontLibrary();
    if (CFont* font = fonts.FindFont("Character Dialog"))
        return font;
    if (CFont* font = fonts.FindFont("Med Gold"))
        return font;
    // Entry 1 exists only from two fonts up; with fewer the result is null, which CPlaceholderRef
    // accepts.
    return fonts.GetCount() > 1 ? fonts.GetFont(1) : nullptr;
}

CPlaceholderRef::CPlaceholderRef(VirtualArray* list, int32_t itemIndex)
    : CResourceRef(list, itemIndex)
    , m_pFont(GetPlaceholderFont())
{
}

void CPlaceholderRef::Draw(CFrameInterface* target, CPoint point)
{
    if (m_pFont != nullptr)
        m_pFont->DrawText(*target, point.x, point.y, s_NotLoaded.GetText());
}

void CPlaceholderRef::Update(float)
{
}

void CPlaceholderRef::GetBounds(CRect& bounds)
{
    if (m_pFont == nullptr)
    {
        bounds = CRect{0, 0, 0, 0};
        return;
    }
    // Measured on each call from the same text and font that Draw uses, so the cell fits what is
    // drawn. The rectangle starts at 0, 0 and not at the drawing point.
    bounds = CRect{0, 0, m_pFont->GetTextWidth(s_NotLoaded.GetText()), m_pFont->GetPointSize()};
}

CFolderIconRef::CFolderIconRef(VirtualArray* list, int32_t node, const char* textureName)
    : CResourceRef(list, node)
    , m_pFrame(nullptr)
{
    CStandAloneFrameList& textures = GetInterfaceTextureList();
    const int32_t index = textures.Find(textureName, -1);
    // A negative index means not found and must not reach the cast, where -1 would become
    // 4294967295.
    if (index >= 0)
        m_pFrame = textures.GetItemObject(static_cast<uint32_t>(index));
}

void CFolderIconRef::Draw(CFrameInterface* target, CPoint point)
{
    if (m_pFrame != nullptr)
        target->BlitAt(m_pFrame, point.x, point.y, &GetBlitTransparentMask());
}

void CFolderIconRef::Update(float)
{
}

void CFolderIconRef::GetBounds(CRect& bounds)
{
    if (m_pFrame == nullptr)
    {
        bounds = CRect{0, 0, 0, 0};
        return;
    }
    m_pFrame->GetBounds(bounds);
}

CNameOnlyRef::CNameOnlyRef(VirtualArray* list, int32_t itemIndex)
    : CResourceRef(list, itemIndex)
{
}

void CNameOnlyRef::Draw(CFrameInterface*, CPoint)
{
}

void CNameOnlyRef::Update(float)
{
}

void CNameOnlyRef::GetBounds(CRect& bounds)
{
    bounds = CRect{0, 0, kWidth, 0};
}

CResourceRef* MakeNameOnlyRef(VirtualArray* list, int32_t itemIndex)
{
    // Made with new and not kept here, so it passes to the caller.
    return new CNameOnlyRef(list, itemIndex);
}
