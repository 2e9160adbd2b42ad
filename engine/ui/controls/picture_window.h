#pragma once

#include "engine/ui/tree/window.h"

class CFrameInterface;

// A borderless window showing one picture, as a preview inside a property
// page: it takes no input of its own, so it cannot be dragged.
class CJPictureWindow : public CJWindow
{
public:
    // The picture is not owned; it is drawn at (x, y).
    CJPictureWindow(CJWindow* parent, CFrameInterface* picture, int32_t x, int32_t y);

    void Draw(CFrameInterface& frame) override;

private:
    CFrameInterface* m_pPicture;
    int32_t m_X;
    int32_t m_Y;
};
