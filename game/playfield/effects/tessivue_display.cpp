/*
 * Lays out and draws a message box of text lines or a picture that disappears after a timeout. New
 * content resets the blink and the timeout, text is wrapped into a fixed array of lines, and a
 * running total of their heights decides both what still fits and where the block is centred.
 * Update counts the timeout down and clears the box, while Draw turns the time left and the blink
 * phase into an opacity. That opacity is set on blit types shared with other drawing, so Draw has
 * to restore it.
 */
#include "game/playfield/effects/tessivue_display.h"

#include "engine/blit/types/blit_type.h"
#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_interface.h"
#include "game/playfield/round/playfield.h"

namespace {

CLocalizedString s_StartupText("Tessivue BIOS v4.31", "Tessivue startup message");

CTessivueDisplay* g_pHudDisplay = nullptr;

// Shown, fading, hidden: one blink cycle.
constexpr float kBlinkShown = 0.75f;
// AdvanceBlink multiplies by 4, the reciprocal of this value, as a literal, so the two have to
// change together. The 2.0 in Draw belongs to kFadeOutSeconds in the same way.
constexpr float kBlinkFade = 0.25f;
constexpr float kBlinkCycle = 1.5f;
constexpr float kFadeOutSeconds = 0.5f;

bool IsLineBreakBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The three shared blit types the box draws through.
class CBoxOpacity
{
public:
    CBoxOpacity()
    {
        CBlitTypeRegistry& registry = GetBlitTypeRegistry();
        // The order counts: Normal() answers entry 1.
        static const char* const kNames[] = {"Transparent Mask", "Normal", "Blend Black Bias"};
        for (uint32_t i = 0; i < 3; i++)
            m_Types[i] = registry.GetBlitType(registry.Find(kNames[i], -1));
    }

    void Set(float opacity)
    {
        for (CBlitType* type : m_Types)
            type->SetOpacity(opacity);
    }

    CBlitType* Normal() const { return m_Types[1]; }

private:
    CBlitType* m_Types[3];
};

} // namespace

CTessivueDisplay* GetHudDisplay()
{
    return g_pHudDisplay;
}

void SetHudDisplay(CTessivueDisplay* display)
{
    // Only the pointer is kept, so whoever registers a display has to set null before destroying
    // it, or GetHudDisplay would answer a dangling pointer.
    g_pHudDisplay = display;
}

CTessivueDisplay::CTessivueDisplay(CFont* normalFont, CFont* alternateFont, CFont* numberFont, int32_t left,
                                   int32_t top, int32_t width, int32_t height)
    : m_Left(left)
    , m_Top(top)
    , m_Right(left + width)
    , m_Bottom(top + height)
    , m_pPicture(nullptr)
    , m_LineFonts{}
    , m_LineCount(0)
    , m_pNormalFont(normalFont)
    , m_pAlternateFont(alternateFont)
    , m_pNumberFont(numberFont)
    , m_Timeout(0.0f)
    , m_TotalHeight(0)
    , m_Blink(false)
    , m_BlinkPhase(0.0f)
{
    // ShowText clears the old content first, which reads m_LineCount, so the members have to be
    // initialised before this call.
    ShowText(s_StartupText.GetText(), kAlternateFont, 4.0f, false);
}

CFont* CTessivueDisplay::GetFont(int32_t fontCode) const
{
    if (fontCode == kNormalFont)
        return m_pNormalFont;
    if (fontCode == kNumberFont)
        return m_pNumberFont;
    return m_pAlternateFont;
}

void CTessivueDisplay::ShowText(const CString& text, int32_t fontCode, float timeout, bool blink)
{
    m_Blink = blink;
    m_BlinkPhase = 0.0f;
    Clear();
    AddText(text, fontCode);
    m_Timeout = timeout;
}

void CTessivueDisplay::SetPicture(CFrame* picture, float timeout, bool blink)
{
    Clear();
    // This has to follow Clear, which sets the picture to null.
    m_pPicture = picture;
    m_Blink = blink;
    m_BlinkPhase = 0.0f;
    m_Timeout = timeout;
}

bool CTessivueDisplay::HasRoomFor(const CFont& font) const
{
    // The sum is taken in 64 bits so that it cannot wrap. A box 50 high that holds two lines of 20
    // has no room for a third, as 60 exceeds 50; a line that fills the box exactly still fits.
    const int64_t needed = static_cast<int64_t>(m_TotalHeight) + font.GetPointSize();
    return m_LineCount < kMaxLines && static_cast<int64_t>(m_Bottom) - m_Top >= needed;
}

void CTessivueDisplay::AppendLine(const CString& line, CFont* font)
{
    m_Lines[m_LineCount] = line;
    m_LineFonts[m_LineCount] = font;
    m_LineCount++;
    // HasRoomFor and BlockTop rely on this total being the sum of the point sizes of the held
    // lines.
    m_TotalHeight += static_cast<uint32_t>(font->GetPointSize());
}

void CTessivueDisplay::AddText(const CString& text, int32_t fontCode)
{
    CFont* font = GetFont(fontCode);
    if (text.IsEmpty() || font == nullptr)
        return;
    CString rest = text;
    rest.TrimLeft();
    rest.TrimRight();
    const uint32_t length = rest.GetLength();
    const int32_t width = m_Right - m_Left;
    uint32_t position = 0;
    for (;;)
    {
        // Blanks at a wrapping point are skipped so that they neither start the next line nor make
        // an empty one.
        while (position < length && IsLineBreakBlank(rest.GetAt(position)))
            position++;
        if (position >= length)
            return;
        CString tail;
        rest.Mid(tail, position);
        const int32_t count = font->FitLine(tail, width, nullptr, true);
        // Not even the first character fits the width: nothing further ever
        // will, and the position would never move on.
        if (count <= 0)
            return;
        if (HasRoomFor(*font))
        {
            CString line;
            tail.Left(line, static_cast<uint32_t>(count));
            line.TrimLeft();
            line.TrimRight();
            AppendLine(line, font);
        }
        // The position moves on even when the line was dropped for lack of room, which is what
        // brings the loop to its end.
        position += static_cast<uint32_t>(count);
    }
}

