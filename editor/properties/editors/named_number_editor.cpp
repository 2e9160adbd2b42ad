#include "editor/properties/editors/named_number_editor.h"

#include <cinttypes>
#include <limits>

#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int64_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/spin_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// A property without a step of its own steps by half a unit.
constexpr float DEFAULT_STEP = 0.5f;
// A range set by the object steps finer than the property's own, in
// tenths where the value holds them.
constexpr float NARROWED_STEP = 0.1f;

CString NumberText(int64_t shown)
{
    // Every digit: a float would round a file time.
    CString text;
    text.Format("%" PRId64, shown);
    return text;
}
} // namespace

template <typename Kind>
NamedNumberEditor<Kind>::NamedNumberEditor(const Kind* property, const Property* groupProperty, CPropertyWindow* window,
                                           void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_pTypedProperty(property)
{
}

template <typename Kind>
NamedNumberEditor<Kind>::~NamedNumberEditor()
{
    delete m_pNamedButtons;
}

template <typename Kind>
CNamedValueTable<typename NamedNumberEditor<Kind>::Shown>* NamedNumberEditor<Kind>::GetNamedValues() const
{
    if constexpr (requires(const Kind& kind) { kind.GetNamedValues(); })
        return m_pTypedProperty->GetNamedValues();
    else
        return nullptr;
}

template <typename Kind>
typename NamedNumberEditor<Kind>::Value NamedNumberEditor<Kind>::GetValue() const
{
    return m_pTypedProperty->template ValueAt<Value>(GetObject());
}

template <typename Kind>
typename NamedNumberEditor<Kind>::Shown NamedNumberEditor<Kind>::ToDisplay(Value value) const
{
    return m_pTypedProperty->GetConverter()->ToDisplay(static_cast<Shown>(value));
}

// The integer converters shift a value by a few units (an index stored
// from 0 shown from 1), on its 32-bit word. An unsigned value gets the
// shift its word gets, added whole: a count past the signed integers is
// shown as itself, not as the negative number its word would read as.
template <typename Kind>
typename NamedNumberEditor<Kind>::Number NamedNumberEditor<Kind>::ShownNumber(Value value) const
{
    if constexpr (std::is_same_v<Value, uint32_t>)
    {
        const uint32_t word = static_cast<uint32_t>(ToDisplay(value));
        return static_cast<int64_t>(value) + static_cast<int32_t>(word - value);
    }
    else
        return ToDisplay(value);
}

template <typename Kind>
void NamedNumberEditor<Kind>::ShowNumber(Number shown)
{
    if constexpr (std::is_floating_point_v<Number>)
        m_pSpinBox->SetTextFloat(shown);
    else
        m_pSpinBox->SetText(NumberText(shown));
}

template <typename Kind>
bool NamedNumberEditor<Kind>::IsNamed(Value value) const
{
    CNamedValueTable<Shown>* table = GetNamedValues();
    return table != nullptr && table->FindValue(static_cast<Shown>(value)) >= 0;
}

template <typename Kind>
void NamedNumberEditor<Kind>::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    m_pSpinBox = new CJSpinBox(page);
    const float step = static_cast<float>(m_pTypedProperty->GetStep());
    m_pSpinBox->SetStep(step != 0.0f ? step : DEFAULT_STEP);
    // Equal bounds mean no range: the box then holds what the stored type
    // holds, or a number typed past it would be stored as another. The box
    // refuses a number typed out of its range once it is complete.
    double minimum = static_cast<double>(std::numeric_limits<Value>::lowest());
    double maximum = static_cast<double>(std::numeric_limits<Value>::max());
    if (m_pTypedProperty->GetMinimum() != m_pTypedProperty->GetMaximum())
    {
        minimum = static_cast<double>(ShownNumber(m_pTypedProperty->GetMinimum()));
        maximum = static_cast<double>(ShownNumber(m_pTypedProperty->GetMaximum()));
    }
    m_pSpinBox->SetRange(minimum, maximum);
    m_pSpinBox->SetEnabled(enabled);
    const CString& unit = GetProperty()->GetUnitText();
    CNamedValueTable<Shown>* table = GetNamedValues();
    if (table == nullptr)
    {
        page->AddChild(m_pSpinBox, place::RIGHT_OF_PREVIOUS);
        if (!unit.IsEmpty())
        {
            m_pUnitLabel = new CJStaticText(page, unit);
            page->AddChild(m_pUnitLabel, place::RIGHT_OF_PREVIOUS);
        }
        Refresh();
        return;
    }
    m_pCustomButton = new CJCheckBox(page, unit.GetText());
    m_pCustomButton->SetEnabled(enabled);
    m_pNamedButtons = new CDynamicArray<CJCheckBox*>();
    for (uint32_t i = 0; i < table->GetCount(); i++)
    {
        CJCheckBox* button = new CJCheckBox(page, table->GetEntry(i).name.GetText(), m_pCustomButton);
        button->SetEnabled(enabled);
        m_pNamedButtons->Add(button);
    }
    // With a unit the custom button reads as the unit of the number after
    // it, so the names come first; without one it is a bare radio button
    // before the number.
    if (!unit.IsEmpty())
    {
        for (uint32_t i = 0; i < m_pNamedButtons->GetCount(); i++)
            page->AddChild((*m_pNamedButtons)[i], place::RIGHT_OF_PREVIOUS);
        page->AddChild(m_pCustomButton, place::RIGHT_OF_PREVIOUS);
        page->AddChild(m_pSpinBox, place::RIGHT_OF_PREVIOUS);
    }
    else
    {
        page->AddChild(m_pCustomButton, place::RIGHT_OF_PREVIOUS);
        page->AddChild(m_pSpinBox, place::RIGHT_OF_PREVIOUS);
        for (uint32_t i = 0; i < m_pNamedButtons->GetCount(); i++)
            page->AddChild((*m_pNamedButtons)[i], place::RIGHT_OF_PREVIOUS);
    }
    Refresh();
}

