#pragma once

#include <cstdint>

#include "engine/ui/dialogs/dialog.h"

class CJButton;
class CJDropDown;
class CJListBox;
class CNewObjectRequest;
class VirtualArray;

// Any registered list, its items by folder: "Edit" opens the selected
// item of a list of objects in the property window, "New" creates an item.
// The chosen list is remembered as "Selected List".
class CListBrowser : public CJDialog
{
public:
    explicit CListBrowser(CJWindow* parent);
    ~CListBrowser() override;

    void OnCommand(CJWindow* source, int32_t code) override;
    bool KeyDown(int32_t key) override;
    void SetRect(const CRect& rect) override;

    CJDropDown* GetListSelector() const { return m_pListSelector; }
    CJListBox* GetItemList() const { return m_pItemList; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    CJButton* GetNewButton() const { return m_pNewButton; }
    VirtualArray* GetSelectedList() const { return m_pSelectedList; }
    CNewObjectRequest* GetNewItemRequest() const { return m_pNewItemRequest; }

private:
    // The selected list's items, its request and the buttons' states.
    void FillItems();
    void ShowItems();
    void CreateNewItem();
    void AddCreatedItem();

    CJDropDown* m_pListSelector;
    CJListBox* m_pItemList;
    CJButton* m_pEditButton;
    CJButton* m_pNewButton;
    int32_t m_ListBottomSpace;
    // 0 until the layout knows its spaces.
    int32_t m_ButtonBottomSpace;
    CNewObjectRequest* m_pNewItemRequest;
    VirtualArray* m_pSelectedList;
};
