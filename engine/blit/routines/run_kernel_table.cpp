// Every row is one per-pixel operation instantiated 18 times: a routine
// doing nothing for slot 0, one per length for slots 1 to 16 (the length a
// constant, so short runs compile to straight code) and the general
// routine of slots 17 to 63. The table is built by constant expressions,
// so it is complete before static initialisation starts and no blit type
// has to finish it.
#include "engine/blit/routines/run_kernel_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/blit/routines/opacity_row.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/palettes.h"
#include "engine/graphics/formats/pixel_formats.h"

namespace {

uint16_t Load16(const uint8_t* at)
{
    uint16_t value;
    std::memcpy(&value, at, 2);
    return value;
}

void Store16(uint8_t* at, uint32_t value)
{
    const uint16_t word = static_cast<uint16_t>(value);
    std::memcpy(at, &word, 2);
}

// ---- Copies and fills --------------------------------------------------

template <uint32_t Bytes>
struct CopyPixels
{
    [[gnu::always_inline]] static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
        CopyRun(destination, source, size_t{count} * Bytes);
    }
};

struct Fill8
{
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        std::memset(destination, static_cast<uint8_t>(value), count);
    }
};

struct Fill16
{
    [[gnu::always_inline]] static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        FillRun16(destination, value, count);
    }
};

// The first pixel is written, then copied forward byte by byte from three
// bytes behind, so it repeats over the run.
struct Fill24
{
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        if (count == 0)
            return;
        destination[0] = static_cast<uint8_t>(value);
        destination[1] = static_cast<uint8_t>(value >> 8);
        destination[2] = static_cast<uint8_t>(value >> 16);
        for (uint32_t i = 3; i < 3 * count; i++)
            destination[i] = destination[i - 3];
    }
};

// ---- Palette blend tables ----------------------------------------------

// Which table and which way round it is indexed: [destination][source]
// or [source][destination]. Without a full blend table nothing is drawn.
template <CColorTable* Table, bool DestinationFirst>
struct TableBlend
{
    static const uint8_t* Data() { return Table->Holds(CColorTable::BLEND_TABLE) ? Table->GetData() : nullptr; }
    static uint8_t Of(const uint8_t* data, uint8_t destination, uint8_t source)
    {
        return DestinationFirst ? data[destination * 256 + source] : data[source * 256 + destination];
    }
    static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
        if (const uint8_t* data = Data())
            for (uint32_t i = 0; i < count; i++)
                destination[i] = Of(data, destination[i], source[i]);
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        if (const uint8_t* data = Data())
            for (uint32_t i = 0; i < count; i++)
                destination[i] = Of(data, destination[i], static_cast<uint8_t>(value));
    }
};

// ---- 5-6-5 blends ------------------------------------------------------

// The weight of one pixel, from its alpha byte (or the run's alpha).
struct ByAlpha
{
    static int32_t Of(uint32_t alpha) { return static_cast<int32_t>(alpha & 0xFF); }
};
struct ByOpacity
{
    static int32_t Of(uint32_t) { return CurrentOpacityRow[255]; }
};
struct ByScaledAlpha
{
    static int32_t Of(uint32_t alpha) { return CurrentOpacityRow[alpha & 0xFF] & 0xFF; }
};
// The four-lane steps of the alpha-times-opacity row multiply and shift
// where the plain pixels look up floor(o x a / 255).
struct ByAlphaTimesOpacity
{
    static int32_t Of(uint32_t alpha) { return static_cast<int32_t>(((alpha & 0xFF) * CurrentOpacityRow[255]) >> 8); }
};

// Pixels below 4 x (count div 4) go through the four-lane arithmetic with
// the FourLane weight when FourLaneSteps is set, the rest through the plain
// arithmetic with the Plain weight. Lanes are independent, so blending the
// group members one by one gives the group's result.
//
// Forced inline, as are the blends it calls and the per-pixel-alpha rows
// below: the rows run mostly on the one to seven pixels of glyph edges,
// where a call a pixel cost as much as the blend.
template <bool FourLaneSteps, class FourLane, class Plain>
[[gnu::always_inline]] inline uint16_t BlendPixel565(uint32_t index, uint32_t count, uint16_t destination,
                                                     uint16_t source, uint32_t alpha)
{
    if (FourLaneSteps && index < (count & ~3u))
        return Blend565FourLane(destination, source, FourLane::Of(alpha));
    return Blend565(destination, source, Plain::Of(alpha));
}

