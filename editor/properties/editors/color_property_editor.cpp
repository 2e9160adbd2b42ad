/*
 * Edits a colour in place through number boxes, one per channel, and a colour spot that opens a
 * picker. GetColor refers to the colour inside the object, and the spot and the picker are given
 * its address, so all of them work on the same value. Typing in a box stores all channels at once,
 * whereas the picker changes the colour itself and its event only refreshes the boxes. The editor
 * closes an open picker when it is destroyed.
 */
#include "editor/properties/editors/color_property_editor.h"

#include <algorithm>

#include "editor/properties/editors/color_spot.h"
#include "editor/properties/editors/number_box.h"
#include "editor/properties/property_window.h"
#include "engine/core/color/color.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/strings/decimal_number.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/ui/color_picker/color_picker_window.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
CLocalizedString s_RedLabel("R:", "Red");
CLocalizedString s_GreenLabel("G:", "Green");
CLocalizedString s_BlueLabel("B:", "Blue");
CLocalizedString s_AlphaLabel("A:", "Alpha");

const char* const CHANNEL_SAMPLE = "255";
constexpr int32_t OPAQUE = 255;
// A channel keeps 8 bits: 300 would be stored as 44.
constexpr double CHANNEL_MAXIMUM = 255.0;

// A property window grown to hold the picker may reach past the screen's
// edge, the picker's field out of the pointer's reach: it is moved the
// least that puts the whole of it on the screen.
void PullOntoScreen(CJWindow* window)
{
    const CJWindow* root = window;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    const CRect& screen = root->GetScreenRect();
    const CRect& shown = window->GetScreenRect();
    // Gives the signed move along one axis. On a screen from 0 to 1920, a window from 1700 to 2000
    // gets -80, one from -30 to 270 gets 30, and one that fits gets 0.
    const auto shift = [](int32_t low, int32_t high, int32_t screenLow, int32_t screenHigh) {
        if (high > screenHigh)
            return screenHigh - high;
        return low < screenLow ? screenLow - low : 0;
    };
    const int32_t dx = shift(shown.left, shown.right, screen.left, screen.right);
    const int32_t dy = shift(shown.top, shown.bottom, screen.top, screen.bottom);
    const CRect& rect = window->GetRect();
    // The shift was worked out in screen coordinates but is added to the window's own rectangle; a
    // difference is the same in both, whatever the parent's position.
    window->MoveTo(rect.left + dx, rect.top + dy);
}
} // namespace

ColorPropertyEditor::ColorPropertyEditor(const ColorProperty* property, const Property* groupProperty,
                                         CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pTypedProperty(property)
{
}

ColorPropertyEditor::~ColorPropertyEditor()
{
    ColorPickerWindow* picker = m_Picker.Get();
    if (picker == nullptr)
        return;
    // The picker points at the colour inside the object, so it is detached before it is destroyed
    // and cannot write there any more.
    picker->SetTarget(nullptr);
    picker->Destroy();
}

ColorPickerWindow* ColorPropertyEditor::GetPicker() const
{
    return m_Picker.Get();
}

CColor& ColorPropertyEditor::GetColor() const
{
    return m_pTypedProperty->ValueAt<CColor>(GetObject());
}

void ColorPropertyEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    const CLocalizedString* labels[CHANNELS] = {&s_RedLabel, &s_GreenLabel, &s_BlueLabel, &s_AlphaLabel};
    // Without alpha the fourth box is never made and m_pBoxes[3] stays null, which the other
    // methods test for.
    const uint32_t shown = m_pTypedProperty->HasAlpha() ? CHANNELS : CHANNELS - 1;
    for (uint32_t i = 0; i < shown; i++)
    {
        page->AddChild(new CJStaticText(page, labels[i]->GetText()), place::RIGHT_OF_PREVIOUS);
        m_pBoxes[i] = new CJSpinBox(page, "", CHANNEL_SAMPLE);
        m_pBoxes[i]->SetRange(0.0, CHANNEL_MAXIMUM);
        page->AddChild(m_pBoxes[i], place::RIGHT_OF_PREVIOUS);
    }
    m_pSpot = new CColorSpot(page, &GetColor());
    page->AddChild(m_pSpot, place::RIGHT_OF_PREVIOUS);
    // Both calls come last, since they act only on controls that exist, and Refresh does nothing
    // until the spot has been made.
    SetEnabled(enabled);
    Refresh();
}

