#include <algorithm>
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/images/emblem.h"
#include "content/images/image_item.h"
#include "content/images/lettering.h"
#include "content/images/lit_shapes.h"
#include "content/images/picture.h"
#include "content/objects/object_item.h"
#include "content/objects/power_up_capsules.h"

// The pictures behind the rounds and the menu, each a whole 800 x 600
// screen: the score board covers the arenas' right side, the menu shows
// all of it.

namespace {

constexpr int32_t kScreenWidth = 800;
constexpr int32_t kScreenHeight = 600;
// The plate under the main menu's buttons, whose column "Main Menu
// Options" centres on x 400 from y 300.
constexpr double kMenuPlateLeft = 328.0;
constexpr double kMenuPlateTop = 286.0;
constexpr double kMenuPlateRight = 472.0;
constexpr double kMenuPlateBottom = 432.0;
// The arenas' play area, which their floor lines frame.
constexpr double kPlayLeft = 11.0;
constexpr double kPlayRight = 626.0;

// Faint floor tiles receding towards a horizon, so a ball reads against
// them without a pattern that looks like a brick.
void DrawFloorGrid(CPicture& picture, CPictureColor line)
{
    for (double x = kPlayLeft; x <= kPlayRight; x += 41.0)
        picture.FillRect(x, 0, x + 1, kScreenHeight, line);
    for (double y = 20.0, gap = 12.0; y < kScreenHeight; y += gap, gap *= 1.12)
        picture.FillRect(kPlayLeft, y, kPlayRight, y + 1, line);
}

// A fixed scatter of points across the screen and down to the given
// height, from plain integer steps: draw (x, y, spare) at each, spare
// holding further bits of the step for the point's own choices.
template <typename Draw>
void Scatter(uint32_t seed, int32_t count, int32_t height, Draw draw)
{
    for (int32_t i = 0; i < count; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        const double x = static_cast<double>((seed >> 8) % kScreenWidth);
        seed = seed * 1103515245u + 12345u;
        draw(x, static_cast<double>((seed >> 8) % static_cast<uint32_t>(height)), seed >> 4);
    }
}

// The picture and its frame options beside it, the engine's defaults, which
// the engine would otherwise write itself the first time it reads the
// picture.
void AddScreenPicture(CContentTree& tree, const char* item, const CPicture& picture)
{
    AddPictureFile(tree, item, picture, item);
    std::string options = item;
    options.replace(options.size() - 3, 3, "txt");
    AddObjectFile(tree, options, "CStandAloneFrame\n{\n}\n", item);
}

// A floodlight's beam from its lamp at (lampX, 0) down to its spot
// centred at (spotX, spotY): brightest at the lamp and fading out towards
// the spot, widening on the way, its edges soft.
void DrawFloodlightBeam(CPicture& picture, double lampX, double spotX, double spotY)
{
    constexpr int32_t kSlices = 32;
    for (int32_t edge = 0; edge < 4; ++edge)
    {
        const double lampHalfWidth = 10.0 + edge * 5.0;
        const double spotHalfWidth = 44.0 + edge * 16.0;
        const auto side = [&](double along, double sign, std::vector<double>& corners) {
            corners.push_back(lampX + (spotX - lampX) * along +
                              sign * (lampHalfWidth + (spotHalfWidth - lampHalfWidth) * along));
            corners.push_back(spotY * along);
        };
        for (int32_t slice = 0; slice < kSlices; ++slice)
        {
            const double top = static_cast<double>(slice) / kSlices;
            const double bottom = static_cast<double>(slice + 1) / kSlices;
            std::vector<double> corners;
            side(top, -1.0, corners);
            side(top, 1.0, corners);
            side(bottom, 1.0, corners);
            side(bottom, -1.0, corners);
            picture.FillPolygon(corners, {225, 238, 255, static_cast<uint8_t>(8.0 * (1.0 - top) + 0.5)});
        }
    }
}

// The day arena: a floor of panels, each of a shade of its own and
// brushed across, under two floodlights hung above the play area's upper
// corners, whose beams cross over the wall and leave a pool of light round
// it; the floor falls off into shade towards the sides.
void MakeArenaPicture(CContentTree& tree, const char* item)
{
    CPicture picture(kScreenWidth, kScreenHeight);
    picture.FillVerticalGradient({14, 34, 70}, {30, 60, 96});
    uint32_t panel = 0xA7E7A001u;
    for (double y = 20.0, gap = 12.0; y < 560.0; y += gap, gap *= 1.12)
    {
        for (double x = kPlayLeft; x < kPlayRight; x += 41.0)
        {
            panel = panel * 1103515245u + 12345u;
            const auto alpha = static_cast<uint8_t>((panel >> 16) % 10);
            const CPictureColor shade =
                (panel >> 8) & 1u ? CPictureColor{150, 190, 255, alpha} : CPictureColor{0, 8, 24, alpha};
            picture.FillRect(x, y, std::min(x + 41.0, kPlayRight), std::min(y + gap, 560.0), shade);
        }
    }
    Scatter(0xB205Bu, 420, 560, [&](double x, double y, uint32_t spare) {
        const double length = 20.0 + static_cast<double>(spare % 70);
        if (x < kPlayRight)
            picture.FillRect(x, y, std::min(x + length, kPlayRight), y + 1.0,
                             {190, 215, 255, static_cast<uint8_t>(6 + (spare >> 8) % 8)});
    });
    DrawFloorGrid(picture, {90, 140, 200, 40});
    for (int32_t ring = 0; ring < 8; ++ring)
        picture.FillRing(318.0, 250.0, 700.0, 360.0 + ring * 40.0, {0, 6, 20, 14});
    DrawFloodlightBeam(picture, 45.0, 340.0, 200.0);
    DrawFloodlightBeam(picture, 591.0, 296.0, 200.0);
    for (int32_t glow = 0; glow < 14; ++glow)
        picture.FillEllipse(318.0, 160.0, 90.0 + glow * 16.0, 50.0 + glow * 9.0, {200, 225, 255, 4});
    for (const double lampX : {45.0, 591.0})
    {
        for (int32_t glow = 0; glow < 6; ++glow)
            picture.FillEllipse(lampX, 0.0, 10.0 + glow * 7.0, 5.0 + glow * 3.5, {255, 250, 225, 36});
    }
    picture.FillRect(0, 560, kScreenWidth, kScreenHeight, {10, 20, 40, 120});
    picture.AddNoise(0xA7E7A001u, 4);
    AddScreenPicture(tree, item, picture);
}

void MakeArenaNightPicture(CContentTree& tree, const char* item)
{
    CPicture picture(kScreenWidth, kScreenHeight);
    picture.FillVerticalGradient({4, 6, 20}, {16, 12, 40});
    DrawFloorGrid(picture, {120, 90, 200, 28});
    // Stars.
    Scatter(0x5EEDu, 90, 420, [&](double x, double y, uint32_t spare) {
        const double radius = 0.6 + static_cast<double>(spare % 3) * 0.4;
        picture.FillEllipse(x, y, radius, radius, {230, 230, 255, 200});
    });
    picture.FillEllipse(520, 90, 34, 34, {240, 236, 210, 220});
    picture.FillEllipse(534, 80, 30, 30, {4, 6, 20, 235});
    AddScreenPicture(tree, item, picture);
}

// Sunlit shallows: shafts of light slanting down from the upper left
// through teal water, the rippling light the surface casts drifting across
// it, and a sandy floor with ripples of its own under the ship. The water
// darkens towards the corners, so the bricks in the middle stand in the
// light.
void MakeShallowsPicture(CContentTree& tree, const char* item)
{
    CPicture picture(kScreenWidth, kScreenHeight);
    picture.FillVerticalGradient({26, 104, 130}, {8, 40, 66});
    for (int32_t shaft = 0; shaft < 6; ++shaft)
    {
        const double x = -60.0 + shaft * 118.0;
        const double width = 30.0 + (shaft % 3) * 16.0;
        picture.FillPolygon({x, 0.0, x + width, 0.0, x + width + 260.0, 600.0, x + 150.0, 600.0},
                            {210, 250, 240, static_cast<uint8_t>(14 + (shaft % 2) * 8)});
    }
    // The surface's light: loops of brightness in a loose net, larger and
    // fainter with depth.
    Scatter(0x5A11u, 180, 470, [&](double x, double y, uint32_t spare) {
        const double depth = y / 470.0;
        const double radius = 9.0 + 14.0 * depth + static_cast<double>(spare % 7);
        picture.FillRing(x, y, radius, radius - 1.6, {200, 255, 250, static_cast<uint8_t>(46 - 30 * depth)});
    });
    // The floor: sand lit from above, its ripples shaded below their crests.
    FillShadedRect(picture, 0.0, 500.0, kScreenWidth, kScreenHeight, {120, 130, 100, 90}, {170, 150, 100});
    for (double y = 512.0; y < kScreenHeight; y += 14.0)
    {
        for (double x = -20.0 + static_cast<double>(static_cast<int32_t>(y) % 40); x < kScreenWidth; x += 64.0)
        {
            picture.FillEllipse(x, y, 26.0, 3.0, {90, 70, 40, 70});
            picture.FillEllipse(x - 2.0, y - 2.0, 22.0, 1.6, {255, 240, 200, 60});
        }
    }
    // The water's shade round the edges, the light where the play is.
    for (int32_t ring = 0; ring < 8; ++ring)
        picture.FillRing(318.0, 260.0, 700.0, 380.0 + ring * 40.0, {0, 10, 30, 16});
    for (int32_t glow = 0; glow < 6; ++glow)
        picture.FillEllipse(250.0, 150.0, 120.0 + glow * 30.0, 70.0 + glow * 18.0, {220, 255, 240, 6});
    DrawFloorGrid(picture, {160, 230, 230, 16});
    picture.AddNoise(0x5A115EEDu, 6);
    AddScreenPicture(tree, item, picture);
}

// A capsule centred in its power-up area of the menu, the area's centre
// at (675, centreY).
void DrawMenuCapsule(CPicture& picture, const char* kind, double centreY)
{
    constexpr double kScale = 2.8;
    const CPictureColor colour = CapsuleColour(kind);
    picture.FillEllipse(679.0, centreY + 6.0, 36.0, 15.0, {0, 0, 0, 90});
    picture.FillEllipse(675.0, centreY, 44.0, 22.0, {colour.red, colour.green, colour.blue, 40});
    DrawCapsule(picture, 675.0 - 12.0 * kScale, centreY - 6.0 * kScale, kScale, colour, 6.0);
    DrawLettering(picture, {kind, 13, {250, 250, 255}, {200, 190, 230}, 1}, 716, static_cast<int32_t>(centreY) + 5);
}

// The menu's screen: the title lettered large over the attract round, a
// plate the menu's buttons stand on ("Main Menu Options" places them on
// it), and the capsules its power-up areas lie over.
void MakeMenuPicture(CContentTree& tree, const char* item)
{
    CPicture picture(kScreenWidth, kScreenHeight);
    picture.FillVerticalGradient({36, 14, 58}, {12, 24, 60});
    for (int32_t ring = 0; ring < 6; ++ring)
    {
        const double outer = 120.0 + ring * 70.0;
        picture.FillRing(400, 380, outer, outer - 3.0, {170, 120, 255, static_cast<uint8_t>(60 - ring * 8)});
    }
    // The title, under a glow, beside the emblem.
    for (int32_t glow = 5; glow >= 1; --glow)
        picture.FillEllipse(420.0, 44.0, 200.0 + glow * 28.0, 22.0 + glow * 7.0, {150, 120, 255, 14});
    const CLettering name{"Vantrell", 54, {255, 244, 200}, {232, 160, 60}, 3};
    const CLettering surname{"Pellucine", 40, {232, 226, 255}, {150, 136, 236}, 3};
    constexpr int32_t kEmblemSize = 60;
    constexpr int32_t kGap = 10;
    const int32_t left =
        (kScreenWidth - kEmblemSize - kGap - MeasureLettering(name) - kGap - MeasureLettering(surname)) / 2;
    DrawEmblem(picture, left, 8.0, kEmblemSize);
    DrawLettering(picture, name, left + kEmblemSize + kGap, 60);
    DrawLettering(picture, surname, left + kEmblemSize + kGap + MeasureLettering(name) + kGap, 60);
    // The buttons' plate: raised, shaded from its lit top, over its shadow.
    picture.FillRect(kMenuPlateLeft + 6.0, kMenuPlateTop + 8.0, kMenuPlateRight + 6.0, kMenuPlateBottom + 8.0,
                     {0, 0, 0, 110});
    FillBevelledRect(picture, kMenuPlateLeft, kMenuPlateTop, kMenuPlateRight, kMenuPlateBottom, 3.0,
                     {86, 60, 140, 230}, {28, 20, 64, 235});
    picture.FillRect(kMenuPlateLeft + 3.0, kMenuPlateTop + 3.0, kMenuPlateRight - 3.0, kMenuPlateTop + 12.0,
                     {255, 255, 255, 24});
    // The capsules the main menu's power-up areas lie over ("Main Menu
    // Options"): a split ball above a fire ball, as the game draws them
    // falling, larger, each over its shadow and named beside it.
    DrawMenuCapsule(picture, "Split Ball", 485.0);
    DrawMenuCapsule(picture, "Fire Ball", 525.0);
    picture.AddNoise(0x3E2A5EEDu, 3);
    AddScreenPicture(tree, item, picture);
}

CContentItemRegistration s_Arena("Resources/Backgrounds/Arena.TGA", MakeArenaPicture);
CContentItemRegistration s_ArenaNight("Resources/Backgrounds/Arena Night.TGA", MakeArenaNightPicture);
CContentItemRegistration s_Shallows("Resources/Backgrounds/Shallows.TGA", MakeShallowsPicture);
CContentItemRegistration s_Menu("Resources/Backgrounds/Menu.TGA", MakeMenuPicture);

} // namespace
