/*
 * Takes m_Origin from window points: with origin (10, 5), (30, 25) becomes (20, 20).
 */
#include "tests/support/ui/plain_point_editor.h"

CPlainPointEditor::CPlainPointEditor()
    : CPolygonPointEditor(nullptr)
{
}

Vector2 CPlainPointEditor::ToToolCoordinates(CPoint windowPoint) const
{
    return Vector2{static_cast<float>(windowPoint.x) - m_Origin.x, static_cast<float>(windowPoint.y) - m_Origin.y};
}

void CKeptPolygonOwner::SetPolygon(const Polygon2D& polygon)
{
    m_Polygon = polygon;
    // Counts equal polygons too.
    m_HandOvers++;
}
