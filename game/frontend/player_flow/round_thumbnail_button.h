#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/windowed_browsable_image.h"

class CFrame;
class CPlayerStatsForRoundSet;

// A button showing a round's thumbnail, its caption (the 1-based number of
// its first round) right-aligned in the bottom-right corner.
//
// It shows a copy of the thumbnail of its own: the round replaces its
// picture when one is taken (F9, a changed round's start) and goes with its
// set, either of which may happen while the button is on screen.
class CRoundThumbnailButton : public CJButton
{
public:
    // round: 0-based index into the current round set.
    CRoundThumbnailButton(CJWindow* parent, uint32_t round);
    ~CRoundThumbnailButton() override;

    void Draw(CFrameInterface& frame) override;
    // Where the caption stands, in the button's own coordinates.
    CRect GetCaptionRect() const;

    // The ring marker at the bottom-left corner: the playing "Coin" when
    // every ring was found, a faded still one for some, none for none. The
    // texts name what was found.
    void AddRingMarker(bool allRings, uint32_t ringSum, const CString& allRingsText);
    // A picture of the "Sequences" library centred on the button.
    void AddLockPicture(const char* sequenceName);

private:
    std::unique_ptr<CFrame> m_pPicture;
};

// A picture laid over a button that lets presses through to it.
class CButtonOverlayImage : public CWindowedBrowsableImage
{
public:
    CButtonOverlayImage(CJWindow* parent, const char* sequenceName);

    bool MouseDown(int32_t button, CPoint point) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
};

// "Only 1 ring collected", "Only 7 rings collected" and so on.
CString PartialRingsText(uint32_t ringSum);
