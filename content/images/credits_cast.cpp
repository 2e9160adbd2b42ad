#include "content/content_items.h"
#include "content/images/image_item.h"
#include "content/images/picture.h"
#include "content/objects/object_item.h"

// The cast of the credits roll in one picture: a wall of bricks, balls in
// flight and the ship below them, on a clear ground so the roll's fade
// shows through.
static void MakeCreditsCast(CContentTree& tree, const char* item)
{
    CPicture cast(320, 140);
    const CPictureColor rows[] = {{200, 60, 60}, {230, 160, 40}, {70, 170, 90}, {60, 110, 210}};
    for (int32_t row = 0; row < 4; row++)
    {
        for (int32_t column = 0; column < 8; column++)
        {
            const double left = 8.0 + column * 38.0 + (row % 2) * 10.0;
            const double top = 6.0 + row * 16.0;
            cast.FillRect(left, top, left + 34.0, top + 12.0, CPictureColor{30, 30, 40});
            cast.FillRect(left + 1.0, top + 1.0, left + 33.0, top + 11.0, rows[row]);
            cast.FillRect(left + 2.0, top + 2.0, left + 32.0, top + 4.0, CPictureColor{255, 255, 255, 90});
        }
    }
    const double balls[][2] = {{96.0, 92.0}, {168.0, 84.0}, {232.0, 100.0}};
    for (const auto& ball : balls)
    {
        cast.FillEllipse(ball[0], ball[1], 6.0, 6.0, CPictureColor{200, 200, 215});
        cast.FillEllipse(ball[0] - 2.0, ball[1] - 2.0, 2.0, 2.0, CPictureColor{255, 255, 255});
    }
    cast.FillPolygon({124, 132, 136, 120, 184, 120, 196, 132}, CPictureColor{90, 120, 170});
    cast.FillRect(140.0, 116.0, 180.0, 121.0, CPictureColor{230, 190, 90});
    cast.FillEllipse(130.0, 128.0, 5.0, 5.0, CPictureColor{220, 70, 50});
    cast.FillEllipse(190.0, 128.0, 5.0, 5.0, CPictureColor{220, 70, 50});
    AddPictureFile(tree, item, cast, item);
    // Whole, not cropped: the roll centres the picture by its width.
    AddObjectFile(tree, "Resources/Credits/Cast.txt", "CStandAloneFrame\n{\n\tCrop Color 0=0\n}\n", item);
}

static CContentItemRegistration s_CreditsCast("Resources/Credits/Cast.TGA", MakeCreditsCast);