#if defined(__SSE2__)
// The fast form: eight lanes of the four-lane arithmetic at once, the same
// 16-bit operations in the same order, so the same bits. Weights are 0..255
// per lane.
[[gnu::always_inline]] inline __m128i BlendEight565(__m128i destination, __m128i source, __m128i weight)
{
    const __m128i a6 = _mm_srli_epi16(weight, 2);
    const __m128i a5 = _mm_srli_epi16(a6, 1);
    const __m128i inverse5 = _mm_sub_epi16(_mm_set1_epi16(31), a5);
    const __m128i inverse6 = _mm_sub_epi16(_mm_set1_epi16(63), a6);
    const __m128i greenMask = _mm_set1_epi16(0x03F0);
    const __m128i sg = _mm_and_si128(_mm_srli_epi16(source, 1), greenMask);
    const __m128i dg = _mm_and_si128(_mm_srli_epi16(destination, 1), greenMask);
    __m128i y =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sg, a6), _mm_mullo_epi16(dg, inverse6)), _mm_set1_epi16(512));
    y = _mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 6)), 10);
    auto fiveBits = [&](__m128i sc, __m128i dc) {
        __m128i z =
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sc, a5), _mm_mullo_epi16(dc, inverse5)), _mm_set1_epi16(16));
        return _mm_srli_epi16(_mm_add_epi16(z, _mm_srli_epi16(z, 5)), 5);
    };
    const __m128i blueMask = _mm_set1_epi16(31);
    const __m128i red = fiveBits(_mm_srli_epi16(source, 11), _mm_srli_epi16(destination, 11));
    const __m128i blue = fiveBits(_mm_and_si128(source, blueMask), _mm_and_si128(destination, blueMask));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(y, 5)), blue);
}

// The plain arithmetic in eight lanes: a difference of channels times its
// 5- or 6-bit weight fits a signed 16-bit lane, and the arithmetic shift
// floors as the one-pixel blend does, so the same bits again.
[[gnu::always_inline]] inline __m128i BlendEight565Plain(__m128i destination, __m128i source, __m128i weight)
{
    const __m128i a6 = _mm_srli_epi16(weight, 2);
    const __m128i a5 = _mm_srli_epi16(a6, 1);
    const __m128i sixBits = _mm_set1_epi16(63);
    const __m128i fiveBits = _mm_set1_epi16(31);
    const __m128i dr = _mm_srli_epi16(destination, 11);
    const __m128i dg = _mm_and_si128(_mm_srli_epi16(destination, 5), sixBits);
    const __m128i db = _mm_and_si128(destination, fiveBits);
    const __m128i red =
        _mm_add_epi16(dr, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_srli_epi16(source, 11), dr), a5), 5));
    const __m128i green = _mm_add_epi16(
        dg, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_and_si128(_mm_srli_epi16(source, 5), sixBits), dg), a6),
                           6));
    const __m128i blue =
        _mm_add_epi16(db, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(_mm_and_si128(source, fiveBits), db), a5), 5));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}

// The first Bytes (0..8) bytes at an address in the low bytes of a word,
// put together from pieces of 4, 2 and 1 in registers: nothing past them is
// read, so a run may end where its buffer ends, and no piece goes through
// memory to be read back wider (which would stall the load).
template <uint32_t Bytes>
[[gnu::always_inline]] inline uint64_t LoadBytes(const uint8_t* at)
{
    uint64_t value = 0;
    if constexpr (Bytes == 8)
        std::memcpy(&value, at, 8);
    else
    {
        constexpr uint32_t twoAt = Bytes & 4;
        constexpr uint32_t oneAt = Bytes & 6;
        if constexpr ((Bytes & 4) != 0)
        {
            uint32_t part;
            std::memcpy(&part, at, 4);
            value = part;
        }
        if constexpr ((Bytes & 2) != 0)
        {
            uint16_t part;
            std::memcpy(&part, at + twoAt, 2);
            value |= uint64_t{part} << (8 * twoAt);
        }
        if constexpr ((Bytes & 1) != 0)
            value |= uint64_t{at[oneAt]} << (8 * oneAt);
    }
    return value;
}

