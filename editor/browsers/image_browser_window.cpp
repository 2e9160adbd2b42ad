/*
 * Fills, lays out and steers the grid of cells. The owner sets the list and its maker first, then
 * fills a folder, which appends cells and lays them out. Adding cells or resizing marks the layout
 * dirty, and Layout does its work only while that mark is set. Mouse and keys both end in Select,
 * which scrolls, loads a placeholder and tells the parent. The selection is an index into the
 * cells, so emptying the grid resets it together with them.
 */
#include "editor/browsers/image_browser_window.h"

#include <algorithm>

#include "editor/browsers/browser_cell_refs.h"
#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_item.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/list_folder_tree.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/object/libraries/new_object_request.h"
#include "engine/ui/tree/key_codes.h"

namespace {
constexpr int32_t kLeftButton = 0;
constexpr int32_t kRightButton = 1;
constexpr int32_t kContextMenuKey = 18;
} // namespace

CImageBrowserWindow::CImageBrowserWindow(CJWindow* parent)
    : CJWindow(parent, "Image Browser Window")
    , m_pNewItemRequest(nullptr)
    , m_pMaker(&MakeNameOnlyRef)
    , m_LayoutDirty(true)
    , m_LayingOut(false)
    , m_Selected(-1)
    , m_pList(nullptr)
    , m_LoadDue(0)
    , m_Hovered(-1)
    , m_AutoLoad(true)
    , m_pLabelFont(nullptr)
{
    SetFifthColorRGB(101, 91, 85);
    // The grid takes the keys when the browser opens.
    SetTabStop(true);
    CFont* labels = GetFontLibrary().FindFont("Small Gold");
    // Without the label font the window's own font serves. Cells also accept a null font and then
    // reserve no room for a label.
    m_pLabelFont = labels != nullptr ? labels : GetFont();
}

CImageBrowserWindow::~CImageBrowserWindow()
{
    for (CImageBrowserItem* item : m_Items)
        delete item;
    // The grid owns its cells and the request, but not the list.
    delete m_pNewItemRequest;
}

// The list, maker, request and current folder stay as they are, and the parent is not told that
// the selection is gone.
void CImageBrowserWindow::Empty()
{
    m_Selected = -1;
    m_LoadDue = 0;
    for (CImageBrowserItem* item : m_Items)
        delete item;
    m_Items.clear();
    SetScrollPosition(0, 0);
    m_Hovered = -1;
    m_LayoutDirty = true;
}

void CImageBrowserWindow::SetList(VirtualArray* list, ReferenceFactory maker)
{
    m_pList = list;
    // m_pMaker is never null after this, so MakeThumbnail can call it unchecked. Cells already
    // made are not rebuilt.
    m_pMaker = maker != nullptr ? maker : &MakeNameOnlyRef;
}

void CImageBrowserWindow::SetNewItemRequest(CNewObjectRequest* request)
{
    // Setting the same request again must do nothing, or the delete below would free the object
    // that is about to be stored.
    if (request == m_pNewItemRequest)
        return;
    delete m_pNewItemRequest;
    m_pNewItemRequest = request;
}

// Cells are added to those already there, so a caller that wants only this folder empties the grid
// first.
void CImageBrowserWindow::FillFolder(CListFolderTree* tree, int32_t node, bool recursive)
{
    if (!recursive)
    {
        m_CurrentFolder = tree->GetPath(node);
        if (node != tree->GetRoot())
            AddFolderCell(tree, tree->GetParent(node), "Parent Folder");
        const uint32_t count = tree->GetChildCount(node);
        for (uint32_t i = 0; i < count; ++i)
        {
            const int32_t child = tree->GetChild(node, i);
            // A node without children is an item and gets its cell from AddItemsBelow, after all
            // the folder cells.
            if (tree->GetChildCount(child) != 0)
                AddFolderCell(tree, child, "Large Folder");
        }
    }
    AddItemsBelow(tree, node, recursive);
    Layout();
}

void CImageBrowserWindow::AddItemsBelow(CListFolderTree* tree, int32_t node, bool recursive)
{
    const uint32_t count = tree->GetChildCount(node);
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t child = tree->GetChild(node, i);
        if (tree->GetChildCount(child) == 0)
            AddItemCell(child);
        else if (recursive)
            AddItemsBelow(tree, child, true);
    }
}

