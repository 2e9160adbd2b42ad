#include "game/frontend/controls/binding_button.h"

#include "engine/platform/system/tick_counter.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/key_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/playfield/ship/player_controls.h"

namespace {
constexpr int32_t kChangedCode = 1;
// The capturing button's look flips every 512 ms.
constexpr uint32_t kBlinkBit = 512;
} // namespace

CBindingButton::CBindingButton(CJWindow* parent, const CString& caption)
    : CJButton(parent, caption)
{
}

CBindingButton::~CBindingButton()
{
    // A window closed under a capture must not leave the windows deaf.
    if (m_Capturing)
    {
        if (CScreenWindow* root = GetScreenWindow())
            root->ResumeInput();
    }
}

void CBindingButton::SetControls(CPlayerControls* controls, int32_t action)
{
    m_pControls = controls;
    m_Action = action;
}

void CBindingButton::RefreshLabel()
{
    if (m_pLabel == nullptr)
        return;
    CString text;
    if (m_pControls != nullptr)
        m_pControls->DescribeBinding(m_Action, text);
    m_pLabel->SetText(text);
}

void CBindingButton::Click()
{
    if (m_pControls == nullptr || !m_CaptureAllowed)
        return;
    // The player sees which button the keys go to.
    GetToolkitState().m_FocusOutline = true;
    m_Capturing = true;
    if (CScreenWindow* root = GetScreenWindow())
        root->SuspendInput();
    CJButton::Click();
}

void CBindingButton::Draw(CFrameInterface& frame)
{
    CaptureStep();
    if (m_Capturing)
        SetChecked((GetTickCount() & kBlinkBit) != 0 ? 1 : 0);
    CJButton::Draw(frame);
}

void CBindingButton::CaptureStep()
{
    if (!m_Capturing)
        return;
    bool restored = false;
    if (!m_pControls->CaptureBinding(m_Action, restored))
    {
        // The inputs gathered so far.
        RefreshLabel();
        return;
    }
    EndCapture();
    // A new binding may have taken its input from another action.
    if (!restored)
        SendCommand(kChangedCode);
}

void CBindingButton::EndCapture()
{
    if (CScreenWindow* root = GetScreenWindow())
        root->ResumeInput();
    m_Capturing = false;
    SetChecked(0);
    RefreshLabel();
}

bool CBindingButton::KeyDown(int32_t key)
{
    if (CJButton::KeyDown(key))
        return true;
    if (key != KEY_DELETE && key != KEY_BACKSPACE)
        return false;
    if (m_pControls != nullptr)
    {
        m_pControls->SetBinding(m_Action, 0, 0, 0, 0);
        RefreshLabel();
    }
    return true;
}
