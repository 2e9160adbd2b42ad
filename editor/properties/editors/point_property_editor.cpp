#include "editor/properties/editors/point_property_editor.h"

#include <type_traits>

#include "engine/core/strings/decimal_number.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
const char* const WIDTH_SAMPLE = "10000";

void ShowCoordinate(CJSpinBox* box, int32_t value)
{
    box->SetTextInt(value);
}

void ShowCoordinate(CJSpinBox* box, float value)
{
    box->SetTextFloat(value);
}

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
    page->AddChild(new CJStaticText(page, "X:"), place::RIGHT_OF_PREVIOUS);
    m_pXBox = new CJSpinBox(page, "", WIDTH_SAMPLE);
    page->AddChild(m_pXBox, place::RIGHT_OF_PREVIOUS);
    page->AddChild(new CJStaticText(page, "Y:"), place::RIGHT_OF_PREVIOUS);
    m_pYBox = new CJSpinBox(page, "", WIDTH_SAMPLE);
    page->AddChild(m_pYBox, place::RIGHT_OF_PREVIOUS);
    SetEnabled(enabled);
    Refresh();
}

template <typename Kind>
bool PointPropertyEditor<Kind>::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || code != 1 || (source != m_pXBox && source != m_pYBox))
        return false;
    using Coordinate = decltype(typename Kind::Point{}.x);
    typename Kind::Point point{};
    point.x = ReadCoordinate<Coordinate>(m_pXBox);
    point.y = ReadCoordinate<Coordinate>(m_pYBox);
    m_pTypedProperty->Store(GetObject(), point);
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
    ShowCoordinate(m_pXBox, point.x);
    ShowCoordinate(m_pYBox, point.y);
}

template class PointPropertyEditor<PointProperty>;
template class PointPropertyEditor<FloatPointProperty>;
