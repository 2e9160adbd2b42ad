/*
 * Appends a Call for each line, pixel, blit and fill instead of drawing it, so a test can read the
 * calls in order. The meaning of the four numbers depends on the kind of call.
 */
#include "tests/support/pictures/recording_frame.h"

#include "engine/blit/types/blit_type.h"
#include "engine/core/color/color.h"

void CRecordingFrame::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const CColor& colour)
{
    Call call{LINE, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
              static_cast<float>(y1), &colour};
    // The call also holds the address of the caller's colour, which may be gone when the test
    // looks; fillColour is set from the colour itself.
    call.fillColour = colour;
    calls.push_back(call);
}

void CRecordingFrame::DrawLineAA(float x0, float y0, float x1, float y1, const CColor& colour)
{
    Call call{LINE_AA, x0, y0, x1, y1, &colour};
    call.fillColour = colour;
    calls.push_back(call);
}

void CRecordingFrame::SetPixel(int32_t x, int32_t y, const CColor& colour)
{
    Call call{PIXEL, static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, &colour};
    call.fillColour = colour;
    calls.push_back(call);
}

bool CRecordingFrame::Blit(CFrameInterface* source, CRect& sourceRect, CRect& destinationRect, CBlitType* blitType)
{
    // Holds position and size, not two corners: a destination from left 10 to right 30 gives a
    // width of 20. A null blit type counts as opacity 1.
    Call call{BLIT,
              static_cast<float>(destinationRect.left),
              static_cast<float>(destinationRect.top),
              static_cast<float>(destinationRect.right - destinationRect.left),
              static_cast<float>(destinationRect.bottom - destinationRect.top),
              nullptr,
              blitType != nullptr ? blitType->GetOpacity() : 1.0f,
              255,
              destinationRect};
    call.source = source;
    call.sourceRect = sourceRect;
    call.blitType = blitType;
    calls.push_back(call);
    return true;
}

void CRecordingFrame::FillRect(const CRect& rect, const CColor& colour)
{
    // Unlike a blit, a fill keeps its right and bottom edges, and no colour address.
    calls.push_back(Call{FILL, static_cast<float>(rect.left), static_cast<float>(rect.top),
                         static_cast<float>(rect.right), static_cast<float>(rect.bottom), nullptr, 1.0f,
                         colour.m_Alpha, rect, colour});
}

bool CRecordingFrame::GetPixel(int32_t, int32_t, CColor& colour) const
{
    // There are no pixels to read, so the colour becomes all zero and the answer is false.
    colour.SetRGBA(0, 0, 0, 0);
    return false;
}
