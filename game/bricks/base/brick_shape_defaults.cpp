/*
 * Builds closed rectangles and installs polygons as the defaults of a style class's collision and
 * grid properties.
 */
#include "game/bricks/base/brick_shape_defaults.h"

#include "engine/object/class_info.h"
#include "engine/object/properties/scalars/polygon_property.h"

// Takes half sizes, so 15.75 and 8.75 give a rectangle of 31.5 by 17.5 centred on the origin.
Polygon2D ClosedRectangle(float halfWidth, float halfHeight)
{
    Polygon2D rectangle;
    rectangle.InsertPoint(-halfWidth, -halfHeight, -1);
    rectangle.InsertPoint(halfWidth, -halfHeight, -1);
    rectangle.InsertPoint(halfWidth, halfHeight, -1);
    rectangle.InsertPoint(-halfWidth, halfHeight, -1);
    rectangle.Close();
    return rectangle;
}

// Both properties must already be registered on the class, since the lookups are used unchecked.
// Passing null leaves that shape without a default.
void SetShapeDefaults(CClassInfo* styleSheetClass, const Polygon2D* collision, const Polygon2D* grid)
{
    static_cast<CPolygonProperty*>(styleSheetClass->FindProperty("Collision Poly"))->SetDefaultPolygon(collision);
    static_cast<CPolygonProperty*>(styleSheetClass->FindProperty("Grid Polygon"))->SetDefaultPolygon(grid);
}

// The polygons are allocated here and deliberately not deleted, so call it once per class, not per
// brick.
void SetRectangleShapeDefaults(CClassInfo* styleSheetClass, float collisionHalfWidth, float collisionHalfHeight,
                               float gridHalfWidth, float gridHalfHeight)
{
    // The class keeps its properties, which point at their defaults, until
    // the program ends.
    SetShapeDefaults(styleSheetClass, new Polygon2D(ClosedRectangle(collisionHalfWidth, collisionHalfHeight)),
                     new Polygon2D(ClosedRectangle(gridHalfWidth, gridHalfHeight)));
}
