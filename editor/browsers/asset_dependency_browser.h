#pragma once

#include <cstdint>

#include "editor/browsers/asset_reference_visitor.h"
#include "engine/ui/dialogs/dialog.h"

class CJButton;
class CJDropDown;
class CJHeader;
class CJListBox;
class VirtualArray;

// For one item of one registered list: which items of every list refer to
// it ("referenced by", above) and which items it refers to ("references",
// below). A result row opened (double-click, Enter) becomes the item shown.
// Both result lists have a header "Type", "Name", "Property", "Path"; the
// upper one's widths are saved when the dialog closes and both take them
// when it opens.
class CAssetDependencyBrowser : public CJDialog
{
public:
    explicit CAssetDependencyBrowser(CJWindow* parent);
    ~CAssetDependencyBrowser() override;

    // Selects the registry's list and its item, and searches at once. An
    // item outside the list selects nothing.
    void SelectItem(int32_t listIndex, int32_t itemIndex);
    // Every object of every list of objects is loaded and asked for its
    // references; the screen keeps answering between lists.
    void FindReferencesTo(VirtualArray* list, int32_t itemIndex);
    // Both searches for the selected item, or both lists emptied.
    void ShowDependencies();

    void OnCommand(CJWindow* source, int32_t code) override;
    bool KeyDown(int32_t key) override;
    void SetRect(const CRect& rect) override;

    CJHeader* GetUpperHeader() const { return m_pUpperHeader; }
    CJHeader* GetLowerHeader() const { return m_pLowerHeader; }
    CJListBox* GetReferencedByList() const { return m_pReferencedBy; }
    CJListBox* GetReferencesList() const { return m_pReferences; }
    CJDropDown* GetListSelector() const { return m_pListSelector; }
    CJListBox* GetItemList() const { return m_pItemList; }
    CJButton* GetEditButton() const { return m_pEditButton; }
    VirtualArray* GetSelectedList() const { return m_pSelectedList; }
    CAssetReferenceVisitor& GetUpwardSearch() { return m_Upward; }
    CAssetReferenceVisitor& GetDownwardSearch() { return m_Downward; }

protected:
    void TearDown() override;

private:
    // Once, whichever of closing and deleting comes first.
    void SaveColumnWidths();
    CJHeader* MakeHeader();
    CJListBox* MakeResultList(CAssetReferenceVisitor& search, CJHeader* header);
    void FillItems();
    void ShowResults();
    // Widens the columns of short words (the list, the name, the property)
    // to what the results hold, up to a share of the list.
    void FitColumnsToResults();
    void OpenResult(const CAssetReferenceVisitor& search, CJListBox* rows);

    CJHeader* m_pUpperHeader;
    CJListBox* m_pReferencedBy;
    CJHeader* m_pLowerHeader;
    CJListBox* m_pReferences;
    CJDropDown* m_pListSelector;
    CJListBox* m_pItemList;
    CJButton* m_pEditButton;
    int32_t m_ListBottomSpace;
    // 0 until the layout knows its spaces.
    int32_t m_ButtonBottomSpace;
    VirtualArray* m_pSelectedList;
    CAssetReferenceVisitor m_Upward;
    CAssetReferenceVisitor m_Downward;
    bool m_WidthsSaved;
};