// The low Bytes (an even 2..8) bytes of the lanes stored, in pieces.
template <uint32_t Bytes>
[[gnu::always_inline]] inline void StoreBytes(uint8_t* at, __m128i lanes)
{
    if constexpr (Bytes == 8)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), lanes);
    else
    {
        if constexpr ((Bytes & 4) != 0)
        {
            const uint32_t part = static_cast<uint32_t>(_mm_cvtsi128_si32(lanes));
            std::memcpy(at, &part, 4);
            lanes = _mm_srli_si128(lanes, 4);
        }
        if constexpr ((Bytes & 2) != 0)
        {
            const uint16_t part = static_cast<uint16_t>(_mm_cvtsi128_si32(lanes));
            std::memcpy(at + (Bytes & 4), &part, 2);
        }
    }
}

// The first K (1..8) pixels at a byte address in the low lanes.
template <uint32_t K>
[[gnu::always_inline]] inline __m128i LoadPixels(const uint8_t* at)
{
    if constexpr (K == 8)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const uint64_t low = LoadBytes<2 * std::min(K, 4u)>(at);
    const uint64_t high = K > 4 ? LoadBytes<2 * (K > 4 ? K - 4 : 0)>(at + 8) : 0;
    return _mm_set_epi64x(static_cast<int64_t>(high), static_cast<int64_t>(low));
}

// The low K lanes stored; nothing past them is written.
template <uint32_t K>
[[gnu::always_inline]] inline void StorePixels(uint8_t* at, __m128i pixels)
{
    if constexpr (K == 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
    else
    {
        StoreBytes<2 * std::min(K, 4u)>(at, pixels);
        if constexpr (K > 4)
            StoreBytes<2 * (K - 4)>(at + 8, _mm_unpackhi_epi64(pixels, pixels));
    }
}

// K alpha bytes widened to lanes.
template <uint32_t K>
[[gnu::always_inline]] inline __m128i LoadAlphaLanes(const uint8_t* at)
{
    return _mm_unpacklo_epi8(_mm_set_epi64x(0, static_cast<int64_t>(LoadBytes<K>(at))), _mm_setzero_si128());
}

// What eight lanes blend toward: source pixels, and weights for lanes in
// four-lane steps and for lanes after them.
struct LaneInput
{
    __m128i source;
    __m128i fourLaneWeight;
    __m128i plainWeight;
};

// Pixels 4 x (count div 4) and on take the plain arithmetic: a chunk of
// eight lanes is four-lane throughout, plain throughout, or both, lane by
// lane.
template <uint32_t K, class Input>
[[gnu::always_inline]] inline void BlendLanes(uint8_t* destination, uint32_t at, uint32_t fourLaneEnd,
                                              const Input& input)
{
    uint8_t* to = destination + 2 * at;
    const __m128i pixels = LoadPixels<K>(to);
    const LaneInput in = input.template Of<K>(at);
    __m128i result;
    if (at + 8 <= fourLaneEnd)
        result = BlendEight565(pixels, in.source, in.fourLaneWeight);
    else if (at >= fourLaneEnd)
        result = BlendEight565Plain(pixels, in.source, in.plainWeight);
    else
    {
        const __m128i inSteps = _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7),
                                                _mm_set1_epi16(static_cast<int16_t>(fourLaneEnd - at)));
        result = _mm_or_si128(_mm_and_si128(inSteps, BlendEight565(pixels, in.source, in.fourLaneWeight)),
                              _mm_andnot_si128(inSteps, BlendEight565Plain(pixels, in.source, in.plainWeight)));
    }
    StorePixels<K>(to, result);
}

// The 1 to 7 pixels a run has after its whole chunks (none for 0): one
// partial chunk of that many lanes.
template <class Input, uint32_t... Less>
[[gnu::always_inline]] inline void BlendLastLanes(uint8_t* destination, uint32_t at, uint32_t fourLaneEnd,
                                                  const Input& input, uint32_t lanes,
                                                  std::integer_sequence<uint32_t, Less...>)
{
    ((lanes == Less + 1 ? BlendLanes<Less + 1>(destination, at, fourLaneEnd, input) : void()), ...);
}

