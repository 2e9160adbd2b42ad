/*
 * Builds and runs the inspector's controls for a target name. CreateControl makes them, and the
 * other methods work on what it made. A changed text arrives in OnControlEvent as code 1 from the
 * edit box, whether typed or reported by the picker, and is applied to the property before the
 * bricks are counted again. The buttons' code 0 opens the picker or selects the named bricks.
 */
#include "game/bricks/scripts/target_name_field.h"

#include <algorithm>

#include "engine/core/localization/localized_string.h"
#include "engine/graphics/fonts/font.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/property.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/scripts/target_name_picker.h"
#include "game/bricks/scripts/target_names.h"

namespace {
CLocalizedString s_PickCaption("Pick");

// The controls follow one another along the page.
// A named box is wide enough for long names; an empty one is sized by a
// sample of a usual name's length.
const char* const WIDE_SAMPLE = "Max Edit Field Width Example Text WWW";
const char* const EMPTY_SAMPLE = "Let's give them some room";
}

TargetNameField::TargetNameField(const Property* property, const Property* groupProperty, CPropertyWindow* window,
                                 void* object)
    : PropertyEditor(property, groupProperty, window, object)
{
}

CString TargetNameField::GetValueText() const
{
    CString text;
    GetProperty()->ToText(GetObject(), text);
    return text;
}

void TargetNameField::CreateControl(bool enabled)
{
    // Without a page the control pointers stay null, which SetEnabled and Refresh test for.
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    CString name = GetValueText();
    if (name.IsEmpty())
    {
        m_pEditBox = new CJEditBox(page, EMPTY_SAMPLE);
        // The sample serves the sizing alone and must not be taken for a name.
        m_pEditBox->ClearText();
    }
    else
    {
        m_pEditBox = new CJEditBox(page, name);
        // The wide sample is a minimum: if it measures 240, a box of 90 grows to 240 and one of
        // 300 stays as it is.
        if (CFont* font = m_pEditBox->GetFont())
            m_pEditBox->SetWidth(std::max(m_pEditBox->GetWidth(), font->GetTextWidth(CString(WIDE_SAMPLE))));
    }
    m_pEditBox->SetEnabled(enabled);
    m_pPickButton = new CJButton(page, s_PickCaption.GetText());
    m_QuantityText = BrickQuantityText(name);
    m_pQuantityButton = new CJButton(page, m_QuantityText);
    // The order of these calls is the order on the page, as each control is placed by the one
    // before it.
    page->AddChild(m_pEditBox, place::RIGHT_OF_PREVIOUS);
    page->AddChild(m_pPickButton, place::RIGHT_OF_PREVIOUS);
    page->AddChild(m_pQuantityButton, place::RIGHT_OF_PREVIOUS);
    // With no brick of that name there is nothing to select, so the button is disabled.
    m_pQuantityButton->SetEnabled(CountBricksNamed(name) > 0);
}

bool TargetNameField::OnControlEvent(CJWindow* source, int32_t code)
{
    if (source == nullptr)
        return false;
    if (source == m_pEditBox && code == 1)
    {
        ApplyText(m_pEditBox->GetText());
        ShowQuantity();
        return true;
    }
    if (source == m_pPickButton && code == 0)
    {
        OpenPicker();
        return true;
    }
    if (source == m_pQuantityButton && code == 0)
    {
        SelectNamedBricks();
        return true;
    }
    return false;
}

void TargetNameField::SetEnabled(bool enabled)
{
    if (m_pEditBox != nullptr)
        m_pEditBox->SetEnabled(enabled);
}

void TargetNameField::Refresh()
{
    if (m_pEditBox == nullptr)
        return;
    m_pEditBox->SetText(GetValueText());
    ShowQuantity();
}

void TargetNameField::ShowQuantity()
{
    const CString& name = m_pEditBox->GetText();
    m_QuantityText = BrickQuantityText(name);
    m_pQuantityButton->SetText(m_QuantityText);
    m_pQuantityButton->SetEnabled(CountBricksNamed(name) > 0);
}

void TargetNameField::OpenPicker()
{
    const CEditorHooks& hooks = GetEditorHooks();
    CJWindow* levelEditor = hooks.GetLevelEditorWindow();
    // Without a level editor there is nothing to pick from, and the request is dropped.
    if (levelEditor == nullptr)
        return;
    // The picker gets the edit box itself, so a picked name comes back through OnControlEvent just
    // as a typed one does.
    levelEditor->AddChildFront(
        new TargetNamePicker(levelEditor, hooks.GetPropertyWindowFrame(GetWindow()), m_pEditBox));
}

void TargetNameField::SelectNamedBricks()
{
    // Collected before the inspector closes, because the name is read from this field's own edit
    // box.
    CDynamicArray<CObject*> bricks;
    CollectBricksNamed(m_pEditBox->GetText(), bricks);
    // Closing the inspector deletes this field: nothing of it is used
    // afterwards.
    const CEditorHooks& hooks = GetEditorHooks();
    hooks.CloseOpenPropertyWindow();
    hooks.SetSelection(bricks);
}
