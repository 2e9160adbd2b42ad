// The point editor's clipboard: points travel as a CPolygonPoints block.

#include "editor/tools/polygon_point_editor.h"

#include <cmath>
#include <memory>
#include <vector>

#include "editor/clipboard/object_clipboard.h"
#include "editor/tools/polygon_points.h"
#include "engine/ui/controls/button.h"

// With doIt false it only answers whether a copy is possible, which it is not while a polygon is
// being drawn.
bool CPolygonPointEditor::Copy(bool doIt)
{
    if (m_Drawing != 0)
        return false;
    if (!doIt)
        return true;
    CPolygonPoints points;
    if (!m_Selection.empty())
    {
        // Offsets from the centre let Paste set the same shape down round another selection:
        // points (10, 10) and (20, 30) have their centre at (15, 20) and travel as (-5, -10) and
        // (5, 10).
        const Vector2 c = SelectionCentre();
        for (int32_t index : m_Selection)
        {
            const Vector2& p = m_Polygon.GetPoint(static_cast<uint32_t>(index));
            points.Append(p.x - c.x, p.y - c.y);
        }
        points.m_IsWhole = false;
    }
    else
    {
        // The count takes in the closing copy of the first point, so Paste rebuilds a closed
        // polygon closed.
        for (uint32_t i = 0; i < m_Polygon.GetCount(); i++)
            points.Append(m_Polygon.GetPoint(i).x, m_Polygon.GetPoint(i).y);
        points.m_IsWhole = true;
    }
    CObjectClipboard::Get().Copy(&points);
    return true;
}

bool CPolygonPointEditor::Paste(bool doIt)
{
    if (m_Drawing != 0 || !CObjectClipboard::Get().HoldsClass(CPolygonPoints::SGetClassInfo()))
        return false;
    if (!doIt)
        return true;
    std::unique_ptr<CObject> read(CObjectClipboard::Get().Paste(false));
    const CPolygonPoints* points = dynamic_cast<const CPolygonPoints*>(read.get());
    if (points == nullptr)
        return true;
    if (!points->IsSound())
    {
        PlayRefusalSound();
        return true;
    }
    const uint32_t count = points->GetXCount();
    if (points->m_IsWhole)
    {
        m_Polygon.Clear();
        m_Selection.clear();
        for (uint32_t i = 0; i < count; i++)
            m_Polygon.InsertPoint(points->GetX(i), points->GetY(i), -1);
        HandOver();
        return true;
    }
    // Offsets go to the selected points by their place in the selection, the first to the first,
    // so the counts must agree; otherwise nothing changes.
    if (count != m_Selection.size())
        return true;
    // Placed round a far centre, a finite offset can still overflow.
    const Vector2 c = SelectionCentre();
    // Every place is worked out before any point is set, so a refusal halfway leaves the polygon
    // as it was.
    std::vector<Vector2> placed;
    for (uint32_t i = 0; i < count; i++)
    {
        const Vector2 p{c.x + points->GetX(i), c.y + points->GetY(i)};
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
        {
            PlayRefusalSound();
            return true;
        }
        placed.push_back(p);
    }
    for (uint32_t i = 0; i < count; i++)
        m_Polygon.SetPoint(m_Selection[i], placed[i].x, placed[i].y);
    HandOver();
    return true;
}

bool CPolygonPointEditor::Cut(bool doIt)
{
    // Copy's answer stands for Cut too, so a drawing under way is neither copied nor cleared.
    if (!Copy(doIt))
        return false;
    if (doIt)
        Delete(true);
    return true;
}

bool CPolygonPointEditor::Delete(bool doIt)
{
    if (doIt)
    {
        // With no points left, the next left press in MouseDown starts a new drawing.
        m_Polygon.Clear();
        HandOver();
        m_Selection.clear();
    }
    return true;
}