// A whole run in eight-lane chunks, the last one partial: no pixel goes
// through the one-pixel code, so short runs cost a few chunks, not a
// blend per pixel.
template <class Input>
[[gnu::always_inline]] inline void BlendRunInLanes(uint8_t* destination, uint32_t count, const Input& input)
{
    const uint32_t fourLaneEnd = count & ~3u;
    uint32_t at = 0;
    for (; at + 8 <= count; at += 8)
        BlendLanes<8>(destination, at, fourLaneEnd, input);
    BlendLastLanes(destination, at, fourLaneEnd, input, count - at, std::make_integer_sequence<uint32_t, 7>());
}

// Stored pixels with an alpha byte each.
template <class Weights>
struct PixelsWithAlpha
{
    const uint8_t* source;
    const uint8_t* alpha;
    template <uint32_t K>
    [[gnu::always_inline]] LaneInput Of(uint32_t at) const
    {
        const __m128i lanes = LoadAlphaLanes<K>(alpha + at);
        return {LoadPixels<K>(source + 2 * at), Weights::FourLane(lanes),
                Weights::template Plain<K>(lanes, alpha + at)};
    }
};

// Stored pixels under one weight pair.
struct PixelsWithWeights
{
    const uint8_t* source;
    __m128i fourLaneWeight;
    __m128i plainWeight;
    template <uint32_t K>
    [[gnu::always_inline]] LaneInput Of(uint32_t at) const
    {
        return {LoadPixels<K>(source + 2 * at), fourLaneWeight, plainWeight};
    }
};

// One colour under one weight pair.
struct ColourWithWeights
{
    LaneInput lanes;
    template <uint32_t K>
    [[gnu::always_inline]] LaneInput Of(uint32_t) const
    {
        return lanes;
    }
};

__m128i WeightLanes(int32_t weight)
{
    return _mm_set1_epi16(static_cast<int16_t>(weight));
}
#endif

// The lane weights of the fast form, for the rows with per-pixel alpha:
// from the alpha lanes for the four-lane steps, and for the plain pixels
// after them (which may need the alpha bytes themselves).
struct LaneByAlpha
{
#if defined(__SSE2__)
    static __m128i FourLane(__m128i alpha) { return alpha; }
    template <uint32_t K>
    static __m128i Plain(__m128i alpha, const uint8_t*)
    {
        return alpha;
    }
#endif
};
struct LaneByAlphaTimesOpacity
{
#if defined(__SSE2__)
    static __m128i FourLane(__m128i alpha)
    {
        return _mm_srli_epi16(_mm_mullo_epi16(alpha, WeightLanes(CurrentOpacityRow[255])), 8);
    }
    template <uint32_t K>
    static __m128i Plain(__m128i, const uint8_t* alpha)
    {
        alignas(16) int16_t weights[8] = {};
        for (uint32_t i = 0; i < K; i++)
            weights[i] = static_cast<int16_t>(ByScaledAlpha::Of(alpha[i]));
        return _mm_load_si128(reinterpret_cast<const __m128i*>(weights));
    }
#endif
};

// Fast: every pixel in eight-lane chunks where the processor has the
// lanes; the reference does them one pixel at a time.
template <bool FourLaneSteps, class FourLane, class Plain, bool Fast = false, class LaneWeights = LaneByAlpha>
struct Blend565Rows
{
    // Per-pixel alpha.
    [[gnu::always_inline]] static void Run(uint8_t* destination, const uint8_t* source, const uint8_t* alpha,
                                           uint32_t count)
    {
#if defined(__SSE2__)
        if constexpr (Fast)
            return BlendRunInLanes(destination, count, PixelsWithAlpha<LaneWeights>{source, alpha});
#endif
        for (uint32_t i = 0; i < count; i++)
            Store16(destination + 2 * i, BlendPixel565<FourLaneSteps, FourLane, Plain>(
                                             i, count, Load16(destination + 2 * i), Load16(source + 2 * i), alpha[i]));
    }
    // One colour and one alpha.
    [[gnu::always_inline]] static void Run(uint8_t* destination, uint32_t value, uint32_t alpha, uint32_t count)
    {
#if defined(__SSE2__)
        if constexpr (Fast)
            return BlendRunInLanes(
                destination, count,
                ColourWithWeights{{_mm_set1_epi16(static_cast<int16_t>(value)), WeightLanes(FourLane::Of(alpha)),
                                   WeightLanes(Plain::Of(alpha))}});
#endif
        for (uint32_t i = 0; i < count; i++)
            Store16(destination + 2 * i,
                    BlendPixel565<FourLaneSteps, FourLane, Plain>(i, count, Load16(destination + 2 * i),
                                                                  static_cast<uint16_t>(value), alpha));
    }
};

