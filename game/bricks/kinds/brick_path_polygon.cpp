/*
 * Keeps a polygon as a path and turns a fraction of its length into a playfield point. GetPointAt
 * walks the edges to find the one that holds the point, then interpolates on it, straight or
 * through CurvePoint; GetOrigin shifts the result to the brick's place. DrawPath plots a curved
 * path through the same GetPointAt, so the drawn line and the path that is followed agree. The
 * remaining overrides take the brick out of play, and its style sheet supplies the sequence for
 * the marker look.
 */
#include "game/bricks/kinds/brick_path_polygon.h"

#include <cmath>

#include "engine/core/color/color.h"
#include "engine/core/localization/localized_string.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "game/bricks/base/brick_marker_look.h"
#include "game/playfield/sprites/game_sprite.h"

VP_IMPLEMENT_CLASS(CBrickPathPolygon, CBrickBase, 0.0f)
VP_IMPLEMENT_CLASS(CBrickStyleSheetPathPolygon, CBrickStyleSheet, 0.0f)

namespace {

CLocalizedString s_TextPathPolygon("Path Polygon", "The kind of placed brick that carries a path for moving bricks");

} // namespace

// The default of false for the curve matches the value in the constructor's initialiser list; keep
// the two in step.
void CBrickPathPolygon::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new CPolygonProperty("m_Polygon", VP_MEMBER(m_Polygon), EDITOR_EDITABLE, nullptr));
    auto* curved = new BoolProperty("Curved Path", VP_MEMBER(m_CurvedPath), EDITOR_EDITABLE, false, nullptr);
    curved->SetLegacyName("Experimental Curved Path");
    curved->SetOmitWhenDefault(true);
    classInfo->AddProperty(curved);
}

// SetDefaults is not called here, so the initialiser list is what gives m_CurvedPath its starting
// value.
CBrickPathPolygon::CBrickPathPolygon()
    : m_CurvedPath(false)
{
    ConstructProperties(SGetClassInfo());
}

CBrickPathPolygon::~CBrickPathPolygon()
{
    DestroyProperties(SGetClassInfo());
}

// Hands out the member itself, not a copy: a change made through the pointer changes the path that
// GetPointAt follows.
Polygon2D* CBrickPathPolygon::GetCollisionPolygon(CSprite*)
{
    return &m_Polygon;
}

void CBrickPathPolygon::SetCollisionPolygon(const Polygon2D& polygon)
{
    m_Polygon.SetPoints(polygon);
}

Polygon2D* CBrickPathPolygon::GetGridPolygon()
{
    return &m_Polygon;
}

void CBrickPathPolygon::OnAcidHit(AcidHitQuery& query)
{
    query.refuse = true;
}

const CString& CBrickPathPolygon::GetTypeDisplayName() const
{
    return s_TextPathPolygon.GetText();
}

const char* CBrickPathPolygon::GetDefaultNamePrefix() const
{
    return "Path";
}

bool CBrickPathPolygon::AppearsWithoutBrickLayer() const
{
    return true;
}

bool CBrickPathPolygon::LetsBallPassThrough(CHitterOfBricks*) const
{
    return true;
}

bool CBrickPathPolygon::MustBeDestroyedToFinish() const
{
    return false;
}

CClassInfo* CBrickPathPolygon::GetStyleSheetClass() const
{
    return CBrickStyleSheetPathPolygon::SGetClassInfo();
}

// The collidable flag is cleared last, and even without a style sheet, so the sprite stays out of
// collisions whatever look was applied.
void CBrickPathPolygon::ApplyStyleSheet()
{
    if (const CBrickStyleSheet* styleSheet = GetStyleSheet())
        ShowMarkerLook(*this, styleSheet->GetPrimarySequence());
    if (GetSprite() != nullptr)
        GetSprite()->m_Flags &= ~SPRITE_COLLIDABLE;
}

void CBrickPathPolygon::DrawEditorOverlay(EditorDrawContext& context)
{
    static const CColor kSelectedPath(200, 255, 255, 255);
    DrawPlugInOverlays(context);
    if (context.selected && context.frame != nullptr)
        DrawPath(*context.frame, false, kSelectedPath);
}

bool CBrickPathPolygon::BlocksBricks() const
{
    return false;
}

// The base class is not called, so none of its destruction work runs for a path, whatever the
// cause.
int32_t CBrickPathPolygon::OnDestroyed(const BrickDestroyInfo&)
{
    return 2;
}

// Without a sprite the origin is zero, and path points then come out in the polygon's own
// coordinates.
Vector2 CBrickPathPolygon::GetOrigin() const
{
    return GetSprite() != nullptr ? GetSprite()->m_Position : Vector2{0.0f, 0.0f};
}

// GetPointAt can ask for 0 edges (one point, closed) or -1 (one point, open); both give 0 here.
float CBrickPathPolygon::MeasureEdges(int32_t edgeCount) const
{
    return edgeCount > 0 ? m_Polygon.GetLength(edgeCount) : 0.0f;
}

