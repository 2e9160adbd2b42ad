// Clears, fills, single pixels and lines on plain frames. Each switches
// once on the depth and runs a tight loop over rows found through the row
// table. Run-length frames are images to draw from: writing into their
// streams would corrupt them, so all of these leave them alone.
#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/blit/routines/cpu_info.h"
#include "engine/blit/routines/run_kernel_table.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_clipping.h"
#include "engine/graphics/frames/span_fill.h"

namespace {

uint8_t PaletteIndexOf(const CColor& colour)
{
    if (colour.m_Flags & COLOR_PALETTE_INDEX_VALID)
        return colour.m_PaletteIndex;
    CColor search = colour;
    return search.NearestPaletteIndex();
}

uint32_t Value32Of(const CColor& colour)
{
    return static_cast<uint32_t>(colour.m_Blue) | static_cast<uint32_t>(colour.m_Green) << 8 |
           static_cast<uint32_t>(colour.m_Red) << 16 | static_cast<uint32_t>(colour.m_Alpha) << 24;
}

// One pixel's bytes at any depth, worked out once per operation.
struct PixelForm
{
    uint8_t bytes[4];
    int32_t size;
};

PixelForm PixelFormOf(const CColor& colour, int32_t bitsPerPixel)
{
    PixelForm form{{0, 0, 0, 0}, bitsPerPixel / 8};
    switch (bitsPerPixel)
    {
    case 8:
        form.bytes[0] = PaletteIndexOf(colour);
        break;
    case 16:
        std::memcpy(form.bytes, &colour.m_Rgb565, 2);
        break;
    case 24:
        form.bytes[0] = colour.m_Blue24;
        form.bytes[1] = colour.m_Green24;
        form.bytes[2] = colour.m_Red24;
        break;
    case 32:
    {
        const uint32_t value = Value32Of(colour);
        std::memcpy(form.bytes, &value, 4);
        break;
    }
    default:
        break;
    }
    return form;
}

void FillSpan(uint8_t* at, int32_t count, const PixelForm& form)
{
    switch (form.size)
    {
    case 1:
        FillMemoryBytes(at, form.bytes[0], static_cast<size_t>(count));
        break;
    case 2:
    {
        uint16_t word;
        std::memcpy(&word, form.bytes, 2);
        FillSpan16(at, word, count);
        break;
    }
    case 3:
        for (int32_t i = 0; i < count; i++, at += 3)
            std::memcpy(at, form.bytes, 3);
        break;
    case 4:
    {
        uint32_t value;
        std::memcpy(&value, form.bytes, 4);
        FillSpan32(at, value, count);
        break;
    }
    default:
        break;
    }
}

#if defined(__SSE2__)
// The plain arithmetic on eight pixels of one column, eight rows apart in
// memory, gathered into 16-bit lanes. Each channel is blended on its own:
// floor((c x a + d x (2^k - a)) / 2^k) per field is what the packed word
// of Blend565 computes, since no field's sum reaches the next field, and
// every sum fits a lane (31 x 32, 63 x 64).
class CPlainColumnLanes
{
public:
    CPlainColumnLanes(uint16_t colour, int32_t weight)
    {
        const int32_t a6 = weight >> 2;
        const int32_t a5 = a6 >> 1;
        m_RedTerm = _mm_set1_epi16(static_cast<int16_t>((colour >> 11) * a5));
        m_GreenTerm = _mm_set1_epi16(static_cast<int16_t>(((colour >> 5) & 63) * a6));
        m_BlueTerm = _mm_set1_epi16(static_cast<int16_t>((colour & 31) * a5));
        m_Keep5 = _mm_set1_epi16(static_cast<int16_t>(32 - a5));
        m_Keep6 = _mm_set1_epi16(static_cast<int16_t>(64 - a6));
    }

    // Rows y to y + 7 of column x.
    void Blend(uint16_t* pixels, const int32_t* rowOffsets, int32_t x, int32_t y) const
    {
        BlendAt(pixels + x, rowOffsets + y, std::make_index_sequence<8>());
    }

private:
    template <size_t... LANE>
    void BlendAt(uint16_t* column, const int32_t* rowOffsets, std::index_sequence<LANE...>) const
    {
        uint16_t* const at[] = {(column + rowOffsets[LANE])...};
        __m128i words = _mm_setzero_si128();
        ((words = _mm_insert_epi16(words, *at[LANE], LANE)), ...);
        words = Blended(words);
        ((*at[LANE] = static_cast<uint16_t>(_mm_extract_epi16(words, LANE))), ...);
    }

