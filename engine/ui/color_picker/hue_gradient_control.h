#pragma once

#include <cstdint>

#include "engine/ui/tree/window.h"

class CFrame;

// A field of every hue from left to right and every saturation from top to
// bottom at one lightness. A left-button drag inside it picks the hue and
// saturation under the pointer and tells the parent with code 1.
//
// The gradient is painted with width - 1 and height - 1 as divisors so that
// both ends of each axis show, while a drag divides by the width and height:
// the last column and row pick just short of full hue and saturation.
class CHueGradientControl : public CJWindow
{
public:
    static constexpr int32_t FIELD_WIDTH = 256;
    static constexpr int32_t FIELD_HEIGHT = 128;

    explicit CHueGradientControl(CJWindow* parent);
    ~CHueGradientControl() override;

    // Repaints the gradient image for the current lightness.
    void BuildGradient();

    void Draw(CFrameInterface& frame) override;
    bool TrackMouse(CPoint point, CPoint movement, uint32_t buttons, const CSequence*& cursor) override;
    const CSequence* GetCursor(CPoint localPoint) override;

    float GetHue() const { return m_Hue; }
    float GetSaturation() const { return m_Saturation; }
    float GetLightness() const { return m_Lightness; }
    // Takes effect on the image at the next BuildGradient.
    void SetLightness(float lightness) { m_Lightness = lightness; }
    CFrame* GetGradient() const { return m_pGradient; }

private:
    CFrame* m_pGradient;
    float m_Hue = 0.0f;
    float m_Saturation = 0.0f;
    float m_Lightness = 0.5f;
    bool m_ShowImage = true;
};
