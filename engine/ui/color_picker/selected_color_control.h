#pragma once

#include "engine/core/color/color.h"
#include "engine/ui/tree/window.h"

// A 20 x 20 swatch of one colour, opaque white at first.
class CSelectedColorControl : public CJWindow
{
public:
    static constexpr int32_t SWATCH_SIDE = 20;

    explicit CSelectedColorControl(CJWindow* parent);

    void Draw(CFrameInterface& frame) override;

    void SetColor(const CColor& colour) { m_Color = colour; }
    const CColor& GetColor() const { return m_Color; }

private:
    CColor m_Color;
};