void CImageBrowserWindow::AddFolderCell(CListFolderTree* tree, int32_t node, const char* textureName)
{
    // The node stored in the cell is what makes it a folder. For the parent's cell it is the
    // parent's node, so the label shows the parent's name.
    m_Items.push_back(new CImageBrowserItem(new CFolderIconRef(tree->GetList(), node, textureName), false,
                                            tree->GetDisplayName(node), m_pLabelFont, node));
    m_LayoutDirty = true;
}

CResourceRef* CImageBrowserWindow::MakeThumbnail(int32_t itemIndex)
{
    CResourceRef* made = m_pMaker(m_pList, itemIndex);
    // A maker may return null for an item. The name-only reference then stands in, since a cell
    // reads its reference's bounds at once.
    return made != nullptr ? made : MakeNameOnlyRef(m_pList, itemIndex);
}

void CImageBrowserWindow::AddItemCell(int32_t itemIndex)
{
    const CString label =
        m_pList != nullptr ? TextOfFileName(m_pList->GetName(static_cast<uint32_t>(itemIndex)).FilePart()) : CString();
    // Three cases need no placeholder: no list, an item already loaded, and a maker that shows
    // only the name. The null test must come first because the next one uses the list.
    const bool ready =
        m_pList == nullptr || m_pList->IsItemLoaded(static_cast<uint32_t>(itemIndex)) || m_pMaker == &MakeNameOnlyRef;
    if (ready)
        m_Items.push_back(new CImageBrowserItem(MakeThumbnail(itemIndex), false, label, m_pLabelFont, -1));
    else
    {
        m_Items.push_back(
            new CImageBrowserItem(new CPlaceholderRef(m_pList, itemIndex), true, label, m_pLabelFont, -1));
        // Each placeholder sets the due time anew, so the first load comes 1.5 seconds after the
        // last one was added.
        MakeLoadDue(kFirstLoadDelayMs);
    }
    m_LayoutDirty = true;
}

void CImageBrowserWindow::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    // While Layout sets the content size, a SetRect that comes back here must not start another
    // layout.
    if (!m_LayingOut)
    {
        m_LayoutDirty = true;
        Layout();
    }
}

void CImageBrowserWindow::CloseRow(size_t first, size_t end, int32_t rowHeight)
{
    for (size_t i = first; i < end; ++i)
    {
        // Pushed down so that the row shares one bottom.
        CImageBrowserItem* item = m_Items[i];
        // In a row 120 high, a cell 90 high moves down by 30 and the tallest stays put.
        const int32_t pushedDown = rowHeight - item->m_Height;
        item->m_CellTop += pushedDown;
        item->m_CellBottom += pushedDown;
    }
}

void CImageBrowserWindow::Layout()
{
    if (!m_LayoutDirty)
        return;
    m_LayoutDirty = false;
    const int32_t margin = GetMargin();
    const int32_t right = GetClientWidth() - margin;
    int32_t x = margin;
    int32_t y = margin;
    int32_t rowHeight = 0;
    int32_t widest = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        CImageBrowserItem* item = m_Items[i];
        // With margin 4 and right at 200, cells 84 wide start at 4 and 88, and a third would end
        // at 256, so it wraps. The test x > margin keeps a cell wider than the grid on a row of
        // its own instead of leaving an empty row before it.
        if (x > margin && x + item->m_Width > right)
        {
            // The row's height is known only once its last cell is in, so the cells are placed at
            // the top first and pushed down here.
            CloseRow(rowStart, i, rowHeight);
            y += rowHeight;
            x = margin;
            rowHeight = 0;
            rowStart = i;
        }
        item->m_CellLeft = x;
        item->m_CellTop = y;
        item->m_CellRight = x + item->m_Width;
        item->m_CellBottom = y + item->m_Height;
        x += item->m_Width;
        widest = std::max(widest, x);
        rowHeight = std::max(rowHeight, item->m_Height);
    }
    // The loop closes a row only when another begins, so the last one is closed here. With no
    // cells the range is empty.
    CloseRow(rowStart, m_Items.size(), rowHeight);
    m_LayingOut = true;
    SetContentSize(widest, y + rowHeight + margin);
    m_LayingOut = false;
}

CImageBrowserItem* CImageBrowserWindow::GetSelectedCell() const
{
    return m_Selected >= 0 && static_cast<size_t>(m_Selected) < m_Items.size()
               ? m_Items[static_cast<size_t>(m_Selected)]
               : nullptr;
}

