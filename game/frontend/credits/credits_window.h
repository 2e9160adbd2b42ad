#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"

class CJButton;
class CJCreditsControl;

// "Credits": the credits roll in a frame and " DONE " centred below it,
// the default and the cancel button.
class CCreditsWindow : public CJInputCaptureWindow
{
public:
    CCreditsWindow(CJWindow* parent, const char* fileName);

    void OnCommand(CJWindow* source, int32_t code) override;

    CJCreditsControl* GetRoll() const { return m_pRoll; }
    CJButton* GetDoneButton() const { return m_pDone; }

private:
    CJCreditsControl* m_pRoll = nullptr;
    CJButton* m_pDone = nullptr;
};