    // floor((c x a + d x (2^SHIFT - a)) / 2^SHIFT) for one field a lane.
    template <int SHIFT>
    static __m128i BlendField(__m128i colourTerm, __m128i field, __m128i keep)
    {
        return _mm_srli_epi16(_mm_add_epi16(colourTerm, _mm_mullo_epi16(field, keep)), SHIFT);
    }

    __m128i Blended(__m128i words) const
    {
        const __m128i red = BlendField<5>(m_RedTerm, _mm_srli_epi16(words, 11), m_Keep5);
        const __m128i green =
            BlendField<6>(m_GreenTerm, _mm_and_si128(_mm_srli_epi16(words, 5), _mm_set1_epi16(63)), m_Keep6);
        const __m128i blue = BlendField<5>(m_BlueTerm, _mm_and_si128(words, _mm_set1_epi16(31)), m_Keep5);
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
    }

    __m128i m_RedTerm, m_GreenTerm, m_BlueTerm, m_Keep5, m_Keep6;
};
#endif

// A rectangle of 5-6-5 pixels blended toward one colour, row by row in
// one pass. Each row is four-lane in groups of four and plain for the 0 to
// 3 left over, or plain throughout. Four-lane rows of eight pixels or more
// (list and window backgrounds) go through the run kernel's fill of one
// colour under one alpha, which takes eight lanes a step in the same
// arithmetic. Rectangles narrower than a group are plain throughout: the
// columns of bevels and tree lines, where a row's work is one to three
// pixels and the loop around them cost more than the blend, so eight rows
// of a column are blended together in lanes where the processor has them.
void BlendRect565(uint16_t* pixels, const int32_t* rowOffsets, const CRect& rect, uint16_t colour, int32_t weight,
                  bool fourLane)
{
    constexpr int32_t LANES = 8;
    constexpr int32_t FOUR_LANE_FILL_WITH_ALPHA = 19;
    // The bounds are read once: through the reference, every pixel stored
    // would make the compiler read them again.
    const int32_t left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const int32_t count = right - left;
    const int32_t grouped = fourLane ? count & ~3 : 0;
    int32_t y = top;
#if defined(__SSE2__)
    if (grouped == 0)
    {
        const CPlainColumnLanes columns(colour, weight);
        for (; y + LANES <= bottom; y += LANES)
            for (int32_t x = left; x < right; x++)
                columns.Blend(pixels, rowOffsets, x, y);
    }
#endif
    // Slots up to 16 have their length built in; the later ones read it,
    // whatever it is.
    const RunKernel* inLanes = fourLane && count >= LANES
                                   ? &RunKernelTable[FOUR_LANE_FILL_WITH_ALPHA][std::min(count, RUN_KERNEL_SLOTS - 1)]
                                   : nullptr;
    for (; y < bottom; y++)
    {
        uint16_t* row = pixels + rowOffsets[y] + left;
        if (inLanes != nullptr)
        {
            inLanes->fillAlpha(reinterpret_cast<uint8_t*>(row), colour, static_cast<uint32_t>(weight),
                               static_cast<uint32_t>(count));
            continue;
        }
        int32_t i = 0;
        for (; i < grouped; i++)
            row[i] = Blend565FourLane(row[i], colour, weight);
        for (; i < count; i++)
            row[i] = Blend565(row[i], colour, weight);
    }
}

} // namespace

void FillMemoryBytes(void* pointer, uint8_t value, size_t count)
{
    uint8_t* at = static_cast<uint8_t*>(pointer);
    while (count > 0 && reinterpret_cast<uintptr_t>(at) % 4 != 0)
    {
        *at++ = value;
        count--;
    }
    const uint32_t word = value * 0x01010101u;
    for (; count >= 4; count -= 4, at += 4)
        std::memcpy(at, &word, 4);
    while (count-- > 0)
        *at++ = value;
}

void CFrame::Clear()
{
    if (!IsWritablePlain())
        return;
    std::memset(m_pPixels, 0, static_cast<size_t>(GetPitch()) * m_Height * static_cast<size_t>(GetBytesPerPixel()));
}

