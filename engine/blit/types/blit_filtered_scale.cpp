/*
 * Scales a rectangle in two stages held in temporary 16-bit frames: the first takes the source
 * pixels at their own size, the second the resampled result, which is then drawn at the
 * destination's place. The format pairs share one routine, since the copies in and out do the
 * conversion. The blit type handed in is not read, so both copies use the shared Normal object and
 * whatever opacity it holds.
 */
#include "engine/blit/types/blit_filtered_scale.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/routines/scale_resampler.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/image_filter_chain.h"

namespace {

// The rectangles arrive in pixel coordinates; the frames' own blits take
// hot-spot coordinates, so the upper-left offsets are added back.
void FilteredScale(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                   const CRect& destinationRect, CBlitType*)
{
    const int32_t sourceWidth = sourceRect.right - sourceRect.left;
    const int32_t sourceHeight = sourceRect.bottom - sourceRect.top;
    const int32_t width = destinationRect.right - destinationRect.left;
    const int32_t height = destinationRect.bottom - destinationRect.top;
    // Tested before the sizes are cast to unsigned, where a negative one would become a huge
    // frame.
    if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0)
        return;
    CFrame working;
    // Exactly the size of the source rectangle: the resampler is given whole frames and no
    // rectangles, so nothing outside the selection can enter the result.
    working.Create(static_cast<uint32_t>(sourceWidth), static_cast<uint32_t>(sourceHeight), 16);
    const int32_t sourceX = source->GetUpperLeftXOffset(), sourceY = source->GetUpperLeftYOffset();
    // With an offset of -4, pixel column 10 is asked for as hot-spot column 6.
    CRect from{sourceRect.left + sourceX, sourceRect.top + sourceY, sourceRect.right + sourceX,
               sourceRect.bottom + sourceY};
    CRect into{0, 0, sourceWidth, sourceHeight};
    CBlitNormal& normal = GetBlitNormal();
    // If the copy in fails, the destination has not been touched yet.
    if (!working.Blit(source, from, into, &normal))
        return;
    CFrame scaled;
    scaled.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 16);
    GetScaleResampler().Resample(scaled, working);
    if (destination->GetBitsPerPixel() == 8)
    {
        // Back to palette indices, dithered, as a load step would.
        CImageFilterChain chain;
        chain.InsertStep(new CBitDepthFilter(8, true));
        chain.Apply(scaled);
    }
    destination->BlitAt(&scaled, destinationRect.left + destination->GetUpperLeftXOffset(),
                        destinationRect.top + destination->GetUpperLeftYOffset(), &normal);
}

} // namespace

CBlitFilteredScale::CBlitFilteredScale()
    : CBlitType(SCALES)
{
    // Pairs are matched exactly on bits and encoding, so one that is not listed, such as 32 to 32,
    // finds no routine.
    AddEntry(8, 0, 8, 0, FilteredScale);
    AddEntry(16, 0, 16, 0, FilteredScale);
    AddEntry(24, 0, 24, 0, FilteredScale);
    AddEntry(32, 0, 24, 0, FilteredScale);
}

CBlitFilteredScale& GetBlitFilteredScale()
{
    static CBlitFilteredScale s_FilteredScale;
    return s_FilteredScale;
}
