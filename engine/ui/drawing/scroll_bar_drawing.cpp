// How a scroll bar draws: a darkened, sunken track, two arrow faces that
// sink while pressed (the glyph moving one pixel right and down with them)
// and a raised thumb. Faces are the window texture under a bevel.

#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/drawing/arrow_glyphs.h"
#include "engine/ui/drawing/bevel.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/drawing/texture_tiling.h"

namespace {

// A transparent window yields null, which TileTexture takes as nothing to paint, so its faces are
// a bevel over whatever lies behind.
CFrameInterface* FaceTexture(CJWindow& window)
{
    return window.IsTransparent() ? nullptr : window.GetWindowTexture();
}

// The texture goes down first because it would cover the bevel and the glyph. The thumb passes an
// empty glyph and stops after the bevel.
void DrawFace(CJWindow& window, CFrameInterface& frame, const CRect& rect, const CString& glyph, bool raised)
{
    TileTexture(frame, FaceTexture(window), rect);
    DrawBevel(window.GetFont(), frame, rect, window.GetHighlightColor(), window.GetTextColor(), raised, BEVEL_ALL_EDGES,
              false);
    CFont* font = window.GetFont();
    if (glyph.IsEmpty() || font == nullptr)
        return;
    int32_t shift = raised ? 0 : 1;
    // Centres the glyph in the face: an 8 pixel glyph in a face from 0 to 16 starts at 4, or at 5
    // while pressed.
    int32_t x = rect.left + (rect.right - rect.left - font->GetTextWidth(glyph)) / 2 + shift;
    int32_t y = rect.top + (rect.bottom - rect.top - font->GetLineHeight()) / 2 + shift;
    font->DrawText(frame, x, y, glyph);
}
} // namespace

// The unnamed last argument tells whether the track is pressed; it is ignored here, so the track
// looks the same either way. The shade must follow the texture it darkens and precede the bevel,
// which keeps its own colours.
void CJScrollBar::DrawTrack(CFrameInterface& frame, const CRect& rect, const CColor& light, const CColor& dark, bool)
{
    TileTexture(frame, FaceTexture(*this), rect);
    ShadeRect(frame, rect, BEVEL_SHADE_DARK);
    DrawBevel(m_pFont, frame, rect, light, dark, false, BEVEL_ALL_EDGES, false);
}

void CJScrollBar::DrawBackArrow(CFrameInterface& frame, const CRect& rect, const CString& glyph, bool raised)
{
    DrawFace(*this, frame, rect, glyph, raised);
}

void CJScrollBar::DrawForwardArrow(CFrameInterface& frame, const CRect& rect, const CString& glyph, bool raised)
{
    DrawFace(*this, frame, rect, glyph, raised);
}

void CJScrollBar::DrawThumb(CFrameInterface& frame, const CRect& rect)
{
    DrawFace(*this, frame, rect, CString(), true);
}

// The track is painted first so that the arrows and thumb stand on top of it. An arrow is raised
// unless it is the pressed part, while the thumb stays raised even when dragged.
void CJScrollBar::Draw(CFrameInterface& frame)
{
    bool vertical = IsVertical();
    DrawTrack(frame, m_TrackRect, m_HighlightColor, m_TextColor,
              m_PressedPart == PART_TRACK_BEFORE || m_PressedPart == PART_TRACK_AFTER);
    DrawBackArrow(frame, m_BackArrowRect, CString(vertical ? UP_TRIANGLE : LEFT_TRIANGLE),
                  m_PressedPart != PART_BACK_ARROW);
    DrawForwardArrow(frame, m_ForwardArrowRect, CString(vertical ? DOWN_TRIANGLE : RIGHT_TRIANGLE),
                     m_PressedPart != PART_FORWARD_ARROW);
    DrawThumb(frame, m_ThumbRect);
    CJWindow::Draw(frame);
}