void CFrame::ClearRect(const CRect& rect)
{
    CRect pixels;
    if (!IsWritablePlain() || !ClipToPixels(rect, pixels))
        return;
    const size_t bytesPerPixel = static_cast<size_t>(GetBytesPerPixel());
    for (int32_t y = pixels.top; y < pixels.bottom; y++)
        std::memset(m_pPixels +
                        (static_cast<size_t>(m_pRowOffsets[y]) + static_cast<size_t>(pixels.left)) * bytesPerPixel,
                    0, static_cast<size_t>(pixels.right - pixels.left) * bytesPerPixel);
}

void CFrame::Fill(const CColor& colour)
{
    if (!IsWritablePlain())
        return;
    const PixelForm form = PixelFormOf(colour, GetBitsPerPixel());
    if (form.size == 1)
    {
        FillMemoryBytes(m_pPixels, form.bytes[0], size_t{m_Width} * m_Height);
        return;
    }
    for (int32_t y = 0; y < m_Height; y++)
        FillSpan(m_pPixels + static_cast<size_t>(m_pRowOffsets[y]) * static_cast<size_t>(form.size), m_Width, form);
}

void CFrame::FillBytes(uint8_t value)
{
    if (!IsWritablePlain())
        return;
    FillMemoryBytes(m_pPixels, value, static_cast<size_t>(GetBytesPerPixel()) * m_Width * m_Height);
}

void CFrame::FillRect(const CRect& rect, const CColor& colour)
{
    CRect pixels;
    if (!IsWritablePlain() || !ClipToPixels(rect, pixels))
        return;
    const int32_t bits = GetBitsPerPixel();
    if (bits == 16 && colour.m_Alpha != 255)
    {
        // Asked on every call: the choice is the processor's, not the
        // frame's.
        BlendRect565(reinterpret_cast<uint16_t*>(m_pPixels), m_pRowOffsets, pixels, colour.m_Rgb565, colour.m_Alpha,
                     GetCpuInfo().HasMMX());
        return;
    }
    const PixelForm form = PixelFormOf(colour, bits);
    for (int32_t y = pixels.top; y < pixels.bottom; y++)
        FillSpan(m_pPixels + (static_cast<size_t>(m_pRowOffsets[y]) + static_cast<size_t>(pixels.left)) *
                                 static_cast<size_t>(form.size),
                 pixels.right - pixels.left, form);
}

void CFrame::SetPixel(int32_t x, int32_t y, const CColor& colour)
{
    if (!IsWritablePlain() || !FindPixel(x, y, x, y))
        return;
    const PixelForm form = PixelFormOf(colour, GetBitsPerPixel());
    FillSpan(m_pPixels +
                 (static_cast<size_t>(m_pRowOffsets[y]) + static_cast<size_t>(x)) * static_cast<size_t>(form.size),
             1, form);
}

void CFrame::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const CColor& colour)
{
    CRect bounds;
    GetBounds(bounds);
    if (!IsWritablePlain() || !ClipLine(bounds, x0, y0, x1, y1))
        return;
    x0 -= m_UpperLeftX;
    x1 -= m_UpperLeftX;
    y0 -= m_UpperLeftY;
    y1 -= m_UpperLeftY;
    const PixelForm form = PixelFormOf(colour, GetBitsPerPixel());
    const size_t size = static_cast<size_t>(form.size);
    auto plot = [&](int32_t x, int32_t y) {
        FillSpan(m_pPixels + (static_cast<size_t>(m_pRowOffsets[y]) + static_cast<size_t>(x)) * size, 1, form);
    };

    const int32_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int32_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int32_t sx = x1 >= x0 ? 1 : -1;
    const int32_t sy = y1 >= y0 ? 1 : -1;
    int32_t x = x0, y = y0;
    plot(x, y);
    if (dx >= dy)
    {
        int32_t error = dx >> 1;
        while (x != x1)
        {
            error += dy;
            if (error >= dx)
            {
                error -= dx;
                y += sy;
            }
            x += sx;
            plot(x, y);
        }
    }
    else
    {
        int32_t error = dy >> 1;
        while (y != y1)
        {
            error += dx;
            if (error >= dy)
            {
                error -= dy;
                x += sx;
            }
            y += sy;
            plot(x, y);
        }
    }
}
