#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/display/picture_placement.h"
#include "engine/platform/display/picture_scaler.h"
#include "engine/platform/display/picture_widening.h"
#include "engine/platform/display/shown_picture.h"
#include "tests/support/pictures/fnv1a.h"

namespace {

// A seeded 16-bit picture, as the screen leaves it in its surface.
struct Picture16
{
    Picture16(int32_t width, int32_t height, uint32_t seed)
        : width(width)
        , height(height)
        , pixels(static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        for (uint16_t& pixel : pixels)
        {
            seed = seed * 1664525u + 1013904223u;
            pixel = static_cast<uint16_t>(seed >> 16);
        }
    }

    DisplayPicture View() const
    {
        return {reinterpret_cast<const uint8_t*>(pixels.data()), width, height, width * 2, 16, false};
    }

    uint32_t Widened(int32_t x, int32_t y) const
    {
        uint32_t out = 0;
        WidenSixteenBitRowPortable(&pixels[static_cast<size_t>(y) * width + x], &out, 1, false);
        return out;
    }

    int32_t width;
    int32_t height;
    std::vector<uint16_t> pixels;
};

// The window's picture as the scaler writes it, whole.
std::vector<uint32_t> ScaleWhole(PictureScaler& scaler, const DisplayPicture& picture, int32_t width, int32_t height)
{
    std::vector<uint32_t> window(static_cast<size_t>(width) * static_cast<size_t>(height), 0x12345678u);
    scaler.Scale(picture, {0, 0, width, height}, reinterpret_cast<uint8_t*>(window.data()), width * 4);
    return window;
}

struct WindowCase
{
    int32_t width;
    int32_t height;
    bool integerScaling;
    DisplayRect area;
    int32_t factor;
};

// Where a picture may differ when nothing is known of it.
const std::vector<DisplayRect> EVERYWHERE = {{0, 0, 800, 600}};

// Sizes of real desktops, both looks.
const WindowCase WINDOWS[] = {
    {800, 600, false, {0, 0, 800, 600}, 1},
    {800, 600, true, {0, 0, 800, 600}, 1},
    {1024, 768, false, {0, 0, 1024, 768}, 0},
    {1024, 768, true, {112, 84, 912, 684}, 1},
    {1920, 1080, false, {240, 0, 1680, 1080}, 0},
    {1920, 1080, true, {560, 240, 1360, 840}, 1},
    {1280, 1024, false, {0, 32, 1280, 992}, 0},
    // A whole-number scale needs no filter in either look.
    {1600, 1200, false, {0, 0, 1600, 1200}, 2},
    {2400, 1200, false, {400, 0, 2000, 1200}, 2},
    {2560, 1440, true, {480, 120, 2080, 1320}, 2},
    // Smaller than the picture: no whole number fits, so it is filtered.
    {640, 480, true, {0, 0, 640, 480}, 0},
};

TEST(PicturePlacement, ThePictureKeepsItsShapeCentredBetweenBars)
{
    for (const WindowCase& c : WINDOWS)
    {
        const PicturePlacement placement = PlacePicture(800, 600, c.width, c.height, c.integerScaling);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " integer " << c.integerScaling);
        EXPECT_EQ(placement.area.left, c.area.left);
        EXPECT_EQ(placement.area.top, c.area.top);
        EXPECT_EQ(placement.area.right, c.area.right);
        EXPECT_EQ(placement.area.bottom, c.area.bottom);
        EXPECT_EQ(placement.factor, c.factor);
    }
}

