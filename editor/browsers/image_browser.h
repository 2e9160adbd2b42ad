#pragma once

#include <cstdint>

#include "engine/core/lists/list_registry.h"
#include "engine/ui/dialogs/dialog.h"

class CCommandCallback;
class CFolderOnlySource;
class CImageBrowserWindow;
class CJButton;
class CJCheckBox;
class CJDropDown;
class CJListBox;
class CJStaticText;
class CListFolderTree;
class CSplitBar;

// Shows the items of a named list as a grid of thumbnails, folder by
// folder, the folders in a list beside the grid. With the list selector
// (mode 1) any registered list can be browsed; with a confirm text it is a
// chooser whose confirm button runs the confirm command and closes.
//
// Its settings section is its caption: "Split Bar Pos", "Popup Tree" and
// "Auto Load", written the moment they change.
class CImageBrowser : public CJDialog
{
public:
    static constexpr int32_t kWithListSelector = 1;
    // The split bar stays this far from either side.
    static constexpr int32_t kSplitBarReach = 20;

    // list null: the first registered list. The browser owns the confirm
    // command.
    CImageBrowser(CJWindow* parent, const CString& caption, int32_t mode, const char* confirmText,
                  CCommandCallback* confirmCommand, VirtualArray* list);
    ~CImageBrowser() override;

    // Browses the tree's list; a null maker makes name rows.
    void SetBrowsedList(CListFolderTree* tree, ReferenceFactory maker);
    // Shows the item's folder and selects its cell; an index outside the
    // list selects nothing.
    void SelectItem(int32_t itemIndex);
    // The selected cell's item index; -1 for none or a folder cell.
    int32_t GetSelectedItem() const;
    // "Open", "Brows Asset Dependencies" and "Create new <kind>" at the
    // pointer.
    void OpenContextMenu();
    // Asks for the new item's file in the file-name dialog; on completion
    // the item is added and selected.
    void CreateNewItem();

    void OnCommand(CJWindow* source, int32_t code) override;
    bool KeyDown(int32_t key) override;
    bool MouseWheel(int32_t steps, CPoint point) override;
    void SetRect(const CRect& rect) override;

    CJDropDown* GetListSelector() const { return m_pListSelector; }
    CJListBox* GetFolderList() const { return m_pFolderList; }
    CSplitBar* GetSplitBar() const { return m_pSplitBar; }
    CImageBrowserWindow* GetGrid() const { return m_pGrid; }
    CJStaticText* GetNameField() const { return m_pNameField; }
    CJButton* GetConfirmButton() const { return m_pConfirmButton; }
    CJButton* GetPopupTreeToggle() const { return m_pPopupTreeToggle; }
    CJCheckBox* GetAutoLoadBox() const { return m_pAutoLoadBox; }
    CJButton* GetLoadNowButton() const { return m_pLoadNowButton; }
    CListFolderTree* GetFolderTree() const { return m_pFolderTree; }
    bool IsPopupTree() const { return m_PopupTree != 0; }

private:
    // What SetBrowsedList does but for the new-item request, which stays:
    // its dialog may still be using it.
    void ShowFolders(CListFolderTree* tree, ReferenceFactory maker);
    void FillGrid();
    void SelectionChanged();
    void Confirm();
    void TogglePopupTree();
    void SetAutoLoad(bool autoLoad);
    void LayOut();
    void LayOutTitleRow();
    void RefreshLoadNow();
    // Shows the item's folder and selects its cell, as SelectItem does.
    void ShowItem(int32_t itemIndex);
    void AddCreatedItem();
    CString SettingsSection() const;

    CJDropDown* m_pListSelector;
    CJListBox* m_pFolderList;
    CSplitBar* m_pSplitBar;
    CImageBrowserWindow* m_pGrid;
    CJStaticText* m_pNameField;
    CJButton* m_pConfirmButton;
    CCommandCallback* m_pConfirmCommand;
    CJButton* m_pPopupTreeToggle;
    // What the widest of the toggle's captions needs inside its bevel.
    int32_t m_ToggleWidth = 0;
    CJCheckBox* m_pAutoLoadBox;
    CJButton* m_pLoadNowButton;
    CListFolderTree* m_pFolderTree; // not owned: the list's
    CFolderOnlySource* m_pFolderSource;
    ReferenceFactory m_pMaker;
    uint8_t m_Initialised;
    int32_t m_Top;
    int32_t m_Left;
    int32_t m_Mode;
    uint8_t m_PopupTree;
};
