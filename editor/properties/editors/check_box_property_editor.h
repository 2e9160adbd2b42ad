#pragma once

#include <cstdint>

#include "engine/object/properties/property_editor.h"

class CJCheckBox;

// A check box over a boolean or one bit of a flag word. When the property's
// setter refuses or changes what was ticked the window is built again, so
// the box shows the value the object really holds.
template <typename Kind>
class CheckBoxPropertyEditor : public PropertyEditor
{
public:
    CheckBoxPropertyEditor(const Kind* property, const Property* groupProperty, CPropertyWindow* window, void* object);

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJCheckBox* GetCheckBox() const { return m_pCheckBox; }

private:
    bool IsSet() const;

    const Kind* m_pTypedProperty;
    CJCheckBox* m_pCheckBox = nullptr;
};
