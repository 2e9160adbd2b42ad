/*
 * Two rows of the property window that change an array's length: the count row deletes or inserts
 * at the slot that last had the focus, and the append row adds one at the end. Both change the
 * array through CSlotArray, reopen the window so that its rows match the new count, then look up
 * rows by property and owner to show the slot concerned. What must outlast the reopening is copied
 * into locals beforehand, and the count row hands its selection to its successor.
 */
#include "editor/properties/containers/array_slot_editors.h"

#include <algorithm>

#include "editor/properties/property_window.h"
#include "editor/properties/slot_button_texts.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// The append row is the array's second editor, after the count row.
constexpr int32_t APPEND_ROW = 1;

// The count row of the rebuilt window, which remembers what this one did.
ArrayCountEditor* FindCountRow(const Property* arrayProperty, void* arrayOwner)
{
    return dynamic_cast<ArrayCountEditor*>(FindOpenPropertyEditor(arrayOwner, arrayProperty, 0));
}
} // namespace

// A slot outside the array, such as the -1 passed once the last slot is deleted, leads to the
// append row instead. The range is checked against the count after the change.
void ShowSlotRow(const CSlotArray& slots, int32_t slot, const Property* property, const Property* arrayProperty,
                 void* arrayOwner)
{
    CPropertyWindow* window = GetOpenPropertyWindow();
    if (window == nullptr)
        return;
    PropertyEditor* row = nullptr;
    if (slot >= 0 && static_cast<uint32_t>(slot) < slots.GetCount())
        row = FindOpenPropertyEditor(slots.GetElement(static_cast<uint32_t>(slot)), property, 0);
    else
        row = FindOpenPropertyEditor(arrayOwner, arrayProperty, APPEND_ROW);
    window->ShowEditor(row);
}

// Until a slot has had the focus, the first element property stands in as the one to show in a new
// slot.
ArrayCountEditor::ArrayCountEditor(const Property* property, const Property* groupProperty, CPropertyWindow* window,
                                   void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_Slots(property, object)
    , m_pRemembered(m_Slots.GetFirstElementProperty())
{
}

void ArrayCountEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    m_Enabled = enabled;
    CString count;
    count.Format("%u", m_Slots.GetCount());
    m_pCountText = new CJStaticText(page, count);
    page->AddChild(m_pCountText, place::RIGHT_OF_PREVIOUS);
    m_pDeleteButton = new CJButton(page, DeleteSlotCaption());
    m_pDeleteButton->SetHotkeyChar(KEY_DELETE);
    page->AddChild(m_pDeleteButton, place::RIGHT_OF_PREVIOUS);
    m_pInsertButton = new CJButton(page, InsertSlotCaption());
    m_pInsertButton->SetHotkeyChar(KEY_INSERT);
    page->AddChild(m_pInsertButton, place::RIGHT_OF_PREVIOUS);
    UpdateButtons();
}

bool ArrayCountEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    // Without a page the button pointers stay unset, so a null source must not get as far as being
    // compared with them.
    if (source == nullptr)
        return false;
    if (source == GetWindow() && code == 1)
    {
        // Every editor hears the change of focus; it is not this row's alone.
        FollowFocus();
        return false;
    }
    if (code != 0)
        return false;
    if (source == m_pDeleteButton)
        DeleteSelected();
    else if (source == m_pInsertButton)
        InsertBeforeSelected();
    else
        return false;
    return true;
}

void ArrayCountEditor::FollowFocus()
{
    PropertyEditor* focused = GetWindow()->FindEditorOnCurrentPage();
    const int32_t slot = m_Slots.FindSlotOf(focused);
    // Focus outside the array's slots leaves the selection as it was, so Delete and Insert keep
    // the slot last visited.
    if (slot < 0)
        return;
    m_Selection = slot;
    m_pRemembered = focused->GetProperty();
    UpdateButtons();
}

