/*
 * Shows still pictures one after another on the screen frame, with a fade between them. Show hides
 * the current slide, which waits out the delay, fades to black and releases it, then takes the new
 * one, adds its texts and fades it in. Pictures with a palette fade through the palette; the
 * others fade by the screen's brightness in a timed loop. Every present goes through DrawCentered,
 * which also records the rectangles and blit type that the palette fades need, so a slide must be
 * presented before such a fade.
 */
#include "engine/graphics/slides/slide_show.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/core/program/error_report.h"
#include "engine/graphics/formats/color_table.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show_input.h"
#include "engine/platform/system/tick_counter.h"

namespace {

constexpr uint32_t kPaletteFadeMilliseconds = 500;

bool HasOwnPalette(const CFrame& frame)
{
    const CColorTable* palette = frame.GetPalette();
    return palette != nullptr && palette->HasData();
}

} // namespace

CSlideShow::CSlideShow()
    : m_LastSlideTime(0)
    , m_Delay(3.0f)
    , m_SourceRect{0, 0, 0, 0}
    , m_DestinationRect{0, 0, 0, 0}
    , m_pBlitType(nullptr)
    , m_pCurrentSlide(nullptr)
    , m_UseCurrentPalette(false)
{
}

CSlideShow::~CSlideShow()
{
    ReleaseSlide();
}

void CSlideShow::ReleaseSlide()
{
    if (m_pCurrentSlide == nullptr)
        return;
    // The slide record is always deleted, but its frame only when owned; a picture given to
    // ShowFrame stays with the caller.
    if (m_pCurrentSlide->owned)
        delete m_pCurrentSlide->frame;
    delete m_pCurrentSlide;
    m_pCurrentSlide = nullptr;
}

void CSlideShow::ShowFrame(CFrame* frame, CFrameOverlayOptions* overlays, const TextSubstitutionList* substitutions)
{
    if (frame != nullptr && IsRunLengthFormat(frame->GetFormat()))
    {
        ShowErrorReport(CString("Fatal Error"), CString("CSlideShow frames must not be compressed!"));
        ExitAfterFatalError();
    }
    // A null frame comes through to here as well, and Show drops it.
    Show(new CSlide{frame, false}, overlays, substitutions);
}

void CSlideShow::Show(CSlide* slide, CFrameOverlayOptions* overlays, const TextSubstitutionList* substitutions)
{
    if (slide == nullptr)
        return;
    // Checked before Hide, so a slide with nothing to show leaves the current one on the screen.
    if (slide->frame == nullptr || slide->frame->GetPixels() == nullptr)
    {
        if (slide->owned)
            delete slide->frame;
        delete slide;
        return;
    }
    // Must come before the pointer is replaced, since Hide fades and releases the slide it still
    // points to.
    Hide();
    m_pCurrentSlide = slide;

    if (overlays != nullptr)
    {
        CFrame* picture = slide->frame;
        // Texts go straight onto the picture only if the show owns it and it is already at the
        // display depth. Otherwise they go onto a copy.
        if (!slide->owned || picture->GetBitsPerPixel() != GetDisplayBitDepth())
        {
            CFrame* copy = CFrameOverlayOptions::DrawOverlaysOnCopy(overlays, *picture, substitutions);
            // Released after the copy is made, because this may delete the picture it was copied
            // from.
            ReleaseSlide();
            m_pCurrentSlide = new CSlide{copy, true};
        }
        else
        {
            CFrameOverlayOptions::DrawOverlays(overlays, picture, substitutions);
        }
    }

    CScreenFrame& screen = *GetScreenFrame();
    CFrame& picture = *m_pCurrentSlide->frame;
    if (HasOwnPalette(picture))
    {
        // Presenting first fills in the rectangles and the blit type passed to the fade below.
        PresentSettled(screen);
        const CColorTable& target = m_UseCurrentPalette ? GetCurrentPalette() : *picture.GetPalette();
        screen.FadePalette(&picture, &m_SourceRect, &m_DestinationRect, m_pBlitType, target, kPaletteFadeMilliseconds);
        return;
    }
    // Nothing is presented between these three calls, so the screen shows none of the fade-out,
    // just the steps of the fade-in.
    screen.FadeOut(1.0f, 5.0f, 0);
    screen.UpdateFade(1.0f);
    screen.FadeIn(0.5f, 0);
    uint32_t last = GetTickCount();
    while (screen.GetFadeFactor() < 1.0f)
    {
        PresentStep(screen);
        screen.UpdateFade(TakeElapsedSeconds(last));
    }
    PresentSettled(screen);
}

