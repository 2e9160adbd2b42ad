#include <gtest/gtest.h>

#include <vector>

#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/plug_ins/brick_plug_in_move_along_path.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/playfield/brick_script_field.h"

namespace {

Polygon2D PolygonOf(const std::vector<Vector2>& points)
{
    Polygon2D polygon;
    for (const Vector2& point : points)
        polygon.InsertPoint(point.x, point.y, -1);
    return polygon;
}

using BrickPolygonHandOverTest = BrickScriptFieldTest;

} // namespace

// A style sheet takes a polygon of three distinct points or more (and
// grows its grid polygon from it); an empty one, a lone point or a closed
// pair leave its last polygon in place, so its bricks can still be hit.
TEST_F(BrickPolygonHandOverTest, AStyleSheetTakesOnlyPolygonsOfThreeDistinctPoints)
{
    CScriptTestBrick* brick = AddNamedBrick("Brick", 100.0f, 100.0f);
    CBrickStyleSheet* style = brick->GetStyleSheet();
    ASSERT_NE(style, nullptr);
    const Polygon2D triangle = PolygonOf({{0, 0}, {20, 0}, {0, 10}, {0, 0}});
    brick->SetCollisionPolygon(triangle);
    ASSERT_EQ(style->m_CollisionPoly.GetCount(), 4u);
    EXPECT_EQ(style->m_GridPolygon.GetCount(), 4u);
    EXPECT_LT(style->m_GridPolygon.GetPoint(0).x, 0.0f) << "the grid polygon lies half a pixel outside";

    const std::vector<std::vector<Vector2>> refused = {
        {}, {{5, 5}}, {{0, 0}, {20, 0}}, {{0, 0}, {20, 0}, {0, 0}}, {{0, 0}, {20, 0}, {0, 0}, {20, 0}, {0, 0}}};
    for (const std::vector<Vector2>& points : refused)
    {
        brick->SetCollisionPolygon(PolygonOf(points));
        ASSERT_EQ(style->m_CollisionPoly.GetCount(), 4u) << points.size() << " points";
        EXPECT_EQ(style->m_CollisionPoly.GetPoint(1).x, 20.0f);
    }
    brick->SetCollisionPolygon(PolygonOf({{0, 0}, {30, 0}, {30, 30}}));
    EXPECT_EQ(style->m_CollisionPoly.GetCount(), 3u) << "an open outline of three points is taken";
}

// A path takes any polygon, an empty one too; a brick moving along an
// emptied path stands where it is.
TEST_F(BrickPolygonHandOverTest, ABrickOnAnEmptiedPathStandsStill)
{
    auto* path = new CBrickPathPolygon();
    path->SetDefaults();
    path->m_Name = "Loop";
    AddBrick(path, "Normal", Vector2{200.0f, 200.0f});
    path->SetCollisionPolygon(PolygonOf({{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    ASSERT_EQ(path->m_Polygon.GetCount(), 4u);
    path->SetCollisionPolygon(PolygonOf({{0, 0}, {100, 0}}));
    ASSERT_EQ(path->m_Polygon.GetCount(), 2u);
    path->SetCollisionPolygon(Polygon2D());
    ASSERT_EQ(path->m_Polygon.GetCount(), 0u);

    CScriptTestBrick* brick = AddNamedBrick("Mover", 225.0f, 203.0f);
    auto* move = Script(brick, new CBrickPlugInMoveAlongPath());
    move->SetDefaults();
    move->m_Path.m_Name = "Loop";
    move->Start(brick->GetSprite());
    const Vector2 before = PositionOf(brick);
    Run(30);
    EXPECT_EQ(PositionOf(brick).x, before.x);
    EXPECT_EQ(PositionOf(brick).y, before.y);
}
