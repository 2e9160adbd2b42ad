#pragma once

#include <cstdint>

#include "engine/core/geometry/rect.h"

class CBlitType;
class CFrame;
class CFrameInterface;
class CFrameOverlayOptions;
class CScreenFrame;
class TextSubstitutionList;

// A picture on a slide, and whether the slide show deletes it.
struct CSlide
{
    CFrame* frame;
    bool owned;
};

// Full-screen still pictures, one at a time, centred on the screen frame:
// each fades in from black (through the palette for 8-bit pictures) and,
// when the next comes or the show hides it, fades out again after waiting
// out the delay or a key or a newly pressed mouse button. Overlay texts are
// drawn onto a copy, so a caller's picture is never written.
//
// Each step of a fade draws and presents once, a frame of the engine's
// frame counter; the settled picture at a fade's end is presented until
// every surface of the flip chain holds it, so a later present that draws
// nothing shows it still.
class CSlideShow
{
public:
    CSlideShow();
    // Releases the current slide without fading.
    ~CSlideShow();

    // Shows a picture the caller keeps. A run-length frame is fatal.
    void ShowFrame(CFrame* frame, CFrameOverlayOptions* overlays = nullptr,
                   const TextSubstitutionList* substitutions = nullptr);
    // Takes the slide (allocated with new) and shows it; a slide without a
    // picture or pixels is dropped.
    void Show(CSlide* slide, CFrameOverlayOptions* overlays, const TextSubstitutionList* substitutions);
    // Waits, fades the current picture out and releases it.
    void Hide();
    // Returns at once the first time; later only once the delay has passed
    // since the last wait ended, or a key or a mouse button is pressed
    // while it waits.
    void WaitForDelay();
    // Clears the destination and draws the picture centred on it: on the
    // screen, through its brightness; on a plain frame, the picture's own
    // pixels.
    void DrawCentered(CFrameInterface& destination);

    void SetDelay(float seconds) { m_Delay = seconds; }
    float GetDelay() const { return m_Delay; }
    // 8-bit pictures fade to the current palette instead of their own.
    void SetUseCurrentPalette(bool use) { m_UseCurrentPalette = use; }
    const CSlide* GetCurrentSlide() const { return m_pCurrentSlide; }
    const CRect& GetDestinationRect() const { return m_DestinationRect; }

    CSlideShow(const CSlideShow&) = delete;
    CSlideShow& operator=(const CSlideShow&) = delete;

private:
    void PresentStep(CScreenFrame& screen);
    void PresentSettled(CScreenFrame& screen);
    // Draws and presents the times given, then counts one frame.
    void Present(CScreenFrame& screen, int32_t times);
    void ReleaseSlide();
    // Time in seconds since the last call, for the fade loops.
    float TakeElapsedSeconds(uint32_t& last);

    uint32_t m_LastSlideTime;
    float m_Delay;
    CRect m_SourceRect;
    CRect m_DestinationRect;
    CBlitType* m_pBlitType;
    CSlide* m_pCurrentSlide;
    bool m_UseCurrentPalette;
};
