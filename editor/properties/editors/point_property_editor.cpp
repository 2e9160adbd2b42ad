/*
 * Shows a point as two number boxes in one row and writes it back whole. CreateControl builds the
 * row, then lets SetEnabled and Refresh give it its state; both do nothing until the boxes exist.
 * An edit travels from the boxes' text through ReadCoordinate into a fresh point, then to the
 * property's Store, and Refresh reads the property back into the boxes. The type of the point's x
 * member chooses both the parser and the range of the boxes.
 */
#include "editor/properties/editors/point_property_editor.h"

#include <limits>
#include <type_traits>

#include "editor/properties/editors/number_box.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
const char* const WIDTH_SAMPLE = "10000";

// The branch is settled at compile time, so a whole-number coordinate is parsed as decimal text
// and takes no detour through a floating value.
template <typename Coordinate>
Coordinate ReadCoordinate(const CJSpinBox* box)
{
    if constexpr (std::is_floating_point_v<Coordinate>)
        return box->GetTextAsFloat();
    else
        return ParseDecimalInt(box->GetText().GetText(), nullptr);
}

template <typename Kind>
auto& PointOf(const Kind* property, void* object)
{
    return property->template ValueAt<typename Kind::Point>(object);
}

// A coordinate typed past what it holds would be stored as another.
template <typename Coordinate>
CJSpinBox* MakeCoordinateBox(CJWindow* page)
{
    CJSpinBox* box = new CJSpinBox(page, "", WIDTH_SAMPLE);
    // lowest() and not min(): for a floating type min() is the smallest positive value, which
    // would shut out zero and every negative coordinate.
    box->SetRange(static_cast<double>(std::numeric_limits<Coordinate>::lowest()),
                  static_cast<double>(std::numeric_limits<Coordinate>::max()));
    return box;
}
} // namespace

template <typename Kind>
PointPropertyEditor<Kind>::PointPropertyEditor(const Kind* property, const Property* groupProperty,
                                               CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pTypedProperty(property)
{
}

template <typename Kind>
void PointPropertyEditor<Kind>::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    using Coordinate = decltype(typename Kind::Point{}.x);
    page->AddChild(new CJStaticText(page, "X:"), place::RIGHT_OF_PREVIOUS);
    m_pXBox = MakeCoordinateBox<Coordinate>(page);
    page->AddChild(m_pXBox, place::RIGHT_OF_PREVIOUS);
    page->AddChild(new CJStaticText(page, "Y:"), place::RIGHT_OF_PREVIOUS);
    m_pYBox = MakeCoordinateBox<Coordinate>(page);
    page->AddChild(m_pYBox, place::RIGHT_OF_PREVIOUS);
    // Both boxes must exist by now, because SetEnabled and Refresh test the X box alone and then
    // use the Y box as well.
    SetEnabled(enabled);
    Refresh();
}

template <typename Kind>
bool PointPropertyEditor<Kind>::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || code != 1 || (source != m_pXBox && source != m_pYBox))
        return false;
    using Coordinate = decltype(typename Kind::Point{}.x);
    // The coordinate that did not change is read from its box too, since Store takes a whole
    // point.
    typename Kind::Point point{};
    point.x = ReadCoordinate<Coordinate>(m_pXBox);
    point.y = ReadCoordinate<Coordinate>(m_pYBox);
    m_pTypedProperty->Store(GetObject(), point);
    Refresh();
    return true;
}

template <typename Kind>
bool PointPropertyEditor<Kind>::IsClipboardEnabled() const
{
    return true;
}

template <typename Kind>
void PointPropertyEditor<Kind>::SetEnabled(bool enabled)
{
    if (m_pXBox == nullptr)
        return;
    m_pXBox->SetEnabled(enabled);
    m_pYBox->SetEnabled(enabled);
}

template <typename Kind>
void PointPropertyEditor<Kind>::Refresh()
{
    if (m_pXBox == nullptr)
        return;
    const auto& point = PointOf(m_pTypedProperty, GetObject());
    ShowUnlessTyped(*m_pXBox, point.x);
    ShowUnlessTyped(*m_pYBox, point.y);
}

// The member templates are defined in this source file, so other files can link against these two
// kinds alone; a further kind of point needs its own line here.
template class PointPropertyEditor<PointProperty>;
template class PointPropertyEditor<FloatPointProperty>;