// Whole-number scales show each pixel as a block of its widened colour;
// filtered ones give each channel a value between those of the four pixels
// around the sample; the bars are black.
TEST(PictureScaler, EachWindowPixelShowsThePicturePixelsUnderIt)
{
    const Picture16 picture(800, 600, 3);
    for (const WindowCase& c : WINDOWS)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " integer " << c.integerScaling);
        const PicturePlacement placement = PlacePicture(800, 600, c.width, c.height, c.integerScaling);
        PictureScaler scaler;
        scaler.Prepare(800, 600, placement);
        const std::vector<uint32_t> window = ScaleWhole(scaler, picture.View(), c.width, c.height);
        const int32_t areaWidth = c.area.right - c.area.left;
        const int32_t areaHeight = c.area.bottom - c.area.top;
        for (int32_t y = 0; y < c.height; y += 7)
            for (int32_t x = 0; x < c.width; x += 3)
            {
                const uint32_t shown = window[static_cast<size_t>(y) * c.width + x];
                if (x < c.area.left || x >= c.area.right || y < c.area.top || y >= c.area.bottom)
                {
                    ASSERT_EQ(shown, 0xFF000000u) << x << "," << y;
                    continue;
                }
                if (c.factor > 0)
                {
                    ASSERT_EQ(shown, picture.Widened((x - c.area.left) / c.factor, (y - c.area.top) / c.factor))
                        << x << "," << y;
                    continue;
                }
                const int32_t px = std::min((x - c.area.left) * 800 / areaWidth, 798);
                const int32_t py = std::min((y - c.area.top) * 600 / areaHeight, 598);
                for (int32_t shift : {0, 8, 16})
                {
                    int32_t least = 255;
                    int32_t most = 0;
                    for (int32_t dy = -1; dy <= 1; dy++)
                        for (int32_t dx = -1; dx <= 1; dx++)
                        {
                            const int32_t channel = static_cast<int32_t>(
                                picture.Widened(std::clamp(px + dx, 0, 799), std::clamp(py + dy, 0, 599)) >> shift &
                                255);
                            least = std::min(least, channel);
                            most = std::max(most, channel);
                        }
                    const int32_t channel = static_cast<int32_t>(shown >> shift & 255);
                    ASSERT_TRUE(channel >= least && channel <= most) << x << "," << y << " channel " << shift;
                }
                ASSERT_EQ(shown >> 24, 0xFFu);
            }
    }
}

// What the window shows after a change of the picture, scaled again only
// where the change reaches, is what scaling the new picture whole shows.
TEST(PictureScaler, RescalingTheChangedPartsGivesTheWholeNewPicture)
{
    const Picture16 before(800, 600, 5);
    for (const WindowCase& c : WINDOWS)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " integer " << c.integerScaling);
        PictureScaler scaler;
        scaler.Prepare(800, 600, PlacePicture(800, 600, c.width, c.height, c.integerScaling));
        ShownPicture shown;
        std::vector<DisplayRect> changes;
        shown.TakeChanges(before.View(), EVERYWHERE, changes);
        std::vector<uint32_t> window = ScaleWhole(scaler, before.View(), c.width, c.height);

        // A sprite moved, a text line changed at the edge, a corner pixel.
        Picture16 after = before;
        const Picture16 noise(800, 600, 9);
        const DisplayRect drawn[] = {{100, 50, 132, 82}, {0, 580, 800, 600}, {799, 0, 800, 1}, {400, 300, 401, 317}};
        for (const DisplayRect& rect : drawn)
            for (int32_t y = rect.top; y < rect.bottom; y++)
                for (int32_t x = rect.left; x < rect.right; x++)
                    after.pixels[static_cast<size_t>(y) * 800 + x] = noise.pixels[static_cast<size_t>(y) * 800 + x];
        shown.TakeChanges(after.View(), EVERYWHERE, changes);
        ASSERT_FALSE(changes.empty());
        size_t rescaled = 0;
        for (const DisplayRect& change : changes)
        {
            const DisplayRect area = scaler.WindowAreaOf(change);
            ASSERT_TRUE(area.left >= 0 && area.top >= 0 && area.right <= c.width && area.bottom <= c.height);
            scaler.Scale(
                after.View(), area,
                reinterpret_cast<uint8_t*>(window.data() + static_cast<size_t>(area.top) * c.width + area.left),
                c.width * 4);
            rescaled += static_cast<size_t>(area.right - area.left) * static_cast<size_t>(area.bottom - area.top);
        }
        EXPECT_TRUE(window == ScaleWhole(scaler, after.View(), c.width, c.height));
        EXPECT_LT(rescaled, window.size() / 4) << "the change reached far more of the window than it covers";
    }
}

