#include "engine/graphics/formats/row_packing_565.h"

#include <cstring>

#include "engine/core/color/color.h"
#include "engine/graphics/formats/pixel_formats.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// round(channel * maximum / 255) in 16-bit lanes: channel * maximum + 127
// stays below 2^14, where (v + 1 + v / 256) / 256 is v / 255 rounded down.
__m128i ScaleLanes(__m128i channel, int16_t maximum)
{
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(channel, _mm_set1_epi16(maximum)), _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// Four pixels' bytes, one pixel in each 32-bit lane (of three-byte pixels
// the top byte is the next pixel's first, masked off later). Three-byte
// pixels are read sixteen bytes at a time.
__m128i LoadFour(const uint8_t* from, int32_t pixelBytes)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (pixelBytes == 4)
        return bytes;
    const __m128i first = _mm_unpacklo_epi32(bytes, _mm_srli_si128(bytes, 3));
    const __m128i second = _mm_unpacklo_epi32(_mm_srli_si128(bytes, 6), _mm_srli_si128(bytes, 9));
    return _mm_unpacklo_epi64(first, second);
}

// One channel of eight pixels into 16-bit lanes.
__m128i ChannelLanes(__m128i low, __m128i high, int32_t shift)
{
    const __m128i mask = _mm_set1_epi32(0xFF);
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), mask),
                           _mm_and_si128(_mm_srli_epi32(high, shift), mask));
}

// Eight pixels a step. The second sixteen-byte read of three-byte pixels
// ends four bytes past the step's last pixel, so the step stops while two
// more pixels follow it.
int32_t PackEights(const uint8_t* from, int32_t pixelBytes, uint8_t* to, int32_t count)
{
    const int32_t spare = pixelBytes == 3 ? 2 : 0;
    int32_t done = 0;
    for (; done + 8 + spare <= count; done += 8)
    {
        const uint8_t* pixels = from + done * pixelBytes;
        const __m128i low = LoadFour(pixels, pixelBytes);
        const __m128i high = LoadFour(pixels + 4 * pixelBytes, pixelBytes);
        const __m128i blue = ScaleLanes(ChannelLanes(low, high, 0), 31);
        const __m128i green = ScaleLanes(ChannelLanes(low, high, 8), 63);
        const __m128i red = ScaleLanes(ChannelLanes(low, high, 16), 31);
        const __m128i words = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + done * 2), words);
    }
    return done;
}

#endif

} // namespace

void PackRowTo565Portable(const uint8_t* from, int32_t pixelBytes, uint8_t* to, int32_t count)
{
    for (int32_t x = 0; x < count; x++, from += pixelBytes)
    {
        const uint16_t word = Pack565(from[2], from[1], from[0]);
        std::memcpy(to + x * 2, &word, 2);
    }
}

void PackRowTo565(const uint8_t* from, int32_t pixelBytes, uint8_t* to, int32_t count)
{
    int32_t done = 0;
#if defined(__SSE2__)
    if (ArePixelFormatTablesBuilt())
        done = PackEights(from, pixelBytes, to, count);
#endif
    PackRowTo565Portable(from + done * pixelBytes, pixelBytes, to + done * 2, count - done);
}
