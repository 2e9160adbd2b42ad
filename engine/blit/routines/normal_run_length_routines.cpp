/*
 * Matches run-length frames to the renderers that draw them, settling the opacity first. For
 * sources with alpha, PrepareOpacity runs before drawing: it may move the shared
 * CurrentOpacityRow, and its result picks the blend where the renderer takes such a choice. The
 * 8-bit sources pass a translucency level instead and leave that row alone. Since the row is one
 * global pointer, a blit must finish drawing before the next one prepares.
 */
#include "engine/blit/routines/normal_run_length_routines.h"

#include "engine/blit/routines/opacity_row.h"
#include "engine/blit/routines/run_length_renderers.h"

namespace {

// True when the blit type is not exactly opaque; the opacity row is then
// pointed at for the blends that read it.
bool PrepareOpacity(const CBlitType* blitType)
{
    // The comparison is exact, and at 1.0 the row stays where an earlier blit left it, so blends
    // chosen on a false result must not read it.
    if (blitType->GetOpacity() == 1.0f)
        return false;
    // With opacity byte 128, entry 255 is 128, the weight of an opaque pixel, and entry 200 is
    // floor(128 x 200 / 255) = 100.
    PointOpacityRowAt(blitType->GetOpacityByte());
    return true;
}

void Rle16AlphaTo16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, CBlitType* blitType, bool fourLane)
{
    const bool withOpacity = PrepareOpacity(blitType);
    // The four-lane choice can change pixels, not just speed: at opacity byte 128, a stored pixel
    // of alpha 255 weighs (255 x 128) >> 8 = 127 in four-lane steps but 128 by table lookup.
    const RunBlend blend = withOpacity ? (fourLane ? RunBlend::OPACITY_FOUR_LANE : RunBlend::OPACITY)
                                       : (fourLane ? RunBlend::OPAQUE_FOUR_LANE : RunBlend::OPAQUE);
    DrawRle16Alpha(source, sourceRect, destination, destinationRect, blend, RunRowsFor(source, sourceRect));
}

} // namespace

void BlitNormalRle8To8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                       const CRect& destinationRect, CBlitType* blitType)
{
    DrawRle8(source, sourceRect, destination, destinationRect, blitType->GetTranslucencyLevel(),
             RunRowsFor(source, sourceRect));
}

void BlitNormalRle8To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, CBlitType* blitType)
{
    DrawRle8To16(source, sourceRect, destination, destinationRect, blitType->GetTranslucencyLevel(),
                 RunRowsFor(source, sourceRect));
}

void BlitNormalRle16AlphaTo16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                              const CRect& destinationRect, CBlitType* blitType)
{
    Rle16AlphaTo16(source, sourceRect, destination, destinationRect, blitType, false);
}

void BlitNormalRle16AlphaTo16FourLane(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                                      const CRect& destinationRect, CBlitType* blitType)
{
    Rle16AlphaTo16(source, sourceRect, destination, destinationRect, blitType, true);
}

void BlitNormalRle16AlphaTo16FourLaneReference(CFrameInterface* source, const CRect& sourceRect,
                                               CFrameInterface* destination, const CRect& destinationRect,
                                               CBlitType* blitType)
{
    // The reference rows stand in for rows 18 to 23 in order.
    const RunKernelRow* lanes = RunKernelFourLaneReference;
    const bool withOpacity = PrepareOpacity(blitType);
    // Each pair is a copy row, then a fill row. At full opacity, opaque runs need no blend, so the
    // ordinary 5-6-5 copy and fill serve; otherwise lanes 2 and 3 weigh by the opacity alone.
    const RunKernelPair opaque =
        withOpacity ? RunKernelPair{&lanes[2], &lanes[3]} : RunKernelPair{&RunKernelTable[10], &RunKernelTable[11]};
    // Lanes 4 and 5 combine alpha with opacity, while 0 and 1 use the alpha only and never read
    // the opacity row.
    const RunKernelPair translucent =
        withOpacity ? RunKernelPair{&lanes[4], &lanes[5]} : RunKernelPair{&lanes[0], &lanes[1]};
    DrawRle16AlphaThrough(source, sourceRect, destination, destinationRect, opaque, translucent,
                          RunRowsFor(source, sourceRect));
}

void BlitNormalRle16AlphaTo24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                              const CRect& destinationRect, CBlitType* blitType)
{
    // Called only for its effect on the shared row; the result is dropped because the renderer
    // takes no blend choice.
    PrepareOpacity(blitType);
    DrawRle16AlphaTo24(source, sourceRect, destination, destinationRect, RunRowsFor(source, sourceRect));
}

void BlitNormalRle16AlphaTo32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                              const CRect& destinationRect, CBlitType* blitType)
{
    PrepareOpacity(blitType);
    DrawRle16AlphaTo32(source, sourceRect, destination, destinationRect, RunRowsFor(source, sourceRect));
}

void BlitRle24AlphaTo24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, CBlitType* blitType)
{
    // Arguments are evaluated before the call is entered, so the row is in place when drawing
    // starts.
    DrawRle24Alpha(source, sourceRect, destination, destinationRect, PrepareOpacity(blitType),
                   RunRowsFor(source, sourceRect));
}

void BlitRle24AlphaTo32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, CBlitType* blitType)
{
    DrawRle24AlphaTo32(source, sourceRect, destination, destinationRect, PrepareOpacity(blitType),
                       RunRowsFor(source, sourceRect));
}
