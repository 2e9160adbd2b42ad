/*
 * Draws buttons and dialogs from the borders, fonts and offsets in an alpha theme's skin data.
 * That data is read anew at each paint and measurement, while the bevel units and a static text's
 * font are handed to the control once, when its painter is made. A button is painted in layers:
 * border, images, caption, then overlay. The border width that UpdateMetrics adds to a button is
 * the same one GetCaptionRoom takes off again, so the two must change together.
 */
#include "engine/ui/skins/alpha_painters.h"

#include <algorithm>
#include <optional>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/core/maths/bounded_coordinate.h"
#include "engine/core/messages/message_type.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/skins/alpha_skin_data.h"
#include "engine/ui/skins/alpha_theme.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/skins/skin_border.h"
#include "engine/ui/controls/static_text.h"

namespace {
// Captions are laid out without wrapping, two pixels between lines.
constexpr int32_t CAPTION_LINE_GAP = 2;
constexpr int32_t NO_WRAP_WIDTH = 9999999;
// How far above the dialog a title may reach.
constexpr int32_t TITLE_HEADROOM = 100;

int32_t RemoveButtonBorderTypeId()
{
    // The name is looked up on the first call only; later messages are compared by number.
    static const int32_t s_TypeId = GetMessageTypeId("Remove Button Border");
    return s_TypeId;
}
} // namespace

CAlphaButtonPainter::CAlphaButtonPainter(CJWindowAlphaTheme* theme, CJButton* button)
    : CButtonPainter(button)
    , m_pTheme(theme)
    , m_NoBorder(false)
{
    button->SetAlwaysOutlined(false);
    button->SetBevelUnits(theme->GetSkinData().m_SpaceAroundText);
}

bool CAlphaButtonPainter::HandleMessage(CMessage& message)
{
    if (message.GetTypeId() != RemoveButtonBorderTypeId())
        return false;
    // Nothing here clears the flag again, so the border stays off for the painter's life. Images
    // and caption are still drawn.
    m_NoBorder = true;
    m_pButton->SetTransparent(true);
    return true;
}

void CAlphaButtonPainter::Paint(CFrameInterface& frame)
{
    CJButton& button = *m_pButton;
    const CAlphaSkinData& skin = m_pTheme->GetSkinData();
    int32_t width = button.GetWidth();
    int32_t height = button.GetHeight();
    int32_t pressed = PressedOffset();

    // An overlay image takes the border's place for good: the button has no border even while the
    // pointer is outside and the overlay is not drawn.
    if (!m_NoBorder && button.GetOverlayImage() == nullptr)
    {
        // Pressed goes before hover. A pressed button whose skin has no pressed border falls
        // through to the hover test, and without a hover border it keeps the plain one.
        const CSkinBorder* border = skin.m_pButtonBorder;
        if (pressed != 0 && skin.m_pPressedButtonBorder != nullptr)
            border = skin.m_pPressedButtonBorder;
        else if (button.IsPointerInside() && button.IsEnabled() && !button.IsGreyed() &&
                 skin.m_pHoverButtonBorder != nullptr)
            border = skin.m_pHoverButtonBorder;
        CJWindowAlphaTheme::DrawBorder(&button, frame, CRect{0, 0, width, height}, border, !button.IsTransparent(),
                                       false);
    }
    PaintImages(frame, pressed);
    CFont* font = button.GetFont();
    if (button.DrawsCaption() && font != nullptr)
    {
        int32_t shift = skin.m_ApplyTextOffsetWhenPressed ? pressed : 0;
        // The whole text block is centred, line gaps included: a height of 40 and a block of 25
        // leave 15, so the caption starts at 7, plus the shift.
        int32_t y = (height - font->GetTextBlockHeight(button.GetText(), CAPTION_LINE_GAP)) / 2 + shift;
        button.DrawCaption(frame, CaptionX(shift), y, button.GetTextJustification());
    }
    int32_t bevel = button.GetBevelWidth();
    if (button.GetOverlayImage() != nullptr && button.IsPointerInside())
        frame.BlitAt(button.GetOverlayImage(), bevel, bevel, &GetBlitNormal());
}

void CAlphaButtonPainter::PaintImages(CFrameInterface& frame, int32_t pressed)
{
    CJButton& button = *m_pButton;
    CFrameInterface* image = button.GetImage();
    CFrameInterface* shaped = button.GetShapedImage();
    if (image == nullptr && shaped == nullptr)
        return;
    int32_t bevel = button.GetBevelWidth();
    CBlitNormal& normal = GetBlitNormal();
    std::optional<CScopedBlitOpacity> dimmed;
    if (!button.IsEnabledInTree() || button.IsGreyed())
    {
        if (button.GetDisabledImage() != nullptr)
            frame.BlitAt(button.GetDisabledImage(), bevel, bevel, &normal);
        // The dimming starts after the disabled picture is drawn, so that one keeps its full
        // strength and only the images below are faded. The blit is shared, so the change must end
        // with this method, before the overlay is drawn.
        dimmed.emplace(normal, DISABLED_IMAGE_OPACITY);
    }
    // The shaped image shows only while the button is pressed, and then replaces the ordinary
    // image, which the next test skips. It stays at the bevel and does not move with the press.
    if (shaped != nullptr && pressed != 0)
        frame.BlitAt(shaped, bevel, bevel, &normal);
    if (image == nullptr || (shaped != nullptr && pressed != 0))
        return;
    if (!button.IsImageCentred())
    {
        frame.BlitAt(image, bevel + pressed, bevel + pressed, &normal);
        return;
    }
    // The picture's bounding box is centred, wherever its hot spot lies.
    CRect bounds;
    image->GetBounds(bounds);
    // The sums are made in 64 bits so that extreme bounds cannot overflow. For a width of 100 and
    // bounds from -10 to 30 the box's middle is 10, so x is 50 - 10 = 40 and the picture covers 30
    // to 70.
    int64_t x = int64_t{button.GetWidth() / 2} - (int64_t{bounds.left} + bounds.right) / 2 + pressed;
    int64_t y = int64_t{button.GetHeight() / 2} - (int64_t{bounds.top} + bounds.bottom) / 2 + pressed;
    frame.BlitAt(image, BoundedCoordinate(x), BoundedCoordinate(y), &normal);
}

