/*
 * Rasterises simple shapes into a byte buffer of four bytes a pixel. Each shape gives FillShape a
 * bounding box and an inside test; FillShape turns the test into a coverage per pixel, and Blend
 * mixes the colour in by that coverage. Later shapes therefore paint over earlier ones, and noise
 * goes last if it is to grain them all. The gradient bypasses blending and overwrites the pixels.
 */
#include "content/images/picture.h"

#include <algorithm>
#include <cmath>

namespace {

// The four sample points of a pixel, as offsets from its corner.
constexpr double kSamples[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};

uint8_t Mix(uint8_t from, uint8_t to, double weight)
{
    // The difference is a signed int, so mixing downwards works too: 200 to 100 at 0.25 gives 175.
    // Adding 0.5 before the floor rounds to nearest. The weight must stay within 0 to 1 for the
    // result to fit a byte.
    return static_cast<uint8_t>(std::floor(from + (to - from) * weight + 0.5));
}

} // namespace

CPictureColor MixColours(CPictureColor from, CPictureColor to, double weight)
{
    return {Mix(from.red, to.red, weight), Mix(from.green, to.green, weight), Mix(from.blue, to.blue, weight),
            Mix(from.alpha, to.alpha, weight)};
}

// Zeroed bytes make every pixel start fully transparent. Neither size may be negative, since the
// conversion to size_t would make it huge.
CPicture::CPicture(int32_t width, int32_t height)
    : m_Width(width)
    , m_Height(height)
    , m_Bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)
{
}

void CPicture::FillVerticalGradient(CPictureColor top, CPictureColor bottom)
{
    for (int32_t y = 0; y < m_Height; ++y)
    {
        // Dividing by the height less one gives the last row exactly the bottom colour. A picture
        // one row high takes the top colour instead of dividing by zero.
        const double weight = m_Height > 1 ? static_cast<double>(y) / (m_Height - 1) : 0.0;
        const uint8_t pixel[4] = {Mix(top.blue, bottom.blue, weight), Mix(top.green, bottom.green, weight),
                                  Mix(top.red, bottom.red, weight), Mix(top.alpha, bottom.alpha, weight)};
        for (int32_t x = 0; x < m_Width; ++x)
            std::copy(pixel, pixel + 4, m_Bytes.begin() + (static_cast<size_t>(y) * m_Width + x) * 4);
    }
}

// Does no bounds check: FillShape clips its box and Cover tests the point before calling.
void CPicture::Blend(int32_t x, int32_t y, CPictureColor colour, double coverage)
{
    uint8_t* pixel = &m_Bytes[(static_cast<size_t>(y) * m_Width + x) * 4];
    const double weight = coverage * colour.alpha / 255.0;
    pixel[0] = Mix(pixel[0], colour.blue, weight);
    pixel[1] = Mix(pixel[1], colour.green, weight);
    pixel[2] = Mix(pixel[2], colour.red, weight);
    // The colour's alpha is already in the weight, so the target is 255: alpha 128 at full
    // coverage turns a clear pixel's alpha to 128 and leaves an opaque one at 255.
    pixel[3] = Mix(pixel[3], 255, weight);
}

void CPicture::Cover(int32_t x, int32_t y, CPictureColor colour, double coverage)
{
    if (x >= 0 && y >= 0 && x < m_Width && y < m_Height)
        Blend(x, y, colour, coverage);
}

// The box must enclose the whole shape, because no pixel outside it is tested.
template <typename Inside>
void CPicture::FillShape(double left, double top, double right, double bottom, CPictureColor colour, Inside inside)
{
    // Rounding outwards keeps partly covered pixels. For left 18.5 and right 21.5 the columns are
    // 18 to 21, and column 18 has only its samples at 18.75 inside, a coverage of 0.5.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(left)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(top)));
    const int32_t x1 = std::min(m_Width, static_cast<int32_t>(std::ceil(right)));
    const int32_t y1 = std::min(m_Height, static_cast<int32_t>(std::ceil(bottom)));
    for (int32_t y = y0; y < y1; ++y)
    {
        for (int32_t x = x0; x < x1; ++x)
        {
            int covered = 0;
            for (const auto& sample : kSamples)
                covered += inside(x + sample[0], y + sample[1]) ? 1 : 0;
            if (covered)
                Blend(x, y, colour, covered / 4.0);
        }
    }
}