// Needs more than three points, which GetPointAt checks: the unsigned subtraction for the last
// index would wrap round on a tiny count. Neighbours wrap to the start of the path. With five
// points and open false, last is 3, so edge 3 blends points 3, 0 and 1 with point 2 before them,
// edge 0 takes point 3 as its predecessor, and point 4 is not read.
Vector2 CBrickPathPolygon::CurvePoint(uint32_t edge, float u, bool open) const
{
    const uint32_t count = m_Polygon.GetCount();
    const uint32_t last = count - (open ? 1u : 0u) - 2u;
    const Vector2& a = m_Polygon.GetPoint(edge == 0 ? last : edge - 1);
    const Vector2& b = m_Polygon.GetPoint(edge);
    const Vector2& c = m_Polygon.GetPoint(edge < last ? edge + 1 : 0);
    const Vector2& d = m_Polygon.GetPoint(edge < last ? edge + 2 : 1);
    // The uniform cubic B-spline segment: it passes near the points, not
    // through them.
    auto spline = [u](float pa, float pb, float pc, float pd) {
        // At u = 0 this is (a + 4b + c) / 6 and at u = 1 it is (b + 4c + d) / 6, so one edge ends
        // where the next begins. A point at 6 between neighbours at 0 is passed at 4.
        return (pa + 4.0f * pb + pc) / 6.0f +
               u * ((3.0f * pc - 3.0f * pa) / 6.0f +
                    u * ((3.0f * pa - 6.0f * pb + 3.0f * pc) / 6.0f + u * (-pa + 3.0f * pb - 3.0f * pc + pd) / 6.0f));
    };
    return Vector2{spline(a.x, b.x, c.x, d.x), spline(a.y, b.y, c.y, d.y)};
}

// The length passed in must have been measured for the same value of open, or t no longer spans
// the path. For straight edges of 30, 40 and 30 and t = 0.5, remaining starts at 50, drops to 20
// after the first edge, and the point lies 20 along the second.
Vector2 CBrickPathPolygon::GetPointAt(float t, bool open, float length) const
{
    const Vector2 origin = GetOrigin();
    const int32_t count = static_cast<int32_t>(m_Polygon.GetCount());
    if (count == 0)
        return origin;
    if (length < 0.0f)
        length = MeasureEdges(count - (open ? 1 : 0) - 1);
    float remaining = t * length;
    for (int32_t i = 0; i + 1 < count; i++)
    {
        const float edgeLength = m_Polygon.GetEdgeLength(i);
        if (edgeLength >= remaining)
        {
            Vector2 point;
            // The length test guards the division: an edge of zero length is chosen when remaining
            // is already 0. Paths of three points or fewer run straight even when marked curved.
            if (m_CurvedPath && count > 3 && edgeLength > 0.0f)
                point = CurvePoint(static_cast<uint32_t>(i), remaining / edgeLength, open);
            else
                m_Polygon.PointAlongEdge(i, remaining, point);
            return Vector2Add(point, origin);
        }
        remaining -= edgeLength;
    }
    // Reached with a single point, or when t or rounding carries remaining past the last edge; the
    // path then ends at its last point.
    return Vector2Add(m_Polygon.GetPoint(static_cast<uint32_t>(count - 1)), origin);
}

void CBrickPathPolygon::DrawPath(CFrameInterface& frame, bool open, const CColor& colour) const
{
    const Vector2 origin = GetOrigin();
    if (!m_CurvedPath)
    {
        m_Polygon.Draw(frame, origin.x, origin.y, colour, false, open ? 1 : 0);
        return;
    }
    const int32_t count = static_cast<int32_t>(m_Polygon.GetCount());
    if (count < 2)
        return;
    // Measured once and handed to GetPointAt, which would otherwise measure the path again for
    // each dot.
    const float length = MeasureEdges(count - 1 - (open ? 1 : 0));
    // Written as a negation so that a NaN length is turned away along with zero, before the
    // division below.
    if (!(length > 0.0f))
        return;
    // Dotted about a pixel apart along the straight-line length.
    const float step = 1.0f / length;
    for (float t = 0.0f; t <= 1.0f; t += step)
    {
        const Vector2 point = GetPointAt(t, open, length);
        frame.SetPixel(static_cast<int32_t>(std::lround(point.x)), static_cast<int32_t>(std::lround(point.y)),
                       colour);
    }
}

void CBrickStyleSheetPathPolygon::RegisterProperties(CClassInfo* classInfo)
{
    ClearMarkerShapeDefaults(classInfo);
    classInfo->AddProperty(new LibraryItemProperty("Primary Sequence", VP_MEMBER(m_PrimarySequence),
                                                   &GetSequenceList(), EDITOR_EDITABLE, nullptr, nullptr, false));
}

// ConstructProperties comes before SetDefaults here, as in the other constructors that call both.
CBrickStyleSheetPathPolygon::CBrickStyleSheetPathPolygon()
    : m_PrimarySequence(0)
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CBrickStyleSheetPathPolygon::~CBrickStyleSheetPathPolygon()
{
    DestroyProperties(SGetClassInfo());
}

CClassInfo* CBrickStyleSheetPathPolygon::GetBrickClass() const
{
    return CBrickPathPolygon::SGetClassInfo();
}

// ApplyStyleSheet reads the sequence through this virtual call, since it holds the sheet as the
// base type.
int32_t CBrickStyleSheetPathPolygon::GetPrimarySequence() const
{
    return m_PrimarySequence;
}
