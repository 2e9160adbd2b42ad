/*
 * Loads credit lines and draws them as a rising roll whose position is computed from elapsed
 * ticks, not stepped per frame. Load fills m_Lines and sets m_StartTime; Draw paints the bevel and
 * background, then passes DrawRoll a clipped proxy frame. DrawRoll walks the lines from top to
 * bottom, sets the opacity for each visible one and leaves its form to DrawLine. That opacity
 * lives in shared blit types, so it is set before a line is drawn and put back to 1 after the
 * loop.
 */
#include "game/frontend/credits/credits_control.h"

#include <algorithm>
#include <cmath>

#include "engine/blit/types/blit_black_bias.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/files/file.h"
#include "engine/core/files/stream.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/platform/system/tick_counter.h"
#include "engine/ui/drawing/bevel.h"

namespace {

const char* const kControlName = "~CJCreditsControl";
constexpr int32_t kWidthInFifths = 320;
constexpr int32_t kHeightInFifths = 200;
constexpr uint8_t kUnderlineShade = 156;
constexpr int32_t kPaletteBits = 8;
constexpr float kFadeShare = 0.125f;

// 1 inside, falling linearly to 0 across the top and bottom eighths.
float OpacityAt(int32_t top, int32_t bottom, int32_t height)
{
    // For a height of 200 the band is 25: a top of 10 gives 10 / 25 = 0.4, and a bottom of 190
    // gives 1 - 15 / 25 = 0.4. A line partly above the roll has a negative top, which the clamp
    // turns into 0.
    const float band = static_cast<float>(height) * kFadeShare;
    float opacity = 1.0f;
    if (top < height / 8)
        opacity = static_cast<float>(top) / band;
    else if (bottom > 7 * height / 8)
        opacity = 1.0f - (static_cast<float>(bottom) - static_cast<float>(height) * (1.0f - kFadeShare)) / band;
    return std::clamp(opacity, 0.0f, 1.0f);
}

void SetRollOpacity(float opacity)
{
    GetBlitTransparentMask().SetOpacity(opacity);
    GetBlitBlendBlackBias().SetOpacity(opacity);
}

} // namespace

CJCreditsControl::CJCreditsControl(CJWindow* parent, bool drawFrame, const char* fileName)
    : CJWindow(parent, kControlName),
      m_DrawFrame(drawFrame)
{
    Load(fileName, m_pFont);
    // Whole division: a font height of 14 gives 2 and a control of 640 by 400. Without a font the
    // size is 0 and Draw stops before the roll.
    const int32_t fifth = m_pFont != nullptr ? m_pFont->GetHeight() / 5 : 0;
    SetSize(kWidthInFifths * fifth, kHeightInFifths * fifth);
}

void CJCreditsControl::Load(const char* fileName, CFont* font)
{
    m_pRollFont = font;
    m_Lines.clear();
    // Whole, into memory: UTF-16 lines are read from memory streams only.
    CFile file;
    if (font != nullptr && file.Open(fileName, OPEN_READ | OPEN_WHOLE_FILE | OPEN_NO_REPORT))
        m_Lines = ReadCreditsLines(file, *font);
    m_StartTime = StartTimeFrom(GetTickCount());
}

uint32_t CJCreditsControl::StartTimeFrom(uint32_t now) const
{
    // An empty roll has no first line: it simply starts now.
    const int32_t firstHeight = m_Lines.empty() ? 0 : m_Lines.front().height;
    // Dated back by the time the first line needs to rise by its own height: 20 pixels at 0.02 a
    // millisecond are 1000 ms. If this wraps below zero, the unsigned subtraction in DrawRoll
    // wraps back.
    return now - static_cast<uint32_t>(std::lround(static_cast<float>(firstHeight) / m_Speed));
}