TEST(ShownPicture, AFirstPictureIsNewEverywhereAndAnUnchangedOneNowhere)
{
    const Picture16 picture(800, 600, 1);
    ShownPicture shown;
    std::vector<DisplayRect> changes;
    shown.TakeChanges(picture.View(), EVERYWHERE, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].right, 800);
    EXPECT_EQ(changes[0].bottom, 600);
    shown.TakeChanges(picture.View(), EVERYWHERE, changes);
    EXPECT_TRUE(changes.empty());

    // Another packing of the same words is another picture.
    DisplayPicture fiveFiveFive = picture.View();
    fiveFiveFive.fiveFiveFive = true;
    shown.TakeChanges(fiveFiveFive, EVERYWHERE, changes);
    EXPECT_EQ(changes.size(), 1u);
    shown.Forget();
    shown.TakeChanges(fiveFiveFive, EVERYWHERE, changes);
    EXPECT_EQ(changes.size(), 1u);
}

// Only where the picture was drawn is it compared: a change elsewhere is
// not looked for, and a change inside overlapping drawn areas is found
// once, at its own pixels.
TEST(ShownPicture, OnlyTheDrawnAreasAreComparedAndEachChangeIsFoundOnce)
{
    const Picture16 before(800, 600, 1);
    ShownPicture shown;
    std::vector<DisplayRect> changes;
    shown.TakeChanges(before.View(), EVERYWHERE, changes);
    Picture16 after = before;
    for (int32_t y = 100; y < 104; y++)
        for (int32_t x = 200; x < 210; x++)
            after.pixels[static_cast<size_t>(y) * 800 + x] ^= 0xFFFF;
    after.pixels[500 * 800 + 700] ^= 0xFFFF;

    const std::vector<DisplayRect> drawn = {{190, 90, 260, 140}, {150, 95, 205, 102}, {0, 0, 800, 10}};
    shown.TakeChanges(after.View(), drawn, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].left, 200);
    EXPECT_EQ(changes[0].top, 100);
    EXPECT_EQ(changes[0].right, 210);
    EXPECT_EQ(changes[0].bottom, 104);

    // The pixel outside them was taken as unchanged; drawn at last, it is
    // found.
    shown.TakeChanges(after.View(), {}, changes);
    EXPECT_TRUE(changes.empty());
    shown.TakeChanges(after.View(), {{700, 500, 701, 501}}, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].left, 700);
    EXPECT_EQ(changes[0].bottom, 501);
}

TEST(PictureScaler, TheVectorMixMatchesThePixelAtATimeOne)
{
    std::vector<uint32_t> first(67);
    std::vector<uint32_t> second(67);
    uint32_t seed = 11;
    for (size_t i = 0; i < first.size(); i++)
    {
        seed = seed * 1664525u + 1013904223u;
        first[i] = 0xFF000000u | seed >> 8;
        seed = seed * 1664525u + 1013904223u;
        second[i] = 0xFF000000u | seed >> 8;
    }
    first[0] = 0xFFFFFFFFu;
    second[0] = 0xFF000000u;
    for (int32_t weight = 0; weight < 128; weight++)
    {
        std::vector<uint32_t> fast(first.size());
        std::vector<uint32_t> portable(first.size());
        MixRows(first.data(), second.data(), fast.data(), static_cast<int32_t>(first.size()), weight);
        MixRowsPortable(first.data(), second.data(), portable.data(), static_cast<int32_t>(first.size()), weight);
        ASSERT_EQ(fast, portable) << weight;
        ASSERT_EQ(portable[0], 0xFF000000u | 0x010101u * ((255u * (128u - static_cast<uint32_t>(weight))) >> 7));
    }
}

