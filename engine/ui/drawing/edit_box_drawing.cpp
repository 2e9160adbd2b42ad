// How an edit box draws: the sunken background, the selection, the text
// scrolled so that the caret stays in view, and the blinking caret, a line
// while typing inserts and a block over the character it would overwrite.

#include <algorithm>
#include <optional>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/window_font.h"

namespace {
// A box that cannot be changed still shows a value to read: its text is
// dimmed, not faded into the box.
constexpr float DISABLED_TEXT_OPACITY = 0.75f;
constexpr float DISABLED_SHADE_OPACITY = 0.6f;
// The caret shows for 256 ms, then hides for as long.
constexpr uint32_t CARET_BLINK_BIT = 256;
} // namespace

CRect CJEditBox::TextArea() const
{
    int32_t left = GetLeftInset();
    int32_t top = GetTitleHeight();
    CRect client{left, top, left + GetClientWidth(), top + GetClientHeight()};
    CRect area{0, 0, 0, 0};
    if (!IntersectRects(client, m_ClipRect, area))
        return CRect{0, 0, 0, 0};
    return area;
}

int32_t CJEditBox::CharacterWidth(int32_t start, int32_t end) const
{
    return m_pFont->GetUnitsWidth(m_Text, static_cast<uint32_t>(start), static_cast<uint32_t>(end));
}

void CJEditBox::KeepCaretVisible(int32_t caretWidth, int32_t areaWidth)
{
    int32_t caret = TextWidth(m_Caret);
    int32_t text = TextWidth(-1);
    int32_t total = std::max(text, caret + caretWidth);
    if (m_ScrollOffset != 0 && total - m_ScrollOffset < areaWidth)
        m_ScrollOffset = total - areaWidth;
    if (caret < m_ScrollOffset)
        m_ScrollOffset = caret;
    if (caret + 1 - m_ScrollOffset >= areaWidth)
        m_ScrollOffset = caret + 1 - areaWidth + 1;
    if (text < areaWidth)
        m_ScrollOffset = 0;
}

void CJEditBox::DrawVisibleText(CFrameInterface& frame, const CRect& area)
{
    // Only the characters that reach into the area are drawn: a long text
    // scrolled aside would otherwise blit thousands of clipped glyphs.
    int32_t x = area.left - m_ScrollOffset;
    int32_t first = 0;
    while (first < Length())
    {
        const int32_t next = CharacterAfter(first);
        const int32_t width = CharacterWidth(first, next);
        if (x + width > area.left)
            break;
        x += width;
        first = next;
    }
    int32_t end = first;
    for (int32_t right = x; end < Length() && right < area.right;)
    {
        const int32_t next = CharacterAfter(end);
        right += CharacterWidth(end, next);
        end = next;
    }
    CString visible;
    m_Text.Mid(visible, static_cast<uint32_t>(first), static_cast<uint32_t>(end - first));
    m_pFont->DrawText(frame, x, area.top + m_BevelWidth, visible);
}

void CJEditBox::Draw(CFrameInterface& frame)
{
    bool enabled = IsEnabledInTree();
    std::optional<CScopedBlitOpacity> textFade;
    std::optional<CScopedBlitOpacity> shadeFade;
    if (!enabled)
    {
        textFade.emplace(GetBlitTransparentMask(), DISABLED_TEXT_OPACITY);
        shadeFade.emplace(GetBlitBlendBlackBias(), DISABLED_SHADE_OPACITY);
    }
    if (m_SunkenBackground)
    {
        // The well is darkened inside its bevel, so that the value's light
        // ink reads over a light window texture as over a dark one.
        const int32_t bevel = GetFontHeight(m_pFont) / 5;
        if (GetWidth() > 2 * bevel && GetHeight() > 2 * bevel)
            ShadeRect(frame, CRect{bevel, bevel, GetWidth() - bevel, GetHeight() - bevel}, BEVEL_SHADE_DARKEST);
        DrawBevel(m_pFont, frame, CRect{0, 0, GetWidth(), GetHeight()}, m_HighlightColor, m_TextColor, false,
                  BEVEL_ALL_EDGES, false);
    }
    CRect area = TextArea();
    if (area.right <= area.left || area.bottom <= area.top || m_pFont == nullptr)
    {
        CJWindow::Draw(frame);
        return;
    }
    bool showCaret = enabled && m_Focused && m_ShowCaretAndSelection;
    if (showCaret && HasSelection())
        frame.FillRect(area.left + TextWidth(SelectionStart()) - m_ScrollOffset, area.top,
                       area.left + TextWidth(SelectionStop()) - m_ScrollOffset, area.bottom, m_FifthColor);
    DrawVisibleText(frame, area);
    if (showCaret)
    {
        int32_t areaWidth = area.right - area.left;
        KeepCaretVisible(1, areaWidth);
        if ((GetTickCount() & CARET_BLINK_BIT) != 0)
        {
            int32_t width = 1;
            if (!IsInsertMode() && m_Caret < Length())
            {
                width = CharacterWidth(m_Caret, CharacterAfter(m_Caret));
                KeepCaretVisible(width, areaWidth);
            }
            int32_t x = area.left + TextWidth(m_Caret) - m_ScrollOffset;
            frame.FillRect(x, area.top, x + width, area.bottom, m_HighlightColor);
        }
    }
    CJWindow::Draw(frame);
}
