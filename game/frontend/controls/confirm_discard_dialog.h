#pragma once

#include <cstdint>

#include "engine/ui/tree/input_capture_window.h"
#include "engine/ui/tree/window_weak_pointer.h"

class CConfigControlWindow;
class CJButton;

// "Do you really want to lose your changes?" over a controls window whose
// bindings were changed: " Yes " puts the bindings of its opening back and
// closes it, " No " (focused, and what Enter and Escape answer) goes back
// to it.
class ConfirmDiscardDialog : public CJInputCaptureWindow
{
public:
    ConfirmDiscardDialog(CJWindow* parent, CConfigControlWindow* window);

    void OnCommand(CJWindow* source, int32_t code) override;

    CJButton* GetYesButton() const { return m_pYes; }
    CJButton* GetNoButton() const { return m_pNo; }

private:
    CJButton* m_pYes = nullptr;
    CJButton* m_pNo = nullptr;
    CWindowWeakPointer<CConfigControlWindow> m_Window;
};
