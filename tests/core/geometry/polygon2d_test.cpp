/*
 * Checks Polygon2D, a list of points that keeps edges, flags, bounds and centre in step with each
 * edit. Most tests build a shape with MakePolygon, whose last argument says whether to close it,
 * then edit or query it and compare exact values. A closed polygon repeats its first point at the
 * end, so a square has five points and four edges; many of the cases turn on that repeated point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/geometry/polygon2d.h"
#include "tests/support/playfield/polygon_shapes.h"

namespace {

// Listed clockwise as seen on the screen (y grows downwards).
Polygon2D UnitSquare()
{
    return MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
}

// Rectangles here are compared side by side, so a failure names the side that is off.
void ExpectBounds(const CRect& bounds, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    EXPECT_EQ(bounds.left, left);
    EXPECT_EQ(bounds.top, top);
    EXPECT_EQ(bounds.right, right);
    EXPECT_EQ(bounds.bottom, bottom);
}

void ExpectPoint(const Vector2& point, float x, float y)
{
    EXPECT_EQ(point.x, x);
    EXPECT_EQ(point.y, y);
}

} // namespace

TEST(Polygon2D, NewPolygonIsEmpty)
{
    Polygon2D polygon;
    EXPECT_EQ(polygon.GetCount(), 0u);
    EXPECT_EQ(polygon.GetFlags(), 0u);
    ExpectBounds(polygon.GetBounds(), 0, 0, 0, 0);
    ExpectPoint(polygon.GetCentre(), 0, 0);
    EXPECT_FALSE(polygon.IsClosed());
}

TEST(Polygon2D, UnitSquareDerivedData)
{
    Polygon2D square = UnitSquare();
    ASSERT_EQ(square.GetCount(), 5u);
    EXPECT_TRUE(square.IsClosed());
    // In the order of the edges: top, right, bottom, left. With y growing downwards, the outward
    // normal of the top edge is (0, -1).
    const Vector2 outward[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Stops at four because the fifth point only closes the shape and starts no edge.
    for (uint32_t i = 0; i < 4; i++) {
        ExpectPoint(square.GetEdge(i).normal, outward[i].x, outward[i].y);
        EXPECT_EQ(square.GetEdge(i).length, 1.0f);
    }
    EXPECT_TRUE(square.IsWoundPositively());
    EXPECT_FALSE(square.IsConcave());
    ExpectBounds(square.GetBounds(), 0, 0, 1, 1);
    ExpectPoint(square.GetCentre(), 0.5f, 0.5f);
}

TEST(Polygon2D, ShapeFlags)
{
    struct Case
    {
        const char* name;
        Polygon2D polygon;
        bool concave;
        bool wound;
    };
    // A point in the middle of a straight side counts as concave although the outline has no dent,
    // so IsConcave means "not strictly convex". Listing the square the other way turns the winding
    // flag off but doesn't make it concave, and an open line has neither flag.
    const Case cases[] = {
        {"L-shape", MakePolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true), true, true},
        {"square with a point mid-side", MakePolygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true), true, true},
        {"square listed the other way", MakePolygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true), false, false},
        {"open polyline", MakePolygon({{0, 0}, {5, 0}}, false), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.polygon.IsConcave(), c.concave) << c.name;
        EXPECT_EQ(c.polygon.IsWoundPositively(), c.wound) << c.name;
    }
}

TEST(Polygon2D, OnePointBoundsAreOneWide)
{
    Polygon2D point = MakePolygon({{3, 4}}, false);
    // A single point would give a rectangle of no width, so the right and bottom sides are set one
    // further: 3, 4 becomes 3, 4, 4, 5.
    ExpectBounds(point.GetBounds(), 3, 4, 4, 5);
    ExpectPoint(point.GetCentre(), 3, 4);
    // Past the end of the integers the pixel lies inside their range.
    ExpectBounds(MakePolygon({{1.0e11f, -1.0e11f}}, false).GetBounds(), INT32_MAX - 1, INT32_MIN, INT32_MAX,
                 INT32_MIN + 1);
}

TEST(Polygon2D, CentreXNearZeroSnapsButYDoesNot)
{
    // The same value in both coordinates shows the difference: x becomes exactly 0, y stays 0.04.
    // Code that treats the two alike fails here.
    Polygon2D point = MakePolygon({{0.04f, 0.04f}}, false);
    ExpectPoint(point.GetCentre(), 0.0f, 0.04f);
}

TEST(Polygon2D, InsertRefusesThe301stPoint)
{
    Polygon2D polygon;
    // Each x differs from the one before, so the refusal of equal neighbours can't interfere and
    // just the limit stops the last insert.
    for (int i = 0; i < 301; i++)
        polygon.InsertPoint(static_cast<float>(i), 0.0f, -1);
    ASSERT_EQ(polygon.GetCount(), 300u);
    // The point over the limit is dropped; it doesn't replace the last one.
    ExpectPoint(polygon.GetPoint(299), 299, 0);
}

TEST(Polygon2D, InsertRefusesAPointEqualToItsPredecessor)
{
    Polygon2D polygon = MakePolygon({{0, 0}, {5, 5}}, false);
    // Appending compares with the last point.
    polygon.InsertPoint(5, 5, -1);
    EXPECT_EQ(polygon.GetCount(), 2u);
    // Equal to the first point but not to the last, so it is accepted. Closing a polygon by hand
    // depends on this.
    polygon.InsertPoint(0, 0, -1);
    EXPECT_EQ(polygon.GetCount(), 3u);
    // Inserting after an index compares with the point at that index.
    polygon.InsertPoint(0, 0, 0);
    EXPECT_EQ(polygon.GetCount(), 3u);
    // Index 0 means "after point 0", so the new point lands at 1 and the old (5, 5) moves up to 2.
    polygon.InsertPoint(2, 1, 0);
    ASSERT_EQ(polygon.GetCount(), 4u);
    ExpectPoint(polygon.GetPoint(1), 2, 1);
    ExpectPoint(polygon.GetPoint(2), 5, 5);
}

TEST(Polygon2D, ClosingTwiceAddsNothing)
{
    Polygon2D polygon = MakePolygon({{0, 0}, {4, 0}, {4, 4}}, false);
    // The first call adds (0, 0) as the fourth point. The second finds the ends equal and must not
    // add another.
    polygon.Close();
    polygon.Close();
    EXPECT_EQ(polygon.GetCount(), 4u);
    EXPECT_TRUE(polygon.IsClosed());
}

TEST(Polygon2D, SetPointMovesBothEndsOfAClosedPolygon)
{
    Polygon2D square = UnitSquare();
    // The first and last points are one corner, so setting either has to set both, or the polygon
    // would come open.
    square.SetPoint(0, -1, -1);
    ExpectPoint(square.GetPoint(4), -1, -1);
    // Works from the other end: (-1, -1) moved by (1, 0) gives (0, -1) at point 4 and must reach
    // point 0 as well. The bounds then start at y = -1.
    square.MovePoint(4, 1, 0);
    ExpectPoint(square.GetPoint(0), 0, -1);
    EXPECT_TRUE(square.IsClosed());
    ExpectBounds(square.GetBounds(), 0, -1, 1, 1);
}

TEST(Polygon2D, RemovingTheFirstPointKeepsItClosed)
{
    Polygon2D square = UnitSquare();
    // Point 1 becomes the new first point, so the closing point must change from (0, 0) to (1, 0).
    // Three corners and the closing point make four.
    square.RemovePoint(0);
    ASSERT_EQ(square.GetCount(), 4u);
    ExpectPoint(square.GetPoint(0), 1, 0);
    ExpectPoint(square.GetPoint(3), 1, 0);
    EXPECT_TRUE(square.IsClosed());
}

TEST(Polygon2D, RemovingTheClosingPointOpensIt)
{
    Polygon2D square = UnitSquare();
    // Index 4 is the repeated point. All four corners stay, but the edge back to the start is
    // gone.
    square.RemovePoint(4);
    EXPECT_EQ(square.GetCount(), 4u);
    EXPECT_FALSE(square.IsClosed());
}

TEST(Polygon2D, CopiesAreIndependent)
{
    Polygon2D square = UnitSquare();
    Polygon2D copy(square);
    // Changes a corner in the copy; points or bounds shared with the original would show in the
    // next two checks.
    copy.SetPoint(2, 5, 5);
    ExpectPoint(square.GetPoint(2), 1, 1);
    ExpectBounds(square.GetBounds(), 0, 0, 1, 1);
    Polygon2D assigned;
    assigned = copy;
    ExpectPoint(assigned.GetPoint(2), 5, 5);
    ExpectPoint(assigned.GetEdge(1).normal, copy.GetEdge(1).normal.x, copy.GetEdge(1).normal.y);
    // The polygon is its own source here, so it must not be cleared before its points are read.
    assigned.SetPoints(assigned);
    EXPECT_EQ(assigned.GetCount(), 5u);
    ExpectPoint(assigned.GetPoint(2), 5, 5);
}

TEST(Polygon2D, ClearEmptiesEverything)
{
    Polygon2D square = UnitSquare();
    square.Clear();
    EXPECT_EQ(square.GetCount(), 0u);
    ExpectBounds(square.GetBounds(), 0, 0, 0, 0);
    EXPECT_EQ(square.GetFlags(), 0u);
}

TEST(Polygon2D, ContainsPoint)
{
    Polygon2D square = UnitSquare();
    // The same corners as the square without the closing point: an open line has no inside, so it
    // contains nothing.
    Polygon2D openSquare = MakePolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false);
    Polygon2D lShape = MakePolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true);
    EXPECT_TRUE(square.ContainsPoint(0.5f, 0.5f));
    EXPECT_FALSE(square.ContainsPoint(1.5f, 0.5f));
    EXPECT_FALSE(openSquare.ContainsPoint(0.5f, 0.5f));
    EXPECT_TRUE(lShape.ContainsPoint(0.5f, 1.5f));
    EXPECT_TRUE(lShape.ContainsPoint(1.5f, 0.5f));
    // This point lies in the notch of the L, within its bounds but outside its outline, so a test
    // of the bounds alone would get it wrong.
    EXPECT_FALSE(lShape.ContainsPoint(1.5f, 1.5f));
}

TEST(Polygon2D, IsNear)
{
    Polygon2D square = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Five units from every edge with a reach of 1, yet near, because the point is inside. The
    // next two lie outside, half a unit and one and a half units from the top edge.
    EXPECT_TRUE(square.IsNear(5, 5, 1));
    EXPECT_TRUE(square.IsNear(5, -0.5f, 1));
    EXPECT_FALSE(square.IsNear(5, -1.5f, 1));
    EXPECT_FALSE(square.IsNear(50, 50, 1));
}

TEST(Polygon2D, FindNearestPointSkipsTheClosingPoint)
{
    Polygon2D square = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    float squared = 0.0f;
    // The distance comes back squared: 1 + 1 = 2.
    EXPECT_EQ(square.FindNearestPoint(Vector2{1, 1}, &squared), 0);
    EXPECT_EQ(squared, 2.0f);
    // With point 0 left out, the closing point at the same place would win with 2 if it were
    // searched. Points 1 and 3 tie at 81 + 1 = 82, and the lower index is given.
    EXPECT_EQ(square.FindNearestPoint(Vector2{1, 1}, &squared, 0), 1);
    EXPECT_EQ(squared, 82.0f);
    // The search has a limited reach: the nearest corner is 19990 away, so the answer is -1, as
    // for a polygon without points.
    EXPECT_EQ(square.FindNearestPoint(Vector2{20000, 0}, &squared), -1);
    EXPECT_EQ(Polygon2D().FindNearestPoint(Vector2{0, 0}, &squared), -1);
}

TEST(Polygon2D, FindNearestEdgeHit)
{
    Polygon2D square = MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    float distance = 0.0f;
    float travelled = 0.0f;
    // The limit of -1 searches every edge. The point is half a unit above the top edge, and its
    // foot lies four units from where that edge starts.
    EXPECT_EQ(square.FindNearestEdgeHit(Vector2{4, -0.5f}, 1, &distance, -1, &travelled), 0);
    EXPECT_EQ(distance, 0.5f);
    EXPECT_EQ(travelled, 4.0f);
    // Nearer to edge 1 than to edge 0.
    EXPECT_EQ(square.FindNearestEdgeHit(Vector2{10.2f, 0.5f}, 1, &distance), 1);
    // Compared with a tolerance, since 10.2 has no exact float and the difference to 10 carries
    // its error.
    EXPECT_NEAR(distance, 0.2f, 1e-6f);
    // Limited to the first edge.
    EXPECT_EQ(square.FindNearestEdgeHit(Vector2{10.2f, 0.5f}, 1, &distance, 1), 0);
    // A limit of 0 leaves no edge to search, unlike -1, so even a point close to edge 0 finds
    // nothing.
    EXPECT_EQ(square.FindNearestEdgeHit(Vector2{4, -0.5f}, 1, &distance, 0), -1);
    EXPECT_EQ(square.FindNearestEdgeHit(Vector2{50, 50}, 1, &distance), -1);
    // One point makes no edge, so there is no hit even exactly on it.
    EXPECT_EQ(MakePolygon({{4, 0}}, false).FindNearestEdgeHit(Vector2{4, 0}, 1, &distance), -1);
}

TEST(Polygon2D, LengthsAndPointsAlongEdges)
{
    Polygon2D square = MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    EXPECT_EQ(square.GetLength(), 16.0f);
    // The argument counts edges from the start: two sides of 4 give 8. Without it the whole
    // outline is measured, 16.
    EXPECT_EQ(square.GetLength(2), 8.0f);
    EXPECT_EQ(square.GetEdgeLength(3), 4.0f);
    EXPECT_EQ(Polygon2D().GetLength(), 0.0f);
    Vector2 point{0, 0};
    // Edge 1 runs down from (4, 0), so one unit along it is (4, 1).
    square.PointAlongEdge(1, 1.0f, point);
    ExpectPoint(point, 4, 1);
}

// Moved far out, the sides stop at the ends of the integers, where every
// rectangle's sides keep their order.
TEST(Polygon2D, GetBoundsAtRoundsTheOffset)
{
    // The offset is rounded to the nearest integer before it is added: -2.6 becomes -3 and gives
    // -4 and -2, where cutting off the fraction would give -3 and -1. In the third case the sides
    // differ from the offset by 1, less than neighbouring floats of that size do, so the sum can't
    // be made in float. Sides past the integer range stop at its end, but the rectangle keeps a
    // width of one.
    const struct
    {
        Vector2 offset;
        CRect bounds;
    } cases[] = {
        {{10.5f, -2.6f}, {9, -4, 11, -2}},
        {{1.0e11f, -1.0e11f}, {INT32_MAX - 1, INT32_MIN, INT32_MAX, INT32_MIN + 1}},
        {{2147483520.0f, -2147483648.0f}, {2147483519, INT32_MIN, 2147483521, INT32_MIN + 1}},
        {{-3.0e38f, 3.0e38f}, {INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, INT32_MAX}},
    };
    Polygon2D square = MakePolygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true);
    for (const auto& c : cases)
    {
        CRect bounds;
        square.GetBoundsAt(c.offset, bounds);
        ExpectBounds(bounds, c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom);
    }
}

TEST(Polygon2D, InflateMovesEveryEdgeOut)
{
    Polygon2D square = MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    // Each edge moves out by 1 along its normal, so a corner moves by 1 in both x and y. The
    // closing point has to follow, as the fifth entry checks.
    square.Inflate(1.0f);
    const Vector2 grown[5] = {{-1, -1}, {5, -1}, {5, 5}, {-1, 5}, {-1, -1}};
    ASSERT_EQ(square.GetCount(), 5u);
    for (uint32_t i = 0; i < 5; i++)
        ExpectPoint(square.GetPoint(i), grown[i].x, grown[i].y);
    // A negative amount shrinks: the square from -1 to 5 loses 2 on each side and now runs from 1
    // to 3.
    square.Inflate(-2.0f);
    ExpectPoint(square.GetPoint(0), 1, 1);
    ExpectPoint(square.GetPoint(2), 3, 3);
    ExpectBounds(square.GetBounds(), 1, 1, 3, 3);
}

// Points set at once, its own included, give the shape the point by point
// edits give; points past the limit are left out, none clears it.
TEST(Polygon2D, SetPointsFromAnArrayRecomputesTheShape)
{
    // The array brings its own closing point, so the polygon is closed without a call to Close.
    const Vector2 square[5] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    Polygon2D polygon;
    polygon.SetPoints(square, 5);
    const Polygon2D expected = MakePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    ASSERT_EQ(polygon.GetCount(), 5u);
    EXPECT_TRUE(polygon.IsClosed());
    EXPECT_EQ(polygon.GetFlags(), expected.GetFlags());
    ExpectBounds(polygon.GetBounds(), 0, 0, 4, 4);
    for (uint32_t i = 0; i < 4; i++)
        ExpectPoint(polygon.GetEdge(i).normal, expected.GetEdge(i).normal.x, expected.GetEdge(i).normal.y);
    // Reads from the polygon's own storage, points 1 to 3, so the source overlaps the target and
    // must not be overwritten or emptied before it is copied.
    polygon.SetPoints(&polygon.GetPoint(1), 3);
    ASSERT_EQ(polygon.GetCount(), 3u);
    ExpectPoint(polygon.GetPoint(0), 4, 0);
    // Five more than fit, and all equal. That the full limit is kept shows that SetPoints doesn't
    // drop equal neighbours as InsertPoint does.
    std::vector<Vector2> many(POLYGON2D_MAX_POINTS + 5, Vector2{1, 1});
    polygon.SetPoints(many.data(), static_cast<uint32_t>(many.size()));
    EXPECT_EQ(polygon.GetCount(), POLYGON2D_MAX_POINTS);
    polygon.SetPoints(nullptr, 0);
    EXPECT_EQ(polygon.GetCount(), 0u);
}
