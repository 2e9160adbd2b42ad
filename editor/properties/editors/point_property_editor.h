#pragma once

#include <cstdint>

#include "engine/object/properties/property_editor.h"

class CJSpinBox;
class CJStaticText;

// "X:" and "Y:" spin boxes over a point; a change in either box stores both
// coordinates, through the property's setter when it has one. The value
// goes to and from the clipboard as its text.
template <typename Kind>
class PointPropertyEditor : public PropertyEditor
{
public:
    PointPropertyEditor(const Kind* property, const Property* groupProperty, CPropertyWindow* window, void* object);

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    bool IsClipboardEnabled() const override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJSpinBox* GetXBox() const { return m_pXBox; }
    CJSpinBox* GetYBox() const { return m_pYBox; }

private:
    const Kind* m_pTypedProperty;
    CJSpinBox* m_pXBox = nullptr;
    CJSpinBox* m_pYBox = nullptr;
};
