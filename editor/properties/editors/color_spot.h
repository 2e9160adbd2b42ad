#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

class CColor;

// "Color Spot": a 22 x 22 patch filled with a colour it watches, so that it
// shows every change of that colour at the next frame. A left press on it
// tells the parent with code 0.
class CColorSpot : public CJWindow
{
public:
    static constexpr int32_t SPOT_SIDE = 22;

    // The colour is not owned and must outlive the spot.
    CColorSpot(CJWindow* parent, const CColor* colour);

    void Draw(CFrameInterface& frame) override;
    bool MouseDown(int32_t button, CPoint point) override;

private:
    const CColor* m_pColor;
};
