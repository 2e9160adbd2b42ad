#pragma once

#include <cstdint>

#include "engine/object/properties/property_editor.h"
#include "engine/ui/tree/window_weak_pointer.h"

class CColor;
class CColorSpot;
class CJSpinBox;
class ColorPickerWindow;
class ColorProperty;

// "R:", "G:", "B:" (and "A:" for a colour with alpha) spin boxes and the
// "Color Spot". A change of any box stores the colour the boxes make; a
// click on the spot opens the colour picker over the property window,
// aimed at the value. The picker writes the value itself, so the boxes
// show the value again each time it does and when it closes: otherwise the
// next box change would put back the channels the picker replaced.
class ColorPropertyEditor : public PropertyEditor
{
public:
    ColorPropertyEditor(const ColorProperty* property, const Property* groupProperty, CPropertyWindow* window,
                        void* object);
    // An open picker goes with the editor: it must not write into a value
    // nobody shows.
    ~ColorPropertyEditor() override;

    void CreateControl(bool enabled) override;
    bool OnControlEvent(CJWindow* source, int32_t code) override;
    bool IsClipboardEnabled() const override;
    void SetEnabled(bool enabled) override;
    void Refresh() override;

    CJSpinBox* GetRedBox() const { return m_pBoxes[0]; }
    CJSpinBox* GetGreenBox() const { return m_pBoxes[1]; }
    CJSpinBox* GetBlueBox() const { return m_pBoxes[2]; }
    // Null without alpha.
    CJSpinBox* GetAlphaBox() const { return m_pBoxes[3]; }
    CColorSpot* GetSpot() const { return m_pSpot; }
    ColorPickerWindow* GetPicker() const;

private:
    static constexpr uint32_t CHANNELS = 4;

    CColor& GetColor() const;
    bool IsOwnBox(const CJWindow* source) const;
    void StoreFromBoxes();
    void OpenPicker();

    const ColorProperty* m_pTypedProperty;
    CJSpinBox* m_pBoxes[CHANNELS] = {};
    CColorSpot* m_pSpot = nullptr;
    CWindowWeakPointer<ColorPickerWindow> m_Picker;
};