void CTessivueDisplay::AddBlankLine()
{
    if (m_pNormalFont != nullptr && HasRoomFor(*m_pNormalFont))
        AppendLine(CString(), m_pNormalFont);
}

void CTessivueDisplay::ExtendTimeout(float seconds)
{
    // A time shorter than what is left changes nothing: with 2 seconds left, asking for 1 keeps 2.
    if (seconds > m_Timeout)
        m_Timeout = seconds;
}

void CTessivueDisplay::Clear()
{
    m_pPicture = nullptr;
    // Only the lines in use need emptying. Their font pointers stay behind, but the drawing and
    // layout loops stop at m_LineCount and do not read them.
    for (uint32_t i = 0; i < m_LineCount; i++)
        m_Lines[i].Empty();
    m_LineCount = 0;
    m_TotalHeight = 0;
}

void CTessivueDisplay::MoveTo(int32_t left, int32_t top)
{
    // The right and bottom edges come first because GetWidth and GetHeight still need the old left
    // and top. A box from 10 to 110 moved to 50 ends at 150.
    m_Right = left + GetWidth();
    m_Bottom = top + GetHeight();
    m_Left = left;
    m_Top = top;
}

bool CTessivueDisplay::Update(float step)
{
    // Content without a timeout is not counted down, so it stays until something replaces it.
    if (m_Timeout <= 0.0f)
        return false;
    m_Timeout -= step;
    // A timeout that lands exactly on 0 has run out too: left at 0 it would
    // read as "shown until replaced".
    if (m_Timeout > 0.0f)
        return false;
    Clear();
    m_Timeout = 0.0f;
    return true;
}

float CTessivueDisplay::AdvanceBlink(float fade)
{
    if (!m_Blink)
        return fade;
    // The phase advances by one playfield step per call, and Draw is the caller, so the blink runs
    // at the pace of the draws.
    m_BlinkPhase += CPlayfield::kStepSeconds;
    // Subtracting the cycle instead of restarting at 0 keeps the overshoot, so the rhythm does not
    // drift.
    if (m_BlinkPhase > kBlinkCycle)
        m_BlinkPhase -= kBlinkCycle;
    if (m_BlinkPhase <= kBlinkShown)
        return fade;
    const float intoFade = m_BlinkPhase - kBlinkShown;
    // The opacity falls from 1 to 0 over the quarter second: at phase 0.85 it is (0.25 - 0.1) * 4
    // = 0.6.
    if (intoFade <= kBlinkFade)
        return (kBlinkFade - intoFade) * 4.0f;
    return 0.0f;
}

CRect CTessivueDisplay::GetLineRect(uint32_t index) const
{
    // Lines may use different fonts, so the top is found by adding up the heights of the lines
    // above. The index must be below m_LineCount, or the font pointer may be null or stale.
    int32_t top = FirstLineTop();
    for (uint32_t i = 0; i < index; i++)
        top += m_LineFonts[i]->GetPointSize();
    const int32_t width = m_LineFonts[index]->GetTextWidth(m_Lines[index]);
    const int32_t left = CentreX() - width / 2;
    return CRect{left, top, left + width, top + m_LineFonts[index]->GetPointSize()};
}

int32_t CTessivueDisplay::CentreX() const
{
    return m_Left + (m_Right - m_Left) / 2;
}

int32_t CTessivueDisplay::BlockTop() const
{
    // Half of the unused height goes above the block: top 100, bottom 160 and a total of 40 give
    // 110. The division is unsigned, so a negative difference would become a huge offset;
    // HasRoomFor prevents that by refusing lines that exceed the box.
    return m_Top +
           static_cast<int32_t>(static_cast<uint32_t>(m_Bottom - static_cast<int32_t>(m_TotalHeight) - m_Top) / 2);
}

int32_t CTessivueDisplay::FirstLineTop() const
{
    // The picture is centred on BlockTop, so its lower half reaches below it and the lines start
    // after that half: 20 further down for a picture 40 high.
    return BlockTop() + (m_pPicture != nullptr ? m_pPicture->GetHeight() / 2 : 0);
}

void CTessivueDisplay::Draw(CFrameInterface& destination)
{
    // A quarter second left gives an opacity of 0.5. A timeout of 0 means no time limit, so it has
    // to draw at full opacity rather than at none.
    const float fade = m_Timeout > 0.0f && m_Timeout <= kFadeOutSeconds ? 2.0f * m_Timeout : 1.0f;
    CBoxOpacity opacity;
    opacity.Set(AdvanceBlink(fade));

    const int32_t x = CentreX();
    if (m_pPicture != nullptr)
    {
        const int32_t width = m_pPicture->GetWidth();
        const int32_t height = m_pPicture->GetHeight();
        destination.BlitAt(m_pPicture, x - width / 2 - m_pPicture->GetUpperLeftXOffset(),
                           BlockTop() - height / 2 - m_pPicture->GetUpperLeftYOffset(), opacity.Normal());
    }
    for (uint32_t i = 0; i < m_LineCount; i++)
    {
        m_LineFonts[i]->DrawText(destination, x, GetLineRect(i).top, m_Lines[i], JUSTIFY_CENTER);
        // Blinking takes the picture and the first line only.
        if (i == 0)
            opacity.Set(fade);
    }
    opacity.Set(1.0f);
}
