/*
 * Lays out the property window's rows on pages and finds its way between editors, labels and
 * controls. Each group name leads to one page record, made on first use, which remembers its first
 * and last label so that the next row can be placed below. The order of siblings ties a label to
 * its control: the control must be added right after its label, and bringing it to the front is
 * what makes its row current.
 */
#include "editor/properties/property_window.h"

#include "editor/properties/property_window_extra.h"
#include "editor/properties/property_window_page.h"
#include "engine/object/properties/property.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
const char* const GENERAL_PAGE = "General";
} // namespace

// An editor without a label is still listed, but makes no label for the row search to match.
void CPropertyWindow::AddLabelledField(PropertyEditor* editor, const char* label)
{
    m_Editors.Add(editor);
    const Property* groupProperty = editor->GetGroupProperty();
    CPropertyPageRecord& page = GetPage(groupProperty->GetGroup().GetText());
    if (label != nullptr)
        editor->SetLabelWindow(AddLabel(label, page, editor->GetProperty()->GetHelpText()));
    // Comes after the label is made, so the growth of this row moves the next label and not its
    // own.
    AddPendingLabelGap(editor->GetRowGrowth());
}

// "Speed" becomes "Speed:", while an empty text becomes a single space without a colon.
CJStaticText* CPropertyWindow::AddLabel(const char* text, CPropertyPageRecord& page, const CString& tooltip)
{
    CString caption(text);
    if (caption.IsEmpty())
        caption = " ";
    else
        caption.Append(":");
    CJStaticText* label = new CJStaticText(this, caption);
    label->SetEnabled(m_Editable);
    label->SetJustification(JUSTIFY_RIGHT);
    label->SetTooltip(tooltip, 1, 0);
    page.m_pPage->AddChild(label, page.m_pLastLabel == nullptr ? place::TOP_LEFT : place::BELOW_PREVIOUS);
    if (m_PendingLabelGap != 0)
    {
        // The gap is used up by one label: with 12 pending, this label moves down by 12 and the
        // following one starts from zero again.
        label->SetY(label->GetRect().top + m_PendingLabelGap);
        m_PendingLabelGap = 0;
    }
    page.m_pLastLabel = label;
    if (page.m_pFirstLabel == nullptr)
        page.m_pFirstLabel = label;
    return label;
}

// Names are matched without regard to case, so "display" and "Display" share a page. A null or
// empty name means the General page.
CPropertyPageRecord& CPropertyWindow::GetPage(const char* groupName)
{
    if (groupName == nullptr || groupName[0] == '\0')
        groupName = GENERAL_PAGE;
    for (uint32_t i = 0; i < m_Pages.GetCount(); i++)
        if (CString(m_Pages[i]->m_pGroupName).CompareNoCase(groupName) == 0)
            return *m_Pages[i];
    CPropertyPageRecord* page = new CPropertyPageRecord{groupName, nullptr, nullptr, nullptr};
    page->m_pPage = new CPropertyWindowPage(this, groupName);
    m_Pages.Add(page);
    return *page;
}

CJWindow* CPropertyWindow::GetPageClient(const PropertyEditor* editor)
{
    return GetPage(editor->GetGroupProperty()->GetGroup().GetText()).m_pPage;
}

// Lists the extra before its pane is built. The last label passed on is null when the page has no
// rows yet.
CJWindow* CPropertyWindow::AddEditor(CPropertyWindowExtra* extra)
{
    m_Extras.Add(extra);
    CPropertyPageRecord& page = GetPage(extra->GetGroupName());
    return extra->Create(page.m_pPage, page.m_pLastLabel, m_pObject, m_pFileContext);
}

PropertyEditor* CPropertyWindow::FindEditorOnCurrentPage() const
{
    if (m_pTabControl == nullptr || m_pTabControl->GetPageCount() == 0 || m_Editors.GetCount() == 0)
        return nullptr;
    CJWindow* page = m_pTabControl->GetFrontChild();
    // A page that keeps the keys from its boxes has no row chosen.
    if (page == nullptr || page->KeepsKeysFromChildren())
        return nullptr;
    // Searches from the back because choosing a control rotates its label there. With siblings L1
    // C1 L2 C2, bringing C1 to the front gives C1 L2 C2 L1, and the first label met from the back
    // is L1.
    for (CJWindow* child = page->GetBackChild(); child != nullptr; child = child->GetPrevSibling())
        for (uint32_t i = 0; i < m_Editors.GetCount(); i++)
            if (m_Editors[i]->GetLabelWindow() == child)
                return m_Editors[i];
    return nullptr;
}

void CPropertyWindow::ShowEditor(PropertyEditor* editor)
{
    if (editor == nullptr)
        return;
    CJWindow* page = GetPageClient(editor);
    // The page is selected first, then the row on it. An editor without a label or tab stop still
    // gets its page shown.
    m_pTabControl->SelectPageWindow(page);
    if (CJWindow* label = editor->GetLabelWindow())
        if (CJWindow* control = NextTabStopAfter(label))
            page->BringToFront(control);
}
