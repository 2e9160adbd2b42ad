#include <cmath>

#include "content/content_items.h"
#include "content/images/image_item.h"
#include "content/images/lettering.h"
#include "content/images/lit_shapes.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/object_item.h"

// The score board's own items: the spark a changed number shows, the two
// advertisements the box turns between, and the layout that places it all.

// Six frames of a ring of sparks that widens and fades, 30 a second; drawn
// with its upper-left corner left of and below the number's right end.
static void MakeNumberChanged(CContentTree& tree, const char* item)
{
    std::vector<CPicture> frames;
    for (int i = 0; i < 6; i++)
    {
        CPicture frame(30, 30);
        const double radius = 4.0 + 2.0 * i;
        const uint8_t alpha = static_cast<uint8_t>(255 - 36 * i);
        for (int spark = 0; spark < 8; spark++)
        {
            const double angle = spark * 3.14159265358979 / 4.0 + i * 0.2;
            frame.FillEllipse(15.0 + radius * std::cos(angle), 15.0 + radius * std::sin(angle), 1.6, 1.6,
                              CPictureColor{255, 240, 150, alpha});
        }
        frames.push_back(frame);
    }
    AddSequence(tree, "Number Changed", frames, "CSequence\n{\n\tFrames Per Second=30\n}\n", item);
}

// A 144 x 146 advertisement, whole (not cropped) so that it fills the box:
// a product of the game's world, lit, its name above it and its slogan on
// a strip below.
static void AddAdvertisement(CContentTree& tree, const char* item, const CPicture& picture)
{
    AddPictureFile(tree, item, picture, item);
    std::string options(item);
    options.replace(options.size() - 4, 4, ".txt");
    AddObjectFile(tree, options, "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n", item);
}

static void DrawProductName(CPicture& picture, const char* name, const char* slogan, CPictureColor nameTop,
                            CPictureColor nameBottom)
{
    DrawCentredLettering(picture, {name, 21, nameTop, nameBottom, 2}, 72, 27);
    FillShadedRect(picture, 0.0, 124.0, 144.0, 146.0, {0, 0, 0, 110}, {0, 0, 0, 190});
    DrawCentredLettering(picture, {slogan, 11, {250, 250, 250}, {200, 210, 230}, 1}, 72, 139);
}

// "Coral Fizz": a can of the reef's soda in sunlit water, bubbles rising.
static void MakeReefAdvertisement(CContentTree& tree, const char* item)
{
    CPicture picture(144, 146);
    picture.FillVerticalGradient({40, 150, 200}, {10, 40, 90});
    for (int ray = 0; ray < 4; ray++)
    {
        const double x = 10.0 + ray * 38.0;
        picture.FillPolygon({x, 0.0, x + 14.0, 0.0, x + 40.0, 146.0, x + 18.0, 146.0}, {220, 250, 255, 26});
    }
    // The can: lit from the left, column by column, with its rims.
    const double left = 50.0;
    const double right = 94.0;
    for (double x = left; x < right; x += 1.0)
    {
        const double across = (x - left) / (right - left);
        const double light = across < 0.3 ? 0.5 + across / 0.6 : 1.0 - (across - 0.3) / 0.7 * 0.8;
        picture.FillRect(x, 44.0, x + 1.0, 110.0, MixColours({90, 30, 20}, {255, 150, 100}, light));
        picture.FillRect(x, 60.0, x + 1.0, 92.0, MixColours({120, 100, 40}, {255, 240, 170}, light));
    }
    picture.FillEllipse(72.0, 110.0, 22.0, 5.0, {110, 40, 30});
    picture.FillEllipse(72.0, 44.0, 22.0, 5.0, {200, 205, 215});
    picture.FillEllipse(72.0, 44.0, 17.0, 3.5, {140, 145, 160});
    picture.FillRect(57.0, 44.0, 61.0, 110.0, {255, 255, 255, 70});
    // A wave across the label.
    for (int i = 0; i < 4; i++)
        picture.FillEllipse(56.0 + i * 11.0, 76.0 + (i % 2) * 4.0, 7.0, 4.0, {40, 150, 200, 200});
    uint32_t seed = 0xC0A1F122u;
    for (int bubble = 0; bubble < 14; bubble++)
    {
        seed = seed * 1103515245u + 12345u;
        const double x = 8.0 + static_cast<double>((seed >> 8) % 128);
        seed = seed * 1103515245u + 12345u;
        const double y = 36.0 + static_cast<double>((seed >> 8) % 84);
        const double radius = 1.5 + static_cast<double>((seed >> 4) % 3);
        if (x > left - 4.0 && x < right + 4.0)
            continue;
        picture.FillRing(x, y, radius, radius - 0.8, {230, 250, 255, 170});
        picture.FillEllipse(x - radius * 0.3, y - radius * 0.3, 0.6, 0.6, {255, 255, 255, 200});
    }
    picture.AddNoise(0x4EEFF122u, 2);
    DrawProductName(picture, "Coral Fizz", "Bubbles from the deep", {255, 250, 220}, {255, 170, 110});
    AddAdvertisement(tree, item, picture);
}

