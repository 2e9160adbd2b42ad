#include "content/images/emblem.h"

void DrawEmblem(CPicture& picture, double left, double top, double size)
{
    const double s = size / 64.0;
    const double cx = left + 32.0 * s;
    const double cy = top + 32.0 * s;
    picture.FillEllipse(cx, cy, 31 * s, 31 * s, {12, 16, 48});
    picture.FillEllipse(cx, cy, 27 * s, 27 * s, {40, 70, 160, 96});
    picture.FillRing(cx, cy, 27 * s, 22 * s, {230, 190, 90});
    picture.FillPolygon({cx, top + 8 * s, left + 52 * s, cy, cx, top + 56 * s, left + 12 * s, cy}, {250, 220, 140});
    picture.FillPolygon({cx, top + 15 * s, left + 45 * s, cy, cx, top + 49 * s, left + 19 * s, cy}, {170, 40, 60});
    picture.FillEllipse(cx, cy, 4 * s, 4 * s, {255, 250, 230});
}
