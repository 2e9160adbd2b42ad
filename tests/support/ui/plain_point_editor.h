#pragma once

#include <cstdint>

#include "editor/tools/polygon_owner.h"
#include "editor/tools/polygon_point_editor.h"
#include "engine/core/geometry/polygon2d.h"

// The polygon point editor outside the level editor: tool coordinates are
// window coordinates less an origin, as a brick's sprite position shifts
// them for the polygon tool.
class CPlainPointEditor : public CPolygonPointEditor
{
public:
    CPlainPointEditor();

    Vector2 ToToolCoordinates(CPoint windowPoint) const override;

    Vector2 m_Origin{0.0f, 0.0f};
};

// Keeps what it is handed, as a style sheet would, and counts the
// hand-overs.
class CKeptPolygonOwner : public CPolygonOwner
{
public:
    Polygon2D* GetPolygon() override { return &m_Polygon; }
    void SetPolygon(const Polygon2D& polygon) override;

    Polygon2D m_Polygon;
    int32_t m_HandOvers = 0;
};