// "Quellorb Pro": the ball of the night arena, glowing under two
// spotlights over its own shadow.
static void MakeNightArenaAdvertisement(CContentTree& tree, const char* item)
{
    CPicture picture(144, 146);
    picture.FillVerticalGradient({20, 20, 50}, {90, 30, 110});
    picture.FillPolygon({0.0, 30.0, 14.0, 30.0, 100.0, 118.0, 60.0, 118.0}, {255, 240, 180, 30});
    picture.FillPolygon({130.0, 30.0, 144.0, 30.0, 84.0, 118.0, 44.0, 118.0}, {255, 240, 180, 30});
    FillShadedRect(picture, 0.0, 100.0, 144.0, 124.0, {40, 20, 60}, {70, 40, 90});
    picture.FillEllipse(72.0, 108.0, 32.0, 6.0, {0, 0, 0, 140});
    for (int glow = 4; glow >= 1; glow--)
        picture.FillEllipse(72.0, 70.0, 28.0 + glow * 4.0, 28.0 + glow * 4.0, {255, 220, 120, 24});
    FillLitEllipse(picture, 72.0, 70.0, 28.0, 28.0, {120, 90, 20}, {255, 250, 210});
    picture.FillRing(72.0, 70.0, 28.0, 26.5, {255, 240, 170, 160});
    picture.AddNoise(0x9E47A8E9u, 2);
    DrawProductName(picture, "Quellorb Pro", "The ball that glows", {255, 255, 255}, {250, 210, 90});
    AddAdvertisement(tree, item, picture);
}

static void MakeUILayout(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item,
                  "CUILayout\n{\n"
                  "\tScoreBoard Layout=CScoreBoardLayout\n\t{\n"
                  "\t\tNumbers Font=OCR Monospaced Numbers\n"
                  "\t\tLabel Font=Small Blue\n"
                  "\t\tHighlighted Numbers Font=Highlighted Numbers\n"
                  "\t\tLevel Name Font=Tessivue\n"
                  "\t\tNumber Changed Effect=Number Changed\n"
                  "\t}\n"
                  "}\n",
                  item);
}

static CContentItemRegistration s_NumberChanged("Resources/-Number Changed/Properties.txt", MakeNumberChanged);
static CContentItemRegistration s_ReefAdvertisement("Resources/Advertisements/Reef Advertisement.TGA",
                                                    MakeReefAdvertisement);
static CContentItemRegistration s_NightArenaAdvertisement("Resources/Advertisements/Night Arena Advertisement.TGA",
                                                          MakeNightArenaAdvertisement);
static CContentItemRegistration s_UILayout("Resources/UI Layout.Object.txt", MakeUILayout, CONTENT_OBJECTS_OF_OBJECTS);
