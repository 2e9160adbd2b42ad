/*
 * Reads the watched colour through its pointer at each draw, and turns a left press into a
 * command.
 */
#include "editor/properties/editors/color_spot.h"

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame_interface.h"

namespace {
constexpr int32_t LEFT_BUTTON = 0;
} // namespace

CColorSpot::CColorSpot(CJWindow* parent, const CColor* colour)
    : CJWindow(parent, "Color Spot")
    , m_pColor(colour)
{
    SetSize(SPOT_SIDE, SPOT_SIDE);
}

void CColorSpot::Draw(CFrameInterface& frame)
{
    frame.FillRect(0, 0, GetWidth(), GetHeight(), *m_pColor);
    // Drawn after the fill, which covers the same rectangle and would otherwise hide the outline.
    frame.DrawRectOutline(0, 0, GetWidth(), GetHeight(), m_FocusOutlineColor);
}

bool CColorSpot::MouseDown(int32_t button, CPoint)
{
    if (button != LEFT_BUTTON)
        return false;
    SendCommand(0);
    return true;
}