// The opacity alone: no alpha bytes.
template <bool FourLaneSteps, bool Fast = false>
struct Blend565OpacityRows
{
    [[gnu::always_inline]] static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
#if defined(__SSE2__)
        if constexpr (Fast)
        {
            const __m128i weight = WeightLanes(ByOpacity::Of(0));
            return BlendRunInLanes(destination, count, PixelsWithWeights{source, weight, weight});
        }
#endif
        for (uint32_t i = 0; i < count; i++)
            Store16(destination + 2 * i, BlendPixel565<FourLaneSteps, ByOpacity, ByOpacity>(
                                             i, count, Load16(destination + 2 * i), Load16(source + 2 * i), 0));
    }
    [[gnu::always_inline]] static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
#if defined(__SSE2__)
        if constexpr (Fast)
        {
            const __m128i weight = WeightLanes(ByOpacity::Of(0));
            return BlendRunInLanes(destination, count,
                                   ColourWithWeights{{_mm_set1_epi16(static_cast<int16_t>(value)), weight, weight}});
        }
#endif
        for (uint32_t i = 0; i < count; i++)
            Store16(destination + 2 * i, BlendPixel565<FourLaneSteps, ByOpacity, ByOpacity>(
                                             i, count, Load16(destination + 2 * i), static_cast<uint16_t>(value), 0));
    }
};

// ---- 24-bit blends -----------------------------------------------------

void BlendPixel24(uint8_t* destination, const uint8_t* source, int32_t weight)
{
    for (int32_t k = 0; k < 3; k++)
        destination[k] = Blend24(destination[k], source[k], weight);
}

template <class Weight>
struct Blend24Rows
{
    static void Run(uint8_t* destination, const uint8_t* source, const uint8_t* alpha, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            BlendPixel24(destination + 3 * i, source + 3 * i, Weight::Of(alpha[i]));
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t alpha, uint32_t count)
    {
        const uint8_t bytes[3] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16)};
        for (uint32_t i = 0; i < count; i++)
            BlendPixel24(destination + 3 * i, bytes, Weight::Of(alpha));
    }
    static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            BlendPixel24(destination + 3 * i, source + 3 * i, Weight::Of(0));
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        const uint8_t bytes[3] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16)};
        for (uint32_t i = 0; i < count; i++)
            BlendPixel24(destination + 3 * i, bytes, Weight::Of(0));
    }
};

// ---- Conversions -------------------------------------------------------

void Store565As24(uint8_t* at, uint16_t word)
{
    at[0] = Expand5To8[word & 31];
    at[1] = Expand6To8[(word >> 5) & 63];
    at[2] = Expand5To8[word >> 11];
}

struct Convert8To565
{
    static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            Store16(destination + 2 * i, static_cast<uint32_t>(Palette565Lookup[source[i]]));
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        Fill16::Run(destination, static_cast<uint32_t>(Palette565Lookup[value & 0xFF]), count);
    }
};

// Bytes per destination pixel 3 or 4; onto 4 the fourth byte is 255 for
// opaque forms and the alpha for translucent ones. Onto 3 the alpha is
// dropped: the pixel is drawn as if opaque.
template <uint32_t Bytes>
struct Convert565
{
    static void Put(uint8_t* at, uint16_t word, uint32_t alpha)
    {
        Store565As24(at, word);
        if (Bytes == 4)
            at[3] = static_cast<uint8_t>(alpha);
    }
    static void Run(uint8_t* destination, const uint8_t* source, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            Put(destination + Bytes * i, Load16(source + 2 * i), 255);
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            Put(destination + Bytes * i, static_cast<uint16_t>(value), 255);
    }
    static void Run(uint8_t* destination, const uint8_t* source, const uint8_t* alpha, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            Put(destination + Bytes * i, Load16(source + 2 * i), Bytes == 4 ? alpha[i] : 255);
    }
    static void Run(uint8_t* destination, uint32_t value, uint32_t alpha, uint32_t count)
    {
        for (uint32_t i = 0; i < count; i++)
            Put(destination + Bytes * i, static_cast<uint16_t>(value), alpha & 0xFF);
    }
};

