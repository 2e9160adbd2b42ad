#include "engine/graphics/frames/span_fill.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <typename Pixel>
void FillPixels(uint8_t* at, Pixel value, int32_t count)
{
    for (int32_t i = 0; i < count; i++, at += sizeof(Pixel))
        std::memcpy(at, &value, sizeof(Pixel));
}

// The value repeated over eight bytes, for spans too short for a block.
template <typename Pixel>
uint64_t RepeatedOverEightBytes(Pixel value)
{
    return sizeof(Pixel) == 2 ? value * 0x0001000100010001ull : value * 0x0000000100000001ull;
}

// A span of at least 16 bytes gets one unaligned block at each end and
// aligned 64- and 16-byte blocks between them; shorter spans get an
// 8-byte word at each end. The end pieces overlap the middle ones with the
// same bytes. A span that starts off its pixel size is filled pixel by
// pixel, as the reference does, since a repeated block would be out of
// phase with it.
template <typename Pixel>
void FillAligned(uint8_t* at, Pixel value, int32_t count)
{
#if defined(__SSE2__)
    const size_t bytes = static_cast<size_t>(count) * sizeof(Pixel);
    if (reinterpret_cast<uintptr_t>(at) % sizeof(Pixel) != 0 || bytes < 8)
    {
        FillPixels(at, value, count);
        return;
    }
    uint8_t* const end = at + bytes;
    if (bytes < 16)
    {
        const uint64_t word = RepeatedOverEightBytes(value);
        std::memcpy(at, &word, 8);
        std::memcpy(end - 8, &word, 8);
        return;
    }
    const __m128i block = sizeof(Pixel) == 2 ? _mm_set1_epi16(static_cast<short>(value))
                                             : _mm_set1_epi32(static_cast<int>(value));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), block);
    uint8_t* aligned = at + (16 - reinterpret_cast<uintptr_t>(at) % 16);
    for (; end - aligned >= 64; aligned += 64)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned), block);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 16), block);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 32), block);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 48), block);
    }
    for (; end - aligned >= 16; aligned += 16)
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned), block);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 16), block);
#else
    FillPixels(at, value, count);
#endif
}

} // namespace

void FillSpan16(uint8_t* at, uint16_t value, int32_t count)
{
    FillAligned(at, value, count);
}

void FillSpan32(uint8_t* at, uint32_t value, int32_t count)
{
    FillAligned(at, value, count);
}

void FillSpan16Portable(uint8_t* at, uint16_t value, int32_t count)
{
    FillPixels(at, value, count);
}

void FillSpan32Portable(uint8_t* at, uint32_t value, int32_t count)
{
    FillPixels(at, value, count);
}
