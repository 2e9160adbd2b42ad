/*
 * Fills a fixed square with the stored colour, then draws the outline over the fill so that it
 * stays visible; a new colour shows at the next draw.
 */
#include "engine/ui/color_picker/selected_color_control.h"

#include "engine/graphics/frames/frame_interface.h"

CSelectedColorControl::CSelectedColorControl(CJWindow* parent)
    : CJWindow(parent, "~CSelectedColorControl")
    , m_Color(255, 255, 255, 255)
{
    SetSize(SWATCH_SIDE, SWATCH_SIDE);
}

void CSelectedColorControl::Draw(CFrameInterface& frame)
{
    frame.FillRect(0, 0, GetWidth(), GetHeight(), m_Color);
    frame.DrawRectOutline(0, 0, GetWidth(), GetHeight(), m_FocusOutlineColor);
}
