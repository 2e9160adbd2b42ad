#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/blit/routines/cpu_info.h"
#include "engine/core/color/color.h"
#include "engine/graphics/formats/blend565.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

constexpr int32_t kWidth = 67;
constexpr int32_t kHeight = 41;

class TranslucentFill : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        m_HadMMX = GetCpuInfo().HasMMX();
    }
    void TearDown() override { GetCpuInfo().OverrideMMX(m_HadMMX); }

private:
    bool m_HadMMX = false;
};

// Every pixel of the rectangle's visible part blended one at a time: the
// first 4 x (width div 4) of each row in the four-lane arithmetic when the
// processor has the lanes, the rest plain.
void ReferenceFill(CFrame& frame, const CRect& rect, const CColor& colour, bool fourLane)
{
    const int32_t left = std::max(rect.left, 0), right = std::min(rect.right, kWidth);
    const int32_t top = std::max(rect.top, 0), bottom = std::min(rect.bottom, kHeight);
    const int32_t grouped = fourLane ? std::max(right - left, 0) & ~3 : 0;
    for (int32_t y = top; y < bottom; y++)
        for (int32_t x = left; x < right; x++)
        {
            const uint16_t d = static_cast<uint16_t>(ReadPixel(frame, x, y));
            WritePixel(frame, x, y,
                       x - left < grouped ? Blend565FourLane(d, colour.m_Rgb565, colour.m_Alpha)
                                          : Blend565(d, colour.m_Rgb565, colour.m_Alpha));
        }
}

} // namespace

// Seeded rectangles of every shape a window draws (one-pixel columns and
// rows, wide bars, rectangles reaching past the frame, empty ones) in
// seeded colours and alphas, one after another over a seeded frame.
TEST_F(TranslucentFill, EveryRectangleBlendsAsItsPixelsOneByOne)
{
    for (const bool fourLane : {true, false})
    {
        SCOPED_TRACE(fourLane);
        GetCpuInfo().OverrideMMX(fourLane);
        std::mt19937 random(56);
        CFrame drawn, expected;
        drawn.Create(kWidth, kHeight, 16);
        expected.Create(kWidth, kHeight, 16);
        for (int32_t y = 0; y < kHeight; y++)
            for (int32_t x = 0; x < kWidth; x++)
            {
                const uint32_t word = random() & 0xFFFF;
                WritePixel(drawn, x, y, word);
                WritePixel(expected, x, y, word);
            }
        for (int32_t i = 0; i < 400; i++)
        {
            const int32_t left = static_cast<int32_t>(random() % (kWidth + 10)) - 5;
            const int32_t top = static_cast<int32_t>(random() % (kHeight + 10)) - 5;
            const int32_t width = i % 3 == 0 ? 1 : static_cast<int32_t>(random() % 40);
            const int32_t height = i % 3 == 1 ? 1 : static_cast<int32_t>(random() % 40);
            const CRect rect{left, top, left + width, top + height};
            const CColor colour(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                static_cast<uint8_t>(random()), static_cast<uint8_t>(1 + random() % 254));
            drawn.FillRect(rect, colour);
            ReferenceFill(expected, rect, colour, fourLane);
        }
        for (int32_t y = 0; y < kHeight; y++)
            for (int32_t x = 0; x < kWidth; x++)
                ASSERT_EQ(ReadPixel(drawn, x, y), ReadPixel(expected, x, y)) << x << "," << y;
    }
}
