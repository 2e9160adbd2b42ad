/*
 * Links a drop-down over the list registry with an item list and the editor's settings. The
 * selector's ids are registry indices, which GetChosenList turns into a list, while the settings
 * keep the list's name. In the item list, ids below the list's count are items and ids from the
 * count on belong to folders of its tree; OpenSelectedItem and AimNewItemRequest both depend on
 * that split.
 */
#include "editor/browsers/registry_list_choice.h"

#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/settings/settings.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"

namespace {
const char kSelectedListKey[] = "Selected List";
constexpr size_t kLongestListName = 100;
CLocalizedString s_CreateNewItem("Create new ", "Followed by the kind of item, as in \"Create new Sound\"");
} // namespace

void SelectStoredList(CJDropDown* selector, const CString& section)
{
    CListRegistry& registry = GetListRegistry();
    if (registry.GetCount() == 0)
        return;
    // Room for 100 characters and the closing zero, cleared so that it is a proper string even
    // when no settings file is read.
    char stored[kLongestListName + 1] = {};
    if (const char* file = GetEditorSettingsFileName())
        ReadSettingString(file, section.GetText(), kSelectedListKey, stored, sizeof(stored));
    int32_t index = 0;
    // The name is looked up instead of trusting a stored index, so a list that moved from entry 3
    // to entry 5 is still found.
    for (uint32_t i = 0; i < registry.GetCount(); ++i)
        if (registry.GetEntry(i).listName.Compare(stored) == 0)
        {
            index = static_cast<int32_t>(i);
            break;
        }
    selector->SelectItem(index, true);
}

void StoreSelectedList(CJDropDown* selector, const CString& section)
{
    VirtualArray* list = GetChosenList(selector);
    const char* file = GetEditorSettingsFileName();
    if (list == nullptr || file == nullptr)
        return;
    // The entry is used without a null test because GetChosenList took this list from the same
    // registry.
    const CListRegistryEntry* entry = GetListRegistry().FindEntry(list);
    WriteSettingString(file, section.GetText(), kSelectedListKey, entry->listName.GetText());
}

VirtualArray* GetChosenList(const CJDropDown* selector)
{
    const int32_t index = selector->GetSelectedId();
    CListRegistry& registry = GetListRegistry();
    if (index < 0 || static_cast<uint32_t>(index) >= registry.GetCount())
        return nullptr;
    return registry.GetEntry(static_cast<uint32_t>(index)).list;
}

void ShowListItems(CJListBox* items, VirtualArray* list)
{
    // The rows of a list of objects show their display names, which loads
    // the objects, and a broken file ends the program: the round being
    // edited is written first, so that nothing edited is lost.
    if (list != nullptr && list->HoldsObjects())
        SaveEditedRound();
    // A null list has no tree either, so it takes the last branch and reaches the item list as a
    // null source.
    CListFolderTree* tree = list != nullptr ? list->GetFolderTree() : nullptr;
    if (tree != nullptr)
        items->SetSource(tree, nullptr, false);
    else
        items->SetSourceWithOwner(list, nullptr);
}

void OpenSelectedItem(CJListBox* items, VirtualArray* list)
{
    const int32_t row = items->GetSelectedId();
    // In a list of 40 items row 39 can open, while row 40 is already past the items. HoldsObjects
    // is asked before GetItem because only such lists have an object to show.
    if (list == nullptr || !list->HoldsObjects() || row < 0 || static_cast<uint32_t>(row) >= list->GetCount())
        return;
    // Loading may end the program on a broken file: the round being edited
    // is written first, so that nothing edited is lost.
    if (!list->IsItemLoaded(static_cast<uint32_t>(row)))
        SaveEditedRound();
    CObject* object = list->GetItem(static_cast<uint32_t>(row));
    OpenObjectProperties(object, object);
}

bool HandleBrowserKey(CJWindow& dialog, int32_t key)
{
    if (key == KEY_ESCAPE)
    {
        dialog.RequestClose();
        return true;
    }
    return false;
}

void AimNewItemRequest(CNewObjectRequest* request, CJListBox* items, VirtualArray* list)
{
    // With 40 items, row 42 gives its folder's path and row 7 the folder part of its item's name.
    // With nothing selected the location already in the request stays, while the title is set in
    // every case.
    const int32_t row = items->GetSelectedId();
    if (row >= 0 && list != nullptr)
    {
        CListFolderTree* tree = list->GetFolderTree();
        if (static_cast<uint32_t>(row) >= list->GetCount() && tree != nullptr)
            request->m_Location = tree->GetPath(row);
        else if (static_cast<uint32_t>(row) < list->GetCount())
            request->m_Location = list->GetName(static_cast<uint32_t>(row)).FolderPart();
    }
    request->m_Title = NewItemTitle(*request);
}

CString NewItemTitle(const CNewObjectRequest& request)
{
    CString title = s_CreateNewItem.GetText();
    title += request.m_TypeName;
    return title;
}
