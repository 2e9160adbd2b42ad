#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/tga_file_io.h"
#include "tests/content/generated_content_fixture.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// What one picture is made of: its opaque pixels and how many of them
// share the most common colour.
struct ColourSpread
{
    int64_t opaque = 0;
    int64_t commonest = 0;
};

ColourSpread SpreadOf(const std::string& bytes)
{
    CFrame frame;
    CTGAFileIO reader;
    ColourSpread spread;
    if (reader.Read(frame, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                    "picture", 32) < 0 ||
        frame.GetPixels() == nullptr)
        return spread;
    std::map<uint32_t, int64_t> counts;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
    {
        for (int32_t x = 0; x < frame.GetWidth(); x++)
        {
            const uint32_t pixel = ReadPixel(frame, x, y);
            if (pixel >> 24 != 0xFF)
                continue;
            spread.opaque++;
            spread.commonest = std::max(spread.commonest, ++counts[pixel & 0xFFFFFF]);
        }
    }
    return spread;
}

// The pictures a player meets in the first minutes of a game: the loading
// slides, the menu and its logo, the score board with its advertisements,
// the arenas of the first rounds, the window skin, the signs at a game's
// end.
const char* const kFirstPictures[] = {
    "Resources/CompanyLogo.TGA",
    "Resources/Splash.TGA",
    "Resources/Backgrounds/Menu.TGA",
    "Resources/Main Menu/Channel Logo Filler.TGA",
    "Resources/Score Board Frame.TGA",
    "Resources/Advertisements/Reef Advertisement.TGA",
    "Resources/Advertisements/Night Arena Advertisement.TGA",
    "Resources/Backgrounds/Shallows.TGA",
    "Resources/Backgrounds/Arena.TGA",
    "Resources/Backgrounds/Arena Night.TGA",
    "Resources/Skins/Vantrell/Window Texture.TGA",
    "Resources/Skins/Vantrell/Button Texture.TGA",
    "Resources/Game Over.TGA",
    "Resources/Completed Game.TGA",
};

// The backgrounds of the standard set's first three rounds.
const char* const kFirstRoundBackgrounds[] = {
    "Resources/Backgrounds/Arena.TGA",
    "Resources/Backgrounds/Shallows.TGA",
    "Resources/Backgrounds/Arena Night.TGA",
};

// How far apart the brightest and the darkest block of one band across
// the play area are, at most over the bands (blocks of 41 x 40 pixels over
// x 11 to 626, above the floor's edge at y 560), in levels of 0 to 255: a
// picture shaded only downwards, with an even pattern over it, is nearly
// 0; a light that falls on one part of the play area raises it.
int32_t LightAcrossTheBands(const std::string& bytes)
{
    CFrame frame;
    CTGAFileIO reader;
    if (reader.Read(frame, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                    "picture", 32) < 0 ||
        frame.GetPixels() == nullptr || frame.GetWidth() < 626 || frame.GetHeight() < 560)
        return -1;
    int32_t widest = 0;
    for (int32_t top = 0; top + 40 <= 560; top += 40)
    {
        int32_t darkest = 255;
        int32_t brightest = 0;
        for (int32_t left = 11; left + 41 <= 626; left += 41)
        {
            int64_t sum = 0;
            for (int32_t y = top; y < top + 40; y++)
            {
                for (int32_t x = left; x < left + 41; x++)
                {
                    const uint32_t pixel = ReadPixel(frame, x, y);
                    sum += ((pixel >> 16 & 0xFF) * 2 + (pixel >> 8 & 0xFF) * 5 + (pixel & 0xFF)) / 8;
                }
            }
            const int32_t mean = static_cast<int32_t>(sum / (40 * 41));
            darkest = std::min(darkest, mean);
            brightest = std::max(brightest, mean);
        }
        widest = std::max(widest, brightest - darkest);
    }
    return widest;
}

} // namespace

// Each is shaded or textured, no flat placeholder: no one colour covers a
// quarter of its opaque pixels (a plain plate, or a flat shape on one, has
// one colour over most of it; a grain or a gradient spreads it).
TEST_F(GeneratedContentTest, ThePicturesAPlayerMeetsFirstAreShadedNotFlat)
{
    for (const char* name : kFirstPictures)
    {
        SCOPED_TRACE(name);
        const ColourSpread spread = SpreadOf(m_Folder.ReadFile(std::string("Data/") + name));
        ASSERT_GT(spread.opaque, 0);
        EXPECT_LT(spread.commonest * 4, spread.opaque)
            << "one colour covers " << spread.commonest << " of " << spread.opaque << " opaque pixels";
    }
}

// The first rounds are played under a light: each background is brighter
// somewhere across the play area than elsewhere at the same height, not a
// gradient with an even pattern over it.
TEST_F(GeneratedContentTest, TheFirstRoundsBackgroundsHaveLightFallingOnThePlayArea)
{
    for (const char* name : kFirstRoundBackgrounds)
    {
        SCOPED_TRACE(name);
        EXPECT_GE(LightAcrossTheBands(m_Folder.ReadFile(std::string("Data/") + name)), 12);
    }
}
