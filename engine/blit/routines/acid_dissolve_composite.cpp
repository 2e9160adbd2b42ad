/*
 * Draws a brick, overlaid and cut to a mask, by way of three temporary frames. DrawAcidComposite
 * finds where brick and mask overlap, builds the colours in a 16-bit frame and the coverage of
 * brick and mask in two 8-bit ones, and reduces these to their minimum. The result is lent to the
 * colour frame as stream 4, and one masked blend puts it on the destination. The small blit types
 * here exist to run these steps through the frames' ordinary blit calls, which supply rows and
 * clipping.
 */
#include "engine/blit/routines/acid_dissolve_composite.h"

#include <algorithm>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/routines/blit_rows.h"
#include "engine/blit/routines/run_length_renderers.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_clipping.h"

namespace {

// ---- coverage: the brick's streams drawn without their alpha

void CopyIgnoringAlpha(uint8_t* destination, const uint8_t* source, const uint8_t*, uint32_t count)
{
    // Translucent pixels are copied at full strength, two bytes each. Their alpha is applied once,
    // later, through the coverage mask; blending here as well would count it twice and mix in the
    // work frame's black.
    std::copy(source, source + 2 * count, destination);
}

void FillIgnoringAlpha(uint8_t* destination, uint32_t value, uint32_t, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        Store16(destination + 2 * i, value);
}

void OpaqueCoverage(uint8_t* destination, const uint8_t*, uint32_t count)
{
    std::fill(destination, destination + count, uint8_t{255});
}

void OpaqueFillCoverage(uint8_t* destination, uint32_t, uint32_t count)
{
    // The source pointer may be null because OpaqueCoverage never reads it.
    OpaqueCoverage(destination, nullptr, count);
}

void AlphaCoverage(uint8_t* destination, const uint8_t*, const uint8_t* alpha, uint32_t count)
{
    std::copy(alpha, alpha + count, destination);
}

void AlphaFillCoverage(uint8_t* destination, uint32_t, uint32_t alpha, uint32_t count)
{
    std::fill(destination, destination + count, static_cast<uint8_t>(alpha));
}

void Coverage16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                const CRect& destinationRect, CBlitType*)
{
    static const RunKernelRow copy = SameKernelInEverySlot(CopyIgnoringAlpha);
    static const RunKernelRow fill = SameKernelInEverySlot(FillIgnoringAlpha);
    // The first pair of kernels serves the opaque runs and the second the translucent ones, which
    // are the runs that need the kernels above.
    DrawRle16AlphaThrough(source, sourceRect, destination, destinationRect, {&RunKernelTable[10], &RunKernelTable[11]},
                          {&copy, &fill}, RunRowsFor(source, sourceRect));
}

void Coverage8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
               const CRect& destinationRect, CBlitType*)
{
    static const RunKernelRow opaque = SameKernelInEverySlot(OpaqueCoverage);
    static const RunKernelRow opaqueFill = SameKernelInEverySlot(OpaqueFillCoverage);
    static const RunKernelRow alpha = SameKernelInEverySlot(AlphaCoverage);
    static const RunKernelRow alphaFill = SameKernelInEverySlot(AlphaFillCoverage);
    // Writes one byte a pixel: 255 for opaque runs and the alpha itself for translucent ones.
    // Pixels outside the runs keep the frame's 0.
    DrawRle16AlphaTo8Through(source, sourceRect, destination, destinationRect, {&opaque, &opaqueFill},
                             {&alpha, &alphaFill}, RunRowsFor(source, sourceRect));
}

// ---- the smaller of two coverages

void Minimum8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
              const CRect& destinationRect, CBlitType*)
{
    ForEachRow<1, 1>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // The destination is also an operand: brick coverage 200 under mask coverage 90 leaves 90,
        // and 0 on either side leaves 0.
        for (int32_t x = 0; x < count; x++)
            to[x] = std::min(to[x], from[x]);
    });
}

// ---- the composite: the colour frame carries the mask in its stream-4
// slot, one byte per pixel at the colour pixel's position.

void MaskedBlend16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                   const CRect& destinationRect, CBlitType*)
{
    // The source must have its mask set in stream 4 before this routine runs; there is no test for
    // a missing one.
    const uint8_t* mask = source->GetStream4Data();
    const int32_t* maskRows = source->GetStream4RowOffsets();
    const int32_t* sourceRows = source->GetRowOffsets();
    const int32_t* destinationRows = destination->GetRowOffsets();
    const uint8_t* colours = source->GetPixels();
    uint8_t* pixels = destination->GetPixels();
    const int32_t width = destinationRect.right - destinationRect.left;
    for (int32_t y = 0; y < destinationRect.bottom - destinationRect.top; y++)
    {
        const int32_t sourceY = sourceRect.top + y;
        const uint8_t* weights = mask + maskRows[sourceY] + sourceRect.left;
        // Row offsets of the colours count pixels, so the sum is doubled: offset 640 and left 10
        // give byte 1300. The mask has one byte a pixel and needs no doubling.
        const uint8_t* from = colours + (static_cast<size_t>(sourceRows[sourceY]) + sourceRect.left) * 2;
        uint8_t* to =
            pixels + (static_cast<size_t>(destinationRows[destinationRect.top + y]) + destinationRect.left) * 2;
        for (int32_t x = 0; x < width; x++)
            Store16(to + 2 * x, Blend565(Load16(to + 2 * x), Load16(from + 2 * x), weights[x]));
    }
}

