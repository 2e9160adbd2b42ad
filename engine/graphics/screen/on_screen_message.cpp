/*
 * Holds a single timed message and draws it over a translucent box. Show stores the raw text, and
 * LayOut wraps and centres it once the area is known, which may be at once, in SetClipRect or in
 * the first Draw. Update runs the time down and hides the message when it passes zero; Draw
 * derives the fade from the time left.
 */
#include "engine/graphics/screen/on_screen_message.h"

#include "engine/blit/types/blit_type.h"
#include "engine/core/lists/kept_lookup.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"

namespace {

constexpr float kDefaultSeconds = 4.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr int32_t kLineGap = 2;
constexpr int32_t kBoxMargin = 5;
constexpr uint8_t kBoxAlpha = 128;

} // namespace

COnScreenMessage::COnScreenMessage()
    : m_pFont(nullptr)
    , m_LayoutPending(false)
    , m_RequestedY(-1)
    , m_TimeLeft(0.0f)
    , m_Area{0, 0, 0, 0}
    , m_Clipped(false)
    , m_Box{0, 0, 0, 0}
    , m_BoxColor(0, 0, 0, kBoxAlpha)
{
}

void COnScreenMessage::Hide()
{
    m_TimeLeft = 0.0f;
    m_Text.Empty();
    m_PendingText.Empty();
    m_LayoutPending = false;
}

void COnScreenMessage::Show(const CString& text, float seconds, int32_t y)
{
    // An unusable request also removes the message now showing, rather than leaving the old text
    // up.
    if (text.IsEmpty() || text.IsBlank() || m_pFont == nullptr)
    {
        Hide();
        return;
    }
    m_TimeLeft = seconds == -1.0f ? kDefaultSeconds : seconds;
    m_PendingText = text;
    m_Text.Empty();
    m_RequestedY = y;
    m_LayoutPending = true;
    // Equal left and right edges mark an area not known yet; the text then stays in m_PendingText
    // for SetClipRect or Draw.
    if (m_Area.right != m_Area.left)
        LayOut();
}

void COnScreenMessage::LayOut()
{
    m_LayoutPending = false;
    m_Text = m_pFont->WrapText(m_PendingText, m_Area.right - m_Area.left);
    m_PendingText.Empty();
    const int32_t height = m_pFont->GetTextBlockHeight(m_Text, kLineGap);
    const int32_t width = m_pFont->GetMultiLineWidth(m_Text);
    // The requested y is the middle line of the text, not its top. In a 640 by 480 area at the
    // origin, a 200 by 40 text with y -1 gets centre 240 and the box 220, 220 to 420, 260.
    const int32_t centreY = m_RequestedY == -1 ? (m_Area.bottom - m_Area.top) >> 1 : m_RequestedY;
    // A text wider than the area sticks out on both sides.
    m_Box.top = m_Area.top + centreY - height / 2;
    m_Box.left = m_Area.left + ((m_Area.right - m_Area.left - width) >> 1);
    m_Box.right = m_Box.left + width;
    m_Box.bottom = m_Box.top + height;
}

void COnScreenMessage::Update(float seconds)
{
    m_TimeLeft -= seconds;
    if (m_TimeLeft < 0.0f)
        Hide();
}

void COnScreenMessage::SetClipRect(const CRect& rect)
{
    m_Area = rect;
    m_Clipped = true;
    if (m_LayoutPending && m_pFont != nullptr)
        LayOut();
}

void COnScreenMessage::Draw(CFrameInterface& destination)
{
    if (m_pFont == nullptr || !(m_TimeLeft > 0.0f))
        return;
    if (m_Area.right == m_Area.left)
        destination.GetBounds(m_Area);
    if (m_LayoutPending)
        LayOut();

    CClippedProxyFrame clipped(&destination);
    CFrameInterface* target = &destination;
    if (m_Clipped)
    {
        clipped.SetClipRect(m_Area);
        target = &clipped;
    }

    // With 0.25 seconds left the fade is 0.5, which halves the font's opacity and takes the box
    // alpha from 128 to 64.
    const float fade = m_TimeLeft < kFadeSeconds ? m_TimeLeft / kFadeSeconds : 1.0f;
    CBlitType* blitType = m_pFont->GetBlitType();
    blitType->SetOpacity(fade);
    CColor box = m_BoxColor;
    box.SetRGBA(box.m_Red, box.m_Green, box.m_Blue, static_cast<int32_t>(kBoxAlpha * fade));
    target->FillRect(m_Box.left - kBoxMargin, m_Box.top - kBoxMargin, m_Box.right + kBoxMargin,
                     m_Box.bottom + kBoxMargin, box);
    m_pFont->DrawMultiLineText(*target, m_Box.left + ((m_Box.right - m_Box.left) >> 1), m_Box.top, m_Text, kLineGap,
                               JUSTIFY_CENTER);
    // The blit type belongs to the font, so its opacity is put back for other text drawn with it.
    blitType->SetOpacity(1.0f);
}

COnScreenMessage* GetOnScreenMessage()
{
    static COnScreenMessage message;
    // Asked for by every update and draw; the font is known by its file name.
    static CKeptLookup font("Big White");
    CFontLibrary& fonts = GetFontLibrary();
    message.SetFont(fonts.GetFont(font.Find(fonts)));
    return &message;
}
