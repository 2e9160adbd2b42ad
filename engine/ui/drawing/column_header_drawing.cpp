// How a column header draws: each title clipped to its own column, a line
// at the right border of every column the user may resize, and a line
// along the bottom even without columns.

#include "engine/graphics/fonts/font.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/graphics/frames/mapped_proxy_frames.h"
#include "engine/ui/controls/column_header.h"

void CJHeader::Draw(CFrameInterface& frame)
{
    int32_t contentWidth = GetContentWidth();
    int32_t contentHeight = GetContentHeight();
    if (!m_Columns.empty())
    {
        CFont* firstFont = m_Columns.front().m_pFont;
        int32_t textTop = firstFont != nullptr ? (GetHeight() - firstFont->GetHeight()) / 2 : 0;
        COffsetClippedProxyFrame clipped(&frame);
        for (const CColumn& column : m_Columns)
        {
            int32_t right = column.m_Offset + column.m_Width;
            if (column.m_pFont != nullptr)
            {
                int32_t textX = column.m_Justification == JUSTIFY_CENTER  ? column.m_Offset + column.m_Width / 2
                                : column.m_Justification == JUSTIFY_RIGHT ? right - m_TextInset
                                                                          : column.m_Offset + m_TextInset;
                clipped.SetClipRect(CRect{column.m_Offset, 0, right, GetHeight()});
                column.m_pFont->DrawText(clipped, textX, textTop, column.m_Text, column.m_Justification);
            }
            if (column.m_Resizable)
                frame.FillRect(CRect{right - 1, 0, right, contentHeight}, m_LineColor);
        }
    }
    frame.FillRect(CRect{0, contentHeight - 1, contentWidth, contentHeight}, m_LineColor);
    CJWindow::Draw(frame);
}
