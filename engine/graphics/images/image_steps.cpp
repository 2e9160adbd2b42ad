/*
 * Implements the pixel work of the single image steps, which a filter chain calls in ascending
 * type order. Most of them change the pixels in place, with bytes in the order blue, green, red,
 * alpha. Trimming and the 24 to 32-bit conversion instead build a second frame and move its
 * picture back through TakePicture, together with the offset it should have. Black to transparent
 * also depends on the chain, as the target depth decides between palette index 0 and an alpha
 * value.
 */
#include "engine/graphics/images/image_steps.h"

#include <algorithm>
#include <memory>

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/formats/color_quantizer.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_rows.h"
#include "engine/graphics/formats/palettes.h"

namespace {

// Only the picture is replaced, never the object: copying the plain frame
// over a stand-alone frame as an object would put its load options (the
// ones the editor just changed) back to their defaults.
void TakePicture(CFrame& frame, CFrame& picture, int32_t x, int32_t y)
{
    CRect bounds;
    picture.GetBounds(bounds);
    frame.CopyRect(&picture, bounds);
    // Set after the copy, so the caller's offset holds whatever the copy does to it.
    frame.SetUpperLeftOffset(x, y);
}

} // namespace

void ConvertFrame24To32(CFrame& frame)
{
    CFrame copy;
    copy.Create(static_cast<uint32_t>(frame.GetWidth()), static_cast<uint32_t>(frame.GetHeight()), 32);
    if (copy.GetPixels() != nullptr && frame.GetPixels() != nullptr)
    {
        const CRect all{0, 0, frame.GetWidth(), frame.GetHeight()};
        copy.BlitClipped(&frame, all, all, &GetBlitNormal());
    }
    TakePicture(frame, copy, frame.GetUpperLeftXOffset(), frame.GetUpperLeftYOffset());
}

bool CImageStepCenterHotSpot::ApplyStep(CFrame& frame, const CRect& context)
{
    // Odd sizes round down: a 101 by 50 image at offset 0, 0 moves to -50, -25. This step sorts
    // before the trim, so the centre is that of the untrimmed image.
    const uint32_t halfWidth = static_cast<uint32_t>(context.right - context.left) >> 1;
    const uint32_t halfHeight = static_cast<uint32_t>(context.bottom - context.top) >> 1;
    frame.SetUpperLeftOffset(frame.GetUpperLeftXOffset() - static_cast<int32_t>(halfWidth),
                             frame.GetUpperLeftYOffset() - static_cast<int32_t>(halfHeight));
    return true;
}

bool CImageStepAlphaThreshold::ApplyStep(CFrame& frame, const CRect&)
{
    // The threshold itself survives: with 5, alpha 0 to 4 becomes 0. The colour bytes stay.
    return ForEachPixel32(frame, [this](uint8_t* pixel) {
        if (pixel[3] < m_Threshold)
            pixel[3] = 0;
    });
}

namespace {

// All three channels must be below 40, so their order does not matter and palette entries and
// pixels share the test: 39, 39, 39 passes, 40, 0, 0 does not.
bool IsNearBlack(const uint8_t* bytes)
{
    return bytes[0] < 40 && bytes[1] < 40 && bytes[2] < 40;
}

// At 8 bits black is index 0, so near-black pixels become it.
bool BlackToTransparentFor8(CFrame& frame)
{
    // A frame with nothing to change is no failure.
    if (!IsPlainFrameWithPixels(frame))
        return true;
    const int32_t bits = frame.GetBitsPerPixel();
    if (bits == 8)
    {
        CColorTable& palette = GetCurrentPalette();
        // Indices cannot be judged without the colours behind them.
        if (!palette.Holds(CColorTable::PALETTE))
            return false;
        for (int32_t y = 0; y < frame.GetHeight(); y++)
        {
            uint8_t* row = PlainFrameRow(frame, y);
            // Palette entries take three bytes, so index 10 is judged by bytes 30 to 32.
            for (int32_t x = 0; x < frame.GetWidth(); x++)
                if (row[x] != 0 && IsNearBlack(palette.GetData() + row[x] * 3))
                    row[x] = 0;
        }
    }
    else if (bits == 24 || bits == 32)
    {
        const int32_t bytes = bits / 8;
        for (int32_t y = 0; y < frame.GetHeight(); y++)
        {
            uint8_t* pixel = PlainFrameRow(frame, y);
            // A match clears the whole pixel, including alpha at 32 bits.
            for (int32_t x = 0; x < frame.GetWidth(); x++, pixel += bytes)
                if (IsNearBlack(pixel))
                    std::fill(pixel, pixel + bytes, 0);
        }
    }
    return true;
}

} // namespace