// The filter along a row, eight pixels a step where the processor has AVX2
// and four with SSE2, gives the words of the pixel-at-a-time form for
// samples as an enlarging and a shrinking window place them, from any first
// column.
TEST(PictureScaler, TheVectorFilterMatchesThePixelAtATimeOne)
{
    std::vector<uint32_t> widened(808);
    uint32_t seed = 23;
    for (uint32_t& pixel : widened)
    {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xFF000000u | seed >> 8;
    }
    widened[0] = 0xFFFFFFFFu;
    widened[1] = 0xFF000000u;
    for (int32_t windowWidth : {1024, 1440, 1280, 801, 640, 97})
    {
        // The samples of a window row in 128ths, as the scaler places them.
        std::vector<int32_t> source;
        std::vector<uint8_t> weights;
        for (int32_t i = 0; i < windowWidth; i++)
        {
            const int64_t place = std::max<int64_t>((int64_t{2 * i + 1} * 800 * 128) / (2 * windowWidth) - 64, 0);
            source.push_back(std::min(static_cast<int32_t>(place / 128), 799));
            weights.push_back(place / 128 >= 799 ? 0 : static_cast<uint8_t>(place % 128));
        }
        for (int32_t first : {0, 1, 5, 8})
        {
            const int32_t count = windowWidth - first;
            std::vector<uint32_t> fast(static_cast<size_t>(count));
            std::vector<uint32_t> portable(static_cast<size_t>(count));
            FilterRow(widened.data(), source.data() + first, weights.data() + first, fast.data(), count);
            FilterRowPortable(widened.data(), source.data() + first, weights.data() + first, portable.data(), count);
            ASSERT_EQ(fast, portable) << windowWidth << " from " << first;
        }
    }
}

// The windows the scaler made of two seeded pictures when it widened,
// filtered and mixed a pixel at a time: the vector forms must keep every
// word of them.
TEST(PictureScaler, ScaledWindowsKeepTheirPinnedHashes)
{
    const Picture16 sixteen(800, 600, 31);
    std::vector<uint32_t> thirtyTwo(800 * 600);
    for (size_t i = 0; i < thirtyTwo.size(); i++)
        thirtyTwo[i] = static_cast<uint32_t>(i * 2654435761u);
    const DisplayPicture deep = {reinterpret_cast<const uint8_t*>(thirtyTwo.data()), 800, 600, 800 * 4, 32, false};
    const struct
    {
        int32_t width;
        int32_t height;
        uint64_t sixteenBits;
        uint64_t thirtyTwoBits;
    } cases[] = {
        {1024, 768, 0x9D6A2DC79EB10FCEu, 0xCE75A0CFE94F8C51u},
        {1920, 1080, 0x0D6C1A77A66AEC9Fu, 0xDCD78DBC7DAD5795u},
        {1280, 1024, 0x463A3FA5FBDFF2F6u, 0x53B3FDB92ED46354u},
        {640, 480, 0x8D947723FCB13135u, 0xB169BC7EE24E431Au},
    };
    for (const auto& c : cases)
    {
        PictureScaler scaler;
        scaler.Prepare(800, 600, PlacePicture(800, 600, c.width, c.height, false));
        const auto hash = [&](const DisplayPicture& picture) {
            const std::vector<uint32_t> window = ScaleWhole(scaler, picture, c.width, c.height);
            return Fnv1a(FNV1A_START, reinterpret_cast<const uint8_t*>(window.data()), window.size() * 4);
        };
        EXPECT_EQ(hash(sixteen.View()), c.sixteenBits) << c.width << "x" << c.height << " from 16 bits";
        EXPECT_EQ(hash(deep), c.thirtyTwoBits) << c.width << "x" << c.height << " from 32 bits";
    }
}

} // namespace
