/*
 * Builds a colour dialog from a gradient field, a lightness slider and a swatch, and turns their
 * code 1 commands into label text, a swatch colour and a write through the caller's pointer. A
 * drag combines the hue and saturation under the pointer with the lightness the field holds. The
 * slider changes that lightness and the gradient alone, so swatch and target wait for the next
 * drag. The target pointer is kept between calls and must stay valid for as long as a drag can
 * write through it.
 */
#include "engine/ui/color_picker/color_picker_window.h"

#include "engine/core/color/color.h"
#include "engine/graphics/fonts/font.h"
#include "engine/ui/color_picker/hsl_color.h"
#include "engine/ui/color_picker/hue_gradient_control.h"
#include "engine/ui/color_picker/selected_color_control.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// Half of the 128 slider steps, which matches the field's opening lightness of 0.5.
constexpr int32_t MIDDLE_LIGHTNESS_STEP = 64;
// The window opens at the top right of the 640-pixel screen unless a
// placement was kept.
constexpr int32_t OPENING_RIGHT_EDGE = 640;
constexpr float CHANNEL_TOP = 255.0f;

CString WholeNumberText(float value)
{
    CString text;
    // The cast cuts the fraction: a saturation of 0.5 arrives as 127.5 and reads 127.
    text.Format("%d", static_cast<int32_t>(value));
    return text;
}
} // namespace

ColorPickerWindow::ColorPickerWindow(CJWindow* parent)
    : CJDialog(parent, "Color")
    , m_pHueLabel(new CJStaticText(this, "0"))
    , m_pSaturationLabel(new CJStaticText(this, "0"))
    , m_pLightnessLabel(new CJStaticText(this, "0"))
    , m_pLightnessSlider(new CJSlider(this, LIGHTNESS_STEPS, 0))
    , m_pHueField(new CHueGradientControl(this))
    , m_pSwatch(new CSelectedColorControl(this))
{
    AddCloseBox();
    AddChild(m_pHueLabel, place::TOP_LEFT);
    AddChild(m_pSaturationLabel, place::RIGHT_OF_PREVIOUS);
    AddChild(m_pLightnessLabel, place::RIGHT_OF_PREVIOUS);
    for (CJStaticText* label : {m_pHueLabel, m_pSaturationLabel, m_pLightnessLabel})
        label->SetJustification(JUSTIFY_CENTER);
    AddChild(m_pHueField, place::BELOW_ANCHOR, m_pHueLabel);
    // Set while the slider has no parent, so nothing is told and the
    // lightness label keeps its "0" until the slider is moved.
    m_pLightnessSlider->SetValue(MIDDLE_LIGHTNESS_STEP, false);
    AddChild(m_pLightnessSlider, place::BELOW_PREVIOUS);
    AddChild(m_pSwatch, place::RIGHT_OF_ANCHOR, m_pHueField);
    // The field opens at hue 0, saturation 0 and lightness 0.5, so the first swatch is a grey of
    // 127 in each channel.
    m_pSwatch->SetColor(
        MakeHslColor(m_pHueField->GetHue(), m_pHueField->GetSaturation(), m_pHueField->GetLightness()));
    AddChild(new CJStaticText(this, "Drag "), place::BELOW_ANCHOR, m_pLightnessSlider);
    m_pHueLabel->SetJustification(JUSTIFY_LEFT);
    MoveTo(OPENING_RIGHT_EDGE - GetWidth(), 0);
    LoadPlacement("ColorPickerWindow", false);
    // A picker closed through its close box is stored hidden (it hides
    // while its deletion waits): the next one opens shown all the same.
    Show(true, false);
}

void ColorPickerWindow::SetTarget(CColor* target)
{
    // Only the swatch follows the record; the labels, the slider and the field keep their values.
    m_pTarget = target;
    if (target != nullptr)
        m_pSwatch->SetColor(*target);
}

void ColorPickerWindow::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 1 && source == m_pHueField)
    {
        OnHuePicked();
        return;
    }
    if (code == 1 && source == m_pLightnessSlider)
    {
        OnLightnessMoved();
        return;
    }
    CJDialog::OnCommand(source, code);
}

void ColorPickerWindow::OnHuePicked()
{
    const float hue = m_pHueField->GetHue();
    const float saturation = m_pHueField->GetSaturation();
    m_pHueLabel->SetText(WholeNumberText(hue));
    m_pSaturationLabel->SetText(WholeNumberText(saturation * CHANNEL_TOP));
    const CColor colour = MakeHslColor(hue, saturation, m_pHueField->GetLightness());
    m_pSwatch->SetColor(colour);
    if (m_pTarget == nullptr)
        return;
    *m_pTarget = colour;
    // Sent after the write, so a parent that reads the record on this command finds the new
    // colour.
    SendCommand(1);
}

void ColorPickerWindow::OnLightnessMoved()
{
    const float lightness =
        static_cast<float>(m_pLightnessSlider->GetValue()) / static_cast<float>(LIGHTNESS_STEPS);
    // A rebuild computes every pixel of the field, so an unchanged lightness skips it. Step 32
    // gives 32 / 128 = 0.25, and the label then reads 63.
    if (lightness != m_pHueField->GetLightness())
    {
        m_pHueField->SetLightness(lightness);
        m_pHueField->BuildGradient();
    }
    m_pLightnessLabel->SetText(WholeNumberText(lightness * CHANNEL_TOP));
}

bool ColorPickerWindow::Close()
{
    // The parent hears this before the base class closes the dialog.
    if (m_pTarget != nullptr)
        SendCommand(1);
    return CJDialog::Close();
}
