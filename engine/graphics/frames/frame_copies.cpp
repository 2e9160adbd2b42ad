// Frames derived from frames: copies of a rectangle (cutting frames out of
// a strip) and remapping a rectangle's lightness through a palette map.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/formats/palettes.h"

namespace {

// The 24-bit remap's channel table, rebuilt only when the ratio changes.
int32_t s_ChannelTable[256] = {};
// Zero matches the all-zero table from the start: a ratio of 0 sends every channel to 0, so that
// ratio needs no rebuild.
float s_ChannelTableRatio = 0.0f;

// The lightness ratio the map applies: the blue byte of the entry that the
// palette's middle grey maps to, over the grey's own. None without a
// palette or when the grey has no blue to compare with.
bool RemapRatio(const uint8_t* map, float& ratio)
{
    if (!CurrentPalette.Holds(CColorTable::PALETTE))
        return false;
    const uint8_t grey = CurrentPalette.FindNearestPaletteIndex(128, 128, 128, 0, 256);
    uint8_t red, green, blue, mappedBlue;
    CurrentPalette.GetEntry(grey, red, green, blue);
    // Red and green are overwritten here and play no part; only the two blue bytes are compared.
    CurrentPalette.GetEntry(map[grey], red, green, mappedBlue);
    if (blue == 0)
        return false;
    ratio = static_cast<float>(mappedBlue) / static_cast<float>(blue);
    return true;
}

} // namespace

// Only 8-bit pixels go through the map itself. The 16- and 24-bit cases read one entry of it, the
// grey's, and apply the resulting ratio to the whole rectangle; 32-bit frames are left as they
// are.
void CFrame::RemapRect(const CRect& rect, const uint8_t* map)
{
    CRect pixels;
    if (!IsWritablePlain() || !ClipToPixels(rect, pixels))
        return;
    switch (GetBitsPerPixel())
    {
    case 8:
        for (int32_t y = pixels.top; y < pixels.bottom; y++)
        {
            uint8_t* row = m_pPixels + m_pRowOffsets[y];
            for (int32_t x = pixels.left; x < pixels.right; x++)
                row[x] = map[row[x]];
        }
        break;
    case 16:
    {
        float ratio;
        if (!RemapRatio(map, ratio))
            return;
        // FillRect gets the caller's rectangle, not the clipped one, because it converts to pixel
        // coordinates itself. A ratio of 1.5 gives a strength of 0.1 and white at alpha 25; from 6
        // upwards the strength is 1 and the fill is opaque white. A ratio of 0.5 blends in black
        // at alpha 127.
        if (ratio > 1.0f)
        {
            const float strength = std::min((ratio - 1.0f) * 0.2f, 1.0f);
            FillRect(rect, CColor(255, 255, 255, static_cast<uint8_t>(strength * 255.0f)));
        }
        else
        {
            // The share of black is what the ratio takes away: an identity
            // map leaves the pixels as they are.
            FillRect(rect, CColor(0, 0, 0, static_cast<uint8_t>((1.0f - ratio) * 255.0f)));
        }
        break;
    }
    case 24:
    {
        float ratio;
        if (!RemapRatio(map, ratio))
            return;
        if (ratio != s_ChannelTableRatio)
        {
            // The ratio is a quotient of two bytes and so never negative, which leaves only the
            // upper end to cap: at 1.5, 100 becomes 150 and 200 stops at 255.
            for (int32_t i = 0; i < 256; i++)
                s_ChannelTable[i] = std::min(static_cast<int32_t>(std::nearbyint(ratio * static_cast<float>(i))), 255);
            s_ChannelTableRatio = ratio;
        }
        for (int32_t y = pixels.top; y < pixels.bottom; y++)
        {
            uint8_t* row = m_pPixels + static_cast<size_t>(m_pRowOffsets[y]) * 3;
            // x counts bytes here, three to a pixel, since all three channels share one table.
            for (int32_t x = pixels.left * 3; x < pixels.right * 3; x++)
                row[x] = static_cast<uint8_t>(s_ChannelTable[row[x]]);
        }
        break;
    }
    default:
        break;
    }
}

