// The point editor's mouse, keys and context menu.

#include "editor/tools/polygon_point_editor.h"

#include <algorithm>

#include "editor/window/level_editor_window.h"
#include "engine/app/input/typed_key_hotkey.h"
#include "engine/ui/menus/context_menu.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/modifier_keys.h"

namespace {

constexpr int32_t kLeftButton = 0;
constexpr int32_t kRightButton = 1;
constexpr int32_t kContextMenuKey = 18;

} // namespace

// A right press ends a drawing or else opens the menu. A left press edits the points there are; it
// draws only when there are none or a drawing is under way.
bool CPolygonPointEditor::MouseDown(int32_t button, CPoint point)
{
    const Vector2 p = ToToolCoordinates(point);
    if (button == kRightButton)
    {
        if (m_Drawing != 0)
            Commit();
        else
            ShowContextMenu();
        return true;
    }
    if (button != kLeftButton)
        return false;
    if (m_Drawing == 0 && m_Polygon.GetCount() > 0)
        return PressPoint(p);
    StartOrExtendDrawing(p);
    return true;
}

// Only the first press clears the old points and the selection; later ones append, and the owner
// gets the unfinished shape after each.
void CPolygonPointEditor::StartOrExtendDrawing(const Vector2& p)
{
    m_Anchor = p;
    m_PointerTravel = Vector2{0.0f, 0.0f};
    if (m_Drawing == 0)
    {
        m_Drawing = 1;
        m_Polygon.Clear();
        m_Selection.clear();
    }
    m_Polygon.InsertPoint(p.x, p.y, -1);
    HandOver();
}

// A point within reach wins over an edge. A press on an edge inserts a point and drags it at once;
// a plain press that misses both clears the selection and returns false.
bool CPolygonPointEditor::PressPoint(const Vector2& p)
{
    int32_t hit = -1;
    float squared = 0.0f;
    if (m_pOwner != nullptr)
    {
        const int32_t nearest = m_Polygon.FindNearestPoint(p, &squared);
        // Compared as squares: a point 6 across and 8 down gives 36 + 64 = 100, just within the
        // radius of 10.
        if (nearest >= 0 && squared <= kPickRadius * kPickRadius)
            hit = nearest;
    }
    const bool ctrl = IsCtrlHeld();
    if (hit < 0)
    {
        // A Ctrl press that misses the points keeps the selection gathered so far and inserts
        // nothing.
        if (ctrl)
            return true;
        m_Selection.clear();
        float distance = 0.0f;
        const int32_t edge = m_pOwner != nullptr ? m_Polygon.FindNearestEdgeHit(p, kPickRadius, &distance) : -1;
        if (edge < 0)
            return false;
        if (m_Polygon.GetCount() >= POLYGON2D_MAX_POINTS)
            return true;
        const uint32_t before = m_Polygon.GetCount();
        m_Polygon.InsertPoint(p.x, p.y, edge);
        // An unchanged count means no point went in; selecting edge + 1 would then take hold of a
        // neighbour.
        if (m_Polygon.GetCount() == before)
            return true;
        HandOver();
        // The new point follows the one its edge starts from: on edge 2 it becomes point 3.
        m_Selection.assign(1, edge + 1);
        m_Dragging = 1;
        return true;
    }
    if (ctrl)
    {
        if (IsSelected(hit))
            m_Selection.erase(std::find(m_Selection.begin(), m_Selection.end(), hit));
        else
            m_Selection.push_back(hit);
    }
    else if (!IsSelected(hit))
    {
        // A press on a point already selected skips this, so several selected points can be
        // dragged together.
        m_Selection.assign(1, hit);
    }
    m_DropMerge = 0;
    m_Dragging = 1;
    return true;
}

