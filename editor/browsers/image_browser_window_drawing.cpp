// How the image browser's grid draws: a sunken bevel round the content,
// the selected cell on the fifth colour, a raised cell under the pointer,
// each picture at its hot spot and its label below it.

#include "editor/browsers/browser_cell_refs.h"
#include "editor/browsers/image_browser_item.h"
#include "editor/browsers/image_browser_window.h"
#include "engine/app/input/mouse_state.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/drawing/bevel.h"

namespace {
constexpr uint32_t kLeftButtonOnly = 1;
} // namespace

void CImageBrowserWindow::Draw(CFrameInterface& frame)
{
    // Pending layout is done first, since the content size and the cells' places are read below.
    Layout();
    CFont* font = GetFont();
    DrawBevel(font, frame, CRect{0, 0, GetContentWidth(), GetContentHeight()}, m_HighlightColor, m_TextColor, false,
              BEVEL_ALL_EDGES, false);
    // A font 20 high gives an inset of 4, and one under 5 gives none.
    const int32_t inset = font != nullptr ? font->GetHeight() / 5 : 0;
    // The buttons are compared as a whole, so the hover is hidden only for exactly this value and
    // not for other combinations.
    const bool hoverShown = IsEnabledInTree() && GetMouseState().GetButtonsDown() != kLeftButtonOnly;
    // Only the cells in the client area are drawn: a folder may hold
    // hundreds.
    const CWindowScrollState* scroll = FindScrollState();
    const int32_t viewLeft = scroll != nullptr ? scroll->m_ScrollX : 0;
    const int32_t viewTop = scroll != nullptr ? scroll->m_ScrollY : 0;
    // The view is in content coordinates, like the cells, so the two compare directly. A cell that
    // only touches its edge is skipped.
    const CRect view{viewLeft, viewTop, viewLeft + GetClientWidth(), viewTop + GetClientHeight()};
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        CImageBrowserItem& item = *m_Items[i];
        const CRect cell{item.m_CellLeft, item.m_CellTop, item.m_CellRight, item.m_CellBottom};
        if (cell.right <= view.left || cell.left >= view.right || cell.bottom <= view.top || cell.top >= view.bottom)
            continue;
        const CRect inner{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
        // The fill comes before the bevels, the picture and the label, which would otherwise be
        // covered.
        if (static_cast<int32_t>(i) == m_Selected)
            frame.FillRect(inner, m_FifthColor);
        if (hoverShown && IsPointerOver(item))
        {
            DrawBevel(font, frame, cell, m_HighlightColor, m_TextColor, false, BEVEL_ALL_EDGES, false);
            DrawBevel(font, frame, inner, m_HighlightColor, m_TextColor, true, BEVEL_ALL_EDGES, false);
            // The index is kept when the pointer leaves, so NextPlaceholder goes on preferring the
            // cell last hovered until another is hovered or the grid is emptied.
            m_Hovered = static_cast<int32_t>(i);
        }
        item.m_pReference->Draw(&frame, CPoint{item.m_CellLeft + item.m_HotSpotX, item.m_CellTop + item.m_HotSpotY});
        if (m_pLabelFont == nullptr || item.m_Label.IsEmpty())
            continue;
        const int32_t pointSize = m_pLabelFont->GetPointSize();
        // Cells narrower than a name-only picture get a wrapped, centred label; the others get it
        // on a single line.
        if (item.m_Width < CNameOnlyRef::kWidth)
        {
            CTextWrapStyle centred;
            centred.firstJustification = JUSTIFY_CENTER;
            centred.nextJustification = JUSTIFY_CENTER;
            // Lines were counted for this same width when the cell was built, so the block fits
            // the room kept for it. With the bottom at 200, point size 10 and two lines it starts
            // at 179.
            const int32_t top = item.m_CellBottom - 1 - pointSize * item.m_LabelLines;
            m_pLabelFont->DrawWrappedText(frame, item.m_CellLeft, top, item.m_Label, item.m_Width,
                                          pointSize - m_pLabelFont->GetLineHeight(), centred);
        }
        else
            m_pLabelFont->DrawText(frame, item.m_CellLeft, item.m_CellBottom - 2 - pointSize, item.m_Label);
    }
    // The base class draws last, so what it draws lands over the cells.
    CJWindow::Draw(frame);
}