int32_t CImageBrowserWindow::FindItemCell(int32_t itemIndex) const
{
    // Folder cells answer -1, so a search for -1 would find the first of them.
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i]->GetItemIndex() == itemIndex)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t CImageBrowserWindow::CellAt(CPoint contentPoint) const
{
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        const CImageBrowserItem* item = m_Items[i];
        // Right and bottom edges are excluded, so a point on the border of two neighbours belongs
        // to only one.
        if (contentPoint.x >= item->m_CellLeft && contentPoint.x < item->m_CellRight &&
            contentPoint.y >= item->m_CellTop && contentPoint.y < item->m_CellBottom)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void CImageBrowserWindow::ScrollIntoView(int32_t cell)
{
    if (cell < 0 || static_cast<size_t>(cell) >= m_Items.size())
        return;
    // The cell's place may be out of date, so pending layout is done before it is read.
    Layout();
    const CImageBrowserItem* item = m_Items[static_cast<size_t>(cell)];
    const CWindowScrollState* scroll = FindScrollState();
    const int32_t top = scroll != nullptr ? scroll->m_ScrollY : 0;
    const int32_t height = GetClientHeight();
    // It scrolls no further than needed: a cell from 300 to 400 in a view 250 high at 0 scrolls to
    // 150.
    if (item->m_CellTop < top)
        SetScrollY(item->m_CellTop);
    else if (item->m_CellBottom > top + height)
        SetScrollY(item->m_CellBottom - height);
}

void CImageBrowserWindow::Select(int32_t cell)
{
    m_Selected = cell >= 0 && static_cast<size_t>(cell) < m_Items.size() ? cell : -1;
    ScrollIntoView(m_Selected);
    // A selected placeholder loads at once, even with Auto Load off, and before the parent hears
    // of it. Selecting the same cell again sends the code again.
    if (CImageBrowserItem* item = GetSelectedCell(); item != nullptr && item->IsUnloaded())
        LoadCell(m_Selected);
    SendCommand(1);
}

bool CImageBrowserWindow::MouseDown(int32_t button, CPoint point)
{
    if (CJWindow::MouseDown(button, point))
        return true;
    if (button != kLeftButton && button != kRightButton)
        return false;
    // A press on empty space clears the selection. The right button selects first too, so the
    // menu's commands act on the cell under the pointer.
    Select(CellAt(ToContent(point)));
    if (button == kRightButton)
        OpenContextMenu();
    return true;
}

bool CImageBrowserWindow::DoubleClick(int32_t button, CPoint point, bool& continueAsPress)
{
    if (CJWindow::DoubleClick(button, point, continueAsPress))
        return true;
    // The point is not looked up again. The selection left by the earlier press is what gets
    // confirmed.
    if (button != kLeftButton || m_Selected < 0)
        return false;
    SendCommand(0);
    return true;
}

bool CImageBrowserWindow::KeyDown(int32_t key)
{
    // Tested before the empty check, so the menu, and with it the new-item command, can be reached
    // in an empty grid.
    if (key == kContextMenuKey)
    {
        OpenContextMenu();
        return true;
    }
    if (m_Items.empty())
        return false;
    const bool back = key == KEY_UP || key == KEY_LEFT;
    const bool forward = key == KEY_DOWN || key == KEY_RIGHT;
    if (back || forward)
    {
        const int32_t last = static_cast<int32_t>(m_Items.size()) - 1;
        int32_t next = m_Selected < 0 ? (back ? 0 : last) : m_Selected + (back ? -1 : 1);
        // At an end the key is swallowed.
        if (next < 0 || next > last)
            return true;
        Select(next);
        return true;
    }
    if (key == KEY_ENTER && m_Selected >= 0)
    {
        SendCommand(0);
        return true;
    }
    return CJWindow::KeyDown(key);
}

bool CImageBrowserWindow::IsPointerOver(const CImageBrowserItem& cell) const
{
    const CPoint screen = GetMouseState().GetPosition();
    // A cell scrolled out of view still has a place in the content, so the pointer must be inside
    // the visible part before the cells are compared.
    if (!RectContains(m_VisibleRect, screen))
        return false;
    const CPoint point = ToContent(screen);
    return point.x >= cell.m_CellLeft && point.x < cell.m_CellRight && point.y >= cell.m_CellTop &&
           point.y < cell.m_CellBottom;
}

void CImageBrowserWindow::OpenContextMenu()
{
    // Under any other kind of parent, or none, no menu opens.
    if (auto* browser = dynamic_cast<CImageBrowser*>(m_pParent))
        browser->OpenContextMenu();
}
