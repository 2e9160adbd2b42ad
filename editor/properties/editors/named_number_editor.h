#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/lists/named_value_list.h"
#include "engine/core/memory/dynamic_array.h"
#include "engine/object/properties/property_editor.h"
#include "engine/object/properties/scalars/unit_converter.h"

class CJCheckBox;
class CJSpinBox;
class IntProperty;

// A spin box over a numeric property, in the property's shown unit, with
// the unit's name after it. A property with named values ("Unlimited",
// "Never") adds one radio button per name and a custom-value button that
// stands for any other number: a named button stores its value and empties
// the spin box, typing a number selects the custom button.
//
// The box holds only numbers the property can store as shown: its range,
// or without one every value of the stored type. A number within it is
// stored as it is typed; once complete, the box shows what the property
// holds.
template <typename Kind>
class NamedNumberEditor : public PropertyEditor
{
public:
    using Value = std::remove_cvref_t<decltype(std::declval<const Kind&>().GetDefault())>;
    using Shown = std::remove_cvref_t<decltype(std::declval<const typename Kind::Converter&>().ToDisplay({}))>;
    // What the box shows: a float, or a whole number in 64 bits, which
    // holds every unsigned count.
    using Number = std::conditional_t<std::is_floating_point_v<Shown>, float, int64_t>;

    NamedNumberEditor(const Kind* property, const Property* groupProperty, CPropertyWindow* window, void* object);
    ~NamedNumberEditor() override;

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;
    void SetRange(float minimum, float maximum) override;

    CJSpinBox* GetSpinBox() const { return m_pSpinBox; }
    CJCheckBox* GetCustomButton() const { return m_pCustomButton; }
    uint32_t GetNamedButtonCount() const { return m_pNamedButtons != nullptr ? m_pNamedButtons->GetCount() : 0; }
    CJCheckBox* GetNamedButton(uint32_t index) const { return (*m_pNamedButtons)[index]; }
    CJWindow* GetUnitLabel() const { return m_pUnitLabel; }

private:
    CNamedValueTable<Shown>* GetNamedValues() const;
    Value GetValue() const;
    Shown ToDisplay(Value value) const;
    Number ShownNumber(Value value) const;
    void ShowNumber(Number shown);
    bool IsNamed(Value value) const;

    const Kind* m_pTypedProperty;
    CJSpinBox* m_pSpinBox = nullptr;
    CJCheckBox* m_pCustomButton = nullptr;
    CDynamicArray<CJCheckBox*>* m_pNamedButtons = nullptr;
    CJWindow* m_pUnitLabel = nullptr;
};

// Integers have no named values: the spin box and its unit alone.
using IntPropertyEditor = NamedNumberEditor<IntProperty>;
