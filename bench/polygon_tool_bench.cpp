#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "editor/tools/editor_polygon_tool.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/object/class_registry.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "tests/support/playfield/brick_data.h"
#include "tests/support/ui/plain_point_editor.h"

// One drag step of the polygon tool at the point limit: 299 selected points
// of a closed 300-point polygon move by a pixel and the polygon is handed
// to a brick's style sheet, which keeps it and grows its grid polygon from
// it by half a pixel. Beside it the least the step needs: the same moves
// on a plain vector of points and one inflate of a polygon of that size.
// Items are drag steps.

namespace {

constexpr int32_t kPoints = 299;

Polygon2D Circle()
{
    Polygon2D polygon;
    for (int32_t i = 0; i < kPoints; i++)
    {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(kPoints);
        polygon.InsertPoint(std::round(1500.0f * std::cos(angle)), std::round(1500.0f * std::sin(angle)), -1);
    }
    polygon.Close();
    return polygon;
}

void BM_PolygonToolDragStep(benchmark::State& state)
{
    ScopedBrickDataFolder data;
    auto* brick = static_cast<CBrickBase*>(GetClassRegistry().CreateByName("CBrickNormal"));
    brick->m_StyleSheet = ScopedBrickData::StyleIndex("Quiet");
    brick->SetCollisionPolygon(Circle());
    CBrickPolygonOwner owner;
    owner.m_pBrick = brick;
    auto* editor = new CPlainPointEditor();
    editor->SetTarget(&owner);
    editor->SelectAllPoints();
    float direction = 1.0f;
    for (auto _ : state)
    {
        editor->MovePoints(direction, 0.0f);
        direction = -direction;
        benchmark::DoNotOptimize(brick->GetGridPolygon()->GetBounds());
    }
    state.SetItemsProcessed(state.iterations());
    editor->Destroy();
    delete brick;
}
BENCHMARK(BM_PolygonToolDragStep);

void BM_VectorMovesAndOneInflate(benchmark::State& state)
{
    const Polygon2D circle = Circle();
    std::vector<Vector2> points;
    for (uint32_t i = 0; i < circle.GetCount(); i++)
        points.push_back(circle.GetPoint(i));
    float direction = 1.0f;
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kPoints; i++)
            points[static_cast<size_t>(i)].x += direction;
        points.back() = points.front();
        direction = -direction;
        Polygon2D grid(circle);
        grid.Inflate(0.5f);
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(grid.GetBounds());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VectorMovesAndOneInflate);

} // namespace
