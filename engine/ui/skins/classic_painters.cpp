/*
 * Draws buttons and dialogs as tiled textures edged with bevels, taking colours and textures from
 * the control and the shared toolkit state. Each Paint lays the background first and the rest over
 * it, so the order of its steps decides what stays visible. Button captions are treated as a
 * single line both where UpdateMetrics sizes the button and where Paint centres the text.
 */
#include "engine/ui/skins/classic_painters.h"

#include <optional>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/scoped_blit_opacity.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/drawing/texture_tiling.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {
// An empty caption is measured as three letters, so that a button without text does not shrink to
// its bevels.
int32_t TextWidthOrPlaceholder(CFont* font, const CString& text)
{
    return font->GetTextWidth(text.IsEmpty() ? CString("XXX") : text);
}
} // namespace

void CClassicButtonPainter::Paint(CFrameInterface& frame)
{
    CJButton& button = *m_pButton;
    int32_t width = button.GetWidth();
    int32_t height = button.GetHeight();
    int32_t bevel = button.GetBevelWidth();
    int32_t pressed = PressedOffset();
    CFrameInterface* image = button.GetImage();
    CFrameInterface* shaped = button.GetShapedImage();

    // The image starts inside the bevel, so a non-zero bevel leaves a rim that needs the texture.
    // With no bevel the image is left to cover the face alone.
    if ((image == nullptr || bevel != 0) && !button.IsTransparent())
    {
        // The texture lines up with the parent's background and shifts with
        // the pressed face.
        CRect rect = button.GetRect();
        // Source and target must shrink together. A button 100 wide at 40 in its parent, pressed
        // by 1, takes texture from 40 to 139 and fills 1 to 100, both 99 wide.
        TileTexture(frame, button.GetWindowTexture(),
                    CRect{rect.left, rect.top, rect.right - pressed, rect.bottom - pressed},
                    CRect{pressed, pressed, width, height});
    }
    if (image != nullptr || shaped != nullptr)
    {
        CBlitNormal& normal = GetBlitNormal();
        std::optional<CScopedBlitOpacity> dimmed;
        if (!button.IsEnabledInTree())
        {
            if (button.GetDisabledImage() != nullptr)
                frame.BlitAt(button.GetDisabledImage(), bevel, bevel, &normal);
            // Starting the dimming here spares the disabled picture just drawn. It ends with the
            // enclosing block, so the overlay, which uses the same shared blit, is not faded.
            dimmed.emplace(normal, DISABLED_IMAGE_OPACITY);
        }
        // A shaped image shuts out the ordinary one in both states: pressed draws the shaped one,
        // released draws neither. The branches after it can therefore count on an ordinary image
        // being there.
        if (shaped != nullptr)
        {
            if (pressed != 0)
                frame.BlitAt(shaped, bevel, bevel, &normal);
        }
        else if (button.IsImageCentred())
            frame.BlitAt(image, width / 2 + pressed, height / 2 + pressed, &normal);
        else
            frame.BlitAt(image, bevel + pressed, bevel + pressed, &normal);
    }
    if (button.DrawsCaption())
    {
        // A height of 30 and a line of 13 give (30 - 13) / 2 = 8, and a press of 1 moves the
        // caption to 9.
        int32_t y = (height - button.GetFont()->GetLineHeight()) / 2 + pressed;
        button.DrawCaption(frame, CaptionX(pressed), y, button.GetTextJustification());
    }
    // A button with a shaped image gets neither overlay nor bevel, pressed or not.
    if (shaped != nullptr)
        return;
    // The overlay replaces the bevel and shows wherever the pointer is.
    if (button.GetOverlayImage() != nullptr)
        frame.BlitAt(button.GetOverlayImage(), bevel, bevel, &GetBlitNormal());
    else
        DrawBevel(button.GetFont(), frame, CRect{0, 0, width, height}, button.GetHighlightColor(),
                  button.GetTextColor(), pressed == 0, BEVEL_ALL_EDGES, false);
}

void CClassicButtonPainter::UpdateMetrics()
{
    CJButton& button = *m_pButton;
    CFont* font = button.GetFont();
    if (font == nullptr)
        return;
    int32_t bevels = 2 * button.GetBevelWidth() + 2;
    button.SetSize(TextWidthOrPlaceholder(font, button.GetText()) + bevels, font->GetLineHeight() + bevels);
}

void CClassicFramePainter::Paint(CFrameInterface& frame)
{
    CJDialog& dialog = *m_pDialog;
    int32_t width = dialog.GetWidth();
    int32_t height = dialog.GetHeight();
    CFont* font = dialog.GetFont();
    if (!dialog.IsTransparent())
        TileTexture(frame, dialog.GetWindowTexture(), CRect{0, 0, width, height});
    DrawBevel(font, frame, CRect{0, 0, width, height}, dialog.GetHighlightColor(), dialog.GetTextColor(), true,
              BEVEL_ALL_EDGES, false);
    if (dialog.GetText().IsEmpty() || font == nullptr)
        return;
    int32_t fontHeight = font->GetHeight();
    // The division comes first and drops the remainder: a height of 16 gives 16 + 3 * 4 = 28. The
    // title is then drawn at 3 * 2 + 1 = 7, inside the bar that runs from 3 to 28.
    int32_t titleBottom = fontHeight + (fontHeight / 5) * 4;
    CToolkitState& toolkit = GetToolkitState();
    if (toolkit.m_pWindowTitleTile != nullptr)
    {
        CRect bar{3, 3, width - 3, titleBottom};
        // A dialog 6 pixels wide or less leaves no room between the bar's edges, and nothing is
        // tiled.
        if (bar.right > bar.left && bar.bottom > bar.top && !dialog.IsTransparent())
            TileTexture(frame, dialog.IsActive() ? toolkit.m_pWindowTitleTile : toolkit.m_pInactiveWindowTitleTile,
                        CRect{0, 0, bar.right - bar.left, bar.bottom - bar.top}, bar);
    }
    font->DrawText(frame, width / 2, (fontHeight / 5) * 2 + 1, dialog.GetText(), JUSTIFY_CENTER);
    // Two rows, each one pixel high, part the title from the content: for a title bottom of 28,
    // dark at 29 and light at 30.
    CRect dark{1, titleBottom + 1, width, titleBottom + 2};
    CRect light{1, titleBottom + 2, width, titleBottom + 3};
    // At 8 bits the rows are shaded by remapping the pixels already there, so they must come after
    // the background; deeper frames are filled with a plain colour.
    if (frame.GetBitsPerPixel() == 8)
    {
        // As the bevels, the frame's own depth decides. Without a palette
        // loaded there are no tables and the rows stay.
        const CBevelShades& shades = toolkit.m_BevelShades;
        if (!shades.m_RemapTables[BEVEL_SHADE_DARK].empty())
            frame.RemapRect(dark, shades.m_RemapTables[BEVEL_SHADE_DARK].data());
        if (!shades.m_RemapTables[BEVEL_SHADE_LIGHT].empty())
            frame.RemapRect(light, shades.m_RemapTables[BEVEL_SHADE_LIGHT].data());
        return;
    }
    frame.FillRect(dark, toolkit.m_BevelShades.m_Colours[BEVEL_SHADE_DARK]);
    frame.FillRect(light, toolkit.m_BevelShades.m_Colours[BEVEL_SHADE_LIGHT]);
}
