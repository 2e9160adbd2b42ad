#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "editor/palette/editor_tool_palette.h"
#include "editor/tools/editor_polygon_tool.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/screen/screen_window.h"
#include "game/bricks/kinds/brick_path_polygon.h"
#include "game/bricks/styles/brick_style_sheet.h"
#include "game/playfield/round/playfield.h"
#include "game/playfield/sprites/game_sprite.h"
#include "tests/support/sessions/editor_at_round_one_test.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_centre.h"

// The point editor's menu, used as a person uses it in the real program:
// a path brick placed on the field with the right button, "Ed.Poly" ticked
// with P, a path drawn, and the menu opened by a right click on the field.
// A left click on a row does what the row says and closes the menu, and no
// press, whether on a row or beside the menu, reaches the field under it.

namespace {

constexpr int32_t kPLetterScan = 25;

using Points = std::vector<Vector2>;

Points PointsOf(const Polygon2D& polygon)
{
    Points points;
    for (uint32_t i = 0; i < polygon.GetCount(); i++)
        points.push_back(polygon.GetPoint(i));
    return points;
}

std::string Written(const Points& points)
{
    std::string text;
    for (const Vector2& p : points)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

// Each point moved by the map, the closing copy of a closed path with the
// first point it copies.
Points Mapped(const Points& points, const std::function<Vector2(Vector2)>& map)
{
    Points moved;
    for (const Vector2& p : points)
        moved.push_back(map(p));
    return moved;
}

// The middle of the path's bounds, rounded, which the whole-path commands
// turn and mirror about.
Vector2 BoundsCentre(const Points& points)
{
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Vector2& p : points)
    {
        left = std::fmin(left, p.x);
        right = std::fmax(right, p.x);
        top = std::fmin(top, p.y);
        bottom = std::fmax(bottom, p.y);
    }
    return Vector2{std::round((left + right) * 0.5f), std::round((top + bottom) * 0.5f)};
}

// A turn by a fraction of a circle, clockwise on the screen.
std::function<Points(const Points&)> TurnedBy(int32_t fraction)
{
    return [fraction](const Points& points) {
        const Vector2 c = BoundsCentre(points);
        const float angle = kTwoPi / static_cast<float>(fraction);
        return Mapped(points, [&](Vector2 p) {
            const float dx = p.x - c.x;
            const float dy = p.y - c.y;
            return Vector2{c.x + dx * std::cos(angle) - dy * std::sin(angle),
                           c.y + dx * std::sin(angle) + dy * std::cos(angle)};
        });
    };
}

class PointEditorMenu : public EditorAtRoundOneTest
{
protected:
    CLevelEditorWindow* Editor() const { return GetLevelEditor(); }

    // The palette's cell of the style; null when it has none.
    CJWindow* CellOfStyle(const char* name) const
    {
        const int32_t style = GetBrickStyleSheetLibrary().Find(name, -1);
        const CEditorToolPalette* palette = Editor()->GetToolPalette();
        for (uint32_t i = 0; i < palette->GetStyleIndexes().GetCount(); i++)
            if (palette->GetStyleIndexes()[i] == style)
                return palette->GetStyleButtons()[i];
        return nullptr;
    }

    // A point of the field's left half clear of round 1's bricks, with
    // room around it for the path and its menu.
    CPoint EmptyPlaceOnTheField() const
    {
        const CRect& field = GetPlayfield()->m_ClipRect;
        for (int32_t y = field.bottom - 240; y > field.top + 100; y -= 10)
            for (int32_t x = field.left + 80; x < 300; x += 10)
            {
                bool clear = true;
                for (int32_t dy = -30; dy <= 30 && clear; dy += 5)
                    for (int32_t dx = -40; dx <= 40 && clear; dx += 5)
                        clear = Editor()->BrickAtPoint(CPoint{x + dx, y + dy}) == nullptr;
                if (clear)
                    return CPoint{x, y};
            }
        return CPoint{-1, -1};
    }

