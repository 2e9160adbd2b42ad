#include "editor/properties/editors/string_property_editor.h"

#include "engine/core/localization/localization_table.h"
#include "engine/object/properties/property.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// A value gets room for long names; an empty one the room of a usual name.
const char* const WIDE_SAMPLE = "Max Edit Field Width Example Text WWW";
const char* const EMPTY_SAMPLE = "Let's give them some room";
} // namespace

void StringPropertyEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    CString value;
    GetProperty()->ToText(GetObject(), value);
    // The box takes the sample's width, then shows the value.
    m_pEditBox = new CJEditBox(page, value.IsEmpty() ? EMPTY_SAMPLE : WIDE_SAMPLE);
    m_pEditBox->SetText(value);
    m_pEditBox->SetMaximumLength(0);
    m_pEditBox->SetEnabled(enabled);
    page->AddChild(m_pEditBox, place::RIGHT_OF_PREVIOUS);
}

bool StringPropertyEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr || source != m_pEditBox || code != 1)
        return false;
    // A text may name format tokens of its own ("%s scored"): the editor
    // stores what was typed, not what a translation would have to match.
    const bool checked = CLocalizationTable::SetTokenCheckEnabled(false);
    ApplyText(m_pEditBox->GetText());
    CLocalizationTable::SetTokenCheckEnabled(checked);
    return true;
}

void StringPropertyEditor::SetEnabled(bool enabled)
{
    if (m_pEditBox != nullptr)
        m_pEditBox->SetEnabled(enabled);
}

void StringPropertyEditor::Refresh()
{
    if (m_pEditBox == nullptr)
        return;
    CString value;
    GetProperty()->ToText(GetObject(), value);
    m_pEditBox->SetText(value);
}
