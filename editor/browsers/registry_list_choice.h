#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

class CJDropDown;
class CJWindow;
class CJListBox;
class CNewObjectRequest;
class VirtualArray;

// What the list browser and the asset dependency browser share: a
// selector over the registered lists remembered as "Selected List" in the
// dialog's settings section, an item list showing the selected list, and
// opening or creating its items.

// Selects the list named by "Selected List" without notice; a name no
// longer registered (or none) selects the first list.
void SelectStoredList(CJDropDown* selector, const CString& section);
void StoreSelectedList(CJDropDown* selector, const CString& section);
// The registered list the selector shows; null when none.
VirtualArray* GetChosenList(const CJDropDown* selector);
// The item list shows the list's folder tree, or the list itself when it
// has none.
void ShowListItems(CJListBox* items, VirtualArray* list);
// The selected row's item of a list that holds objects opens in the
// property window; folder rows and other lists do nothing.
void OpenSelectedItem(CJListBox* items, VirtualArray* list);
// The browsers' keys: Escape closes the dialog (Enter presses the button
// that opens the selected item, the dialog's default); false for any other
// key.
bool HandleBrowserKey(CJWindow& dialog, int32_t key);
// Prepares the list's request for an item beside the selected row: its
// location is the row's folder, its title "Create new <kind>".
void AimNewItemRequest(CNewObjectRequest* request, CJListBox* items, VirtualArray* list);
// "Create new " and the request's kind of item.
CString NewItemTitle(const CNewObjectRequest& request);
