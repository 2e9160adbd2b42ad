/*
 * Keeps a name text and the editor's selection in step while the user picks. A change of the text
 * selects the bricks it names; a change of the selection rebuilds the text from the bricks' names.
 * The constructor hides the inspector and makes the dialog the active tool, and LetGoOfTheEditor
 * undoes both, once, whichever way the dialog ends. Each update also checks that the edit box to
 * be written to is still there, and closes the dialog if not.
 */
#include "game/bricks/scripts/target_name_picker.h"

#include "engine/core/localization/localized_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/edit_box.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/base/brick_base.h"
#include "game/bricks/scripts/target_names.h"

namespace {
CLocalizedString s_Title("Select Layer Part");

const char* const SIZING_SAMPLE = "Long long long long long long long long long string";
constexpr int32_t EXTRA_ROOM = 50;

// An earlier selected brick bears the name already.
bool NamedEarlier(const CDynamicArray<CObject*>& selection, uint32_t index, const CString& name)
{
    // Only entries before the index count, so the first brick of a name is kept. In Gate, Key,
    // gate, index 2 meets Gate at 0 and returns true.
    for (uint32_t i = 0; i < index; i++)
    {
        const CBrickBase* brick = AsBrick(selection[i]);
        if (brick != nullptr && brick->GetName().CompareNoCase(name) == 0)
            return true;
    }
    return false;
}
}

TargetNamePicker::TargetNamePicker(CJWindow* levelEditor, CJWindow* inspector, CJEditBox* targetEditBox)
    : CJDialog(levelEditor, s_Title.GetText())
    , m_HiddenWindow(inspector)
    , m_TargetEditBox(targetEditBox)
    , m_UpdatingSelection(false)
    , m_HoldsTheEditor(true)
{
    AddCloseBox();
    AddTransparencyToggle();
    if (inspector != nullptr)
        inspector->Show(false, false);
    GetEditorHooks().SetActiveTool(this);

    m_pEditBox = new CJEditBox(this, SIZING_SAMPLE);
    // Replaces the sizing sample with the field's text, or with nothing when no edit box was
    // passed.
    m_pEditBox->SetText(targetEditBox != nullptr ? targetEditBox->GetText() : CString());
    AddChild(m_pEditBox, place::TOP_LEFT);
    m_pOkButton = new CJButton(this, OkButtonCaption());
    AddChild(m_pOkButton, place::RIGHT_OF_PREVIOUS);
    SetDefaultButton(m_pOkButton);
    m_QuantityText = BrickQuantityText(m_pEditBox->GetText());
    m_pQuantityLabel = new CJStaticText(this, m_QuantityText);
    AddChild(m_pQuantityLabel, place::RIGHT_OF_PREVIOUS);

    SetSize(GetWidth() + EXTRA_ROOM, GetHeight() + EXTRA_ROOM);
    LoadPlacement(nullptr, false);
    // The pick starts with the bricks the field already names; the edit box must have its text by
    // now.
    SelectNamedBricks();
}

TargetNamePicker::~TargetNamePicker()
{
    // Covers deletion without a call to Destroy; after Destroy the flag makes this do nothing.
    LetGoOfTheEditor();
}

// The inspector is shown again before the picker gives the keys back, so
// that they go back to the field they were in as the pick was asked for,
// and the editor has its own selection again.
void TargetNamePicker::Destroy()
{
    LetGoOfTheEditor();
    CJDialog::Destroy();
}

void TargetNamePicker::LetGoOfTheEditor()
{
    if (!m_HoldsTheEditor)
        return;
    // Cleared before the hooks are called, so that a call coming back here during the release
    // returns at once.
    m_HoldsTheEditor = false;
    const CEditorHooks& hooks = GetEditorHooks();
    if (hooks.GetLevelEditorWindow() != nullptr)
        hooks.ClearActiveTool();
    if (CJWindow* inspector = m_HiddenWindow.Get(); inspector != nullptr && !inspector->IsDying())
        inspector->Show(true, false);
}

bool TargetNamePicker::IsTargetGone() const
{
    if (!m_TargetEditBox)
        return true;
    // A window queued for deletion takes its subtree along.
    for (const CJWindow* window = m_TargetEditBox.Get(); window != nullptr; window = window->GetParent())
    {
        if (window->IsDying())
            return true;
    }
    return false;
}

void TargetNamePicker::Update(float step)
{
    CJDialog::Update(step);
    if (!IsDying() && IsTargetGone())
        Destroy();
}

void TargetNamePicker::OnCommand(CJWindow* source, int32_t code)
{
    // A dialog on its way out ignores late commands, so they cannot write to the field.
    if (IsDying())
        return;
    CJWindow* levelEditor = GetEditorHooks().GetLevelEditorWindow();
    bool fromEditor = source != nullptr && source == levelEditor;
    // Code 1 is a changed text from the edit box or a changed selection from the editor; code 0
    // from the editor or the OK button confirms the pick.
    if (source == m_pEditBox && code == 1)
    {
        ShowQuantity();
        SelectNamedBricks();
    }
    else if (fromEditor && code == 1)
    {
        // SelectNamedBricks causes this same report; without the flag, typing a name would have
        // the text rebuilt under the user's hands.
        if (!m_UpdatingSelection)
            RebuildTextFromSelection();
    }
    else if ((fromEditor || source == m_pOkButton) && code == 0)
        WriteBackAndClose();
    else
        CJDialog::OnCommand(source, code);
}

bool TargetNamePicker::KeyDown(int32_t key)
{
    if (CJDialog::KeyDown(key))
        return true;
    if (key == KEY_ESCAPE)
    {
        Destroy();
        return true;
    }
    return false;
}

void TargetNamePicker::WriteBackAndClose()
{
    // Checked again here, since the edit box may have gone after the last update.
    if (!IsTargetGone())
    {
        CJEditBox* target = m_TargetEditBox.Get();
        target->SetText(m_pEditBox->GetText());
        // The field applies the reported text to the property.
        target->SendCommand(1);
    }
    Destroy();
}

void TargetNamePicker::RebuildTextFromSelection()
{
    const CEditorHooks& hooks = GetEditorHooks();
    CDynamicArray<CObject*> selection;
    hooks.GetSelection(selection);
    CString text;
    for (uint32_t i = 0; i < selection.GetCount(); i++)
    {
        CBrickBase* brick = AsBrick(selection[i]);
        if (brick == nullptr)
            continue;
        // A nameless brick could not be referred to, so it gets a name as soon as it is selected,
        // before the test for duplicates reads it.
        if (brick->GetName().IsEmpty())
            hooks.AssignUniqueName(brick);
        if (NamedEarlier(selection, i, brick->GetName()))
            continue;
        // Separates the names only from the second on: Gate, Key and gate give "Gate, Key".
        if (!text.IsEmpty())
            text.Append(", ");
        text.Append(brick->GetName());
    }
    m_pEditBox->SetText(text);
    ShowQuantity();
    SelectNamedBricks();
}

void TargetNamePicker::ShowQuantity()
{
    m_QuantityText = BrickQuantityText(m_pEditBox->GetText());
    m_pQuantityLabel->SetText(m_QuantityText);
}

void TargetNamePicker::SelectNamedBricks()
{
    CDynamicArray<CObject*> bricks;
    CollectBricksNamed(m_pEditBox->GetText(), bricks);
    // The flag is up for this one call, so it covers reports that arrive before SetSelection
    // returns.
    m_UpdatingSelection = true;
    GetEditorHooks().SetSelection(bricks);
    m_UpdatingSelection = false;
}
