#include "editor/properties/property_window_page.h"

#include "editor/properties/property_window.h"
#include "engine/object/properties/property_editor.h"
#include "engine/ui/drawing/bevel.h"

namespace {
constexpr int32_t LEFT_BUTTON = 0;
// Presses this far right still belong to a row.
constexpr int32_t ROW_END = 99999;
}

CPropertyWindowPage::CPropertyWindowPage(CPropertyWindow* owner, const char* groupName)
    : CJWindow(owner, groupName)
    , m_pOwner(owner)
{
}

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

bool CPropertyWindowPage::MouseDown(int32_t button, CPoint point)
{
    if (CJWindow::MouseDown(button, point))
        return true;
    if (button != LEFT_BUTTON)
        return false;
    const int32_t h = m_BevelWidth / 2;
    const int32_t x = point.x - m_ScreenRect.left;
    if (x < 0 || x >= ROW_END)
        return false;
    for (uint32_t i = 0; i < m_pOwner->GetEditorCount(); i++)
    {
        CJWindow* label = m_pOwner->GetEditor(i)->GetLabelWindow();
        if (label == nullptr || label->GetParent() != this)
            continue;
        const CRect& row = label->GetScreenRect();
        if (point.y < row.top - h || point.y >= row.bottom + h)
            continue;
        if (CJWindow* control = NextTabStopAfter(label))
            BringToFront(control);
        return true;
    }
    return false;
}

void CPropertyWindowPage::Draw(CFrameInterface& frame)
{
    PropertyEditor* current = m_pOwner->GetCurrentEditor();
    CJWindow* label = current != nullptr ? current->GetLabelWindow() : nullptr;
    if (m_Focused && label != nullptr && label->GetParent() == this)
    {
        const int32_t h = m_BevelWidth / 2;
        const int32_t top = label->GetScreenRect().top - m_ScreenRect.top;
        const int32_t bottom = label->GetScreenRect().bottom - m_ScreenRect.top;
        const int32_t width = m_ContentWidth > 0 ? m_ContentWidth : GetWidth();
        ShadeRect(frame, CRect{2, top - h, width - 2, bottom + h}, BEVEL_SHADE_DARK);
    }
    CJWindow::Draw(frame);
}