void CSlideShow::Hide()
{
    WaitForDelay();
    CScreenFrame& screen = *GetScreenFrame();
    if (m_pCurrentSlide == nullptr)
    {
        screen.FadePaletteToBlack(nullptr, nullptr, nullptr, nullptr, kPaletteFadeMilliseconds);
    }
    else if (HasOwnPalette(*m_pCurrentSlide->frame))
    {
        screen.FadePaletteToBlack(m_pCurrentSlide->frame, &m_SourceRect, &m_DestinationRect, m_pBlitType,
                                  kPaletteFadeMilliseconds);
    }
    else
    {
        screen.FadeOut(0.5f, 5.0f, 0);
        uint32_t last = GetTickCount();
        while (screen.GetFadeFactor() > 0.0f)
        {
            // The fade advances before each present, as the full picture is already on the screen.
            // Show does the reverse, to present its starting level first.
            screen.UpdateFade(TakeElapsedSeconds(last));
            PresentStep(screen);
        }
        PresentSettled(screen);
    }
    // Released last, since the fades above still draw from the slide's frame.
    ReleaseSlide();
}

float CSlideShow::TakeElapsedSeconds(uint32_t& last)
{
    const uint32_t now = GetTickCountAfter(last);
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms, or 0.032 seconds.
    const float seconds = static_cast<float>(now - last) * 0.001f;
    last = now;
    return seconds;
}

void CSlideShow::WaitForDelay()
{
    CSlideShowInput& input = GetSlideShowInput();
    input.ClearKeyboard();
    // A press before the wait (the one that ended the last, a button held
    // since) is no wish to skip this slide.
    input.TakeMouseButtonsPressed();
    uint32_t now = GetTickCount();
    // Zero means that no wait has ended yet, so the first call just records the time.
    if (m_LastSlideTime != 0)
    {
        const uint32_t delay = static_cast<uint32_t>(m_Delay * 1000.0f);
        while (now - m_LastSlideTime < delay)
        {
            input.PumpEvents();
            now = GetTickCountAfter(now);
            // A click counts by its press: pressed and let go within one
            // pump, the button is up again before it is read.
            if (input.TakeAnyPressedKey() || input.TakeMouseButtonsPressed() != 0)
                break;
        }
    }
    input.ClearKeyboard();
    // Stamped as the wait ends, so the fades that follow count towards the next delay. With a
    // delay of 3 seconds, a caller that returns 4 seconds later does not wait.
    m_LastSlideTime = now;
}

void CSlideShow::PresentStep(CScreenFrame& screen)
{
    Present(screen, 1);
}

// Four presents reach every surface of the longest flip chain (three).
void CSlideShow::PresentSettled(CScreenFrame& screen)
{
    Present(screen, 4);
}

void CSlideShow::Present(CScreenFrame& screen, int32_t times)
{
    for (int32_t i = 0; i < times; i++)
    {
        screen.LockBackBuffer();
        DrawCentered(screen);
        screen.UnlockBackBuffer();
        screen.Present();
    }
    GetSlideShowInput().AdvanceFrameCounter();
}

void CSlideShow::DrawCentered(CFrameInterface& destination)
{
    destination.Clear();
    if (m_pCurrentSlide == nullptr)
        return;
    CRect bounds;
    m_pCurrentSlide->frame->GetBounds(bounds);
    // Half the spare room goes on each side: a picture from 0 to 400 on a screen 800 wide moves by
    // 200, to 200 to 600. One 1000 wide moves by -100 and overhangs both edges equally.
    const int32_t dx = (destination.GetWidth() + bounds.left - bounds.right) / 2;
    const int32_t dy = (destination.GetHeight() + bounds.top - bounds.bottom) / 2;
    m_SourceRect = bounds;
    m_DestinationRect = CRect{bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
    m_pBlitType = &GetBlitNormal();
    // Blit is given copies, so the members keep the full rectangles for the palette fades whatever
    // it does to its arguments.
    CRect source = m_SourceRect;
    CRect target = m_DestinationRect;
    destination.Blit(m_pCurrentSlide->frame, source, target, m_pBlitType);
}
