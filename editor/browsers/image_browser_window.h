#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/lists/list_registry.h"
#include "engine/ui/tree/window.h"

class CImageBrowserItem;
class CListFolderTree;
class CNewObjectRequest;

// The image browser's grid of cells: thumbnails of a list's items, and the
// pictures of its folders, laid out in rows that share their bottom edge.
//
// Items not loaded yet show a placeholder and load one at a time while the
// grid updates: the selected placeholder first, then the one under the
// pointer, then the first; each load makes the next wait twice as long as
// it took (at most 10 s), so that browsing stays smooth. The loaded
// pictures take their cells together once Auto Load has no placeholder
// left to load and the pointer is off the grid: the cells are laid out
// again for them, and until then every cell keeps its place.
//
// Tells its parent code 1 when the selection changes and code 0 to confirm
// the selected cell (double-click, Enter, "Open").
class CImageBrowserWindow : public CJWindow
{
public:
    static constexpr uint32_t kFirstLoadDelayMs = 1500;
    static constexpr uint32_t kLongestLoadDelayMs = 10000;

    explicit CImageBrowserWindow(CJWindow* parent);
    ~CImageBrowserWindow() override;

    // No cells, no selection, nothing due, scrolled to the top.
    void Empty();
    // The cells of a folder node of the tree: with folders, the current
    // folder becomes the node's path and the parent's and sub-folders'
    // cells come first; recursive (no folders), the items of every folder
    // below as well, depth first.
    void FillFolder(CListFolderTree* tree, int32_t node, bool recursive);
    void SetList(VirtualArray* list, ReferenceFactory maker);
    // The new-item request the list gives; owned, replacing the one before.
    void SetNewItemRequest(CNewObjectRequest* request);

    // Places the cells again when they changed.
    void Layout();
    void MarkLayoutDirty() { m_LayoutDirty = true; }

    // The cell becomes the selection (-1 none), is scrolled into view and
    // loaded when a placeholder; the parent hears code 1.
    void Select(int32_t cell);
    void ScrollIntoView(int32_t cell);
    int32_t FindItemCell(int32_t itemIndex) const;

    bool HasPlaceholder() const;
    // The next placeholder: the selected cell's, the hovered cell's, or the
    // first; -1 when none is left.
    int32_t NextPlaceholder() const;
    void LoadCell(int32_t cell);
    void LoadEveryPlaceholder();
    bool IsPointerOverGrid() const;
    // Off clears the due load; on makes one due at once when a placeholder
    // waits.
    void SetAutoLoad(bool autoLoad);
    bool IsAutoLoad() const { return m_AutoLoad; }
    // A due time of 0 means none, so a time landing on 0 is kept as 1.
    void MakeLoadDue(uint32_t delayMs);
    uint32_t GetLoadDue() const { return m_LoadDue; }

    void Update(float step) override;
    void Draw(CFrameInterface& frame) override;
    bool DoubleClick(int32_t button, CPoint point, bool& continueAsPress) override;
    bool MouseDown(int32_t button, CPoint point) override;
    bool KeyDown(int32_t key) override;
    void SetRect(const CRect& rect) override;

    uint32_t GetCellCount() const { return static_cast<uint32_t>(m_Items.size()); }
    CImageBrowserItem* GetCell(uint32_t cell) const { return m_Items[cell]; }
    int32_t GetSelected() const { return m_Selected; }
    CImageBrowserItem* GetSelectedCell() const;
    int32_t GetHovered() const { return m_Hovered; }
    VirtualArray* GetList() const { return m_pList; }
    CNewObjectRequest* GetNewItemRequest() const { return m_pNewItemRequest; }
    const CFileName& GetCurrentFolder() const { return m_CurrentFolder; }
    CFont* GetLabelFont() const { return m_pLabelFont; }
    // The cell under a point in content coordinates, -1 on empty space.
    int32_t CellAt(CPoint contentPoint) const;

private:
    void AddFolderCell(CListFolderTree* tree, int32_t node, const char* textureName);
    void AddItemCell(int32_t itemIndex);
    void AddItemsBelow(CListFolderTree* tree, int32_t node, bool recursive);
    // Closes the row of cells first..end: each is pushed down to the row's
    // bottom.
    void CloseRow(size_t first, size_t end, int32_t rowHeight);
    CResourceRef* MakeThumbnail(int32_t itemIndex);
    // The loaded pictures take their placeholders' places once no cell can
    // move under a person's aim: Auto Load has nothing left to load and the
    // pointer is off the grid.
    void ShowLoadedPicturesWhenStill();
    void ShowLoadedPictures();
    // The selection moved by the keys: scrolled into view, loaded, told.
    void OpenContextMenu();
    bool IsPointerOver(const CImageBrowserItem& cell) const;

    CNewObjectRequest* m_pNewItemRequest;
    std::vector<CImageBrowserItem*> m_Items;
    ReferenceFactory m_pMaker;
    bool m_LayoutDirty;
    bool m_LayingOut;
    int32_t m_Selected;
    VirtualArray* m_pList;
    uint32_t m_LoadDue;
    int32_t m_Hovered;
    bool m_AutoLoad;
    CFont* m_pLabelFont;
    CFileName m_CurrentFolder;
};
