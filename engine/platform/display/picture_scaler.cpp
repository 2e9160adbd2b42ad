#include "engine/platform/display/picture_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/platform/display/picture_widening.h"
#include "engine/platform/system/cpu_instructions.h"

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000u;
// Weights are in 128ths: a channel times 128 stays within a signed 16-bit
// lane, which the vector mix multiplies in.
constexpr int32_t WEIGHT_BITS = 7;
constexpr int32_t WEIGHT_ONE = 1 << WEIGHT_BITS;
// The widened row's pixels past the picture's width: the last sample mixes
// in the one after it (by a weight of 0), and the eight-pixel filter loads
// eight from its first.
constexpr size_t WIDENED_SPARE = 8;

uint32_t MixPixel(uint32_t first, uint32_t second, uint32_t weight)
{
    const uint32_t keep = WEIGHT_ONE - weight;
    // Red and blue side by side: each product stays below 2^15, so neither
    // lane reaches the other.
    const uint32_t redBlue = (((first & 0xFF00FFu) * keep + (second & 0xFF00FFu) * weight) >> WEIGHT_BITS) & 0xFF00FFu;
    const uint32_t green = (((first & 0xFF00u) * keep + (second & 0xFF00u) * weight) >> WEIGHT_BITS) & 0xFF00u;
    return OPAQUE_BLACK | redBlue | green;
}

uint32_t* RowAt(uint8_t* destination, int32_t pitch, int32_t row)
{
    return reinterpret_cast<uint32_t*>(destination + static_cast<ptrdiff_t>(row) * pitch);
}

// The window's sample places along one side: a window pixel's centre taken
// into the picture, in 16.16 fixed point, split into the picture pixel
// before it and the weight of the one after. The last picture pixel has
// none after it: it stands alone.
void BuildSamples(int32_t pictureSide, int32_t areaSide, std::vector<int32_t>& source, std::vector<uint8_t>& weight)
{
    source.resize(static_cast<size_t>(areaSide));
    weight.resize(static_cast<size_t>(areaSide));
    for (int32_t i = 0; i < areaSide; i++)
    {
        const int64_t centre = (int64_t{2 * i + 1} * pictureSide << 16) / (int64_t{2} * areaSide) - (1 << 15);
        const int64_t place = std::max<int64_t>(centre, 0);
        int32_t before = static_cast<int32_t>(place >> 16);
        int32_t after = static_cast<int32_t>((place >> (16 - WEIGHT_BITS)) & (WEIGHT_ONE - 1));
        if (before >= pictureSide - 1)
        {
            before = pictureSide - 1;
            after = 0;
        }
        source[static_cast<size_t>(i)] = before;
        weight[static_cast<size_t>(i)] = static_cast<uint8_t>(after);
    }
}

// The window pixels [first, end) of the area whose samples read any picture
// pixel of [low, high) along that side.
void SamplesReading(const std::vector<int32_t>& source, int32_t low, int32_t high, int32_t& first, int32_t& end)
{
    first = static_cast<int32_t>(std::lower_bound(source.begin(), source.end(), low - 1) - source.begin());
    end = static_cast<int32_t>(std::upper_bound(source.begin(), source.end(), high - 1) - source.begin());
}

void FillBlack(uint8_t* destination, int32_t pitch, const DisplayRect& rect)
{
    for (int32_t y = rect.top; y < rect.bottom; y++)
        std::fill(RowAt(destination, pitch, y) + rect.left, RowAt(destination, pitch, y) + rect.right, OPAQUE_BLACK);
}

void WidenRow(const DisplayPicture& picture, int32_t row, int32_t left, int32_t right, uint32_t* out)
{
    const uint8_t* from = picture.pixels + static_cast<ptrdiff_t>(row) * picture.pitch;
    switch (picture.bitsPerPixel)
    {
    case 16:
        WidenSixteenBitRow(reinterpret_cast<const uint16_t*>(from) + left, out, right - left, picture.fiveFiveFive);
        break;
    case 24:
        for (int32_t x = left; x < right; x++, out++)
        {
            const uint8_t* pixel = from + 3 * x;
            *out = OPAQUE_BLACK | uint32_t{pixel[2]} << 16 | uint32_t{pixel[1]} << 8 | pixel[0];
        }
        break;
    default:
        for (int32_t x = left; x < right; x++, out++)
        {
            uint32_t pixel;
            std::memcpy(&pixel, from + 4 * x, 4);
            *out = OPAQUE_BLACK | pixel;
        }
        break;
    }
}

