#include "game/frontend/player_flow/round_thumbnail_button.h"

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"

namespace {
CLocalizedString s_OneRing("Only 1 ring collected");
CLocalizedString s_SomeRings("Only %d[Rings] rings collected");

constexpr float kPartialMarkerOpacity = 0.3f;

CString RoundCaption(uint32_t round)
{
    CString caption;
    caption.Format("%d", static_cast<int32_t>(round) + 1);
    return caption;
}
} // namespace

CString PartialRingsText(uint32_t ringSum)
{
    if (ringSum == 1)
        return s_OneRing.GetText();
    CString text = s_SomeRings.GetText();
    CString count;
    count.Format("%u", ringSum);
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
    m_pPicture->CopyFrom(layout != nullptr ? *layout->GetThumbnail() : *GetUnreadableRoundThumbnail());
    SetImages(m_pPicture.get(), false, true);
}

CRoundThumbnailButton::~CRoundThumbnailButton() = default;

void CRoundThumbnailButton::Draw(CFrameInterface& frame)
{
    CJButton::Draw(frame);
    const int32_t fontHeight = GetFont() != nullptr ? GetFont()->GetHeight() : 0;
    DrawText(frame, GetClientWidth() - GetMargin(), GetClientHeight() - GetMargin() - fontHeight, 2);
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