// ---- Building the rows -------------------------------------------------

// Length 0 selects the general routine, which reads its count.
template <class Op, uint32_t Length>
void Copy(uint8_t* destination, const uint8_t* source, uint32_t count)
{
    Op::Run(destination, source, Length != 0 ? Length : count);
}
template <class Op, uint32_t Length>
void Fill(uint8_t* destination, uint32_t value, uint32_t count)
{
    Op::Run(destination, value, Length != 0 ? Length : count);
}
template <class Op, uint32_t Length>
void CopyAlpha(uint8_t* destination, const uint8_t* source, const uint8_t* alpha, uint32_t count)
{
    Op::Run(destination, source, alpha, Length != 0 ? Length : count);
}
template <class Op, uint32_t Length>
void FillAlpha(uint8_t* destination, uint32_t value, uint32_t alpha, uint32_t count)
{
    Op::Run(destination, value, alpha, Length != 0 ? Length : count);
}

void CopyNothing(uint8_t*, const uint8_t*, uint32_t)
{
}
void FillNothing(uint8_t*, uint32_t, uint32_t)
{
}
void CopyAlphaNothing(uint8_t*, const uint8_t*, const uint8_t*, uint32_t)
{
}
void FillAlphaNothing(uint8_t*, uint32_t, uint32_t, uint32_t)
{
}

enum Form
{
    COPY,
    FILL,
    COPY_ALPHA,
    FILL_ALPHA
};

// Slot 0 nothing, 1..16 by length, 17..63 general.
constexpr uint32_t LengthOfSlot(size_t slot)
{
    return slot <= 16 ? static_cast<uint32_t>(slot) : 0;
}

template <Form F, class Op, uint32_t Length, bool Nothing>
constexpr RunKernel Slot()
{
    if constexpr (F == COPY)
        return Nothing ? RunKernel(&CopyNothing) : RunKernel(&Copy<Op, Length>);
    else if constexpr (F == FILL)
        return Nothing ? RunKernel(&FillNothing) : RunKernel(&Fill<Op, Length>);
    else if constexpr (F == COPY_ALPHA)
        return Nothing ? RunKernel(&CopyAlphaNothing) : RunKernel(&CopyAlpha<Op, Length>);
    else
        return Nothing ? RunKernel(&FillAlphaNothing) : RunKernel(&FillAlpha<Op, Length>);
}

template <Form F, class Op, size_t... Slots>
constexpr RunKernelRow MakeRow(std::index_sequence<Slots...>)
{
    return RunKernelRow{Slot<F, Op, LengthOfSlot(Slots), Slots == 0>()...};
}

template <Form F, class Op>
constexpr RunKernelRow Row()
{
    return MakeRow<F, Op>(std::make_index_sequence<RUN_KERNEL_SLOTS>());
}

// Conversion rows: the general routine everywhere, slot 0 included.
template <Form F, class Op, size_t... Slots>
constexpr RunKernelRow MakeConversionRow(std::index_sequence<Slots...>)
{
    return RunKernelRow{(static_cast<void>(Slots), Slot<F, Op, 0, false>())...};
}

template <Form F, class Op>
constexpr RunKernelRow ConversionRow()
{
    return MakeConversionRow<F, Op>(std::make_index_sequence<RUN_KERNEL_SLOTS>());
}

using TableA_DS = TableBlend<&PaletteBlendTableA, true>;
using TableB_DS = TableBlend<&PaletteBlendTableB, true>;
using TableB_SD = TableBlend<&PaletteBlendTableB, false>;
using TableA_SD = TableBlend<&PaletteBlendTableA, false>;

