// How the one-picture view draws: its background when it has one, then the
// incoming picture entering from the left edge and the outgoing one leaving
// to the right, both eased out along a quarter sine.

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/core/maths/maths_tables.h"
#include "engine/graphics/frames/frame_interface.h"
#include "engine/ui/controls/windowed_browsable_image.h"

void CWindowedBrowsableImage::Draw(CFrameInterface& frame)
{
    if (m_TextColor.m_Alpha != 0)
        frame.FillRect(CRect{0, 0, GetContentWidth(), GetContentHeight()}, m_TextColor);
    int32_t viewWidth = GetWidth();
    auto slid = static_cast<int32_t>(FastSin(m_Progress * kHalfPi) * static_cast<float>(viewWidth));
    if (m_pImage != nullptr)
    {
        CPoint hotSpot = RestingHotSpot();
        hotSpot.x += (slid - viewWidth) * m_Direction;
        m_pImage->Draw(&frame, hotSpot);
    }
    if (m_pOutgoingImage != nullptr)
    {
        m_pOutgoingImage->Draw(&frame, CPoint{m_OutgoingX + slid * m_Direction, m_OutgoingY});
        // The pictures may fade themselves out through the shared types.
        GetBlitNormal().SetOpacity(1.0f);
        GetBlitTransparentMask().SetOpacity(1.0f);
    }
    CJWindow::Draw(frame);
}
