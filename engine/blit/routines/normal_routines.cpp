/*
 * Copies rectangles between frames of 8, 16, 24 and 32 bits per pixel, converting the pixels where
 * the depths differ. Each routine first calls IsOpaque, which points the shared opacity row when
 * the opacity is not exactly 1, then hands a row operation to ForEachRow or ForEachRowOf. The size
 * comes from the destination rectangle; the source rectangle gives only its left and top, so both
 * must already be clipped. The routines that need a blend or inverse table draw nothing without
 * it. Masked forms leave the destination alone where the source pixel is 0. True-colour bytes run
 * blue, green, red and, at 32 bits, alpha.
 */
#include "engine/blit/routines/normal_routines.h"

#include <cstdint>
#include <cstring>

#include "engine/blit/routines/blit_rows.h"
#include "engine/blit/routines/opacity_row.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"

namespace {

// A row moves within its own frame only where a frame is blitted onto
// itself; rows of two frames, or apart, are copied. Under AddressSanitizer
// a move goes byte by byte, and a copy is the library's: every picture on
// the screen is drawn through here.
template <int Bytes>
void CopyRows(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
              const CRect& destinationRect)
{
    ForEachRow<Bytes, Bytes>(source, sourceRect, destination, destinationRect,
                             [](const uint8_t* from, uint8_t* to, int32_t count) {
        const size_t bytes = static_cast<size_t>(count) * Bytes;
        // Ten 16-bit pixels moved 3 to the right within a row span 20 bytes but lie only 6 apart,
        // so 14 bytes overlap and memmove is used.
        if (BytesApart(from, to, bytes))
            std::memcpy(to, from, bytes);
        else
            std::memmove(to, from, bytes);
    });
}

// 8-bit sources onto 24 and 32 bits take their colours from the blit
// type's palette, else from a palette the source frame holds as its own,
// else from a grey ramp: an index is as light as its number.
const uint8_t* PaletteFor8BitSource(CFrameInterface* source, CBlitType* blitType)
{
    // The pointer handed back is borrowed from the table, and null tells the caller to use the
    // grey ramp. The blit type must return a table object, as it is used at once; the frame's may
    // be null.
    const CColorTable* palette = blitType->GetPalette();
    if (palette->Holds(CColorTable::PALETTE))
        return palette->GetData();
    if (source->HasOwnPalette())
    {
        const CColorTable* own = source->GetPalette();
        if (own && own->Holds(CColorTable::PALETTE))
            return own->GetData();
    }
    return nullptr;
}

// SkipZero: the value 0 of the source is transparent ("Transparent Mask").
template <int DestinationBytes, bool SkipZero = false>
void Blit8ToTrueColour(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                       const CRect& destinationRect, CBlitType* blitType)
{
    // Called only for its effect on the shared opacity row: the answer is dropped and the pixels
    // are written at full strength whatever the opacity.
    IsOpaque(blitType);
    const uint8_t* palette = PaletteFor8BitSource(source, blitType);
    ForEachRow<1, DestinationBytes>(source, sourceRect, destination, destinationRect,
                                    [palette](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++, to += DestinationBytes)
        {
            const uint8_t index = from[x];
            // The continue still runs the loop's step, so the destination moves on past a pixel
            // that is left as it was.
            if (SkipZero && index == 0)
                continue;
            if (palette)
            {
                // Entries are three bytes in the destination's own order, so index 10 copies bytes
                // 30 to 32.
                to[0] = palette[3 * index];
                to[1] = palette[3 * index + 1];
                to[2] = palette[3 * index + 2];
            }
            else
            {
                to[0] = to[1] = to[2] = index;
            }
            // A 24-bit pixel has no fourth byte; writing one there would spill into the next
            // pixel.
            if constexpr (DestinationBytes == 4)
                to[3] = 255;
        }
    });
}

template <int DestinationBytes, bool SkipZero = false>
void Blit16ToTrueColour(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                        const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<2, DestinationBytes>(source, sourceRect, destination, destinationRect,
                                    [](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++, to += DestinationBytes)
        {
            const uint16_t value = Load16(from + 2 * x);
            if (SkipZero && value == 0)
                continue;
            // Yellow, 0xFFE0, splits into blue 0, green 63 and red 31, which the tables widen to 8
            // bits. The value has only 16 bits, so red needs no mask.
            to[0] = Expand5To8[value & 31];
            to[1] = Expand6To8[(value >> 5) & 63];
            to[2] = Expand5To8[value >> 11];
            if constexpr (DestinationBytes == 4)
                to[3] = 255;
        }
    });
}

