/*
 * Edits a private copy of the owner's polygon and draws it with its selection. SetTarget loads the
 * copy, the transforms change it, and HandOver gives the whole result back after each change. The
 * selection holds point indexes, and an empty one makes a transform act on all points. A closed
 * polygon stores its first point again at the end, so the code steps around that copy and renews
 * it after a change. Positions are in tool coordinates, and Origin shifts them to the window for
 * drawing.
 */
#include "editor/tools/polygon_point_editor.h"

#include <algorithm>
#include <vector>
#include <cmath>

#include "editor/tools/polygon_owner.h"
#include "engine/core/color/color.h"
#include "engine/core/maths/maths_helpers.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/tree/modifier_keys.h"

namespace {

constexpr int32_t kMovingCursor = 6;

// A pointer of the "Sequences" library by name; entry 0 when it is missing.
const CSequence* NamedCursor(const char* name)
{
    CSequenceList& sequences = GetSequenceList();
    // The -1 is the answer for a name not found, which the next line tests before the index
    // becomes unsigned.
    const int32_t index = sequences.Find(name, -1);
    return index >= 0 ? sequences.GetItemObject(static_cast<uint32_t>(index)) : GetCursorFromTable(0);
}

// The pixel a point of the polygon is drawn at, toward zero; a point a
// file put far out is held where the marks around it cannot overflow.
int32_t PixelOf(float coordinate)
{
    return static_cast<int32_t>(HeldForPixels(coordinate));
}

} // namespace

CPolygonPointEditor::CPolygonPointEditor(CLevelEditorWindow* editor)
    : CLevelEditorTool(editor)
    , m_pOwner(nullptr)
    , m_DropMerge(0)
    , m_Drawing(0)
    , m_Dragging(0)
    , m_Anchor{0.0f, 0.0f}
    , m_PointerTravel{0.0f, 0.0f}
{
}

CPolygonPointEditor::~CPolygonPointEditor() = default;

// Drawing, dragging and selection are reset with the polygon, since old indexes could point at
// other points or past the end of the new one. Null, or an owner without a polygon, leaves it
// empty.
void CPolygonPointEditor::SetTarget(CPolygonOwner* owner)
{
    m_pOwner = owner;
    m_Polygon.Clear();
    if (owner != nullptr)
    {
        if (const Polygon2D* polygon = owner->GetPolygon())
            m_Polygon = *polygon;
    }
    m_Drawing = 0;
    m_Dragging = 0;
    m_Selection.clear();
}

// Ends a drag without handing anything over. A drawing in progress is closed and handed over,
// unless Shift is held: then drawing ends and the owner keeps what it had.
void CPolygonPointEditor::Commit()
{
    m_Dragging = 0;
    if (m_Drawing == 0)
        return;
    if (!IsShiftHeld())
    {
        m_Polygon.Close();
        HandOver();
    }
    m_Drawing = 0;
}

void CPolygonPointEditor::HandOver()
{
    if (m_pOwner != nullptr)
        m_pOwner->SetPolygon(m_Polygon);
}

// One past the last real point. A closed square stores five points and gives 4; the same four
// points left open also give 4.
int32_t CPolygonPointEditor::PointRangeEnd() const
{
    const int32_t count = static_cast<int32_t>(m_Polygon.GetCount());
    return m_Polygon.IsClosed() ? count - 1 : count;
}

bool CPolygonPointEditor::IsSelected(int32_t index) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), index) != m_Selection.end();
}

// Lets a transform treat "nothing selected" as "everything selected" and restores the empty
// selection afterwards. The owner receives the polygon once, after the whole change.
template <typename Change>
void CPolygonPointEditor::ChangeSelectedOrAll(Change change)
{
    // Must be read before SelectAllPoints fills the selection.
    const bool temporary = m_Selection.empty();
    if (temporary)
        SelectAllPoints();
    change();
    HandOver();
    if (temporary)
        m_Selection.clear();
}

// Works on a copy of the points and writes them back in one call. The owner is not told; callers
// hand over themselves.
template <typename Map>
void CPolygonPointEditor::MapSelectedPoints(Map map)
{
    const bool closed = m_Polygon.IsClosed();
    std::vector<Vector2> points(m_Polygon.GetCount());
    for (uint32_t i = 0; i < m_Polygon.GetCount(); i++)
        points[i] = m_Polygon.GetPoint(i);
    for (int32_t index : m_Selection)
    {
        if (index >= 0 && static_cast<size_t>(index) < points.size())
            points[static_cast<size_t>(index)] = map(points[static_cast<size_t>(index)]);
    }
    // The closing copy is not in the range SelectAllPoints covers, so it is set from the first
    // point here. Otherwise moving point 0 would tear the outline open.
    if (closed)
        points.back() = points.front();
    m_Polygon.SetPoints(points.data(), static_cast<uint32_t>(points.size()));
}