using Plain565ByAlpha = Blend565Rows<false, ByAlpha, ByAlpha>;
using Plain565ByScaledAlpha = Blend565Rows<false, ByScaledAlpha, ByScaledAlpha>;
template <bool Fast>
using FourLane565ByAlpha = Blend565Rows<true, ByAlpha, ByAlpha, Fast>;
template <bool Fast>
using FourLane565ByScaledAlpha = Blend565Rows<true, ByAlphaTimesOpacity, ByScaledAlpha, Fast, LaneByAlphaTimesOpacity>;
template <bool Fast>
using FourLane565FillByScaledAlpha = Blend565Rows<true, ByScaledAlpha, ByScaledAlpha, Fast>;

} // namespace

constinit const RunKernelRow RunKernelTable[RUN_KERNEL_ROWS] = {
    Row<COPY, CopyPixels<1>>(),
    Row<FILL, Fill8>(),
    Row<COPY, TableA_DS>(),
    Row<FILL, TableA_DS>(),
    Row<COPY, TableB_DS>(),
    Row<FILL, TableB_DS>(),
    Row<COPY, TableB_SD>(),
    Row<FILL, TableB_SD>(),
    Row<COPY, TableA_SD>(),
    Row<FILL, TableA_SD>(),
    Row<COPY, CopyPixels<2>>(),
    Row<FILL, Fill16>(),
    Row<COPY_ALPHA, Plain565ByAlpha>(),
    Row<FILL_ALPHA, Plain565ByAlpha>(),
    Row<COPY, Blend565OpacityRows<false>>(),
    Row<FILL, Blend565OpacityRows<false>>(),
    Row<COPY_ALPHA, Plain565ByScaledAlpha>(),
    Row<FILL_ALPHA, Plain565ByScaledAlpha>(),
    Row<COPY_ALPHA, FourLane565ByAlpha<true>>(),
    Row<FILL_ALPHA, FourLane565ByAlpha<true>>(),
    Row<COPY, Blend565OpacityRows<true, true>>(),
    Row<FILL, Blend565OpacityRows<true, true>>(),
    Row<COPY_ALPHA, FourLane565ByScaledAlpha<true>>(),
    Row<FILL_ALPHA, FourLane565FillByScaledAlpha<true>>(),
    Row<COPY, CopyPixels<3>>(),
    Row<FILL, Fill24>(),
    Row<COPY_ALPHA, Blend24Rows<ByAlpha>>(),
    Row<FILL_ALPHA, Blend24Rows<ByAlpha>>(),
    Row<COPY, Blend24Rows<ByOpacity>>(),
    Row<FILL, Blend24Rows<ByOpacity>>(),
    Row<COPY_ALPHA, Blend24Rows<ByScaledAlpha>>(),
    Row<FILL_ALPHA, Blend24Rows<ByScaledAlpha>>(),
};

constinit const RunKernelRow RunConvert8To565Copy = ConversionRow<COPY, Convert8To565>();
constinit const RunKernelRow RunConvert8To565Fill = ConversionRow<FILL, Convert8To565>();
constinit const RunKernelRow RunConvert565To24Copy = ConversionRow<COPY, Convert565<3>>();
constinit const RunKernelRow RunConvert565To24Fill = ConversionRow<FILL, Convert565<3>>();
constinit const RunKernelRow RunConvert565To24CopyAlpha = ConversionRow<COPY_ALPHA, Convert565<3>>();
constinit const RunKernelRow RunConvert565To24FillAlpha = ConversionRow<FILL_ALPHA, Convert565<3>>();
constinit const RunKernelRow RunConvert565To32Copy = ConversionRow<COPY, Convert565<4>>();
constinit const RunKernelRow RunConvert565To32Fill = ConversionRow<FILL, Convert565<4>>();
constinit const RunKernelRow RunConvert565To32CopyAlpha = ConversionRow<COPY_ALPHA, Convert565<4>>();
constinit const RunKernelRow RunConvert565To32FillAlpha = ConversionRow<FILL_ALPHA, Convert565<4>>();

constinit const RunKernelRow RunKernelFourLaneReference[6] = {
    Row<COPY_ALPHA, FourLane565ByAlpha<false>>(),       Row<FILL_ALPHA, FourLane565ByAlpha<false>>(),
    Row<COPY, Blend565OpacityRows<true, false>>(),      Row<FILL, Blend565OpacityRows<true, false>>(),
    Row<COPY_ALPHA, FourLane565ByScaledAlpha<false>>(), Row<FILL_ALPHA, FourLane565FillByScaledAlpha<false>>(),
};