// The vector forms below mix a pixel pair as MixPixel does, rewritten so
// that one product per channel suffices: (a x (128 - w) + b x w) / 128
// rounded down is a + (b - a) x w / 128 rounded down, since a x 128 divides
// evenly; (b - a) x w lies within +-255 x 127, inside a signed 16-bit lane.

#if defined(__SSE2__)

// The channels of four pixels in 16-bit lanes, two pixels (before, after)
// apiece: before + (after - before) x weight / 128, per lane.
__m128i MixLanePairs(__m128i before, __m128i after, __m128i weights)
{
    return _mm_add_epi16(before, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(after, before), weights), WEIGHT_BITS));
}

// Four window pixels a step along a row: the pairs around the samples are
// read as 64-bit loads (the row has a pixel to spare past its end for the
// last sample, whose weight is 0) and sorted into the pixels before and
// after; each pixel's weight is spread over its four channel lanes.
int32_t FilterFours(const uint32_t* widened, const int32_t* source, const uint8_t* weights, uint32_t* out,
                    int32_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const auto pair = [&](int32_t i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(widened + source[i])); };
    int32_t done = 0;
    for (; done + 4 <= count; done += 4)
    {
        const __m128i firstTwo = _mm_unpacklo_epi32(pair(done), pair(done + 1));
        const __m128i lastTwo = _mm_unpacklo_epi32(pair(done + 2), pair(done + 3));
        const __m128i before = _mm_unpacklo_epi64(firstTwo, lastTwo);
        const __m128i after = _mm_unpackhi_epi64(firstTwo, lastTwo);
        int32_t fourWeights;
        std::memcpy(&fourWeights, weights + done, 4);
        const __m128i spread = _mm_unpacklo_epi8(_mm_cvtsi32_si128(fourWeights), zero);
        const __m128i doubled = _mm_unpacklo_epi16(spread, spread);
        const __m128i low = MixLanePairs(_mm_unpacklo_epi8(before, zero), _mm_unpacklo_epi8(after, zero),
                                         _mm_unpacklo_epi32(doubled, doubled));
        const __m128i high = MixLanePairs(_mm_unpackhi_epi8(before, zero), _mm_unpackhi_epi8(after, zero),
                                          _mm_unpackhi_epi32(doubled, doubled));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(low, high));
    }
    return done;
}

#endif

#if defined(__x86_64__)

// Most x86-64 processors of the last decade have AVX2, which mixes eight
// pixels a step where SSE2 mixes four. The scaling pass is most of a
// full-screen present, so it is chosen when the processor has it.

__attribute__((target("avx2"))) __m256i MixWideLanePairs(__m256i before, __m256i after, __m256i weights)
{
    return _mm256_add_epi16(
        before, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(after, before), weights), WEIGHT_BITS));
}

// Eight window pixels a step. Enlarging, eight samples in a row read no more
// than eight neighbouring picture pixels: those are loaded at once and the
// pixels before and after each sample picked out of them by index. A step
// whose samples lie further apart (a picture made smaller) is left to the
// four-pixel form. Each pixel's weight is spread over its channel lanes in
// the order the unpacking leaves the pixels (0, 1 | 4, 5 and 2, 3 | 6, 7).
__attribute__((target("avx2"))) int32_t FilterEights(const uint32_t* widened, const int32_t* source,
                                                     const uint8_t* weights, uint32_t* out, int32_t count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i firstPairs = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4,
                                                -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1);
    const __m256i secondPairs = _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1,
                                                 6, -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    int32_t done = 0;
    for (; done + 8 <= count; done += 8)
    {
        const int32_t first = source[done];
        if (source[done + 7] - first > 6)
            break;
        const __m256i picked = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + done)),
                                                _mm256_set1_epi32(first));
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(widened + first));
        const __m256i before = _mm256_permutevar8x32_epi32(pixels, picked);
        const __m256i after = _mm256_permutevar8x32_epi32(pixels, _mm256_add_epi32(picked, one));
        int64_t eightWeights;
        std::memcpy(&eightWeights, weights + done, 8);
        const __m256i spread = _mm256_set1_epi64x(eightWeights);
        const __m256i low = MixWideLanePairs(_mm256_unpacklo_epi8(before, zero), _mm256_unpacklo_epi8(after, zero),
                                             _mm256_shuffle_epi8(spread, firstPairs));
        const __m256i high = MixWideLanePairs(_mm256_unpackhi_epi8(before, zero), _mm256_unpackhi_epi8(after, zero),
                                              _mm256_shuffle_epi8(spread, secondPairs));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_packus_epi16(low, high));
    }
    return done;
}