// The centre of the selection's bounding box, not the average of its points. An empty selection
// gives (0, 0).
Vector2 CPolygonPointEditor::SelectionCentre() const
{
    if (m_Selection.empty())
        return Vector2{0.0f, 0.0f};
    float left = m_Polygon.GetPoint(static_cast<uint32_t>(m_Selection[0])).x;
    float top = m_Polygon.GetPoint(static_cast<uint32_t>(m_Selection[0])).y;
    float right = left;
    float bottom = top;
    for (int32_t index : m_Selection)
    {
        const Vector2& point = m_Polygon.GetPoint(static_cast<uint32_t>(index));
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // Each side is halved before adding, which keeps the sum of two very large coordinates from
    // overflowing. Rounding goes to whole units: x from 0 to 5 gives 2.5 and then 3.
    return Vector2{std::round(left * 0.5f + right * 0.5f), std::round(top * 0.5f + bottom * 0.5f)};
}

void CPolygonPointEditor::MovePoints(float dx, float dy)
{
    auto move = [dx, dy](const Vector2& p) { return Vector2{p.x + dx, p.y + dy}; };
    if (!m_Selection.empty())
    {
        MapSelectedPoints(move);
    }
    else
    {
        // Every real point; a closed polygon's closing copy follows the first.
        SelectAllPoints();
        MapSelectedPoints(move);
        m_Selection.clear();
    }
    HandOver();
}

void CPolygonPointEditor::RotateSelection(float angle)
{
    ChangeSelectedOrAll([this, angle] {
        float sine = 0.0f;
        float cosine = 1.0f;
        FastSinCos(angle, sine, cosine);
        // Taken once before any point moves, so that all of them turn about the same centre. With
        // centre (10, 10), sine 1 and cosine 0, the point (14, 10) goes to (10, 14).
        const Vector2 c = SelectionCentre();
        MapSelectedPoints([c, sine, cosine](const Vector2& p) {
            const float dx = p.x - c.x;
            const float dy = p.y - c.y;
            return Vector2{c.x + dx * cosine - dy * sine, c.y + dx * sine + dy * cosine};
        });
    });
}

void CPolygonPointEditor::FlipHorizontally()
{
    ChangeSelectedOrAll([this] {
        const Vector2 c = SelectionCentre();
        // Mirrors about the centre's x: with the centre at 10, a point at 14 lands on 6 and keeps
        // its y.
        MapSelectedPoints([c](const Vector2& p) { return Vector2{2.0f * c.x - p.x, p.y}; });
    });
}

void CPolygonPointEditor::FlipVertically()
{
    ChangeSelectedOrAll([this] {
        const Vector2 c = SelectionCentre();
        MapSelectedPoints([c](const Vector2& p) { return Vector2{p.x, 2.0f * c.y - p.y}; });
    });
}

// Swaps coordinates pairwise from both ends of the selection, so A, B, C, D becomes D, C, B, A
// while the selected indexes stay as they are. With an odd number the middle point keeps its
// place. The pairs follow the selection's own order, which need not be ascending.
void CPolygonPointEditor::FlipOrder()
{
    ChangeSelectedOrAll([this] {
        const size_t n = m_Selection.size();
        for (size_t i = 0; i < n / 2; i++)
        {
            const int32_t a = m_Selection[i];
            const int32_t b = m_Selection[n - 1 - i];
            const Vector2 pa = m_Polygon.GetPoint(static_cast<uint32_t>(a));
            const Vector2 pb = m_Polygon.GetPoint(static_cast<uint32_t>(b));
            m_Polygon.SetPoint(a, pb.x, pb.y);
            m_Polygon.SetPoint(b, pa.x, pa.y);
        }
    });
}

void CPolygonPointEditor::SelectAllPoints()
{
    m_Selection.clear();
    for (int32_t index = 0; index < PointRangeEnd(); index++)
        m_Selection.push_back(index);
}

void CPolygonPointEditor::SelectNextPoint()
{
    StepSelection(false);
}

// Leaves one point selected, the neighbour of the first selected one, and wraps at both ends: with
// four real points, forward from 3 gives 0 and backward from 0 gives 3. An empty selection counts
// as point 0, so a first step forward selects point 1. Fewer than two stored points change
// nothing.
void CPolygonPointEditor::StepSelection(bool backwards)
{
    if (m_Polygon.GetCount() < 2)
        return;
    const int32_t last = PointRangeEnd() - 1;
    const int32_t from = m_Selection.empty() ? 0 : m_Selection[0];
    int32_t next = 0;
    if (backwards)
        next = from <= 0 ? last : from - 1;
    else
        next = from >= last ? 0 : from + 1;
    m_Selection.assign(1, next);
}

// An n of 4 is a quarter turn and 8 an eighth. It must not be zero, as it divides the full circle.
void CPolygonPointEditor::RotateByTurnFraction(int32_t n, bool otherWay)
{
    const float angle = kTwoPi / static_cast<float>(n);
    RotateSelection(otherWay ? -angle : angle);
}

// Where the tool's (0, 0) lies in the window. If window (0, 0) is (-100, -50) for the tool, the
// origin is (100, 50). This holds because the conversion is a plain shift.
Vector2 CPolygonPointEditor::Origin() const
{
    const Vector2 zero = ToToolCoordinates(CPoint{0, 0});
    return Vector2{-zero.x, -zero.y};
}

// Compares squared distances, so no root is needed; a point exactly at the pick radius counts. A
// negative index means there was no point to find.
bool CPolygonPointEditor::PointNear(const Vector2& p) const
{
    float squared = 0.0f;
    return m_pOwner != nullptr && m_Polygon.FindNearestPoint(p, &squared) >= 0 &&
           squared <= kPickRadius * kPickRadius;
}

bool CPolygonPointEditor::OtherPointNear(const Vector2& p) const
{
    if (m_Selection.size() != 1 || m_pOwner == nullptr)
        return false;
    float squared = 0.0f;
    // The selected point is left out of the search, since the nearest point to the pointer would
    // otherwise be the dragged one itself.
    return m_Polygon.FindNearestPoint(p, &squared, m_Selection[0]) >= 0 && squared <= kPickRadius * kPickRadius;
}

bool CPolygonPointEditor::EdgeNear(const Vector2& p) const
{
    float distance = 0.0f;
    return m_pOwner != nullptr && m_Polygon.FindNearestEdgeHit(p, kPickRadius, &distance) >= 0;
}

void CPolygonPointEditor::Draw(CFrameInterface& frame)
{
    const Vector2 o = Origin();
    if (m_Drawing != 0)
    {
        const CColor rubber(200, 200, 200, 255);
        // The line runs from the anchor to the anchor plus the pointer's travel, so it follows the
        // pointer while drawing.
        frame.DrawLine(PixelOf(m_Anchor.x + o.x), PixelOf(m_Anchor.y + o.y),
                       PixelOf(m_Anchor.x + m_PointerTravel.x + o.x), PixelOf(m_Anchor.y + m_PointerTravel.y + o.y),
                       rubber);
    }
    const CColor white(255, 255, 255, 255);
    for (uint32_t i = 0; i < m_Polygon.GetCount(); i++)
    {
        const Vector2& point = m_Polygon.GetPoint(i);
        const int32_t x = PixelOf(point.x + o.x);
        const int32_t y = PixelOf(point.y + o.y);
        if (IsSelected(static_cast<int32_t>(i)))
        {
            // The box spans from 2 before to 3 after the pixel, which centres it on the two-by-two
            // dot an unselected point gets.
            frame.DrawLine(x - 2, y - 2, x + 3, y - 2, white);
            frame.DrawLine(x - 2, y + 3, x + 3, y + 3, white);
            frame.DrawLine(x - 2, y - 2, x - 2, y + 3, white);
            frame.DrawLine(x + 3, y - 2, x + 3, y + 3, white);
        }
        else
        {
            frame.SetPixel(x, y, white);
            frame.SetPixel(x + 1, y, white);
            frame.SetPixel(x, y + 1, white);
            frame.SetPixel(x + 1, y + 1, white);
        }
    }
}

// The order of the tests sets the priority: drawing, then dragging, then a point, then an edge.
// Points come before edges because an edge's ends are points too, and near a corner the point
// should win.
const CSequence* CPolygonPointEditor::GetCursor(CPoint localPoint)
{
    const Vector2 p = ToToolCoordinates(localPoint);
    if (m_Drawing != 0)
        return NamedCursor("Add Point");
    if (m_Dragging != 0)
        return OtherPointNear(p) ? NamedCursor("Delete") : GetCursorFromTable(kMovingCursor);
    if (PointNear(p))
        return GetCursorFromTable(kMovingCursor);
    // Holding Ctrl skips the edge test. A polygon already at its maximum number of points shows
    // the plain pointer instead of offering to add one.
    if (!IsCtrlHeld() && EdgeNear(p))
        return m_Polygon.GetCount() >= POLYGON2D_MAX_POINTS ? GetCursorFromTable(0) : NamedCursor("Add Point");
    return m_Polygon.GetCount() > 0 ? GetCursorFromTable(0) : NamedCursor("New Polygon");
}