// Gives this frame the rectangle's size, with its origin at 0, and draws the overlapping part of
// the source into it. For a source of {0, 0, 16, 16} and a rectangle {-2, 0, 6, 8}, the part is
// {0, 0, 6, 8} and lands at {2, 0, 8, 8}; columns 0 and 1 stay cleared.
void CFrame::CopyRect(CFrameInterface* source, const CRect& rect)
{
    const uint32_t width = static_cast<uint32_t>(std::max(rect.right - rect.left, 0));
    const uint32_t height = static_cast<uint32_t>(std::max(rect.bottom - rect.top, 0));
    const int32_t pitch = AllocatePixels(width, height, source->GetBitsPerPixel());
    m_UpperLeftX = 0;
    m_UpperLeftY = 0;
    BuildRowTable(pitch, true);

    CRect sourceBounds;
    source->GetBounds(sourceBounds);
    CRect part = rect;
    // The blit covers only the part inside the source, so the rest has to be zeroed first.
    if (m_pPixels != nullptr)
        Clear();
    if (m_pPixels != nullptr && ClipRect(sourceBounds, part))
    {
        const CRect sourcePixels{part.left - sourceBounds.left, part.top - sourceBounds.top,
                                 part.right - sourceBounds.left, part.bottom - sourceBounds.top};
        const CRect destinationPixels{part.left - rect.left, part.top - rect.top, part.right - rect.left,
                                      part.bottom - rect.top};
        BlitClipped(source, sourcePixels, destinationPixels, &GetBlitNormal());
        if (source->GetBitsPerPixel() == 16 && !IsRunLengthFormat(source->GetFormat()) && source->GetStream4Data())
            CopyPlane(source, sourcePixels, destinationPixels);
    }

    CFrame* sourceFrame = source->IsKindOf(CFrame::SGetClassInfo()) ? static_cast<CFrame*>(source) : nullptr;
    if (sourceFrame && sourceFrame->GetPalette())
        SetPalette(*sourceFrame->GetPalette());
}

// The plane holds one byte a pixel, with rows m_Width apart in the copy, while the source's rows
// are found through its own row table.
void CFrame::CopyPlane(CFrameInterface* source, const CRect& sourcePixels, const CRect& destinationPixels)
{
    uint8_t* plane = AllocatePixelBlock(size_t{m_Width} * m_Height);
    if (plane == nullptr)
        return;
    const uint8_t* sourcePlane = source->GetStream4Data();
    const int32_t* sourceRows = source->GetRowOffsets();
    const size_t count = static_cast<size_t>(sourcePixels.right - sourcePixels.left);
    for (int32_t y = 0; y < sourcePixels.bottom - sourcePixels.top; y++)
        std::memcpy(plane + static_cast<size_t>(destinationPixels.top + y) * m_Width + destinationPixels.left,
                    sourcePlane + sourceRows[sourcePixels.top + y] + sourcePixels.left, count);
    // The draw form goes before the block it may have been derived from is freed. A failed
    // allocation returns earlier and leaves the old plane in place.
    ForgetDrawForm();
    FreePixelBlock(m_pStreamData[3]);
    m_pStreamData[3] = plane;
}

void CFrame::CopyFrom(const CObject& other)
{
    CObject::CopyFrom(other);
    if (!other.IsKindOf(CFrameInterface::SGetClassInfo()))
        return;
    CFrameInterface& source = const_cast<CFrameInterface&>(static_cast<const CFrameInterface&>(other));
    CRect bounds;
    source.GetBounds(bounds);
    CopyRect(&source, bounds);
    // This has to follow CopyRect, which sets both offsets to 0.
    SetUpperLeftOffset(source.GetUpperLeftXOffset(), source.GetUpperLeftYOffset());
}
