#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;
class CJSlider;
class CJTabControl;

// "Configure Video": a "General" page with the brightness slider and an
// "Info" page telling how the display was set up (pixel packing on a
// 16-bit display, the back buffers and where they live). A brightness
// change is stored, shown and redrawn at once; " Done " closes.
class CVideoOptionsBase : public CJInputCaptureWindow
{
public:
    // The slider runs over 0..100, brightness 1.0 to 2.0.
    static constexpr int32_t kSliderTop = 100;

    explicit CVideoOptionsBase(CJWindow* parent);

    void OnCommand(CJWindow* source, int32_t code) override;

    CJTabControl* GetTabs() const { return m_pTabs; }
    CJWindow* GetGeneralPage() const { return m_pGeneralPage; }
    CJWindow* GetInfoPage() const { return m_pInfoPage; }
    CJWindow* GetBrightnessLabel() const { return m_pBrightnessLabel; }
    CJSlider* GetBrightnessSlider() const { return m_pBrightnessSlider; }
    CJButton* GetDoneButton() const { return m_pDone; }

    // The slider position of a brightness: hundredths above 1.0, cut to
    // the slider's ends (a hand-edited file may hold any number).
    static int32_t SliderPositionOf(float brightness);

protected:
    // Grows the pages, the window and the place of " Done " around rows a
    // derived dialog added to a page.
    void FitAroundPages();

private:
    void AddGeneralPage();
    void AddInfoPage();
    void OnBrightnessMoved();

    CJTabControl* m_pTabs = nullptr;
    CJWindow* m_pGeneralPage = nullptr;
    CJWindow* m_pInfoPage = nullptr;
    CJWindow* m_pBrightnessLabel = nullptr;
    CJSlider* m_pBrightnessSlider = nullptr;
    CJButton* m_pDone = nullptr;
};