void CAlphaButtonPainter::UpdateMetrics()
{
    CJButton& button = *m_pButton;
    CFont* font = button.GetFont();
    // Without a font there is nothing to measure, and the button keeps the size it has.
    if (font == nullptr)
        return;
    // With a bevel of 2 this is 6. A caption 60 wide and 20 high, in borders whose widest side is
    // 4, then gives a width of 60 + 8 + 6 = 74 and a height of 20 + 6 = 26, as the border counts
    // for the width alone.
    int64_t bevels = 2 * int64_t{button.GetBevelWidth()} + 2;
    int64_t width = font->GetWrappedTextWidth(button.GetText(), NO_WRAP_WIDTH, CAPTION_LINE_GAP) + 2 * GetBorderFrame();
    int64_t height = font->GetTextBlockHeight(button.GetText(), CAPTION_LINE_GAP);
    button.SetSize(BoundedCoordinate(width + bevels), BoundedCoordinate(height + bevels));
}

int32_t CAlphaButtonPainter::GetCaptionRoom() const
{
    return BoundedCoordinate(int64_t{CButtonPainter::GetCaptionRoom()} - 2 * GetBorderFrame());
}

// The space around the caption begins inside the border's frame, which would
// otherwise touch the first and last letters; whichever border the pointer
// brings, it keeps clear of them. The font's line height already holds blank
// above and below the letters.
int64_t CAlphaButtonPainter::GetBorderFrame() const
{
    const CAlphaSkinData& skin = m_pTheme->GetSkinData();
    return std::max({BorderSideWidth(skin.m_pButtonBorder), BorderSideWidth(skin.m_pPressedButtonBorder),
                     BorderSideWidth(skin.m_pHoverButtonBorder)});
}

CAlphaTextPainter::CAlphaTextPainter(CJWindowAlphaTheme* theme, CJStaticText* text)
    : CTextPainter(text)
    , m_pTheme(theme)
{
    text->SetFontOnly(theme->GetSkinData().GetStaticTextFont());
}

CAlphaFramePainter::CAlphaFramePainter(CJWindowAlphaTheme* theme, CJDialog* dialog)
    : CFramePainter(dialog)
    , m_pTheme(theme)
{
}

void CAlphaFramePainter::Paint(CFrameInterface& frame)
{
    CJDialog& dialog = *m_pDialog;
    const CAlphaSkinData& skin = m_pTheme->GetSkinData();
    int32_t width = dialog.GetWidth();
    CJWindowAlphaTheme::DrawBorder(&dialog, frame, CRect{0, 0, width, dialog.GetHeight()}, skin.m_pWindowBorder,
                                   !dialog.IsTransparent(), dialog.GetCloseBox() != nullptr);
    CFont* font = skin.GetHeadingFont();
    if (dialog.GetText().IsEmpty() || font == nullptr)
        return;
    // A negative offset can lift the title out of the dialog: -60 gives y = -55, which the
    // dialog's own clip would cut off.
    int32_t y = BoundedCoordinate(int64_t{skin.m_HeadingOffset} + 5);
    // Only the offset-clipping proxy gets its clip widened; on another kind of frame the title is
    // drawn under the clip already in force. This test is also what makes the cast below valid.
    if (!frame.IsKindOf(COffsetClippedProxyFrame::SGetClassInfo()))
    {
        font->DrawText(frame, width / 2, y, dialog.GetText(), JUSTIFY_CENTER);
        return;
    }
    // The saved clip is put back as it was: the proxy's bounds would give
    // back the widened one.
    COffsetClippedProxyFrame& proxy = static_cast<COffsetClippedProxyFrame&>(frame);
    CRect saved = proxy.GetClipRect();
    CRect widened = saved;
    // Only the top edge moves, so a clip top of 50 becomes -50 while the sides and bottom still
    // hold the title in.
    widened.top = BoundedCoordinate(int64_t{widened.top} - TITLE_HEADROOM);
    proxy.SetClipRect(widened);
    font->DrawText(frame, width / 2, y, dialog.GetText(), JUSTIFY_CENTER);
    proxy.SetClipRect(saved);
}

bool CAlphaFramePainter::DrawsTitleAmongButtons() const
{
    return false;
}

CFont* CAlphaFramePainter::GetTitleFont()
{
    return m_pTheme->GetSkinData().GetHeadingFont();
}
