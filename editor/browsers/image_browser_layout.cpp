// Where the image browser's parts go: the folder list beside the grid with
// the split bar between them, or folded into one row above the grid; the
// name field and the confirm button below the grid; the load controls in
// the title row.

#include <algorithm>

#include "editor/browsers/image_browser.h"
#include "editor/browsers/image_browser_window.h"
#include "editor/browsers/split_bar.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/static_text.h"

void CImageBrowser::SetRect(const CRect& rect)
{
    CJDialog::SetRect(rect);
    // LayOut uses most controls without a null check, so until m_Initialised is set a new
    // rectangle goes to the base class alone.
    if (m_Initialised != 0)
        LayOut();
}

void CImageBrowser::LayOutTitleRow()
{
    const CJWindow* toggle = GetTransparencySwitch();
    if (toggle == nullptr)
        return;
    const int32_t bevel = GetBevelWidth();
    const CRect& at = toggle->GetRect();
    const int32_t height = at.bottom - at.top;
    // The row is built from right to left. With the switch at 300, a bevel of 2 and widths of 60
    // and 80, the button starts at 238 and the box at 156.
    m_pLoadNowButton->SetRectXYWH(at.left - bevel - m_pLoadNowButton->GetWidth(), at.top,
                                  m_pLoadNowButton->GetWidth(), height);
    m_pAutoLoadBox->SetRectXYWH(m_pLoadNowButton->GetRect().left - bevel - m_pAutoLoadBox->GetWidth(), at.top,
                                m_pAutoLoadBox->GetWidth(), height);
}

void CImageBrowser::LayOut()
{
    if (m_Initialised == 0)
        return;
    LayOutTitleRow();
    const int32_t margin = GetMargin();
    const int32_t spacing = GetSpacing();
    const int32_t right = GetWidth() - margin;
    // Room for the confirm row is taken off first. With height 300, margin 10, spacing 5 and a
    // button 20 high, the grid ends at 265 and the button fills 270 to 290.
    int32_t bottom = GetHeight() - margin;
    if (m_pConfirmButton != nullptr)
        bottom -= m_pConfirmButton->GetHeight() + spacing;

    m_pSplitBar->SetRange(kSplitBarReach, GetWidth() - kSplitBarReach);
    // The range follows the current width, so it is set before the bar is moved to its own
    // position. The split is read back afterwards, and everything below uses that value.
    m_pSplitBar->MoveToX(m_pSplitBar->GetRect().left);
    const int32_t splitX = m_pSplitBar->GetRect().left;
    const int32_t toggleHeight = m_pPopupTreeToggle->GetHeight();
    int32_t gridTop = m_Top;
    int32_t gridLeft = splitX + CSplitBar::kThickness;

    if (m_PopupTree == 0)
    {
        int32_t listTop = m_Top;
        if (m_pListSelector != nullptr)
        {
            // Sizes are held to at least 1 here and below, so a split at or left of the margin, or
            // a very small window, never gives a zero or negative size.
            m_pListSelector->SetRectXYWH(m_Left, m_Top, std::max(1, splitX - m_Left), m_pListSelector->GetHeight());
            listTop = m_pListSelector->GetRect().bottom + spacing;
        }
        m_pFolderList->SetRectXYWH(m_Left, listTop, std::max(1, splitX - m_Left), std::max(1, bottom - listTop));
        // The toggle stands on the split bar; a caption wider than the bar
        // reaches over the grid's column, and the grid starts below it.
        m_pPopupTreeToggle->SetRectXYWH(std::min(splitX, right - m_ToggleWidth), m_Top, m_ToggleWidth, toggleHeight);
        if (m_ToggleWidth > CSplitBar::kThickness)
            gridTop = m_Top + toggleHeight + spacing;
        m_pSplitBar->Show(true, false);
        m_pSplitBar->SetRectXYWH(splitX, m_Top + toggleHeight, CSplitBar::kThickness,
                                 std::max(1, bottom - m_Top - toggleHeight));
    }
    else
    {
        int32_t x = m_Left;
        // The list selector is not placed in this mode. The row starts from wherever its right
        // edge is now.
        if (m_pListSelector != nullptr)
            x = m_pListSelector->GetRect().right + spacing;
        const int32_t toggleWidth = std::max(toggleHeight, m_ToggleWidth);
        // The folder list keeps its present width unless the row is too short: with right at 400,
        // x at 100 and a toggle of 60 it gets at most 240. The narrowed width is what the next
        // call reads, so it does not grow back here.
        const int32_t listWidth = std::max(1, std::min(m_pFolderList->GetWidth(), right - x - toggleWidth));
        m_pFolderList->SetRectXYWH(x, m_Top, listWidth, toggleHeight);
        m_pPopupTreeToggle->SetRectXYWH(x + listWidth, m_Top, toggleWidth, toggleHeight);
        m_pSplitBar->Show(false, false);
        gridTop = m_Top + toggleHeight + spacing;
        gridLeft = m_Left;
    }
    m_pGrid->SetRectXYWH(gridLeft, gridTop, std::max(1, right - gridLeft), std::max(1, bottom - gridTop));

    if (m_pConfirmButton != nullptr)
    {
        // The grid must be placed first, because the name field and the button line up with its
        // final edges.
        const CRect& grid = m_pGrid->GetRect();
        const int32_t buttonWidth = m_pConfirmButton->GetWidth();
        const int32_t top = grid.bottom + spacing;
        m_pNameField->SetRectXYWH(grid.left, top, std::max(1, grid.right - grid.left - buttonWidth - GetBevelWidth()),
                                  m_pConfirmButton->GetHeight());
        m_pConfirmButton->SetRectXYWH(grid.right - buttonWidth, top, buttonWidth, m_pConfirmButton->GetHeight());
    }
}
