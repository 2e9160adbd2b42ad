/*
 * Takes its size from the picture once, at construction, and draws the picture before the base
 * class draws; a null picture sets no size and is skipped in drawing.
 */
#include "engine/ui/controls/picture_window.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/graphics/frames/frame_interface.h"

CJPictureWindow::CJPictureWindow(CJWindow* parent, CFrameInterface* picture, int32_t x, int32_t y)
    : CJWindow(parent)
    , m_pPicture(picture)
    , m_X(x)
    , m_Y(y)
{
    if (picture != nullptr)
        SetSize(picture->GetWidth(), picture->GetHeight());
    SetBevelUnits(2);
}

void CJPictureWindow::Draw(CFrameInterface& frame)
{
    if (m_pPicture != nullptr)
        frame.BlitAt(m_pPicture, m_X, m_Y, &GetBlitNormal());
    CJWindow::Draw(frame);
}
