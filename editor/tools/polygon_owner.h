#pragma once

class Polygon2D;

// What the polygon point editor edits: something that hands out a polygon
// and takes back a copy of the edited points.
class CPolygonOwner
{
public:
    virtual ~CPolygonOwner() = default;

    // Null when the owner has no polygon to give.
    virtual Polygon2D* GetPolygon() = 0;
    virtual void SetPolygon(const Polygon2D& polygon) = 0;
};