__attribute__((target("avx2"))) int32_t MixEights(const uint32_t* first, const uint32_t* second, uint32_t* out,
                                                  int32_t count, int32_t weight)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weights = _mm256_set1_epi16(static_cast<short>(weight));
    int32_t done = 0;
    for (; done + 8 <= count; done += 8)
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + done));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(second + done));
        const __m256i low = MixWideLanePairs(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), weights);
        const __m256i high = MixWideLanePairs(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), weights);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done), _mm256_packus_epi16(low, high));
    }
    return done;
}

#endif

} // namespace

void MixRowsPortable(const uint32_t* first, const uint32_t* second, uint32_t* out, int32_t count, int32_t weight)
{
    for (int32_t i = 0; i < count; i++)
        out[i] = MixPixel(first[i], second[i], static_cast<uint32_t>(weight));
}

void MixRows(const uint32_t* first, const uint32_t* second, uint32_t* out, int32_t count, int32_t weight)
{
    int32_t done = 0;
#if defined(__x86_64__)
    if (HasWideVectorInstructions())
        done = MixEights(first, second, out, count, weight);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_set1_epi16(static_cast<short>(weight));
    for (; done + 4 <= count; done += 4)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + done));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + done));
        const __m128i low = MixLanePairs(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), weights);
        const __m128i high = MixLanePairs(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), weights);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(low, high));
    }
#endif
    MixRowsPortable(first + done, second + done, out + done, count - done, weight);
}

void FilterRowPortable(const uint32_t* widened, const int32_t* source, const uint8_t* weights, uint32_t* out,
                       int32_t count)
{
    for (int32_t i = 0; i < count; i++)
        out[i] =
            weights[i] == 0 ? widened[source[i]] : MixPixel(widened[source[i]], widened[source[i] + 1], weights[i]);
}

void FilterRow(const uint32_t* widened, const int32_t* source, const uint8_t* weights, uint32_t* out, int32_t count)
{
    int32_t done = 0;
#if defined(__x86_64__)
    if (HasWideVectorInstructions())
        done = FilterEights(widened, source, weights, out, count);
#endif
#if defined(__SSE2__)
    done += FilterFours(widened, source + done, weights + done, out + done, count - done);
#endif
    FilterRowPortable(widened, source + done, weights + done, out + done, count - done);
}

void PictureScaler::Prepare(int32_t pictureWidth, int32_t pictureHeight, const PicturePlacement& placement)
{
    m_Placement = placement;
    m_PictureWidth = pictureWidth;
    m_PictureHeight = pictureHeight;
    const int32_t areaWidth = placement.area.right - placement.area.left;
    const int32_t areaHeight = placement.area.bottom - placement.area.top;
    m_ColumnSource.clear();
    m_ColumnWeight.clear();
    m_RowSource.clear();
    m_RowWeight.clear();
    if (placement.factor == 0)
    {
        BuildSamples(pictureWidth, areaWidth, m_ColumnSource, m_ColumnWeight);
        BuildSamples(pictureHeight, areaHeight, m_RowSource, m_RowWeight);
    }
    m_Widened.assign(static_cast<size_t>(pictureWidth) + WIDENED_SPARE, 0);
    for (std::vector<uint32_t>& row : m_Filtered)
        row.assign(static_cast<size_t>(areaWidth), 0);
}

DisplayRect PictureScaler::WindowAreaOf(const DisplayRect& pictureRect) const
{
    const DisplayRect& area = m_Placement.area;
    const int32_t factor = m_Placement.factor;
    if (factor > 0)
        return {area.left + pictureRect.left * factor, area.top + pictureRect.top * factor,
                area.left + pictureRect.right * factor, area.top + pictureRect.bottom * factor};
    DisplayRect window;
    SamplesReading(m_ColumnSource, pictureRect.left, pictureRect.right, window.left, window.right);
    SamplesReading(m_RowSource, pictureRect.top, pictureRect.bottom, window.top, window.bottom);
    return {area.left + window.left, area.top + window.top, area.left + window.right, area.top + window.bottom};
}