void CPicture::FillRect(double left, double top, double right, double bottom, CPictureColor colour)
{
    // The right and bottom edges are excluded, so rectangles that share an edge never both claim a
    // sample there.
    FillShape(left, top, right, bottom, colour,
              [&](double x, double y) { return x >= left && x < right && y >= top && y < bottom; });
}

void CPicture::FillEllipse(double centreX, double centreY, double radiusX, double radiusY, CPictureColor colour)
{
    FillShape(centreX - radiusX, centreY - radiusY, centreX + radiusX, centreY + radiusY, colour,
              [&](double x, double y) {
                  const double dx = (x - centreX) / radiusX;
                  const double dy = (y - centreY) / radiusY;
                  return dx * dx + dy * dy <= 1.0;
              });
}

void CPicture::FillRing(double centreX, double centreY, double outerRadius, double innerRadius, CPictureColor colour)
{
    FillShape(centreX - outerRadius, centreY - outerRadius, centreX + outerRadius, centreY + outerRadius, colour,
              [&](double x, double y) {
                  // This is the squared distance, compared with squared radii to spare a square
                  // root.
                  const double distance = (x - centreX) * (x - centreX) + (y - centreY) * (y - centreY);
                  return distance <= outerRadius * outerRadius && distance >= innerRadius * innerRadius;
              });
}

void CPicture::FillPolygon(const std::vector<double>& xy, CPictureColor colour)
{
    // The list must hold at least one x, y pair, as the first is read unchecked.
    double left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
    {
        left = std::min(left, xy[i]);
        right = std::max(right, xy[i]);
        top = std::min(top, xy[i + 1]);
        bottom = std::max(bottom, xy[i + 1]);
    }
    const size_t corners = xy.size() / 2;
    FillShape(left, top, right, bottom, colour, [&](double x, double y) {
        // Inside a convex polygon: on the same side of every edge.
        int side = 0;
        for (size_t i = 0; i < corners; ++i)
        {
            const size_t j = (i + 1) % corners;
            const double cross =
                (xy[2 * j] - xy[2 * i]) * (y - xy[2 * i + 1]) - (xy[2 * j + 1] - xy[2 * i + 1]) * (x - xy[2 * i]);
            // The sign tells which side of the edge the point is on. Zero, on the edge's line,
            // decides nothing, and the first other sign sets the side to match, so corners may run
            // either way round.
            const int sign = cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
            if (sign != 0 && side != 0 && sign != side)
                return false;
            if (sign != 0)
                side = sign;
        }
        return true;
    });
}

void CPicture::AddNoise(uint32_t seed, int32_t amount)
{
    // A zero state would stay zero through the shifts and exclusive ors below, so seed 0 becomes
    // 1.
    uint32_t state = seed ? seed : 1u;
    for (size_t i = 0; i < m_Bytes.size(); i += 4)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state has already advanced, so a pixel's grain depends on its position and the seed,
        // not on which other pixels are opaque.
        if (m_Bytes[i + 3] != 255)
            continue;
        // For amount 4 the remainder is 0 to 8, giving a change of -4 to 4.
        const int32_t change = static_cast<int32_t>(state % static_cast<uint32_t>(2 * amount + 1)) - amount;
        for (size_t c = 0; c < 3; ++c)
            m_Bytes[i + c] = static_cast<uint8_t>(std::clamp(m_Bytes[i + c] + change, 0, 255));
    }
}