template <typename Kind>
void NamedNumberEditor<Kind>::Refresh()
{
    if (m_pSpinBox == nullptr)
        return;
    const Value value = GetValue();
    CNamedValueTable<Shown>* table = GetNamedValues();
    if (table == nullptr)
    {
        ShowNumber(ShownNumber(value));
        return;
    }
    const int32_t named = table->FindValue(static_cast<Shown>(value));
    if (named >= 0)
    {
        (*m_pNamedButtons)[static_cast<uint32_t>(named)]->SetChecked(1);
        m_pSpinBox->SetText(CString());
        return;
    }
    m_pCustomButton->SetChecked(1);
    ShowNumber(ShownNumber(value));
}

template <typename Kind>
bool NamedNumberEditor<Kind>::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || m_pSpinBox == nullptr)
        return false;
    if (source == m_pSpinBox && code == 1)
    {
        // A box emptied where a named value showed no number gets that
        // empty text back: the number typed meanwhile stays, and shows.
        if (m_pSpinBox->HoldsNumber())
        {
            m_pTypedProperty->SetFromDisplayText(GetObject(), m_pSpinBox->GetText().GetText());
            if (m_pCustomButton != nullptr)
                m_pCustomButton->SetChecked(1);
            OnValueChanged();
        }
        // The value as kept, unless the person is still typing the number.
        if (!m_pSpinBox->IsBeingTyped())
            Refresh();
        return true;
    }
    if (m_pCustomButton == nullptr || code != 0)
        return false;
    if (source == m_pCustomButton)
    {
        m_pTypedProperty->SetDefault(GetObject());
        if (!IsNamed(GetValue()))
            ShowNumber(ShownNumber(GetValue()));
        else
        {
            ShowNumber(ShownNumber(m_pTypedProperty->GetMinimum()));
            m_pTypedProperty->SetFromDisplayText(GetObject(), m_pSpinBox->GetText().GetText());
        }
        return true;
    }
    for (uint32_t i = 0; i < m_pNamedButtons->GetCount(); i++)
    {
        if (source != (*m_pNamedButtons)[i])
            continue;
        m_pSpinBox->SetText(CString());
        m_pTypedProperty->Store(GetObject(), static_cast<Value>(GetNamedValues()->GetEntry(i).value));
        return true;
    }
    return false;
}

template <typename Kind>
void NamedNumberEditor<Kind>::SetEnabled(bool enabled)
{
    if (m_pSpinBox != nullptr)
        m_pSpinBox->SetEnabled(enabled);
    if (m_pCustomButton != nullptr)
        m_pCustomButton->SetEnabled(enabled);
    for (uint32_t i = 0; i < GetNamedButtonCount(); i++)
        GetNamedButton(i)->SetEnabled(enabled);
}

template <typename Kind>
void NamedNumberEditor<Kind>::SetRange(float minimum, float maximum)
{
    if (m_pSpinBox == nullptr)
        return;
    m_pSpinBox->SetRange(minimum, maximum);
    // A whole number stores no tenth: its arrows would never move it.
    m_pSpinBox->SetStep(std::is_floating_point_v<Number> ? NARROWED_STEP : 1.0f);
}

template class NamedNumberEditor<IntProperty>;
template class NamedNumberEditor<UnsignedIntProperty>;
template class NamedNumberEditor<FloatProperty>;
template class NamedNumberEditor<Int64Property>;
