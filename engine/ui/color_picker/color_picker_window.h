#pragma once

#include <cstdint>

#include "engine/ui/dialogs/dialog.h"

class CColor;
class CHueGradientControl;
class CJSlider;
class CJStaticText;
class CSelectedColorControl;

// "Color": a colour picked by hue and saturation in a gradient field and by
// lightness on a slider, shown in a swatch. A drag in the field writes the
// colour at once into the target record, when there is one, and tells the
// parent with code 1, so that whoever shows that record shows it again; the
// parent hears code 1 once more when the window closes. Moving the slider
// repaints the field but keeps the picked colour until the next drag.
class ColorPickerWindow : public CJDialog
{
public:
    static constexpr uint32_t LIGHTNESS_STEPS = 128;

    explicit ColorPickerWindow(CJWindow* parent);

    // Not owned; null for none. A record's colour is shown in the swatch.
    void SetTarget(CColor* target);

    void OnCommand(CJWindow* source, int32_t code) override;
    bool Close() override;

    CJStaticText* GetHueLabel() const { return m_pHueLabel; }
    CJStaticText* GetSaturationLabel() const { return m_pSaturationLabel; }
    CJStaticText* GetLightnessLabel() const { return m_pLightnessLabel; }
    CJSlider* GetLightnessSlider() const { return m_pLightnessSlider; }
    CHueGradientControl* GetHueField() const { return m_pHueField; }
    CSelectedColorControl* GetSwatch() const { return m_pSwatch; }
    CColor* GetTarget() const { return m_pTarget; }

private:
    void OnHuePicked();
    void OnLightnessMoved();

    CJStaticText* m_pHueLabel;
    CJStaticText* m_pSaturationLabel;
    CJStaticText* m_pLightnessLabel;
    CJSlider* m_pLightnessSlider;
    CHueGradientControl* m_pHueField;
    CSelectedColorControl* m_pSwatch;
    CColor* m_pTarget = nullptr;
};
