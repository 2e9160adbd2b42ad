// The image browser's context menu, and the new item it may create.

#include "editor/browsers/asset_dependency_browser.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/registry_list_choice.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/dialogs/file_name_dialog.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/tree/member_command.h"

namespace {
CLocalizedString s_Open("Open", "Image browser menu: confirm the selected cell");
CLocalizedString s_BrowseDependencies("Brows Asset Dependencies",
                                      "Image browser menu: what refers to the selected item and what it refers to");
constexpr int32_t kAtPointer = 22;
constexpr int32_t kCentred = 6;
} // namespace

void CImageBrowser::OpenContextMenu()
{
    CJWindow* root = GetRootWindow();
    CJPopupMenu* menu = new CJPopupMenu(root);
    auto hasSelection = [this] { return m_pGrid->GetSelected() >= 0; };
    menu->AddItem(new CJMenuItem(menu, s_Open.GetText().GetText(),
                                 new CMemberCommand([this] { Confirm(); }, hasSelection), 0));
    menu->AddItem(new CJMenuItem(
        menu, s_BrowseDependencies.GetText().GetText(),
        new CMemberCommand(
            [this] {
                VirtualArray* list = m_pGrid->GetList();
                CJWindow* owner = m_pParent != nullptr ? m_pParent : this;
                auto* browser = new CAssetDependencyBrowser(owner);
                owner->AddChildFront(browser);
                browser->SelectItem(GetListRegistry().IndexOf(list), GetSelectedItem());
            },
            hasSelection),
        0));
    if (CNewObjectRequest* request = m_pGrid->GetNewItemRequest())
    {
        menu->AddItem(new CJMenuItem(menu, NewItemTitle(*request).GetText(),
                                     new CMemberCommand([this] { CreateNewItem(); }), 0));
    }
    root->AddChildFront(menu, kAtPointer);
    menu->RefreshState();
}

void CImageBrowser::CreateNewItem()
{
    CNewObjectRequest* request = m_pGrid->GetNewItemRequest();
    if (request == nullptr)
        return;
    request->m_Location = m_pGrid->GetCurrentFolder();
    request->m_Title = NewItemTitle(*request);
    request->SetCallback(new CMemberCommand([this] { AddCreatedItem(); }));
    if (CFileNameDialog* dialog = request->OpenDialog(this))
    {
        dialog->SetModal(true);
        AddChildFront(dialog, kCentred);
    }
}

void CImageBrowser::AddCreatedItem()
{
    VirtualArray* list = m_pGrid->GetList();
    CNewObjectRequest* request = m_pGrid->GetNewItemRequest();
    if (list == nullptr || request == nullptr)
        return;
    const int32_t index = list->AddFromRequest(request);
    ShowFolders(list->GetFolderTree(), m_pMaker);
    ShowItem(index);
}
