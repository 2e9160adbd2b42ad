#include "engine/platform/display/picture_widening.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

uint32_t WidenFiveBits(uint32_t value)
{
    return value * 255 / 31;
}

uint32_t WidenSixBits(uint32_t value)
{
    return value * 4 + value / 24;
}

uint32_t WidenFiveSixFive(uint32_t pixel)
{
    return 0xFF000000u | WidenFiveBits(pixel >> 11) << 16 | WidenSixBits((pixel >> 5) & 63) << 8 |
           WidenFiveBits(pixel & 31);
}

uint32_t WidenFiveFiveFive(uint32_t pixel)
{
    return 0xFF000000u | WidenFiveBits((pixel >> 10) & 31) << 16 | WidenFiveBits((pixel >> 5) & 31) << 8 |
           WidenFiveBits(pixel & 31);
}

#if defined(__SSE2__)

// Five bits times 2106/256, rounded down, is five bits times 255/31 rounded
// down for every value: the excess stays below the least distance to the
// next whole number.
__m128i WidenFiveBitLanes(__m128i value)
{
    return _mm_srli_epi16(_mm_mullo_epi16(value, _mm_set1_epi16(2106)), 8);
}

// value / 24 is value * 2732 / 65536 rounded down for every six-bit value.
__m128i WidenSixBitLanes(__m128i value)
{
    return _mm_add_epi16(_mm_slli_epi16(value, 2), _mm_mulhi_epu16(value, _mm_set1_epi16(2732)));
}

// Eight pixels a step, each channel widened in its own 16-bit lanes, then
// blue and green paired into the low half of each word, red and the opaque
// top byte into the high half.
template <bool FIVE_FIVE_FIVE>
int32_t WidenEights(const uint16_t* source, uint32_t* destination, int32_t count)
{
    const __m128i fiveBits = _mm_set1_epi16(31);
    const __m128i sixBits = _mm_set1_epi16(63);
    const __m128i opaque = _mm_set1_epi16(static_cast<short>(0xFF00));
    int32_t done = 0;
    for (; done + 8 <= count; done += 8)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
        __m128i red;
        __m128i green;
        if constexpr (FIVE_FIVE_FIVE)
        {
            red = WidenFiveBitLanes(_mm_and_si128(_mm_srli_epi16(pixels, 10), fiveBits));
            green = WidenFiveBitLanes(_mm_and_si128(_mm_srli_epi16(pixels, 5), fiveBits));
        }
        else
        {
            red = WidenFiveBitLanes(_mm_srli_epi16(pixels, 11));
            green = WidenSixBitLanes(_mm_and_si128(_mm_srli_epi16(pixels, 5), sixBits));
        }
        const __m128i blue = WidenFiveBitLanes(_mm_and_si128(pixels, fiveBits));
        const __m128i low = _mm_or_si128(blue, _mm_slli_epi16(green, 8));
        const __m128i high = _mm_or_si128(red, opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + done), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + done + 4), _mm_unpackhi_epi16(low, high));
    }
    return done;
}

#endif

} // namespace

void WidenSixteenBitRowPortable(const uint16_t* source, uint32_t* destination, int32_t count, bool fiveFiveFive)
{
    for (int32_t i = 0; i < count; i++)
        destination[i] = fiveFiveFive ? WidenFiveFiveFive(source[i]) : WidenFiveSixFive(source[i]);
}

void WidenSixteenBitRow(const uint16_t* source, uint32_t* destination, int32_t count, bool fiveFiveFive)
{
    int32_t done = 0;
#if defined(__SSE2__)
    done = fiveFiveFive ? WidenEights<true>(source, destination, count) : WidenEights<false>(source, destination, count);
#endif
    WidenSixteenBitRowPortable(source + done, destination + done, count - done, fiveFiveFive);
}