void PictureScaler::Scale(const DisplayPicture& picture, const DisplayRect& windowRect, uint8_t* destination,
                          int32_t pitch)
{
    // Rows relative to the rectangle's own first row and column.
    const auto shifted = [&](DisplayRect rect) {
        return DisplayRect{rect.left - windowRect.left, rect.top - windowRect.top, rect.right - windowRect.left,
                           rect.bottom - windowRect.top};
    };
    const DisplayRect& area = m_Placement.area;
    const DisplayRect inside = {std::max(windowRect.left, area.left), std::max(windowRect.top, area.top),
                                std::min(windowRect.right, area.right), std::min(windowRect.bottom, area.bottom)};
    if (inside.left >= inside.right || inside.top >= inside.bottom)
    {
        FillBlack(destination, pitch, shifted(windowRect));
        return;
    }
    FillBlack(destination, pitch, shifted({windowRect.left, windowRect.top, windowRect.right, inside.top}));
    FillBlack(destination, pitch, shifted({windowRect.left, inside.bottom, windowRect.right, windowRect.bottom}));
    FillBlack(destination, pitch, shifted({windowRect.left, inside.top, inside.left, inside.bottom}));
    FillBlack(destination, pitch, shifted({inside.right, inside.top, windowRect.right, inside.bottom}));
    const DisplayRect at = shifted(inside);
    uint8_t* start = destination + static_cast<ptrdiff_t>(at.top) * pitch + static_cast<ptrdiff_t>(at.left) * 4;
    if (m_Placement.factor > 0)
        ScaleWhole(picture, inside, start, pitch);
    else
        ScaleFiltered(picture, inside, start, pitch);
}

void PictureScaler::ScaleWhole(const DisplayPicture& picture, const DisplayRect& inside, uint8_t* destination,
                               int32_t pitch)
{
    const DisplayRect& area = m_Placement.area;
    const int32_t factor = m_Placement.factor;
    const int32_t width = inside.right - inside.left;
    // The picture columns the window columns show, and how many window
    // columns of the first one lie before the rectangle.
    const int32_t firstColumn = (inside.left - area.left) / factor;
    const int32_t lastColumn = (inside.right - 1 - area.left) / factor;
    const int32_t skipped = (inside.left - area.left) % factor;
    int32_t shownRow = -1;
    for (int32_t y = 0; y < inside.bottom - inside.top; y++)
    {
        uint32_t* out = RowAt(destination, pitch, y);
        const int32_t row = (inside.top + y - area.top) / factor;
        if (row == shownRow)
        {
            std::memcpy(out, RowAt(destination, pitch, y - 1), static_cast<size_t>(width) * 4);
            continue;
        }
        shownRow = row;
        if (factor == 1)
        {
            WidenRow(picture, row, firstColumn, lastColumn + 1, out);
            continue;
        }
        WidenRow(picture, row, firstColumn, lastColumn + 1, m_Widened.data());
        int32_t x = 0;
        int32_t repeat = skipped;
        for (int32_t column = 0; x < width; column++, repeat = 0)
            for (; repeat < factor && x < width; repeat++)
                out[x++] = m_Widened[static_cast<size_t>(column)];
    }
}

const uint32_t* PictureScaler::FilteredRow(const DisplayPicture& picture, int32_t row, int32_t left, int32_t right)
{
    for (int32_t slot = 0; slot < 2; slot++)
        if (m_FilteredRow[slot] == row)
            return m_Filtered[slot].data();
    // Rows are asked for in rising order, and the row before this one may
    // still be needed: the older of the two goes.
    const int32_t slot = m_FilteredRow[0] < m_FilteredRow[1] ? 0 : 1;
    m_FilteredRow[slot] = row;
    const int32_t firstColumn = m_ColumnSource[static_cast<size_t>(left)];
    const int32_t lastColumn = std::min(m_ColumnSource[static_cast<size_t>(right - 1)] + 1, m_PictureWidth - 1);
    WidenRow(picture, row, firstColumn, lastColumn + 1, m_Widened.data() + firstColumn);
    uint32_t* out = m_Filtered[slot].data();
    FilterRow(m_Widened.data(), m_ColumnSource.data() + left, m_ColumnWeight.data() + left, out, right - left);
    return out;
}

void PictureScaler::ScaleFiltered(const DisplayPicture& picture, const DisplayRect& inside, uint8_t* destination,
                                  int32_t pitch)
{
    const DisplayRect& area = m_Placement.area;
    const int32_t left = inside.left - area.left;
    const int32_t right = inside.right - area.left;
    const int32_t width = right - left;
    m_FilteredRow[0] = m_FilteredRow[1] = -1;
    for (int32_t y = 0; y < inside.bottom - inside.top; y++)
    {
        const size_t sample = static_cast<size_t>(inside.top + y - area.top);
        const int32_t row = m_RowSource[sample];
        const int32_t weight = m_RowWeight[sample];
        uint32_t* out = RowAt(destination, pitch, y);
        const uint32_t* upper = FilteredRow(picture, row, left, right);
        if (weight == 0)
        {
            std::memcpy(out, upper, static_cast<size_t>(width) * 4);
            continue;
        }
        // Asked for after the upper row, so the upper row stays kept.
        const uint32_t* lower = FilteredRow(picture, row + 1, left, right);
        MixRows(upper, lower, out, width, weight);
    }
}
