/*
 * Draws one round's picture as a button, with its 1-based number on a dark plate, and lays smaller
 * pictures over it for rings and locks. The constructor copies the thumbnail into a frame the
 * button owns, then hands that frame to the base button as its image. The overlays are child
 * windows that decline mouse input, so a press on them still reaches the button. Marker and lock
 * are added by the caller after construction, and a button without them is complete.
 */
#include "game/frontend/player_flow/round_thumbnail_button.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"

namespace {
CLocalizedString s_OneRing("Only 1 ring collected");
CLocalizedString s_SomeRings("Only %d[Rings] rings collected");

constexpr float kPartialMarkerOpacity = 0.3f;
// The number stands on a dark plate: over a pale picture (the folder of a
// round without a picture of its own) it would not read.
const CColor kNumberPlate(0, 0, 0, 170);
constexpr int32_t kNumberPlatePadding = 2;

CString RoundCaption(uint32_t round)
{
    CString caption;
    caption.Format("%d", static_cast<int32_t>(round) + 1);
    return caption;
}
} // namespace

// One ring has its own sentence; other sums fill the placeholder, so 7 gives "Only 7 rings
// collected".
CString PartialRingsText(uint32_t ringSum)
{
    if (ringSum == 1)
        return s_OneRing.GetText();
    CString text = s_SomeRings.GetText();
    CString count;
    count.Format("%u", ringSum);
    // The search text is nine characters long, the length replaced below, so both must change
    // together. A localized text without the placeholder is returned as it stands.
    const int32_t at = text.Find("%d[Rings]");
    if (at >= 0)
        text.ReplaceRange(at, 9, count);
    return text;
}

CButtonOverlayImage::CButtonOverlayImage(CJWindow* parent, const char* sequenceName)
    : CWindowedBrowsableImage(parent)
{
    CSequenceList& sequences = GetSequenceList();
    SetImage(CSequenceList::CreateReference(&sequences, sequences.FindOrFail(sequenceName, -1)));
}

bool CButtonOverlayImage::MouseDown(int32_t, CPoint)
{
    return false;
}

bool CButtonOverlayImage::TrackMouse(CPoint, CPoint, uint32_t, const CSequence*&)
{
    return false;
}

CRoundThumbnailButton::CRoundThumbnailButton(CJWindow* parent, uint32_t round)
    : CJButton(parent, RoundCaption(round))
    , m_pPicture(std::make_unique<CFrame>())
{
    CBrickLayout* layout = GetCurrentRoundSet()->GetRound(round);
    // A round without a layout still gets a button, showing the picture for unreadable rounds.
    m_pPicture->CopyFrom(layout != nullptr ? *layout->GetThumbnail() : *GetUnreadableRoundThumbnail());
    SetImages(m_pPicture.get(), false, true);
}

CRoundThumbnailButton::~CRoundThumbnailButton() = default;

void CRoundThumbnailButton::Draw(CFrameInterface& frame)
{
    CJButton::Draw(frame);
    const CRect caption = GetCaptionRect();
    frame.FillRect(
        CRect{caption.left - kNumberPlatePadding, caption.top, caption.right + kNumberPlatePadding, caption.bottom},
        kNumberPlate);
    // The plate covers whatever the base button drew there, so the number has to be drawn after
    // it.
    DrawText(frame, caption.right, caption.top, JUSTIFY_RIGHT);
}

CRect CRoundThumbnailButton::GetCaptionRect() const
{
    CFont* font = GetFont();
    const int32_t right = GetClientWidth() - GetMargin();
    // Without a font the rectangle has no width or height, but keeps its right edge at the margin.
    if (font == nullptr)
        return CRect{right, 0, right, 0};
    // Measured from the bottom-right corner inward: a client width of 100, a margin of 4 and text
    // 16 wide give left 80 and right 96. Draw widens the plate by its padding, to 78 and 98.
    const int32_t top = GetClientHeight() - GetMargin() - font->GetHeight();
    return CRect{right - font->GetTextWidth(GetText()), top, right, top + font->GetLineHeight()};
}

void CRoundThumbnailButton::AddRingMarker(bool allRings, uint32_t ringSum, const CString& allRingsText)
{
    if (!allRings && ringSum == 0)
        return;
    CButtonOverlayImage* marker = new CButtonOverlayImage(this, "Coin");
    if (allRings)
        marker->SetTooltip(allRingsText, -1);
    else
    {
        // The overlay's constructor made this image as a sequence reference, which the cast relies
        // on. Stopping it keeps the partial marker still.
        static_cast<CSequenceRef*>(marker->GetImage())->Stop();
        marker->SetOpacity(kPartialMarkerOpacity);
        marker->SetTooltip(PartialRingsText(ringSum), -1);
    }
    AddChild(marker, place::BOTTOM_LEFT);
}

void CRoundThumbnailButton::AddLockPicture(const char* sequenceName)
{
    AddChild(new CButtonOverlayImage(this, sequenceName), place::CENTRED);
}