// The helpers' blit types: plain, opaque, built once.
class CAcidHelperBlitType : public CBlitType
{
public:
    CAcidHelperBlitType(int32_t sourceBits, int32_t sourceEncoding, int32_t destinationBits, BlitRoutine routine,
                        BlitRoutine second = nullptr)
    {
        AddEntry(sourceBits, sourceEncoding, destinationBits, 0, routine);
        // The second routine takes the same source but draws onto 8 bits, so one blit type can
        // serve two kinds of destination.
        if (second)
            AddEntry(sourceBits, sourceEncoding, 8, 0, second);
    }
};

CBlitType& Coverage()
{
    // The destination's depth picks the routine: a 16-bit frame receives the brick's colours, an
    // 8-bit frame its coverage.
    static CAcidHelperBlitType s_Coverage(16, 4, 16, Coverage16, Coverage8);
    return s_Coverage;
}

CBlitType& Minimum()
{
    static CAcidHelperBlitType s_Minimum(8, 0, 8, Minimum8);
    return s_Minimum;
}

CBlitType& MaskedBlend()
{
    static CAcidHelperBlitType s_MaskedBlend(16, 0, 16, MaskedBlend16);
    return s_MaskedBlend;
}

// A zeroed work frame over the work rectangle, in the brick's coordinates.
void MakeWorkFrame(CFrame& frame, const CRect& work, int32_t bits)
{
    frame.Create(static_cast<uint32_t>(work.right - work.left), static_cast<uint32_t>(work.bottom - work.top), bits);
    // Gives pixel (0, 0) the coordinates of the work rectangle's corner, so that brick, mask and
    // overlay can be drawn at their own coordinates without further sums.
    frame.SetUpperLeftOffset(work.left, work.top);
}

} // namespace

void DrawAcidComposite(CFrameInterface* brick, const CRect& sourceRect, CFrameInterface* destination,
                       const CRect& destinationRect, CFrameInterface* mask, CFrameInterface* overlay, int32_t xOffset,
                       int32_t yOffset)
{
    CRect work;
    brick->GetBounds(work);
    // Kept now, because the clipping below shrinks work and the brick's own corner is needed again
    // for the final position.
    const int32_t brickLeft = work.left, brickTop = work.top;
    CRect covered;
    mask->GetBounds(covered);
    covered = CRect{covered.left + xOffset, covered.top + yOffset, covered.right + xOffset, covered.bottom + yOffset};
    // With a brick from -20 to 20 and a mask from -10 to 10 moved by 15, the mask covers 5 to 25
    // and work becomes 5 to 20. No overlap means nothing to draw.
    if (!ClipRect(covered, work))
        return;

    CFrame colour, coverage, maskCoverage;
    MakeWorkFrame(colour, work, 16);
    MakeWorkFrame(coverage, work, 8);
    MakeWorkFrame(maskCoverage, work, 8);
    // Without memory for a work frame the destination stays as it was.
    if (colour.GetPixels() == nullptr || coverage.GetPixels() == nullptr || maskCoverage.GetPixels() == nullptr)
        return;
    colour.BlitAt(brick, 0, 0, &Coverage());
    // Drawn after the brick so that it lies on top. Overlay pixels outside the brick do not show,
    // since the coverage there is 0.
    colour.BlitAt(overlay, xOffset, yOffset, &GetBlitNormal());
    coverage.BlitAt(brick, 0, 0, &Coverage());
    // The mask needs a frame of its own: drawn straight into coverage, it would overwrite the
    // brick's values before the minimum could be taken.
    maskCoverage.BlitAt(mask, xOffset, yOffset, &Coverage());
    coverage.BlitAt(&maskCoverage, 0, 0, &Minimum());

    // Brick pixel (sl, st) is drawn at destination pixel (dl, dt); the work
    // frame's pixel (0, 0) is brick pixel (W left - brick left, W top -
    // brick top). Blits take hot-spot coordinates: the destination's offset
    // is added back.
    const int32_t x = destinationRect.left - sourceRect.left + work.left - brickLeft;
    // With destination top 100, source top 8, work top 5 and brick top -20, y is 100 - 8 + 5 + 20
    // = 117: the work frame starts at brick row 25, which is 17 rows below source row 8.
    const int32_t y = destinationRect.top - sourceRect.top + work.top - brickTop;
    const int32_t hotX = destination->GetUpperLeftXOffset(), hotY = destination->GetUpperLeftYOffset();
    // From here on the frame is addressed by plain pixels, to match the from rectangle that starts
    // at 0.
    colour.SetUpperLeftOffset(0, 0);
    CRect from{0, 0, colour.GetWidth(), colour.GetHeight()};
    CRect into{x + hotX, y + hotY, x + hotX + colour.GetWidth(), y + hotY + colour.GetHeight()};
    const CRect allowed{destinationRect.left + hotX, destinationRect.top + hotY, destinationRect.right + hotX,
                        destinationRect.bottom + hotY};
    // The work frame covers the whole overlap, which can reach beyond the part of the brick being
    // drawn. Both rectangles are trimmed together so that pixels keep their places.
    if (!ClipBlitRects(allowed, from, into))
        return;
    // Lends the mask without copying it. The cast is needed for SetStream's parameter type;
    // MaskedBlend16 only reads the offsets.
    colour.SetStream(4, coverage.GetPixels(), const_cast<int32_t*>(coverage.GetRowOffsets()));
    destination->Blit(&colour, from, into, &MaskedBlend());
    // The lent pointers are taken back before the frames go: coverage, declared after colour, is
    // destroyed first and would leave colour pointing at freed memory.
    colour.SetStream(4, nullptr, nullptr);
}
