#include "content/content_items.h"
#include "content/images/emblem.h"
#include "content/images/image_item.h"
#include "content/images/lettering.h"
#include "content/images/lit_shapes.h"
#include "content/images/picture.h"
#include "content/objects/object_item.h"

// The picture game set-up shows while the game loads, in the light and
// lettering of the advertisements and the title mark: the emblem and the
// title lettered gold and lilac under two spotlights, a wall of bevelled
// bricks lit from above, a glowing ball over the ship, and the floor they
// stand on. Its overlay set writes a line under the floor.
static void MakeSplash(CContentTree& tree, const char* item)
{
    CPicture picture(800, 600);
    picture.FillVerticalGradient({8, 10, 40}, {44, 22, 78});
    // Two spotlights crossing on the title.
    picture.FillPolygon({60.0, 0.0, 130.0, 0.0, 560.0, 260.0, 380.0, 260.0}, {255, 240, 190, 22});
    picture.FillPolygon({670.0, 0.0, 740.0, 0.0, 420.0, 260.0, 240.0, 260.0}, {255, 240, 190, 22});
    for (int glow = 5; glow >= 1; --glow)
        picture.FillEllipse(400.0, 150.0, 190.0 + glow * 30.0, 50.0 + glow * 12.0, {150, 120, 255, 14});
    DrawEmblem(picture, 364.0, 16.0, 72.0);
    DrawCentredLettering(picture, {"Vantrell", 76, {255, 244, 200}, {232, 160, 60}, 4}, 400, 170);
    DrawCentredLettering(picture, {"Pellucine", 44, {232, 226, 255}, {150, 136, 236}, 3}, 400, 222);
    // The wall, each brick lit from above, a few already knocked out.
    static const CPictureColor kLight[] = {{255, 140, 130}, {255, 200, 110}, {250, 240, 130}, {140, 235, 150},
                                           {130, 180, 255}};
    static const CPictureColor kDark[] = {{150, 30, 30}, {170, 100, 20}, {160, 140, 20}, {30, 120, 50},
                                          {30, 60, 170}};
    for (int row = 0; row < 5; ++row)
    {
        for (int column = 0; column < 13; ++column)
        {
            const double left = 22.0 + column * 58.0 + (row % 2) * 29.0;
            const double top = 266.0 + row * 28.0;
            if (left + 54.0 > 782.0 || (row * 13 + column) % 11 == 7)
                continue;
            picture.FillRect(left + 3.0, top + 4.0, left + 57.0, top + 27.0, {0, 0, 0, 90});
            FillBevelledRect(picture, left, top, left + 54.0, top + 22.0, 2.0, kLight[row], kDark[row]);
            picture.FillRect(left + 4.0, top + 3.0, left + 22.0, top + 6.0, {255, 255, 255, 90});
        }
    }
    // The floor, and the ship's and the ball's shadows on it.
    FillShadedRect(picture, 0.0, 520.0, 800.0, 600.0, {40, 30, 80}, {12, 10, 30});
    picture.FillEllipse(404.0, 552.0, 70.0, 7.0, {0, 0, 0, 120});
    picture.FillEllipse(436.0, 528.0, 14.0, 3.0, {0, 0, 0, 90});
    // The ball over the ship, glowing.
    for (int glow = 4; glow >= 1; --glow)
        picture.FillEllipse(430.0, 448.0, 12.0 + glow * 5.0, 12.0 + glow * 5.0, {255, 230, 160, 26});
    FillLitEllipse(picture, 430.0, 448.0, 12.0, 12.0, {120, 130, 170}, {255, 255, 255});
    // The ship: a lit hull with a glowing strip.
    picture.FillPolygon({330.0, 528.0, 470.0, 528.0, 458.0, 546.0, 342.0, 546.0}, {70, 76, 100});
    FillShadedRect(picture, 340.0, 522.0, 460.0, 536.0, {220, 226, 240}, {110, 118, 140});
    picture.FillRect(340.0, 522.0, 460.0, 524.0, {255, 255, 255, 160});
    picture.FillRect(356.0, 527.0, 444.0, 531.0, {110, 220, 255});
    picture.AddNoise(0x5A1A5EEDu, 3);
    AddPictureFile(tree, item, picture, item);
    AddObjectFile(tree, "Resources/Splash.txt", "CStandAloneFrame\n{\n\tRun Length Encode=0\n}\n", item);
}

static CContentItemRegistration s_Splash("Resources/Splash.TGA", MakeSplash);
