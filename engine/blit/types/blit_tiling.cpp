/*
 * Fills rectangles with a repeating source in two ways. Tiling wraps coordinates with bit masks
 * and copies pixels itself, or rewrites the colour values inside a run-length frame without
 * changing its codes. Repeating places whole copies of the source side by side, clips each to the
 * rectangle and draws it with Normal's routine, lending the shared Normal object this type's
 * opacity for the duration.
 */
#include "engine/blit/types/blit_tiling.h"

#include <algorithm>
#include <cstring>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/routines/blit_rows.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/images/run_length_stream.h"

namespace {

// Checked before any drawing: the wrap and repeat code reads the tables unconditionally, and Phase
// divides by the width and height.
bool HasPixels(const CFrameInterface* frame)
{
    return frame->GetPixels() != nullptr && frame->GetRowOffsets() != nullptr && frame->GetWidth() > 0 &&
           frame->GetHeight() > 0;
}

// Masks of the form 2^n - 1, which replace a remainder by a single AND.
struct Wrap
{
    int32_t widthMask;
    int32_t heightMask;
};

Wrap WrapOf(const CFrameInterface* texture)
{
    // A width shift of 6 gives the mask 63: column 70 becomes 6, and column -1 becomes 63, so
    // negative positions wrap correctly too.
    return Wrap{(1 << texture->GetWidthShift()) - 1, (1 << texture->GetHeightShift()) - 1};
}

template <int SourceBytes, int DestinationBytes>
void WrapCopy(CFrameInterface* texture, const CRect& sourceRect, CFrameInterface* destination,
              const CRect& destinationRect, CBlitType*)
{
    if (!HasPixels(texture))
        return;
    const Wrap wrap = WrapOf(texture);
    const int32_t* textureRows = texture->GetRowOffsets();
    const uint8_t* texels = texture->GetPixels();
    const int32_t* destinationRows = destination->GetRowOffsets();
    uint8_t* pixels = destination->GetPixels();
    const int32_t width = destinationRect.right - destinationRect.left;
    for (int32_t r = 0; r < destinationRect.bottom - destinationRect.top; r++)
    {
        // The mask is applied to the sum, so the source rectangle may start or run outside the
        // texture.
        const uint8_t* from =
            texels + static_cast<size_t>(textureRows[(sourceRect.top + r) & wrap.heightMask]) * SourceBytes;
        uint8_t* to = pixels + (static_cast<size_t>(destinationRows[destinationRect.top + r]) +
                                static_cast<size_t>(destinationRect.left)) *
                                   DestinationBytes;
        if constexpr (SourceBytes == DestinationBytes)
        {
            // Whole spans up to the texture's wrap at a time.
            for (int32_t c = 0; c < width;)
            {
                const int32_t column = (sourceRect.left + c) & wrap.widthMask;
                // With a 64-wide texture, a start at column 60 and a width of 100, the spans are
                // 4, 64 and 32. The column is at most the mask, so a span is at least one pixel
                // and the loop moves on.
                const int32_t span = std::min(width - c, wrap.widthMask + 1 - column);
                std::memcpy(to + static_cast<size_t>(c) * DestinationBytes,
                            from + static_cast<size_t>(column) * SourceBytes, static_cast<size_t>(span) * SourceBytes);
                c += span;
            }
        }
        else
        {
            // Widening goes pixel by pixel, because source and destination addresses advance at
            // different rates. The offset 3 below needs 4-byte destination pixels.
            for (int32_t c = 0; c < width; c++)
            {
                const size_t column = static_cast<size_t>((sourceRect.left + c) & wrap.widthMask);
                std::memcpy(to + static_cast<size_t>(c) * DestinationBytes, from + column * SourceBytes, SourceBytes);
                to[static_cast<size_t>(c) * DestinationBytes + 3] = 255;
            }
        }
    }
}

// One stream of the run-length frame: each stored value becomes the
// texture pixel at its first position. Codes past the stream's block end
// the row.
void TextureStream(const RunLengthStream& stream, int32_t frameWidth, int32_t frameHeight,
                   const CFrameInterface* texture, int32_t sx, int32_t sy)
{
    // A stream that the frame does not have is passed over.
    if (stream.data == nullptr || stream.rowOffsets == nullptr)
        return;
    uint32_t blockBytes = 0;
    // The block opens with its own length in bytes. The row offsets count from the same start, so
    // this value bounds every read position below.
    std::memcpy(&blockBytes, stream.data, 4);
    // Values are overwritten in place with others of the same size. The codes between them are
    // stepped over, so run lengths and row offsets stay valid.
    uint8_t* data = const_cast<uint8_t*>(stream.data);
    const Wrap wrap = WrapOf(texture);
    const int32_t* textureRows = texture->GetRowOffsets();
    const uint8_t* texels = texture->GetPixels();
    for (int32_t y = 0; y < frameHeight; y++)
    {
        const uint8_t* textureRow = texels + static_cast<size_t>(textureRows[(sy + y) & wrap.heightMask]) * 2;
        auto texel = [&](int32_t x) { return Load16(textureRow + static_cast<size_t>((sx + x) & wrap.widthMask) * 2); };
        uint32_t at = static_cast<uint32_t>(stream.rowOffsets[y]);
        int32_t x = 0;
        while (x < frameWidth && at < blockBytes)
        {
            const uint8_t code = data[at++];
            // 0x85 skips 5 pixels and has no value; 0x43 is followed by 3 values for 3 pixels;
            // 0x05 is followed by one value that covers 5 pixels.
            const int32_t n = code & (code >= 0x80 ? 0x7F : 0x3F);
            if (code >= 0x80)
            {
                x += n;
                continue;
            }
            const int32_t values = code >= 0x40 ? n : 1;
            // Values are two bytes each, and the whole run must fit in the block before any of it
            // is written.
            if (at + 2u * static_cast<uint32_t>(values) > blockBytes)
                break;
            for (int32_t k = 0; k < values; k++, at += 2)
                Store16(data + at, texel(x + k));
            // A count of 0 leaves x where it is, but the read position has already passed the
            // code, so the loop still ends at the end of the block.
            x += n;
        }
    }
}

// Here the destination is the frame being textured. Its rectangle is ignored: the whole frame is
// processed, and only the source rectangle's corner matters, as the phase.
void TextureRunLength16(CFrameInterface* texture, const CRect& sourceRect, CFrameInterface* destination, const CRect&,
                        CBlitType*)
{
    if (!HasPixels(texture))
        return;
    // Rows may share bytes, so a value written here can be another row's
    // code: what the frame's draw form was made from may change.
    destination->ForgetDrawForm();
    // Both streams get the same corner, so the pattern runs on unbroken from pixels of one to
    // pixels of the other.
    for (int32_t stream : {0, 4})
        TextureStream(GetRunLengthStream(*destination, stream), destination->GetWidth(), destination->GetHeight(),
                      texture, sourceRect.left, sourceRect.top);
}

// Non-negative remainder.
int32_t Phase(int32_t point, int32_t size)
{
    // The remainder takes the sign of the point: -70 % 64 is -6, which becomes 58.
    const int32_t remainder = point % size;
    return remainder < 0 ? remainder + size : remainder;
}

void Repeat(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
            const CRect& destinationRect, CBlitType* blitType)
{
    if (!HasPixels(source))
        return;
    const int32_t width = source->GetWidth(), height = source->GetHeight();
    CBlitNormal& normal = GetBlitNormal();
    // One lookup serves all the copies, as their formats are the same. Leaving on a missing
    // routine comes before the opacity is changed, so there is nothing to restore.
    const BlitRoutine routine = normal.Lookup(source, destination);
    if (routine == nullptr)
        return;
    // Normal is one object shared with other users, and the routine reads the opacity from it. It
    // is therefore saved here and put back after the last copy.
    const float normalOpacity = normal.GetOpacity();
    normal.SetOpacity(blitType->GetOpacity());
    // The first copies that can touch the rectangle: no walk over copies
    // wholly before it.
    const int32_t spanX = destinationRect.right - destinationRect.left;
    const int32_t spanY = destinationRect.bottom - destinationRect.top;
    // A source 50 high with its phase at 20 starts at y = -20, then 30, then 80 for a rectangle
    // 100 high.
    for (int32_t y = -Phase(sourceRect.top, height); y < spanY; y += height)
        for (int32_t x = -Phase(sourceRect.left, width); x < spanX; x += width)
        {
            // Made afresh for each copy, since clipping trims both rectangles together.
            CRect copy{0, 0, width, height};
            CRect placed{destinationRect.left + x, destinationRect.top + y, destinationRect.left + x + width,
                         destinationRect.top + y + height};
            if (ClipBlitRects(destinationRect, copy, placed))
                routine(source, copy, destination, placed, &normal);
        }
    normal.SetOpacity(normalOpacity);
}

} // namespace

CBlitTile::CBlitTile()
    : CBlitType(TILES)
{
    AddEntry(8, 0, 8, 0, WrapCopy<1, 1>);
    AddEntry(16, 0, 16, 0, WrapCopy<2, 2>);
    AddEntry(24, 0, 24, 0, WrapCopy<3, 3>);
    AddEntry(24, 0, 32, 0, WrapCopy<3, 4>);
    // The only entry with a run-length destination, and the one that edits the frame instead of
    // drawing on it.
    AddEntry(16, 0, 16, 4, TextureRunLength16);
}

CBlitRepeat::CBlitRepeat()
    : CBlitType(TILES)
{
    for (int32_t bits : {8, 16, 24})
        AddEntry(bits, 0, bits, 0, Repeat);
    // An entry only lets a pair reach Repeat; the drawing routine still comes from Normal's table,
    // and a pair absent there draws nothing.
    for (int32_t bits : {8, 16, 24})
        AddEntry(bits, 4, bits, 0, Repeat);
}

CBlitTile& GetBlitTile()
{
    static CBlitTile s_Tile;
    return s_Tile;
}

CBlitRepeat& GetBlitRepeat()
{
    static CBlitRepeat s_Repeat;
    return s_Repeat;
}
