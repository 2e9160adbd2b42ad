#include "engine/graphics/formats/floyd_steinberg.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/formats/color_table.h"

namespace {

// The nearest whole number to a value in 0..255, halves away from zero (as
// lround), without the library call. From a half on, adding a half is
// exact or rounds only within the same whole number; below a half the sum
// can round up to 1 (0.5 - 2^-25), so those answer 0.
uint8_t RoundLevel(float value)
{
    const int32_t whole = static_cast<int32_t>(value + 0.5f);
    return static_cast<uint8_t>(value < 0.5f ? 0 : whole);
}

} // namespace

FloydSteinbergDither::FloydSteinbergDither(int32_t width, float limit, const CColorTable* palette,
                                           CColorTable* lookup)
    : m_Width(std::max(width, 1))
    , m_RingSize(m_Width + 1)
    , m_BelowLeft((m_Width - 2 + m_RingSize) % m_RingSize)
    , m_Position(0)
    , m_Column(0)
    , m_Errors(static_cast<size_t>(m_RingSize), Channels{})
    , m_Incoming{}
    , m_Adjusted{}
    , m_LimitSquared(limit * limit)
    , m_Retry(false)
    , m_pNearest(lookup ? std::make_unique<CNearestColourMap>(*lookup, 1, 256) : nullptr)
{
    if (palette == nullptr || lookup == nullptr)
        return;
    m_Entries.resize(256);
    for (uint32_t i = 0; i < 256; i++)
    {
        uint8_t r, g, b;
        palette->GetEntry(i, r, g, b);
        m_Entries[i] = Channels{r * CHANNEL_SCALE, g * CHANNEL_SCALE, b * CHANNEL_SCALE, 0.0f};
    }
}

inline size_t FloydSteinbergDither::Cell(int32_t offset) const
{
    const int32_t at = m_Position + offset;
    return static_cast<size_t>(at >= m_RingSize ? at - m_RingSize : at);
}

inline void FloydSteinbergDither::Take(const Channels& incoming)
{
    m_Incoming = incoming;
    Channels& carried = m_Errors[static_cast<size_t>(m_Position)];
    // The spare lanes stay 0. As std::clamp: NaN and -0 pass unchanged.
    const Channels zero{}, one{1.0f, 1.0f, 1.0f, 1.0f};
    const Channels difference = incoming - carried;
    const Channels raised = difference < zero ? zero : difference;
    m_Adjusted = one < raised ? one : raised;
    carried = Channels{};
    m_Position = m_Position + 1 == m_RingSize ? 0 : m_Position + 1;
    m_Column = m_Column + 1 == m_Width ? 0 : m_Column + 1;
    m_Retry = false;
}

inline bool FloydSteinbergDither::Spread(const Channels& chosen)
{
    if (!m_Retry)
    {
        float distance = 0.0f;
        for (int32_t i = 0; i < 3; i++)
            distance += (m_Incoming[i] - chosen[i]) * (m_Incoming[i] - chosen[i]);
        if (distance > m_LimitSquared)
        {
            m_Retry = true;
            m_Adjusted = m_Incoming;
            return true;
        }
    }
    // m_Column is already the next pixel's column: 1 for the first pixel of
    // a row, 0 for the last. Each neighbour takes its share in this order,
    // so that cells that are one on narrow pictures sum alike.
    const bool firstOfRow = m_Column == (m_Width == 1 ? 0 : 1);
    const bool lastOfRow = m_Column == 0;
    const Channels error = chosen - m_Adjusted;
    auto pass = [this, &error](size_t cell, float share) { m_Errors[cell] += error * share; };
    pass(Cell(0), 7.0f / 16.0f);
    if (!firstOfRow)
        pass(Cell(m_BelowLeft), 3.0f / 16.0f);
    pass(Cell(m_Width - 1), 5.0f / 16.0f);
    if (!lastOfRow)
        pass(Cell(m_Width), 1.0f / 16.0f);
    return false;
}

void FloydSteinbergDither::TakePixel(float c1, float c2, float c3)
{
    Take(Channels{c1, c2, c3, 0.0f});
}

bool FloydSteinbergDither::Diffuse(float c1, float c2, float c3)
{
    return Spread(Channels{c1, c2, c3, 0.0f});
}

uint8_t FloydSteinbergDither::ChooseIndex(float red, float green, float blue)
{
    Take(Channels{red, green, blue, 0.0f});
    uint8_t index;
    bool again;
    do
    {
        index = m_pNearest->Find(RoundLevel(m_Adjusted[0] * 255.0f), RoundLevel(m_Adjusted[1] * 255.0f),
                                 RoundLevel(m_Adjusted[2] * 255.0f));
        again = Spread(m_Entries[index]);
    } while (again);
    return index;
}

void DitherPixelTo565(FloydSteinbergDither& ditherer, float red, float green, float blue, uint8_t out[3])
{
    ditherer.TakePixel(red, green, blue);
    float levels[3];
    do
    {
        levels[0] = std::trunc(ditherer.Adjusted(0) * 31.0f) / 31.0f;
        levels[1] = std::trunc(ditherer.Adjusted(1) * 63.0f) / 63.0f;
        levels[2] = std::trunc(ditherer.Adjusted(2) * 31.0f) / 31.0f;
    } while (ditherer.Diffuse(levels[0], levels[1], levels[2]));
    for (int32_t i = 0; i < 3; i++)
        out[i] = static_cast<uint8_t>(std::lround(levels[i] * 255.0f));
}