    // The popup menus standing on the root, front first.
    static std::vector<CJPopupMenu*> OpenMenus()
    {
        std::vector<CJPopupMenu*> menus;
        for (CJWindow* child = GetScreenWindow()->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
            if (auto* menu = dynamic_cast<CJPopupMenu*>(child);
                menu != nullptr && menu->IsVisible() && !menu->IsDying())
                menus.push_back(menu);
        return menus;
    }

    // The point editor's menu a right click at the point opens, wherever
    // it stands; null when none opens.
    CJPopupMenu* OpenTheMenuAt(CPoint point)
    {
        ClickAt(m_Session, point, kRightButton);
        for (CJPopupMenu* menu : OpenMenus())
            if (menu->FindChildByText(CString("Flip Vertically")) != nullptr)
                return menu;
        return nullptr;
    }

    // The road a designer takes: the "Path Polygon" cell, a right click on
    // the empty field placing its brick, P ticking "Ed.Poly", and a path
    // drawn with the left button and closed with the right: a tall
    // rectangle whose left edge runs down where the menu's rows will stand,
    // so that a press on a row that reached the field would add a point.
    void PlaceAndDrawAPath()
    {
        CJWindow* cell = CellOfStyle("Common/Path Polygon");
        ASSERT_NE(cell, nullptr) << "the palette has no Path Polygon cell";
        ClickAt(m_Session, CentreOf(cell), kLeftButton);
        m_Place = EmptyPlaceOnTheField();
        ASSERT_GE(m_Place.x, 0) << "no empty place on the field";
        RunPasses(m_Session, 60);
        ClickAt(m_Session, m_Place, kRightButton);
        m_pPath = dynamic_cast<CBrickPathPolygon*>(Editor()->GetSingleSelected());
        ASSERT_NE(m_pPath, nullptr) << "the right click placed no path brick";
        Tap(m_Session, 0, kPLetterScan);
        ASSERT_EQ(Editor()->GetAttachedTool(), static_cast<CLevelEditorTool*>(Editor()->GetPolygonTool()))
            << "P did not tick \"Ed.Poly\"";
        Tap(m_Session, 0, kDeleteScan);
        const CPoint menu = MenuPlace();
        const int32_t left = menu.x + kEdgeIntoTheMenu;
        for (const CPoint& corner : {CPoint{left, menu.y - 20}, CPoint{left + 60, menu.y - 20},
                                     CPoint{left + 60, menu.y + 190}, CPoint{left, menu.y + 190}})
        {
            RunPasses(m_Session, 30);
            ClickAt(m_Session, corner, kLeftButton);
        }
        RunPasses(m_Session, 30);
        ClickAt(m_Session, CPoint{left + 30, menu.y + 230}, kRightButton);
        ASSERT_FALSE(Editor()->GetPolygonTool()->IsDrawing());
        ASSERT_EQ(m_pPath->m_Polygon.GetCount(), 5u) << "four corners and the closing one";
        m_Drawn = m_pPath->m_Polygon;
    }

    // The path as drawn, again in the tool too, nothing selected.
    void StartFromTheDrawnPath()
    {
        CEditorPolygonTool* tool = Editor()->GetPolygonTool();
        Editor()->CloseAttachedTool();
        m_pPath->m_Polygon = m_Drawn;
        Editor()->AttachTool(tool);
        tool->SetFocused(true);
        RunPasses(m_Session, 30);
    }

    // The point of the row over the path's left edge.
    CPoint OverTheEdge(const CJWindow* row) const
    {
        const CSprite* sprite = m_pPath->GetSprite();
        const int32_t x = static_cast<int32_t>(std::lround(sprite->m_Position.x + m_Drawn.GetPoint(0).x));
        return CPoint{x, CentreOf(row).y};
    }

    // Where the menu opens, at the pointer: left of the path's place.
    CPoint MenuPlace() const { return CPoint{m_Place.x - 40, m_Place.y - 60}; }

    void ExpectThePathStaysEdited()
    {
        ASSERT_NE(Editor(), nullptr) << "the editor closed";
        EXPECT_TRUE(OpenMenus().empty()) << "a menu stays open";
        EXPECT_EQ(Editor()->GetSingleSelected(), m_pPath) << "the path is no longer selected";
        EXPECT_EQ(Editor()->GetAttachedTool(), static_cast<CLevelEditorTool*>(Editor()->GetPolygonTool()))
            << "\"Ed.Poly\" let go of the path";
        EXPECT_FALSE(Editor()->GetPolygonTool()->IsDrawing()) << "a new path was begun";
        EXPECT_EQ(GetScreenWindow()->FindFocusedLeaf(), static_cast<CJWindow*>(Editor()))
            << "the keys did not come back to the field";
    }

    static constexpr int32_t kEdgeIntoTheMenu = 12;
    CPoint m_Place{-1, -1};
    CBrickPathPolygon* m_pPath = nullptr;
    Polygon2D m_Drawn;
};

} // namespace

// Each row clicked, where it lies over the path's edge, changes the path
// as the row says, once, adds no point and closes the menu; the keys come
// back to the field.
TEST_F(PointEditorMenu, ARowClickedDoesWhatItSaysAndClosesTheMenu)
{
    PlaceAndDrawAPath();
    struct Row
    {
        const char* text;
        std::function<Points(const Points&)> change;
        std::vector<int32_t> selection;
    };
    const auto same = [](const Points& points) { return points; };
    const Row rows[] =
        {
            {"Flip Vertically",
             [](const Points& points) {
        const Vector2 c = BoundsCentre(points);
        return Mapped(points, [&](Vector2 p) { return Vector2{p.x, 2 * c.y - p.y}; });
             },
             {}},
            {"Flip Horizontally",
             [](const Points& points) {
        const Vector2 c = BoundsCentre(points);
        return Mapped(points, [&](Vector2 p) { return Vector2{2 * c.x - p.x, p.y}; });
             },
             {}},
              {"Flip Order/Normal",
               [](const Points& points) {
        return Points{points[3], points[2], points[1], points[0], points[3]};
               },
               {}},
        {"Rotate 1/6th Turn", TurnedBy(6), {}}, {"Rotate 1/8th Turn", TurnedBy(8), {}},
        {"Rotate 1/12th Turn", TurnedBy(12), {}}, {"Select Next Point  Tab", same, {1}},
        {"Select All Points", same, {0, 1, 2, 3}},
        };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        StartFromTheDrawnPath();
        const Points before = PointsOf(m_pPath->m_Polygon);
        CJPopupMenu* menu = OpenTheMenuAt(MenuPlace());
        ASSERT_NE(menu, nullptr) << "the right click opened no menu";
        EXPECT_EQ(GetScreenWindow()->GetFrontChild(), static_cast<CJWindow*>(menu)) << "the menu stands behind";
        CJWindow* item = menu->FindChildByText(CString(row.text));
        ASSERT_NE(item, nullptr) << "the menu has no such row";
        const CPoint press = OverTheEdge(item);
        ASSERT_TRUE(RectContains(item->GetScreenRect(), press)) << "the path's edge runs beside the row";
        ClickAt(m_Session, press, kLeftButton);
        RunPasses(m_Session, 2);
        ExpectThePathStaysEdited();
        const Points after = PointsOf(m_pPath->m_Polygon);
        const Points expected = row.change(before);
        ASSERT_EQ(after.size(), expected.size()) << "was " << Written(before) << "now " << Written(after);
        for (size_t i = 0; i < after.size(); i++)
        {
            EXPECT_NEAR(after[i].x, expected[i].x, 0.5f) << "point " << i << ": " << Written(after);
            EXPECT_NEAR(after[i].y, expected[i].y, 0.5f) << "point " << i << ": " << Written(after);
        }
        EXPECT_EQ(Editor()->GetPolygonTool()->GetPointSelection(), row.selection);
    }
}