void CJCreditsControl::Draw(CFrameInterface& frame)
{
    if (m_DrawFrame)
        DrawBevel(m_pFont, frame, CRect{0, 0, GetWidth(), GetHeight()}, m_HighlightColor, m_TextColor, false,
                  BEVEL_ALL_EDGES, false);
    const int32_t width = GetRollWidth();
    const int32_t height = GetRollHeight();
    if (width <= 0 || height <= 0)
        return;
    // Inside the proxy the roll starts at 0, 0, and the clip keeps half-risen lines off the bevel.
    COffsetClippedProxyFrame inside(&frame);
    inside.SetOffset(kInset, kInset);
    inside.SetClipRect(CRect{0, 0, width, height});
    if (m_DrawFrame)
        inside.FillRect(CRect{0, 0, width, height}, m_BackgroundColor);
    DrawRoll(inside);
}

void CJCreditsControl::DrawRoll(CFrameInterface& frame)
{
    if (m_Lines.empty() || m_pRollFont == nullptr)
        return;
    const int32_t height = GetRollHeight();
    const uint32_t now = GetTickCount();
    // With a height of 200, 5000 ms after the start the first line stands at 200 - 100 = 100.
    int32_t y = height - static_cast<int32_t>(std::lround(static_cast<float>(now - m_StartTime) * m_Speed));
    const int32_t cx = GetRollWidth() / 2;
    int32_t bottom = y;
    for (const CreditsLine& line : m_Lines)
    {
        bottom = y + line.height;
        if (y <= height && bottom >= 0)
        {
            SetRollOpacity(OpacityAt(y, bottom, height));
            DrawLine(frame, line, cx, y);
        }
        // Lines out of view are skipped but still advance the position.
        y = bottom + kLineGap;
    }
    // The blit types are shared: the rest of the screen draws at full
    // opacity.
    SetRollOpacity(1.0f);
    // After the loop this is the bottom of the last line, so the roll restarts only once that has
    // passed the top.
    if (bottom < 0)
        m_StartTime = StartTimeFrom(now);
}

void CJCreditsControl::DrawLine(CFrameInterface& frame, const CreditsLine& line, int32_t cx, int32_t y)
{
    const CString& text = line.text;
    const int32_t tilde = text.FindChar(u'~', 1, true);
    // Tested before the heading marks, so a marked line with a later tilde is drawn as columns.
    if (tilde > 0)
    {
        CString left;
        CString right;
        text.Left(left, static_cast<uint32_t>(tilde));
        text.Mid(right, static_cast<uint32_t>(tilde));
        m_pRollFont->DrawText(frame, cx, y, left, JUSTIFY_RIGHT);
        m_pRollFont->DrawText(frame, cx, y, right, JUSTIFY_LEFT);
        return;
    }
    const char16_t first = text.GetAt(0);
    if (first == u'_' || first == u'+')
    {
        CString heading;
        text.Mid(heading, 1);
        DrawHeading(frame, heading, cx, y, first == u'_');
        return;
    }
    if (line.picture != nullptr)
    {
        frame.BlitAt(line.picture, cx - line.picture->GetWidth() / 2, y, &GetBlitTransparentMask());
        return;
    }
    m_pRollFont->DrawText(frame, cx, y, text, JUSTIFY_CENTER);
}

void CJCreditsControl::DrawHeading(CFrameInterface& frame, const CString& text, int32_t cx, int32_t y, bool red)
{
    m_pRollFont->DrawText(frame, cx, y, text, JUSTIFY_CENTER);
    // On a palette frame the line cannot blend: its shade is scaled down
    // instead. Elsewhere it blends at the text's own opacity.
    uint8_t shade = kUnderlineShade;
    uint8_t alpha = static_cast<uint8_t>(GetBlitTransparentMask().GetOpacityByte());
    if (frame.GetBitsPerPixel() == kPaletteBits)
    {
        // At opacity 0.5 the shade becomes 78 with full alpha.
        shade = static_cast<uint8_t>(std::lround(GetBlitTransparentMask().GetOpacity() * kUnderlineShade));
        alpha = 255;
    }
    const CColor colour = red ? CColor(shade, 0, 0, alpha) : CColor(0, shade, 0, alpha);
    const int32_t halfWidth = m_pRollFont->GetTextWidth(text) / 2;
    const int32_t underline = y + m_pRollFont->GetLineHeight() + 1;
    frame.FillRect(cx - halfWidth, underline, cx + halfWidth + 1, underline + 1, colour);
}
