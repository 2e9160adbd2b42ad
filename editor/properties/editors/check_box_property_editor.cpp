/*
 * Shows a boolean or a single flag bit as a check box and writes each click straight to the
 * object. The property stays the authority: after a store the value is read back through IsSet,
 * and a difference from the box reopens the window.
 */
#include "editor/properties/editors/check_box_property_editor.h"

#include "engine/object/properties/scalars/bool_property.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
}

template <typename Kind>
CheckBoxPropertyEditor<Kind>::CheckBoxPropertyEditor(const Kind* property, const Property* groupProperty,
                                                     CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pTypedProperty(property)
{
}

template <typename Kind>
bool CheckBoxPropertyEditor<Kind>::IsSet() const
{
    // Chosen at compile time: a flag's bit has no bool of its own to refer to, so the property is
    // asked, while a boolean is read directly.
    if constexpr (std::is_same_v<Kind, BitFlagProperty>)
        return m_pTypedProperty->IsSet(GetObject());
    else
        return m_pTypedProperty->template ValueAt<bool>(GetObject());
}

template <typename Kind>
void CheckBoxPropertyEditor<Kind>::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    m_pCheckBox = new CJCheckBox(page, "");
    m_pCheckBox->SetChecked(IsSet() ? 1 : 0);
    m_pCheckBox->SetEnabled(enabled);
    page->AddChild(m_pCheckBox, place::RIGHT_OF_PREVIOUS_CENTRED);
}

template <typename Kind>
bool CheckBoxPropertyEditor<Kind>::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || source != m_pCheckBox || code != 0)
        return false;
    const bool ticked = m_pCheckBox->GetChecked() != 0;
    m_pTypedProperty->Store(GetObject(), ticked);
    // If the user ticks the box and the setter keeps false, ticked is true and IsSet false, so the
    // row is rebuilt.
    if (IsSet() != ticked)
        ReopenWindow();
    return true;
}

template <typename Kind>
void CheckBoxPropertyEditor<Kind>::SetEnabled(bool enabled)
{
    if (m_pCheckBox != nullptr)
        m_pCheckBox->SetEnabled(enabled);
    if (CJWindow* label = GetLabelWindow())
        label->SetEnabled(enabled);
}

template <typename Kind>
void CheckBoxPropertyEditor<Kind>::Refresh()
{
    if (m_pCheckBox != nullptr)
        m_pCheckBox->SetChecked(IsSet() ? 1 : 0);
}

// The member definitions are in this source file, so other files can link only against the kinds
// instantiated here.
template class CheckBoxPropertyEditor<BoolProperty>;
template class CheckBoxPropertyEditor<BitFlagProperty>;
