#include "game/frontend/credits/credits_window.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/frontend/credits/credits_control.h"

namespace {

CLocalizedString s_CreditsTitle("Credits");
CLocalizedString s_DoneCaption(" DONE ");

// Fifths of the font's height between the roll and " DONE ".
constexpr int32_t kDoneGap = 8;

} // namespace

CCreditsWindow::CCreditsWindow(CJWindow* parent, const char* fileName)
    : CJInputCaptureWindow(parent, s_CreditsTitle.GetText())
{
    m_pRoll = new CJCreditsControl(this, true, fileName);
    // Light letters and pictures on the dark, whatever the theme's colour.
    m_pRoll->SetBackgroundColorRGB(0, 0, 0);
    AddChild(m_pRoll, place::TOP_LEFT);
    m_pDone = new CJButton(this, s_DoneCaption.GetText());
    AddChild(m_pDone, place::CENTRED_BELOW_PREVIOUS, nullptr, 0, kDoneGap);
    SetDefaultButton(m_pDone);
    SetCancelButton(m_pDone);
    // A focus frame would sit on " DONE " over the moving roll.
    GetToolkitState().m_FocusOutline = false;
}

void CCreditsWindow::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && source == m_pDone)
        Close();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}
