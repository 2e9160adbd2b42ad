/*
 * Stores pairs of coordinates, whole or floating, and converts them to and from "x,y" text and a
 * binary form of x followed by y. The shared template handles copying, defaults and the optional
 * setter, and the two concrete classes add what depends on the number type. Each load builds a
 * complete point in a local variable and then calls Store once, so a setter does not see a
 * half-read pair. Only SetDefault goes past the setter.
 */
#include "engine/object/properties/scalars/point_property.h"

#include "engine/core/strings/decimal_number.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/property_editor.h"

namespace
{
// "x,y": the second number follows the first one's comma. A number that is
// not there reads as 0.
template <typename Parse, typename Value>
void ReadPair(const char* text, Parse parse, Value& x, Value& y)
{
    // "12,34" gives 12 and 34, and "12" gives 12 and 0. With ",34" the end stays at the start of
    // the text, so the second number is not tried and both are 0.
    const char* end = text;
    x = static_cast<Value>(parse(text, &end));
    // Callers pass a point without initial values, so y has to be set even when no second number
    // follows.
    y = 0;
    if (end != text && *end == ',')
        y = static_cast<Value>(parse(end + 1, nullptr));
}

int32_t ParseInt(const char* text, const char** end)
{
    // Gives ReadPair one plain function with a text and an end pointer; ParseFloat does the same
    // for floats, so one template reads both kinds.
    return ParseDecimalInt(text, end);
}

float ParseFloat(const char* text, const char** end)
{
    return ParseDecimalSingle(text, end);
}
}

template <typename TPoint>
PointPropertyBase<TPoint>::PointPropertyBase(const char* fullName, CPropertyMember<TPoint> member, int32_t editorMode,
                                             const TPoint& defaultPoint, Setter setter)
    : Property(fullName, nullptr, member.offset, member.size, editorMode)
    , m_Default(defaultPoint)
    , m_pSetter(setter)
{
}

template <typename TPoint>
bool PointPropertyBase<TPoint>::HasSingleLineValue() const
{
    return true;
}

template <typename TPoint>
void PointPropertyBase<TPoint>::CopyValue(void* destination, const void* source, const Property* sourceProperty) const
{
    // Copying runs the destination's setter, if there is one, just as loading does.
    Store(destination, sourceProperty->ValueAt<TPoint>(source));
}

template <typename TPoint>
void PointPropertyBase<TPoint>::Store(void* object, const TPoint& point) const
{
    // A setter takes over the whole write, so it has to put the point into the object itself.
    if (m_pSetter != nullptr)
        m_pSetter(object, point);
    else
        ValueAt<TPoint>(object) = point;
}

template <typename TPoint>
void PointPropertyBase<TPoint>::SetDefault(void* object) const
{
    // The member is written directly, so applying the default triggers no setter.
    ValueAt<TPoint>(object) = m_Default;
}

template <typename TPoint>
bool PointPropertyBase<TPoint>::IsDefault(const void* object) const
{
    const TPoint& point = ValueAt<TPoint>(object);
    // The comparison is exact, with no tolerance. For floats, a coordinate that is slightly off
    // counts as changed, and a NaN does not equal even a NaN default.
    return point.x == m_Default.x && point.y == m_Default.y;
}

// The template's bodies live in this source file, so the point types used elsewhere have to be
// instantiated here. Another point type needs its own line.
template class PointPropertyBase<CPoint>;
template class PointPropertyBase<Vector2>;

PointProperty::PointProperty(const char* fullName, CPropertyMember<CPoint> member, int32_t editorMode,
                             const CPoint* defaultPoint, Setter setter)
    : PointPropertyBase(fullName, member, editorMode, defaultPoint != nullptr ? *defaultPoint : CPoint{0, 0}, setter)
{
}

PointProperty::PointProperty(const char* fullName, CPropertyMember<CPoint> member, int32_t editorMode,
                             int32_t defaultX, int32_t defaultY, Setter setter)
    : PointPropertyBase(fullName, member, editorMode, CPoint{defaultX, defaultY}, setter)
{
}

Property* PointProperty::Clone() const
{
    return new PointProperty(*this);
}

void PointProperty::ToText(const void* object, CString& out) const
{
    const CPoint& point = ValueAt<CPoint>(object);
    out.Format("%d,%d", point.x, point.y);
}

void PointProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    CPoint point;
    ReadPair(text, ParseInt, point.x, point.y);
    Store(object, point);
}

void PointProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const CPoint& point = ValueAt<CPoint>(object);
    stream.WriteInt(point.x);
    stream.WriteInt(point.y);
}

bool PointProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // Starting from the current point means that a coordinate the stream leaves untouched keeps
    // its present value.
    CPoint point = ValueAt<CPoint>(object);
    stream.ReadInt(point.x);
    stream.ReadInt(point.y);
    // Stored only after both reads, so the setter runs once with the new x and y together.
    Store(object, point);
    return true;
}

FloatPointProperty::FloatPointProperty(const char* fullName, CPropertyMember<Vector2> member, int32_t editorMode,
                                       float defaultX, float defaultY, Setter setter)
    : PointPropertyBase(fullName, member, editorMode, Vector2{defaultX, defaultY}, setter)
{
}

Property* FloatPointProperty::Clone() const
{
    return new FloatPointProperty(*this);
}

void FloatPointProperty::ToText(const void* object, CString& out) const
{
    const Vector2& point = ValueAt<Vector2>(object);
    // "%f" writes six decimals: 1.5 becomes "1.500000", while 0.0000001 becomes "0.000000" and
    // loads as 0. The casts spell out the promotion to double that a variadic call makes anyway.
    out.Format("%f,%f", static_cast<double>(point.x), static_cast<double>(point.y));
}

void FloatPointProperty::FromText(void* object, const char* text, CObjectStream*) const
{
    Vector2 point;
    ReadPair(text, ParseFloat, point.x, point.y);
    Store(object, point);
}

void FloatPointProperty::WriteBinary(const void* object, CObjectStream& stream) const
{
    const Vector2& point = ValueAt<Vector2>(object);
    // The order x, then y is the format, and ReadBinary depends on it because the values carry no
    // labels.
    stream.WriteFloat(point.x);
    stream.WriteFloat(point.y);
}

bool FloatPointProperty::ReadBinary(void* object, CObjectStream& stream) const
{
    // As with whole points, the current value is the starting point and Store is called once,
    // after both coordinates.
    Vector2 point = ValueAt<Vector2>(object);
    stream.ReadFloat(point.x);
    stream.ReadFloat(point.y);
    Store(object, point);
    return true;
}

void PointProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                 const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::Point, this, groupProperty, window, object, label);
}

void FloatPointProperty::CreateEditor(CPropertyWindow* window, void* object, const Property* groupProperty,
                                      const char* label) const
{
    AddPropertyEditorOfKind(PropertyEditorKind::FloatPoint, this, groupProperty, window, object, label);
}
