/*
 * Turns presses, wheel steps and drawing on one tab into actions on property rows. A row is found
 * through its editor's label: the label's rectangle gives the band, and the next tab stop among
 * the label's siblings is the control that gets the keys. Pressing and drawing share GetRowBand,
 * so the area that reacts is the area that is shaded.
 */
#include "editor/properties/property_window_page.h"

#include "editor/properties/property_window.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/drawing/bevel.h"

namespace {
constexpr int32_t LEFT_BUTTON = 0;
// The band stands this far in from the page's sides.
constexpr int32_t BAND_INSET = 2;
}

CPropertyWindowPage::CPropertyWindowPage(CPropertyWindow* owner, const char* groupName)
    : CJWindow(owner, groupName)
    , m_pOwner(owner)
{
}

// Starts after the label, wraps from the last sibling to the front child, and answers null once it
// is back at the label without finding a tab stop. The label must have a parent.
CJWindow* NextTabStopAfter(CJWindow* label)
{
    // The list is cyclic for this purpose: bringing a control to the front
    // rotates the siblings without changing their order.
    CJWindow* parent = label->GetParent();
    for (CJWindow* sibling = label->GetNextSibling();; sibling = sibling->GetNextSibling())
    {
        if (sibling == nullptr)
            sibling = parent->GetFrontChild();
        if (sibling == label)
            return nullptr;
        if (sibling->IsTabStop())
            return sibling;
    }
}

// Widens the label's height by half the bevel on both sides. With a bevel of 4, a label from 20 to
// 36 and a width of 200, the band runs from 18 to 38 and from 2 to 198. A content width of zero
// falls back to the window's width.
CRect CPropertyWindowPage::GetRowBand(const CJWindow& label) const
{
    const int32_t h = m_BevelWidth / 2;
    const int32_t width = m_ContentWidth > 0 ? m_ContentWidth : GetWidth();
    return CRect{BAND_INSET, label.GetRect().top - h, width - BAND_INSET, label.GetRect().bottom + h};
}

bool CPropertyWindowPage::MouseDown(int32_t button, CPoint point)
{
    // Children and scroll bars get the press first; a row is looked for when none of them took it.
    if (CJWindow::MouseDown(button, point))
        return true;
    if (button != LEFT_BUTTON)
        return false;
    // Anywhere across the row, its margins included.
    const int32_t y = ToContent(point).y;
    for (uint32_t i = 0; i < m_pOwner->GetEditorCount(); i++)
    {
        CJWindow* label = m_pOwner->GetEditor(i)->GetLabelWindow();
        if (label == nullptr || label->GetParent() != this)
            continue;
        const CRect band = GetRowBand(*label);
        // The bottom edge is outside, so a press on the line where two bands meet belongs to the
        // lower row.
        if (y < band.top || y >= band.bottom)
            continue;
        if (CJWindow* control = NextTabStopAfter(label))
            BringToFront(control);
        // The press counts as used even when the row has no control to bring forward.
        return true;
    }
    return false;
}

bool CPropertyWindowPage::TakesKeysOnPress(CPoint point) const
{
    if (const CWindowScrollState* scroll = FindScrollState())
        for (const CJWindow* bar : {scroll->m_pVerticalBar, scroll->m_pHorizontalBar})
            if (bar != nullptr && RectContains(bar->GetVisibleRect(), point))
                return false;
    return CJWindow::TakesKeysOnPress(point);
}

bool CPropertyWindowPage::MouseWheel(int32_t steps, CPoint point)
{
    const CWindowScrollState* scroll = FindScrollState();
    CJWindow* bar = scroll != nullptr ? scroll->m_pVerticalBar : nullptr;
    if (bar == nullptr)
        return CJWindow::MouseWheel(steps, point);
    // The front child is the one that can have the keys here. If it declines the wheel, the page
    // scrolls after all.
    CJWindow* keys = m_pFrontChild != nullptr && m_pFrontChild->IsFocused() ? m_pFrontChild : nullptr;
    if (keys != nullptr && RectContains(keys->GetVisibleRect(), point) && keys->MouseWheel(steps, point))
        return true;
    return bar->MouseWheel(steps, point);
}

void CPropertyWindowPage::Draw(CFrameInterface& frame)
{
    PropertyEditor* current = m_pOwner->GetCurrentEditor();
    CJWindow* label = current != nullptr ? current->GetLabelWindow() : nullptr;
    if (m_Focused && label != nullptr && label->GetParent() == this)
        ShadeRect(frame, GetRowBand(*label), BEVEL_SHADE_DARK);
    // Drawn after the shading, so that the label and control lie on top of the band.
    CJWindow::Draw(frame);
}
