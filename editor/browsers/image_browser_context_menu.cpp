// The image browser's context menu, and the new item it may create.

#include "editor/browsers/browser_commands.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/new_item_dialog.h"
#include "editor/browsers/registry_list_choice.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/menus/context_menu.h"
#include "engine/ui/tree/member_command.h"

namespace {
CLocalizedString s_Open("Open", "Image browser menu: confirm the selected cell");
CLocalizedString s_BrowseDependencies("Brows Asset Dependencies",
                                      "Image browser menu: what refers to the selected item and what it refers to");
} // namespace

// The menu is built afresh from the grid's state on each call, so the new-item command appears
// only while the list has given the grid a request.
void CImageBrowser::OpenContextMenu()
{
    CJContextMenu* menu = new CJContextMenu(this);
    // Index 0 is a valid cell and -1 means none, hence the test for >= 0. Folder cells count as
    // selected too.
    auto hasSelection = [this] { return m_pGrid->GetSelected() >= 0; };
    auto browseDependencies = [this] {
        VirtualArray* list = m_pGrid->GetList();
        CJWindow* owner = m_pParent != nullptr ? m_pParent : this;
        OpenAssetDependencyBrowser(owner, GetListRegistry().IndexOf(list), GetSelectedItem());
    };
    menu->AddCommand(
        s_Open.GetText().GetText(), [this] { Confirm(); }, hasSelection);
    menu->AddCommand(s_BrowseDependencies.GetText().GetText(), browseDependencies, hasSelection);
    if (CNewObjectRequest* request = m_pGrid->GetNewItemRequest())
        menu->AddCommand(NewItemTitle(*request).GetText(), [this] { CreateNewItem(); });
    menu->OpenAtPointer();
}

void CImageBrowser::CreateNewItem()
{
    // The menu command captures only the browser, so the request is looked up again here and may
    // be null by then.
    CNewObjectRequest* request = m_pGrid->GetNewItemRequest();
    if (request == nullptr)
        return;
    // The request stays the grid's own: what is filled in here is still in it when AddCreatedItem
    // fetches it again. The current folder is the one last filled without recursion.
    request->m_Location = m_pGrid->GetCurrentFolder();
    request->m_Title = NewItemTitle(*request);
    request->SetCallback(new CMemberCommand(this, [this] { AddCreatedItem(); }));
    OpenNewItemDialog(*this, request);
}

void CImageBrowser::AddCreatedItem()
{
    VirtualArray* list = m_pGrid->GetList();
    CNewObjectRequest* request = m_pGrid->GetNewItemRequest();
    if (list == nullptr || request == nullptr)
        return;
    // The item is added before the folder tree is fetched and shown, and ShowItem comes last
    // because it needs the index this returns.
    const int32_t index = list->AddFromRequest(request);
    ShowFolders(list->GetFolderTree(), m_pMaker);
    ShowItem(index);
}