// A press beside the open menu closes it and reaches nothing under it:
// the left button adds no point on the path's edge and keeps the path
// selected on the empty field, the right button opens no second menu;
// Escape closes the menu alone and leaves the editor open.
TEST_F(PointEditorMenu, APressBesideTheMenuOrEscapeOnlyClosesIt)
{
    PlaceAndDrawAPath();
    struct Closing
    {
        const char* what;
        std::function<void()> close;
    };
    const CPoint empty{MenuPlace().x + 200, MenuPlace().y + 100};
    const Closing closings[] =
        {
            {"a left click on the path's edge beside it",
             [&] {
        ClickAt(m_Session, CPoint{MenuPlace().x + kEdgeIntoTheMenu + 30, MenuPlace().y - 20}, kLeftButton);
             }},
            {"a left click on the empty field beside it", [&] { ClickAt(m_Session, empty, kLeftButton); }},
            {"a right click on the field beside it", [&] { ClickAt(m_Session, empty, kRightButton); }},
            {"Escape", [&] { Tap(m_Session, 0, kEscapeScan); }},
    };
    for (const Closing& closing : closings)
    {
        SCOPED_TRACE(closing.what);
        StartFromTheDrawnPath();
        ASSERT_NE(OpenTheMenuAt(MenuPlace()), nullptr) << "the right click opened no menu";
        closing.close();
        RunPasses(m_Session, 2);
        ExpectThePathStaysEdited();
        EXPECT_EQ(Written(PointsOf(m_pPath->m_Polygon)), Written(PointsOf(m_Drawn))) << "the path changed";
    }
}
