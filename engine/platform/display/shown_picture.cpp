#include "engine/platform/display/shown_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Rows compared and reported together: a moving sprite changes a few bands,
// and a band's rectangle stays close to what changed in it.
constexpr int32_t BAND_ROWS = 16;

constexpr int32_t WORD_BYTES = 8;

uint64_t WordAt(const uint8_t* at)
{
    uint64_t word = 0;
    std::memcpy(&word, at, WORD_BYTES);
    return word;
}

// The first and one past the last byte at which two rows differ. The bytes
// that agree are passed over a word at a time, then byte by byte: a fade's
// step changes every row of its picture and none of the border around it.
void DifferingBytes(const uint8_t* a, const uint8_t* b, int32_t count, int32_t& first, int32_t& end)
{
    first = 0;
    while (first + WORD_BYTES <= count && WordAt(a + first) == WordAt(b + first))
        first += WORD_BYTES;
    while (first < count && a[first] == b[first])
        first++;
    end = count;
    while (end - WORD_BYTES >= first && WordAt(a + end - WORD_BYTES) == WordAt(b + end - WORD_BYTES))
        end -= WORD_BYTES;
    while (end > first && a[end - 1] == b[end - 1])
        end--;
}

int64_t AreaOf(const DisplayRect& rect)
{
    return int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
}

// A band that continues the change above it much as wide joins it: each
// rectangle is scaled on its own, and the rows along a seam are worked
// twice when the scaling filters.
void AddChange(std::vector<DisplayRect>& changes, const DisplayRect& band)
{
    if (!changes.empty() && changes.back().bottom == band.top)
    {
        DisplayRect& above = changes.back();
        const DisplayRect joined = {std::min(above.left, band.left), above.top, std::max(above.right, band.right),
                                    band.bottom};
        if (4 * AreaOf(joined) <= 5 * (AreaOf(above) + AreaOf(band)))
        {
            above = joined;
            return;
        }
    }
    changes.push_back(band);
}

} // namespace

void ShownPicture::Forget()
{
    m_Pixels.clear();
    m_Width = m_Height = m_RowBytes = m_BitsPerPixel = 0;
}

void ShownPicture::TakeChanges(const DisplayPicture& picture, const std::vector<DisplayRect>& candidates,
                               std::vector<DisplayRect>& changes)
{
    changes.clear();
    const int32_t bytesPerPixel = picture.bitsPerPixel / 8;
    const int32_t rowBytes = picture.width * bytesPerPixel;
    const auto row = [&](int32_t y) { return picture.pixels + static_cast<ptrdiff_t>(y) * picture.pitch; };
    const auto kept = [&](int32_t y) { return m_Pixels.data() + static_cast<ptrdiff_t>(y) * m_RowBytes; };
    if (m_Pixels.empty() || picture.width != m_Width || picture.height != m_Height ||
        picture.bitsPerPixel != m_BitsPerPixel || picture.fiveFiveFive != m_FiveFiveFive)
    {
        m_Width = picture.width;
        m_Height = picture.height;
        m_RowBytes = rowBytes;
        m_BitsPerPixel = picture.bitsPerPixel;
        m_FiveFiveFive = picture.fiveFiveFive;
        m_Pixels.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(picture.height));
        for (int32_t y = 0; y < picture.height; y++)
            std::memcpy(kept(y), row(y), static_cast<size_t>(rowBytes));
        changes.push_back({0, 0, picture.width, picture.height});
        return;
    }
    for (const DisplayRect& candidate : candidates)
    {
        const int32_t left = std::max(candidate.left, 0) * bytesPerPixel;
        const int32_t right = std::min(candidate.right, picture.width) * bytesPerPixel;
        const int32_t top = std::max(candidate.top, 0);
        const int32_t bottom = std::min(candidate.bottom, picture.height);
        if (left >= right || top >= bottom)
            continue;
        // Bands start on the picture's own rows of 16, so the bands of
        // overlapping candidates line up.
        for (int32_t bandTop = top / BAND_ROWS * BAND_ROWS; bandTop < bottom; bandTop += BAND_ROWS)
        {
            DisplayRect band = {right, bottom, left, top};
            for (int32_t y = std::max(bandTop, top); y < std::min(bandTop + BAND_ROWS, bottom); y++)
            {
                const size_t count = static_cast<size_t>(right - left);
                if (std::memcmp(kept(y) + left, row(y) + left, count) == 0)
                    continue;
                int32_t first = 0;
                int32_t end = 0;
                DifferingBytes(kept(y) + left, row(y) + left, right - left, first, end);
                std::memcpy(kept(y) + left + first, row(y) + left + first, static_cast<size_t>(end - first));
                band = {std::min(band.left, left + first), std::min(band.top, y), std::max(band.right, left + end),
                        y + 1};
            }
            if (band.right > band.left)
                AddChange(changes, {band.left / bytesPerPixel, band.top,
                                    (band.right + bytesPerPixel - 1) / bytesPerPixel, band.bottom});
        }
    }
}
