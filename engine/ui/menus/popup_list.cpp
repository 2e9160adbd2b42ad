/*
 * Runs the list a drop-down opens: it sizes and places itself on the root, then turns presses and
 * keys into calls on its owner. A choice or a cancel goes through FinishPopup and a lost focus
 * through ClosePopup, so the owner decides what becomes of the popup. Either side may go first, so
 * m_pOwner is tested before use and cleared once the tie is cut.
 */
#include "engine/ui/menus/popup_list.h"

#include <algorithm>

#include "engine/core/lists/tree_source.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/drawing/texture_tiling.h"
#include "engine/ui/tree/window_font.h"

namespace {
constexpr int32_t POPUP_BUTTON = 0;
constexpr int32_t POPUP_UNLIMITED_WIDTH_UNITS = 999999;
constexpr uint32_t MOST_ROWS = 20;
// Trees this short open completely, so they need no room to grow.
constexpr uint32_t SMALL_TREE_ITEMS = 15;
constexpr uint32_t TREE_GROWTH_ROWS = 30;
} // namespace

CJPopupList::CJPopupList(CJDropDown* owner)
    : CJListBox(owner, owner->GetSource(), nullptr, POPUP_UNLIMITED_WIDTH_UNITS, true)
    , m_pOwner(owner)
    , m_Expanding(false)
    , m_PressedInside(false)
{
    SetModal(true);
    SetTransparent(false);
    uint32_t rows = static_cast<uint32_t>(GetRowCount());
    VirtualArray* list = m_pSource != nullptr ? m_pSource->GetList() : nullptr;
    // A larger tree gets spare rows to expand into: 12 rows shown of 40 items ask for 42 and get
    // the limit of 20. A flat list of 6 rows gets exactly 6. A tree without a list counts as
    // large.
    if (m_TreeMode && !(list != nullptr && list->GetCount() < SMALL_TREE_ITEMS))
        rows += TREE_GROWTH_ROWS;
    SetVisibleRows(std::min(rows, MOST_ROWS));

    // In front, with the keys, which it gives back as it goes.
    CJWindow* root = owner->GetRootWindow();
    root->AddChildFront(this, 0);
    const CRect& ownerRect = owner->GetScreenRect();
    const CRect& rootRect = root->GetScreenRect();
    int32_t height = GetHeight();
    int32_t top = ownerRect.bottom;
    // Below the owner first, then above, then against the root's bottom edge. With the root ending
    // at 768 and the owner from 700 to 720, a height of 200 would reach 920, so the top becomes
    // 500.
    if (top + height > rootRect.bottom)
        top = ownerRect.top - height;
    if (top < 0)
        top = rootRect.bottom - height;
    MoveTo(ownerRect.left - rootRect.left, top - rootRect.top);
    // Comes after the move, since it checks the right edge at the final position.
    FitWidthToRows();
}

CJPopupList::~CJPopupList()
{
    LetGoOfOwner();
}

void CJPopupList::TearDown()
{
    // Torn down with the root before its owner: the owner must neither
    // delete it again nor close it when unlinking takes its focus.
    LetGoOfOwner();
    CJListBox::TearDown();
}

// Does nothing the second time, so TearDown and the destructor can both call it.
void CJPopupList::LetGoOfOwner()
{
    if (m_pOwner != nullptr)
        m_pOwner->ForgetPopup();
    m_pOwner = nullptr;
}

void CJPopupList::CentreSelection()
{
    int32_t visible = static_cast<int32_t>(m_VisibleRows);
    int32_t first = std::max(0, m_Selection - visible / 2);
    int32_t rows = GetRowCount();
    // Near the end the last full page is shown instead: with 100 rows, 20 visible and row 95
    // selected, first is 85 and the scroll starts at row 80. Without a selection first is 0, and a
    // list shorter than the page goes negative here and is clamped to 0.
    int32_t scroll = GetRowHeight() * (rows < visible + first ? rows - visible : first);
    scroll = std::clamp(scroll, 0, GetMaximumScroll());
    m_ScrollTarget = scroll;
    JumpScroll(scroll);
}

void CJPopupList::Draw(CFrameInterface& frame)
{
    if (!IsTransparent())
        TileTexture(frame, GetWindowTexture(), CRect{0, 0, GetWidth(), GetHeight()});
    DrawRows(frame, true);
    StepScroll();
}

void CJPopupList::SendCommand(int32_t code)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnCommand(this, code);
}

bool CJPopupList::MouseDown(int32_t button, CPoint point)
{
    if (!RectContains(m_ScreenRect, point))
    {
        m_PressedInside = false;
        // No member is touched after FinishPopup, so the owner may get rid of the popup during the
        // call.
        if (CJDropDown* owner = m_pOwner)
            owner->FinishPopup(false);
        return true;
    }
    m_PressedInside = button == POPUP_BUTTON;
    return CJListBox::MouseDown(button, point);
}

bool CJPopupList::MouseUp(int32_t button, CPoint point)
{
    // Read before the flag is cleared. The flag starts false, so releasing the button that opened
    // the popup chooses nothing.
    bool released = button == POPUP_BUTTON && m_PressedInside && RectContains(m_ScreenRect, point);
    if (button == POPUP_BUTTON)
        m_PressedInside = false;
    bool handled = CJListBox::MouseUp(button, point);
    if (!released || m_Selection < 0)
        return handled;
    const CListRow& row = m_Rows[static_cast<size_t>(m_Selection)];
    if (row.m_HasChildren)
    {
        if (row.m_Expanded)
            Collapse(m_Selection);
        else
            Expand(m_Selection);
        return true;
    }
    if (CJDropDown* owner = m_pOwner)
        owner->FinishPopup(true);
    return true;
}

bool CJPopupList::KeyDown(int32_t key)
{
    CJDropDown* owner = m_pOwner;
    if (owner != nullptr && (key == KEY_ENTER || key == CJDropDown::KEY_F4) && m_Selection >= 0)
    {
        owner->FinishPopup(true);
        return true;
    }
    if (owner != nullptr && key == KEY_ESCAPE)
    {
        owner->FinishPopup(false);
        return true;
    }
    return CJListBox::KeyDown(key);
}

void CJPopupList::SetFocused(bool focused)
{
    CJListBox::SetFocused(focused);
    if (focused || m_Expanding || m_pOwner == nullptr || IsDying())
        return;
    m_pOwner->ClosePopup();
}

void CJPopupList::Expand(int32_t row)
{
    m_Expanding = true;
    CJListBox::Expand(row);
    m_Expanding = false;
    // The new rows may hold wider text, so it is measured before the width is fitted.
    MeasureWidestText();
    FitWidthToRows();
}

void CJPopupList::FitWidthToRows()
{
    const int32_t unit = GetFontHeight(m_pFont) / 5;
    const int32_t bar = m_pScrollBar != nullptr ? m_pScrollBar->GetWidth() : 0;
    // A font height of 15 makes the unit 3, so text of 120 and a bar of 16 give 120 + 6 + 3 + 16 =
    // 145.
    SetWidth(std::min(m_WidestText, m_MaximumWidth) + 2 * unit + 3 + bar);
    CJWindow* root = GetRootWindow();
    if (root != nullptr && m_ScreenRect.right > root->GetScreenRect().right)
        MoveTo(m_Rect.left - (m_ScreenRect.right - root->GetScreenRect().right), m_Rect.top);
}
