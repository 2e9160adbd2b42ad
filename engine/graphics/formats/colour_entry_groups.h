#pragma once

// Palette entries in groups of four, and the search of a run of groups for
// the entry nearest a colour.
//
// A group is 16 bytes: the four entries' red and green bytes in pairs,
// then their blue and index bytes in pairs. Widened to 16-bit lanes, the
// first half is (red, green) per entry and the second (blue, index), so
// one multiply-add of the differences by the weighted differences gives
// each entry's red and green terms summed in a 32-bit lane; the index
// lanes are weighted 0. A group is filled out with an entry the run
// already holds, which changes no answer.
//
// The answer is the least key: the weighted distance (below 2^23) shifted
// up a byte, the index below it. The least key is the least distance, and
// of equal distances the lowest index, as a search of the whole palette in
// index order answers. Both forms compute the same keys exactly, so they
// answer alike (a test compares them over seeded palettes).

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/graphics/formats/color_table.h"

constexpr uint32_t COLOUR_GROUP_BYTES = 16;

// Writes the group of entries (each index | red << 8 | green << 16 |
// blue << 24) from start to start + 4, where count ends the entries; the
// missing ones repeat the first.
inline void WriteColourGroup(uint8_t* group, const uint32_t* entries, uint32_t start, uint32_t count)
{
    for (uint32_t k = 0; k < 4; k++)
    {
        const uint32_t entry = entries[start + k < count ? start + k : 0];
        group[2 * k] = static_cast<uint8_t>(entry >> 8);
        group[2 * k + 1] = static_cast<uint8_t>(entry >> 16);
        group[8 + 2 * k] = static_cast<uint8_t>(entry >> 24);
        group[9 + 2 * k] = static_cast<uint8_t>(entry);
    }
}

enum class ColourGroupSearch
{
    // One entry at a time.
    PORTABLE,
    // A group at a time in vector lanes.
    LANES,
};

#if defined(__SSE2__)
constexpr ColourGroupSearch FASTEST_COLOUR_GROUP_SEARCH = ColourGroupSearch::LANES;
#else
constexpr ColourGroupSearch FASTEST_COLOUR_GROUP_SEARCH = ColourGroupSearch::PORTABLE;
#endif

// The least key of the groups from group to end (one at least).
template <ColourGroupSearch Search>
[[gnu::always_inline]] inline uint32_t LeastColourKey(int32_t red, int32_t green, int32_t blue, const uint8_t* group,
                                                       const uint8_t* end)
{
#if defined(__SSE2__)
    if constexpr (Search == ColourGroupSearch::LANES)
    {
        const __m128i redGreen = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(red) |
                                                                     static_cast<uint32_t>(green) << 16));
        const __m128i blueLanes = _mm_set1_epi32(blue);
        const __m128i redGreenWeights = _mm_set1_epi32(static_cast<int32_t>(COLOUR_WEIGHT_RED | COLOUR_WEIGHT_GREEN << 16));
        const __m128i blueWeights = _mm_set1_epi32(static_cast<int32_t>(COLOUR_WEIGHT_BLUE));
        // Keys are below 2^31, so signed comparisons order them.
        auto lesser = [](__m128i a, __m128i b) {
            const __m128i less = _mm_cmplt_epi32(a, b);
            return _mm_or_si128(_mm_and_si128(less, a), _mm_andnot_si128(less, b));
        };
        __m128i least = _mm_set1_epi32(INT32_MAX);
        for (; group < end; group += COLOUR_GROUP_BYTES)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group));
            const __m128i entryRedGreen = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
            const __m128i entryBlueIndex = _mm_unpackhi_epi8(bytes, _mm_setzero_si128());
            // Differences and weighted differences stay within 16 bits:
            // 255 x 59 at most.
            const __m128i dRedGreen = _mm_sub_epi16(redGreen, entryRedGreen);
            const __m128i dBlue = _mm_sub_epi16(blueLanes, entryBlueIndex);
            const __m128i distance =
                _mm_add_epi32(_mm_madd_epi16(dRedGreen, _mm_mullo_epi16(dRedGreen, redGreenWeights)),
                              _mm_madd_epi16(dBlue, _mm_mullo_epi16(dBlue, blueWeights)));
            least = lesser(_mm_or_si128(_mm_slli_epi32(distance, 8), _mm_srli_epi32(entryBlueIndex, 16)), least);
        }
        least = lesser(least, _mm_shuffle_epi32(least, _MM_SHUFFLE(1, 0, 3, 2)));
        least = lesser(least, _mm_shuffle_epi32(least, _MM_SHUFFLE(2, 3, 0, 1)));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(least));
    }
#endif
    uint32_t least = UINT32_MAX;
    for (; group < end; group += COLOUR_GROUP_BYTES)
        for (int32_t k = 0; k < 4; k++)
        {
            const uint8_t entry[3] = {group[8 + 2 * k], group[2 * k + 1], group[2 * k]};
            least = std::min(least, ColourDistance(red, green, blue, entry) << 8 | group[9 + 2 * k]);
        }
    return least;
}
