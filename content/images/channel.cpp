#include "content/content_items.h"
#include "content/images/image_item.h"
#include "content/images/picture.h"

// The channel's own picture, shown on the loading slide show before the
// splash: a broadcast tower sending rings into a teal sky.
static void MakeChannel(CContentTree& tree, const char* item)
{
    CPicture picture(400, 240);
    picture.FillVerticalGradient({10, 60, 70}, {4, 14, 20});
    for (int ring = 3; ring >= 1; --ring)
        picture.FillRing(200, 70, 24.0 + ring * 22, 18.0 + ring * 22, {150, 230, 220, 180});
    picture.FillEllipse(200, 70, 10, 10, {250, 250, 220});
    picture.FillPolygon({196, 78, 204, 78, 236, 220, 164, 220}, {190, 200, 210});
    picture.FillPolygon({199, 90, 201, 90, 224, 210, 176, 210}, {60, 70, 90});
    picture.FillRect(120, 220, 280, 226, {230, 190, 90});
    picture.AddNoise(0xC4A77E15u, 3);
    AddJpegFile(tree, item, picture, item);
}

static CContentItemRegistration s_Channel("Channel.jpg", MakeChannel);
