#pragma once

#include <cstdint>

#include "engine/ui/controls/button.h"

class CJStaticText;
class CPlayerControls;

// One action's button in the controls window, with the label beside it that
// describes the action's binding. A click starts capturing a new binding:
// the root stops routing input (the keys pressed are the binding, not
// commands for the windows) and the button blinks until the capture ends.
// Delete or Backspace on the focused button unbinds the action.
class CBindingButton : public CJButton
{
public:
    CBindingButton(CJWindow* parent, const CString& caption);
    ~CBindingButton() override;

    void Draw(CFrameInterface& frame) override;
    bool KeyDown(int32_t key) override;
    void Click() override;
    // One frame of a capture in progress; nothing otherwise.
    virtual void CaptureStep();

    void SetControls(CPlayerControls* controls, int32_t action);
    void SetLabel(CJStaticText* label) { m_pLabel = label; }
    void SetCaptureAllowed(bool allowed) { m_CaptureAllowed = allowed; }
    // The label shows the binding as it stands (empty without controls).
    void RefreshLabel();

    CJStaticText* GetLabel() const { return m_pLabel; }
    int32_t GetAction() const { return m_Action; }
    bool IsCapturing() const { return m_Capturing; }

private:
    void EndCapture();

    CJStaticText* m_pLabel = nullptr;
    CPlayerControls* m_pControls = nullptr;
    int32_t m_Action = 0;
    bool m_Capturing = false;
    bool m_CaptureAllowed = false;
};