bool ColorPropertyEditor::IsOwnBox(const CJWindow* source) const
{
    for (CJSpinBox* box : m_pBoxes)
        if (box != nullptr && box == source)
            return true;
    return false;
}

bool ColorPropertyEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || m_pSpot == nullptr)
        return false;
    // Code 1 reports a changed value, from a box or the picker, while code 0 is the click on the
    // spot.
    if (code == 1 && IsOwnBox(source))
    {
        StoreFromBoxes();
        Refresh();
        return true;
    }
    if (code == 0 && source == m_pSpot)
    {
        // While a picker is open, further clicks are taken but open no second one.
        if (m_pSpot->IsEnabled() && m_Picker.Get() == nullptr)
            OpenPicker();
        return true;
    }
    if (code == 1 && source == m_Picker.Get())
    {
        Refresh();
        return true;
    }
    return false;
}

void ColorPropertyEditor::StoreFromBoxes()
{
    auto channel = [this](uint32_t index) { return ParseDecimalInt(m_pBoxes[index]->GetText().GetText(), nullptr); };
    CColor colour;
    // A colour without an alpha box is stored as opaque: boxes 10, 20 and 30 give 10, 20, 30, 255.
    colour.SetRGBA(channel(0), channel(1), channel(2), m_pBoxes[3] != nullptr ? channel(3) : OPAQUE);
    GetColor() = colour;
}

void ColorPropertyEditor::OpenPicker()
{
    CPropertyWindow* window = GetWindow();
    ColorPickerWindow* picker = new ColorPickerWindow(window);
    picker->SetModal(true);
    window->AddChildFront(picker, place::CENTRED);
    // The window clips its children: one smaller than the picker grows to
    // hold the whole of it, or its lightness slider would be out of reach.
    const CRect& rect = picker->GetRect();
    // Centring a picker wider than the window gives a negative left edge: 300 in 200 starts at
    // -50. It is moved to 0 first, so that growing the window can uncover all of it.
    picker->MoveTo(std::max(rect.left, 0), std::max(rect.top, 0));
    window->GrowToContain(picker, CJWindow::DEFAULT_GAP);
    PullOntoScreen(window);
    // The target is set before the picker is remembered; OnControlEvent recognises its events only
    // from the next line on.
    picker->SetTarget(&GetColor());
    m_Picker.Set(picker);
}

bool ColorPropertyEditor::IsClipboardEnabled() const
{
    return true;
}

void ColorPropertyEditor::SetEnabled(bool enabled)
{
    for (CJSpinBox* box : m_pBoxes)
        if (box != nullptr)
            box->SetEnabled(enabled);
    if (m_pSpot != nullptr)
        m_pSpot->SetEnabled(enabled);
}

void ColorPropertyEditor::Refresh()
{
    // The spot is created after the boxes, so once it exists the first three boxes do too and need
    // no test of their own.
    if (m_pSpot == nullptr)
        return;
    const CColor& colour = GetColor();
    ShowUnlessTyped(*m_pBoxes[0], colour.m_Red24);
    ShowUnlessTyped(*m_pBoxes[1], colour.m_Green24);
    ShowUnlessTyped(*m_pBoxes[2], colour.m_Blue24);
    if (m_pBoxes[3] != nullptr)
        ShowUnlessTyped(*m_pBoxes[3], colour.m_Alpha);
}
