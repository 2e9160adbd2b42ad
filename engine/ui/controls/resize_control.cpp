/*
 * Shows a glyph as a square grip and turns each drag movement into a new rectangle for the parent
 * dialog, which ResizeTo receives along with the moving edges.
 */
#include "engine/ui/controls/resize_control.h"

#include "engine/graphics/fonts/font.h"
#include "engine/ui/screen/cursor_table.h"
#include "engine/ui/dialogs/dialog.h"

namespace {
constexpr char16_t GRIP_GLYPH[] = {0x2044, 0};
constexpr int32_t CAN_RESIZE_CURSOR = 11;
constexpr int32_t RESIZING_CURSOR = 12;
} // namespace

CJResizeControl::CJResizeControl(CJWindow* parent)
    : CJWindow(parent, "Resize Control")
{
    int32_t size = m_pFont != nullptr ? m_pFont->GetCharWidth(GRIP_GLYPH[0]) : 0;
    SetSize(size, size);
}

void CJResizeControl::Draw(CFrameInterface& frame)
{
    if (m_pFont != nullptr)
        m_pFont->DrawText(frame, 0, 0, CString(GRIP_GLYPH));
    CJWindow::Draw(frame);
}

bool CJResizeControl::TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor)
{
    if ((buttons & 1) == 0)
        return false;
    cursor = GetCursorFromTable(RESIZING_CURSOR);
    // Under a parent that is not a dialog the drag is still taken and the cursor still changes,
    // but nothing is resized.
    CJDialog* dialog = dynamic_cast<CJDialog*>(m_pParent);
    if (dialog == nullptr)
        return true;
    // Set again on each movement, since SetEdgeMask may have left other edges here.
    m_EdgeMask = EDGE_RIGHT | EDGE_BOTTOM;
    CRect rect = dialog->GetRect();
    rect.right += movement.x;
    rect.bottom += movement.y;
    dialog->ResizeTo(rect, m_EdgeMask, point);
    return true;
}

const CSequence* CJResizeControl::GetCursor(CPoint)
{
    return GetCursorFromTable(CAN_RESIZE_CURSOR);
}
