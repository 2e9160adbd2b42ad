/*
 * Builds polygons for the tests by inserting the corners in the order given, so the caller's order
 * decides the winding.
 */
#include "tests/support/playfield/polygon_shapes.h"

#include "engine/core/maths/maths_tables.h"

Polygon2D MakePolygon(std::initializer_list<Vector2> points, bool close)
{
    Polygon2D polygon;
    for (const Vector2& point : points)
        polygon.InsertPoint(point.x, point.y, -1);
    if (close)
        polygon.Close();
    return polygon;
}

Polygon2D MakeOctagon(float radius)
{
    Polygon2D ball;
    for (int i = 0; i < 8; i++)
    {
        float sine;
        float cosine;
        // Corners lie 45 degrees apart: with radius 10, i = 0 gives (10, 0) and i = 2 gives about
        // (0, 10).
        FastSinCos(static_cast<float>(i) * kTwoPi / 8.0f, sine, cosine);
        ball.InsertPoint(radius * cosine, radius * sine, -1);
    }
    ball.Close();
    return ball;
}

Polygon2D MakeBox(float halfWidth, float halfHeight)
{
    return MakePolygon(
        {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight}, {-halfWidth, halfHeight}}, true);
}