// d + (s - d) x weight / 255, the quotient truncated toward zero.
uint8_t BlendChannel(int32_t destination, int32_t source, int32_t weight)
{
    // From 100 toward 200 at weight 128, 12800 / 255 gives 50 and the result is 150. Weights of 0
    // to 255 keep the result between the two inputs, so the cast loses nothing.
    return static_cast<uint8_t>(destination + (source - destination) * weight / 255);
}

} // namespace

void BlitNormal8To8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, CBlitType* blitType)
{
    // The opacity only decides between a plain copy and the blend table; its amount is not read
    // here.
    if (IsOpaque(blitType))
    {
        CopyRows<1>(source, sourceRect, destination, destinationRect);
        return;
    }
    if (!PaletteBlendTableA.Holds(CColorTable::BLEND_TABLE))
        return;
    const uint8_t* blend = PaletteBlendTableA.GetData();
    ForEachRow<1, 1>(source, sourceRect, destination, destinationRect,
                     [blend](const uint8_t* from, uint8_t* to, int32_t count) {
        // The destination index picks a row of 256 and the source index the place in it:
        // destination 2 under source 5 reads entry 517. The old pixel must therefore be read
        // before it is written.
        for (int32_t x = 0; x < count; x++)
            to[x] = blend[to[x] * 256 + from[x]];
    });
}

void BlitNormal8To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    // The colours come from the shared Palette565Lookup; the blit type's palette, which the 24-bit
    // and 32-bit forms prefer, is not consulted.
    IsOpaque(blitType);
    ForEachRow<1, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
            Store16(to + 2 * x, static_cast<uint32_t>(Palette565Lookup[from[x]]));
    });
}

void BlitNormal8To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    Blit8ToTrueColour<3>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitNormal8To32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    Blit8ToTrueColour<4>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitNormal16To8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    // The table is indexed by the whole 16-bit word, so each pixel costs one lookup instead of a
    // search for the nearest colour.
    if (!InversePalette565.Holds(CColorTable::INVERSE_565))
        return;
    const uint8_t* inverse = InversePalette565.GetData();
    ForEachRow<2, 1>(source, sourceRect, destination, destinationRect,
                     [inverse](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
            to[x] = inverse[Load16(from + 2 * x)];
    });
}

void BlitNormal16To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    if (IsOpaque(blitType))
    {
        CopyRows<2>(source, sourceRect, destination, destinationRect);
        return;
    }
    // One weight holds for the whole blit, taken once before the rows. Unlike the 8-bit form, this
    // blend needs no palette table to be present.
    const int32_t weight = blitType->GetOpacityByte();
    ForEachRowOf<uint16_t, 2, uint16_t, 2>(source, sourceRect, destination, destinationRect,
                                           [weight](const uint16_t* from, uint16_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
            to[x] = Blend565(to[x], from[x], weight);
    });
}

void BlitNormal16To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    Blit16ToTrueColour<3>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitNormal16To32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    Blit16ToTrueColour<4>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitNormal24To8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    if (!GamePalette.Holds(CColorTable::INVERSE_555) && !GamePalette.Holds(CColorTable::INVERSE_555_ON_DEMAND))
        return;
    ForEachRow<3, 1>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // The pixel holds blue first while the search takes red first, so the bytes go over in
        // reverse.
        for (int32_t x = 0; x < count; x++, from += 3)
            to[x] = GamePalette.FindNearestPaletteIndex(from[2], from[1], from[0], 0, 256);
    });
}

void BlitNormal24To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<3, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // The tables give each channel already shifted to its place in the word, so the fields do
        // not overlap and adding joins them.
        for (int32_t x = 0; x < count; x++, from += 3)
            Store16(to + 2 * x,
                    static_cast<uint32_t>(Scale8To5Red565[from[2]] + Scale8To6Green565[from[1]] + Scale8To5[from[0]]));
    });
}

void BlitNormal24To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    CopyRows<3>(source, sourceRect, destination, destinationRect);
}

void BlitNormal24To32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<3, 4>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++, from += 3, to += 4)
        {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    });
}

void BlitNormal32To16Blended(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                             const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<4, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++, from += 4)
        {
            // 0..254: even an opaque pixel keeps a trace of
            // what lay below.
            const int32_t weight = (255 * from[3]) >> 8;
            // The pixel below is widened to 8 bits per channel, blended there and packed again.
            // With alpha 128 the weight is 127, so a channel of 0 under 200 becomes 25400 / 255 =
            // 99.
            const uint16_t below = Load16(to + 2 * x);
            const uint8_t red = BlendChannel(Expand5To8[below >> 11], from[2], weight);
            const uint8_t green = BlendChannel(Expand6To8[(below >> 5) & 63], from[1], weight);
            const uint8_t blue = BlendChannel(Expand5To8[below & 31], from[0], weight);
            Store16(to + 2 * x, Pack565(red, green, blue));
        }
    });
}