bool CPolygonPointEditor::MouseMove(CPoint point, CPoint movement, const CSequence*&)
{
    const Vector2 p0 = ToToolCoordinates(point);
    // Both ends are converted before they are subtracted, so the step is in tool coordinates, as
    // the points are.
    const Vector2 p1 = ToToolCoordinates(CPoint{point.x + movement.x, point.y + movement.y});
    m_PointerTravel.x += p1.x - p0.x;
    m_PointerTravel.y += p1.y - p0.y;
    if (m_Dragging == 0)
        return false;
    MovePoints(p1.x - p0.x, p1.y - p0.y);
    // Judged anew on each move, so dragging on past a neighbour calls the merge off.
    m_DropMerge = OtherPointNear(p0) ? 1 : 0;
    return true;
}

bool CPolygonPointEditor::MouseUp(int32_t button, CPoint)
{
    if (button != kLeftButton || m_Dragging == 0)
        return false;
    // Only a lone selected point merges. Its index leaves the selection, since after the removal
    // it would name another point or none.
    if (m_DropMerge != 0 && m_Selection.size() == 1)
    {
        m_Polygon.RemovePoint(m_Selection[0]);
        m_Selection.clear();
        HandOver();
    }
    m_DropMerge = 0;
    m_Dragging = 0;
    return true;
}

bool CPolygonPointEditor::KeyDown(int32_t key)
{
    if (m_Drawing != 0)
        return false;
    const bool otherWay = IsAltHeld();
    // Its letters act on every layout, as the menu's underlined ones do
    // (on a Russian one the key under "A" types "ф").
    switch (HotkeyOfTypedKey(key))
    {
    case KEY_UP:
        MovePoints(0.0f, -1.0f);
        return true;
    case KEY_DOWN:
        MovePoints(0.0f, 1.0f);
        return true;
    case KEY_LEFT:
        MovePoints(-1.0f, 0.0f);
        return true;
    case KEY_RIGHT:
        MovePoints(1.0f, 0.0f);
        return true;
    case KEY_TAB:
        StepSelection(IsShiftHeld());
        return true;
    case KEY_DELETE:
        Delete(true);
        return true;
    case kContextMenuKey:
        ShowContextMenu();
        return true;
    case KEY_ESCAPE:
        if (m_Dragging == 0)
            return false;
        // Stopped first: the pointer's jump back must not drag the points.
        m_Dragging = 0;
        GetEditor()->CancelMouseCapture();
        return true;
    case 'A':
        SelectAllPoints();
        return true;
    case 'F':
        FlipOrder();
        return true;
    case 'H':
        FlipHorizontally();
        return true;
    case 'R':
        RotateByTurnFraction(8, otherWay);
        return true;
    case 'V':
        FlipVertically();
        return true;
    default:
        break;
    }
    if (key >= '3' && key <= '9')
    {
        // The digit divides the turn: 4 gives 1/4 of a turn, 90 degrees.
        RotateByTurnFraction(key - '0', otherWay);
        return true;
    }
    if (key >= '0' && key <= '2')
    {
        // 0, 1 and 2 carry on after 9 as 10, 11 and 12: key 2 gives 1/12 of a turn, 30 degrees.
        RotateByTurnFraction(10 + key - '0', otherWay);
        return true;
    }
    return false;
}

void CPolygonPointEditor::ShowContextMenu()
{
    CJContextMenu* menu = new CJContextMenu(this);
    // The command keeps its own copy of n, as it runs after this lambda has returned. Alt is read
    // only then, so it counts when the command runs, and this editor must still exist.
    auto rotate = [this](int32_t n) { return [this, n] { RotateByTurnFraction(n, IsAltHeld()); }; };
    menu->AddCommand("Select &All Points", [this] { SelectAllPoints(); });
    menu->AddCommand("Select Next Point  &Tab&", [this] { SelectNextPoint(); });
    menu->AddSeparator();
    menu->AddCommand("&Flip Order/Normal", [this] { FlipOrder(); });
    menu->AddCommand("Flip &Horizontally", [this] { FlipHorizontally(); });
    menu->AddCommand("Flip &Vertically", [this] { FlipVertically(); });
    menu->AddSeparator();
    menu->AddCommand("Rotate 1/&6th Turn", rotate(6));
    menu->AddCommand("Rotate 1/&8th Turn", rotate(8));
    menu->AddCommand("Rotate 1/&12th Turn", rotate(12));
    menu->OpenAtPointer();
}
