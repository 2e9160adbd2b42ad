/*
 * Adds a choice of class to the new-file dialog. The constructor lists the creatable classes,
 * settles which one is chosen and writes it into the request; OnCommand writes each later choice
 * there at once, so accepting needs no extra step.
 */
#include "engine/ui/dialogs/new_object_dialog.h"

#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"

CNewObjectDialog::CNewObjectDialog(CJWindow* parent, CNewObjectRequest* request)
    : CFileNameDialog(parent, request)
{
    ListCreatableClasses(request->m_pBaseClass, m_Classes);
    for (uint32_t i = 0; i < m_Classes.GetCount(); ++i)
        m_ClassList.Add(m_Classes[i]->GetNameWithoutPrefix(), static_cast<int32_t>(i));
    uint32_t chosen = 0;
    while (chosen < m_Classes.GetCount() && m_Classes[chosen] != request->m_pChosenClass)
        ++chosen;
    // A chosen class that is not in the list falls back to the first row.
    if (chosen == m_Classes.GetCount())
        chosen = 0;
    // Written even when no row is shown, so a single class is still chosen; with none, the request
    // keeps what it had.
    if (m_Classes.GetCount() != 0)
        request->m_pChosenClass = m_Classes[chosen];
    if (m_Classes.GetCount() < 2)
        return;
    CJStaticText* label = new CJStaticText(this, "Class:");
    AddChild(label, place::BELOW_ANCHOR_RIGHT_ALIGNED, GetLastLabel());
    SetLastLabel(label);
    m_pClassDropDown = new CJDropDown(this, &m_ClassList, CJDropDown::WIDTH_OF_WIDEST_TEXT, nullptr);
    m_pClassDropDown->SelectItem(static_cast<int32_t>(chosen), true);
    AddChild(m_pClassDropDown, place::RIGHT_OF_PREVIOUS);
}

// Members go before the base destructor runs, so the children must go here.
CNewObjectDialog::~CNewObjectDialog()
{
    // The drop-down reads the class list until it is gone.
    TearDown();
}

void CNewObjectDialog::OnCommand(CJWindow* source, int32_t code)
{
    // Without the row the member is null, and a null source would match it.
    if (code == 1 && source == m_pClassDropDown && m_pClassDropDown != nullptr)
    {
        const int32_t id = m_pClassDropDown->GetSelectedId();
        auto* request = static_cast<CNewObjectRequest*>(GetRequest());
        if (request != nullptr && id >= 0 && static_cast<uint32_t>(id) < m_Classes.GetCount())
            request->m_pChosenClass = m_Classes[static_cast<uint32_t>(id)];
        return;
    }
    CFileNameDialog::OnCommand(source, code);
}