bool CImageStepBlackToTransparent::ApplyStep(CFrame& frame, const CRect&)
{
    if (frame.GetWidth() == 0)
        return false;
    if (GetTargetDepth() == 8)
        return BlackToTransparentFor8(frame);
    // A 24-bit pixel has no byte for alpha, so the frame is widened first.
    if (frame.GetBitsPerPixel() == 24 && IsPlainFrameWithPixels(frame))
        ConvertFrame24To32(frame);
    // Alpha becomes the brightest channel: blue 10, green 200, red 30 gets alpha 200, and the
    // un-premultiply step later turns the colour into 13, 255, 38. Pixels with alpha 5 or less are
    // skipped, so transparent ones with bright colour do not appear.
    ForEachPixel32(frame, [](uint8_t* pixel) {
        if (pixel[3] > 5)
            pixel[3] = std::max({pixel[0], pixel[1], pixel[2]});
    });
    return true;
}

bool CImageStepMaxColorThreshold::ApplyStep(CFrame& frame, const CRect&)
{
    // Only the brightest channel counts, and alpha is cleared too: at 15, a pixel whose maximum is
    // 14 vanishes and one with 15 stays.
    return ForEachPixel32(frame, [this](uint8_t* pixel) {
        if (std::max({pixel[0], pixel[1], pixel[2]}) < m_Threshold)
            std::fill(pixel, pixel + 4, 0);
    });
}

bool CImageStepTrim::ApplyStep(CFrame& frame, const CRect&)
{
    const int32_t x = frame.GetUpperLeftXOffset();
    const int32_t y = frame.GetUpperLeftYOffset();
    // Zeroed so that the content bounds count from the frame's own corner; the saved offset is
    // added back below.
    frame.SetUpperLeftOffset(0, 0);
    CRect bounds;
    frame.GetContentBounds(bounds);
    // An image without content loses its pixels and keeps offset 0, 0, which still counts as
    // success.
    if (bounds.right == bounds.left)
    {
        frame.FreePixels();
        return true;
    }
    CFrame part;
    part.CopyRect(&frame, bounds);
    // The cut margin moves into the offset, so the picture stays in place: offset -50, -25 with
    // content starting at 10, 4 becomes -40, -21.
    TakePicture(frame, part, x + bounds.left, y + bounds.top);
    return true;
}

bool CImageStepUnpremultiply::ApplyStep(CFrame& frame, const CRect&)
{
    return ForEachPixel32(frame, [](uint8_t* pixel) {
        const uint8_t alpha = pixel[3];
        // Zero alpha would divide by zero, and full alpha changes nothing.
        if (alpha == 0 || alpha == 255)
            return;
        // The divisor grows to the brightest channel, so no channel passes
        // 255 by much before the cap.
        const float k = 0.003921569f;
        float divisor = static_cast<float>(alpha) * k;
        // With alpha 100 and a channel of 200, the quotient would be 510, so the divisor rises
        // from about 0.39 to 0.78 and that channel ends at 255. All three channels share the
        // divisor, which keeps their proportions.
        for (int32_t channel = 2; channel >= 0; channel--)
            if (static_cast<float>(pixel[channel]) / divisor > 255.0f)
                divisor = static_cast<float>(pixel[channel]) * k;
        for (int32_t channel = 0; channel < 3; channel++)
        {
            const float value = static_cast<float>(pixel[channel]) / divisor + 0.5f;
            pixel[channel] = static_cast<uint8_t>(std::min(255.0f, value));
        }
    });
}

bool CImageStepPaletteReduce::ApplyStep(CFrame& frame, const CRect&)
{
    // Only the palette is rebuilt, from the colours of the 24-bit pixels, which stay as they are.
    CColorTable* palette = frame.GetPalette();
    if (palette == nullptr || frame.GetBitsPerPixel() != 24 || !IsPlainFrameWithPixels(frame))
        return true;
    std::unique_ptr<uint32_t[]> histogram(new uint32_t[COLOR_HISTOGRAM_CELLS]);
    // The new array starts uninitialised, so it must be cleared before counting.
    ClearColorHistogram(histogram.get());
    CountColorHistogram(histogram.get(), frame);
    BuildPaletteFromHistogram(*palette, histogram.get());
    return true;
}