void ArrayCountEditor::DeleteSelected()
{
    // The selection is tested before the cast to unsigned, and a refusal returns before anything
    // has changed.
    if (m_Selection < 0 || m_Slots.RefuseToLose(static_cast<uint32_t>(m_Selection)))
        return;
    const uint32_t count = m_Slots.GetCount() - 1;
    m_Slots.SetCount(count, m_Selection);
    if (count == 0)
        RebuildShowing(-1);
    else
        RebuildShowing(std::min(m_Selection, static_cast<int32_t>(count) - 1));
}

void ArrayCountEditor::InsertBeforeSelected()
{
    if (m_Selection < 0)
        return;
    m_Slots.SetCount(m_Slots.GetCount() + 1, m_Selection);
    // The index is unchanged, so the selection now falls on the new slot.
    RebuildShowing(m_Selection);
}

// Copied first: the rebuild ends this window's part.
void ArrayCountEditor::RebuildShowing(int32_t selection)
{
    const Property* remembered = m_pRemembered;
    const Property* arrayProperty = GetProperty();
    void* owner = GetObject();
    const CSlotArray slots = m_Slots;
    ReopenWindow();
    // The new row starts without a selection of its own, so it is handed over here and the buttons
    // are set again to match.
    if (ArrayCountEditor* rebuilt = FindCountRow(arrayProperty, owner))
    {
        rebuilt->m_Selection = selection;
        rebuilt->m_pRemembered = remembered;
        rebuilt->UpdateButtons();
    }
    ShowSlotRow(slots, selection, remembered, arrayProperty, owner);
}

void ArrayCountEditor::UpdateButtons()
{
    // Both conditions must hold: an enabled row still keeps its buttons grey while no slot is
    // selected.
    const bool live = m_Enabled && m_Selection >= 0;
    if (m_pDeleteButton != nullptr)
        m_pDeleteButton->SetEnabled(live);
    if (m_pInsertButton != nullptr)
        m_pInsertButton->SetEnabled(live);
}

void ArrayCountEditor::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    UpdateButtons();
    if (CJWindow* label = GetLabelWindow())
        label->SetEnabled(enabled);
}

void ArrayCountEditor::Refresh()
{
    if (m_pCountText == nullptr)
        return;
    CString count;
    count.Format("%u", m_Slots.GetCount());
    m_pCountText->SetText(count);
}

ArrayAppendEditor::ArrayAppendEditor(const Property* property, const Property* groupProperty,
                                     CPropertyWindow* window, void* object)
    : PropertyEditor(property, groupProperty, window, object)
    , m_Slots(property, object)
{
}

void ArrayAppendEditor::CreateControl(bool enabled)
{
    CJWindow* page = GetPageClient();
    if (page == nullptr)
        return;
    CString caption;
    m_Slots.FormatAppendCaption(caption);
    m_pButton = new CJButton(page, caption);
    m_pButton->SetEnabled(enabled);
    page->AddChild(m_pButton, place::RIGHT_OF_PREVIOUS);
}

bool ArrayAppendEditor::OnControlEvent(CJWindow* source, int32_t code)
{
    // A null source is turned away first, since it would equal the button pointer of a row that
    // got no page.
    if (source == nullptr || source != m_pButton || code != 0)
        return false;
    const Property* arrayProperty = GetProperty();
    void* owner = GetObject();
    // Read before the window reopens, so that the new slot is shown at the same property the
    // person last used in another slot.
    const ArrayCountEditor* countRow = FindCountRow(arrayProperty, owner);
    const Property* remembered =
        countRow != nullptr ? countRow->GetRememberedProperty() : m_Slots.GetFirstElementProperty();
    // The old count is the new slot's index: with 4 slots the count becomes 5 and the slot added
    // is 4, which is the count less one shown below.
    m_Slots.SetCount(m_Slots.GetCount() + 1, static_cast<int32_t>(m_Slots.GetCount()));
    const CSlotArray slots = m_Slots;
    ReopenWindow();
    ShowSlotRow(slots, static_cast<int32_t>(slots.GetCount()) - 1, remembered, arrayProperty, owner);
    return true;
}

void ArrayAppendEditor::SetEnabled(bool enabled)
{
    if (m_pButton != nullptr)
        m_pButton->SetEnabled(enabled);
}

void ArrayAppendEditor::Refresh()
{
}
