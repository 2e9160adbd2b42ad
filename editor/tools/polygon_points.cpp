/*
 * Keeps a polygon's points as two parallel arrays of coordinates, registered as properties of the
 * class. Append grows both arrays by one through those properties, which keeps them equal in
 * length. IsSound is to be asked before a reader indexes the two together, as Paste in the point
 * editor does.
 */
#include "editor/tools/polygon_points.h"

#include <cmath>

#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"

VP_IMPLEMENT_CLASS(CPolygonPoints, CObject, 1.0f)

namespace {

// The name must be one that RegisterProperties gives to an array, as the cast relies on it.
const ArrayProperty& Coordinates(const char* name)
{
    return *static_cast<const ArrayProperty*>(CPolygonPoints::SGetClassInfo()->FindProperty(name));
}

// Equal bounds: any coordinate passes unclamped.
FloatProperty* Coordinate(const char* name)
{
    return new FloatProperty(name, ArrayElementMember<float>(), EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 0.0f);
}

} // namespace

void CPolygonPoints::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new ArrayProperty("Xs", VP_MEMBER(m_XCount), VP_MEMBER(m_XCapacity), VP_MEMBER(m_pXs),
                                             "m_pXs", true, Coordinate("X"), EDITOR_EDITABLE));
    classInfo->AddProperty(new ArrayProperty("Ys", VP_MEMBER(m_YCount), VP_MEMBER(m_YCapacity), VP_MEMBER(m_pYs),
                                             "m_pYs", true, Coordinate("Y"), EDITOR_EDITABLE));
    classInfo->AddProperty(new BoolProperty("IsWhole", VP_MEMBER(m_IsWhole), EDITOR_EDITABLE, false, nullptr));
}

CPolygonPoints::CPolygonPoints()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPolygonPoints::~CPolygonPoints()
{
    DestroyProperties(SGetClassInfo());
}

void CPolygonPoints::Append(float x, float y)
{
    *static_cast<float*>(Coordinates("Xs").AppendElement(this)) = x;
    *static_cast<float*>(Coordinates("Ys").AppendElement(this)) = y;
}

bool CPolygonPoints::IsSound() const
{
    // Compared first, since the loop reads both arrays up to the x count. Two empty arrays pass as
    // sound.
    if (m_XCount != m_YCount)
        return false;
    for (uint32_t i = 0; i < m_XCount; i++)
    {
        if (!std::isfinite(m_pXs[i]) || !std::isfinite(m_pYs[i]))
            return false;
    }
    return true;
}
