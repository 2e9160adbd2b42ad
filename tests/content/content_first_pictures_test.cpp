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
