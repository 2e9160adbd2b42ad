/*
 * Widens a row of 16-bit pixels in up to three stages, each taking over where the one before
 * stopped: sixteen at a time with AVX2, eight at a time with SSE2, then one by one for the rest.
 * Each vector stage returns how many pixels it wrote, and that count moves source and destination
 * on for the next. The stages must agree on every channel value, or a pixel's colour would depend
 * on its position in the row and on the processor. The vector stages therefore replace the
 * divisions of the scalar formulas with multiplications that round to the same results.
 */
#include "engine/platform/display/picture_widening.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/platform/system/cpu_instructions.h"

namespace {

// Takes 0 to 31: 31 gives 255 and 16 gives 131 (4080 / 31, rounded down).
uint32_t WidenFiveBits(uint32_t value)
{
    return value * 255 / 31;
}

// Takes 0 to 63. The top value gives 252 + 2 = 254, not 255, so full green in 5-6-5 is one short
// of full red and blue.
uint32_t WidenSixBits(uint32_t value)
{
    return value * 4 + value / 24;
}

uint32_t WidenFiveSixFive(uint32_t pixel)
{
    // Red needs no mask as long as the pixel fits in 16 bits: the shift by 11 leaves five bits.
    return 0xFF000000u | WidenFiveBits(pixel >> 11) << 16 | WidenSixBits((pixel >> 5) & 63) << 8 |
           WidenFiveBits(pixel & 31);
}

uint32_t WidenFiveFiveFive(uint32_t pixel)
{
    // Red is masked here, since the ignored top bit would otherwise add 32 to it.
    return 0xFF000000u | WidenFiveBits((pixel >> 10) & 31) << 16 | WidenFiveBits((pixel >> 5) & 31) << 8 |
           WidenFiveBits(pixel & 31);
}

#if defined(__SSE2__)

// Five bits times 2106/256, rounded down, is five bits times 255/31 rounded
// down for every value: the excess stays below the least distance to the
// next whole number.
__m128i WidenFiveBitLanes(__m128i value)
{
    // The largest product, 31 * 2106 = 65286, still fits in an unsigned 16-bit lane, so the low
    // half is the whole product; the shift must be the logical one, as large products have the top
    // bit set.
    return _mm_srli_epi16(_mm_mullo_epi16(value, _mm_set1_epi16(2106)), 8);
}

// value / 24 is value * 2732 / 65536 rounded down for every six-bit value.
__m128i WidenSixBitLanes(__m128i value)
{
    // The high half of the product is the division by 65536: 23 gives 0 (62836), 24 gives 1
    // (65568) and 63 gives 2.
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
    // Runs only while eight whole pixels remain, so nothing past count is read or written; a
    // shorter row returns 0.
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
        // Interleaving puts each low lane beneath its high lane: green and blue as 0xGGBB, red as
        // 0xFFRR, together 0xFFRRGGBB in little-endian memory.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + done), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + done + 4), _mm_unpackhi_epi16(low, high));
    }
    return done;
}

#endif

#if defined(__x86_64__)

// The same lanes as WidenEights, sixteen pixels a step where the processor
// has AVX2 (see picture_scaler.cpp).
__attribute__((target("avx2"))) __m256i WidenFiveBitWideLanes(__m256i value)
{
    return _mm256_srli_epi16(_mm256_mullo_epi16(value, _mm256_set1_epi16(2106)), 8);
}

__attribute__((target("avx2"))) __m256i WidenSixBitWideLanes(__m256i value)
{
    return _mm256_add_epi16(_mm256_slli_epi16(value, 2), _mm256_mulhi_epu16(value, _mm256_set1_epi16(2732)));
}

// The words come out of the unpacking by halves (0-3 and 8-11, 4-7 and
// 12-15) and are put back in order as they are stored.
template <bool FIVE_FIVE_FIVE>
__attribute__((target("avx2"))) int32_t WidenSixteens(const uint16_t* source, uint32_t* destination, int32_t count)
{
    const __m256i fiveBits = _mm256_set1_epi16(31);
    const __m256i sixBits = _mm256_set1_epi16(63);
    const __m256i opaque = _mm256_set1_epi16(static_cast<short>(0xFF00));
    int32_t done = 0;
    for (; done + 16 <= count; done += 16)
    {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done));
        __m256i red;
        __m256i green;
        if constexpr (FIVE_FIVE_FIVE)
        {
            red = WidenFiveBitWideLanes(_mm256_and_si256(_mm256_srli_epi16(pixels, 10), fiveBits));
            green = WidenFiveBitWideLanes(_mm256_and_si256(_mm256_srli_epi16(pixels, 5), fiveBits));
        }
        else
        {
            red = WidenFiveBitWideLanes(_mm256_srli_epi16(pixels, 11));
            green = WidenSixBitWideLanes(_mm256_and_si256(_mm256_srli_epi16(pixels, 5), sixBits));
        }
        const __m256i blue = WidenFiveBitWideLanes(_mm256_and_si256(pixels, fiveBits));
        const __m256i low = _mm256_or_si256(blue, _mm256_slli_epi16(green, 8));
        const __m256i high = _mm256_or_si256(red, opaque);
        const __m256i first = _mm256_unpacklo_epi16(low, high);
        const __m256i second = _mm256_unpackhi_epi16(low, high);
        // 0x20 joins the lower halves of both registers, pixels 0-7; 0x31 below joins the upper
        // halves, pixels 8-15.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + done),
                            _mm256_permute2x128_si256(first, second, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + done + 8),
                            _mm256_permute2x128_si256(first, second, 0x31));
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
#if defined(__x86_64__)
    // Checked at run time, because AVX2 instructions fault on a processor without them.
    if (HasWideVectorInstructions())
        done = fiveFiveFive ? WidenSixteens<true>(source, destination, count)
                            : WidenSixteens<false>(source, destination, count);
#endif
#if defined(__SSE2__)
    // Adds to done, as the count returned covers this stage alone. With 29 pixels, AVX2 takes 16,
    // this stage 8 and the portable loop 5; without AVX2 this stage takes 24.
    done += fiveFiveFive ? WidenEights<true>(source + done, destination + done, count - done)
                         : WidenEights<false>(source + done, destination + done, count - done);
#endif
    // Finishes the tail, or the whole row where no vector stage was compiled in; a count of zero
    // left writes nothing.
    WidenSixteenBitRowPortable(source + done, destination + done, count - done, fiveFiveFive);
}