void BlitNormal32To16Truncated(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                               const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRowOf<uint32_t, 4, uint16_t, 2>(source, sourceRect, destination, destinationRect,
                                           [](const uint32_t* from, uint16_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++)
        {
            const uint32_t pixel = from[x];
            // Alpha is ignored and the low bits of each channel are cut off. 0xFF8040 gives 0xF800
            // for red, 0x0400 for green and 0x0008 for blue, together 0xFC08; the masks also drop
            // the alpha bits that the shifts bring down.
            to[x] = static_cast<uint16_t>((pixel >> 8 & 0xF800) | (pixel >> 5 & 0x07E0) | (pixel >> 3 & 0x001F));
        }
    });
}

void BlitNormal32To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    const bool opaque = IsOpaque(blitType);
    // Read after IsOpaque, which has just pointed this row at the blit's opacity when it is not
    // opaque.
    const int32_t* scaled = CurrentOpacityRow;
    ForEachRow<4, 3>(source, sourceRect, destination, destinationRect,
                     [opaque, scaled](const uint8_t* from, uint8_t* to, int32_t count) {
        for (int32_t x = 0; x < count; x++, from += 4, to += 3)
        {
            const int32_t alpha = from[3];
            int32_t weight;
            if (opaque)
            {
                // Alpha 0 leaves the pixel alone, and 253 and 254 count as full, so they are
                // copied rather than blended; 252 is still blended.
                if (alpha == 0)
                    continue;
                weight = alpha >= 253 ? 255 : alpha;
            }
            else
            {
                // Alphas up to 5 are dropped before scaling, and a scaled value of 251 or more
                // counts as full. These limits are wider than those of the opaque case.
                if (alpha <= 5)
                    continue;
                weight = scaled[alpha] >= 251 ? 255 : scaled[alpha];
            }
            // The blend at 255 would give the source exactly, so the copy only saves the
            // divisions.
            if (weight == 255)
            {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
            else
            {
                to[0] = BlendChannel(to[0], from[0], weight);
                to[1] = BlendChannel(to[1], from[1], weight);
                to[2] = BlendChannel(to[2], from[2], weight);
            }
        }
    });
}

void BlitNormal32To32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    // The source's alpha byte is copied with the colour and weighs nothing here, so transparent
    // source pixels also replace the destination.
    CopyRows<4>(source, sourceRect, destination, destinationRect);
}

void BlitMasked8To8(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                    const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<1, 1>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // Pixels are tested one by one, so a row cannot be copied whole as in BlitNormal8To8.
        for (int32_t x = 0; x < count; x++)
            if (from[x] != 0)
                to[x] = from[x];
    });
}

void BlitMasked8To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRow<1, 2>(source, sourceRect, destination, destinationRect,
                     [](const uint8_t* from, uint8_t* to, int32_t count) {
        // The test comes before the lookup, so an index other than 0 whose palette colour is the
        // word 0 is still drawn.
        for (int32_t x = 0; x < count; x++)
            if (from[x] != 0)
                Store16(to + 2 * x, static_cast<uint32_t>(Palette565Lookup[from[x]]));
    });
}

void BlitMasked8To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    Blit8ToTrueColour<3, true>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitMasked8To32(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                     const CRect& destinationRect, CBlitType* blitType)
{
    Blit8ToTrueColour<4, true>(source, sourceRect, destination, destinationRect, blitType);
}

void BlitMasked16To16(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    IsOpaque(blitType);
    ForEachRowOf<uint16_t, 2, uint16_t, 2>(source, sourceRect, destination, destinationRect,
                                           [](const uint16_t* from, uint16_t* to, int32_t count) {
        // Word 0 is pure black, so black that should show has to be stored as a near-black such as
        // 0x0001.
        for (int32_t x = 0; x < count; x++)
            if (from[x] != 0)
                to[x] = from[x];
    });
}

void BlitMasked16To24(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                      const CRect& destinationRect, CBlitType* blitType)
{
    // The word is tested before it is widened, so 0x0001 is drawn although it comes out nearly
    // black.
    Blit16ToTrueColour<3, true>(source, sourceRect, destination, destinationRect, blitType);
}
