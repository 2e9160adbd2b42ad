#include "game/frontend/controls/confirm_discard_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "game/frontend/controls/config_control_window.h"

namespace {
CLocalizedString s_Question("Do you really want to lose your changes?");
CLocalizedString s_Yes(" Yes ");
CLocalizedString s_No(" No ");

constexpr int32_t kPlaceTopLeft = 1;
constexpr int32_t kPlaceCentredBelow = 12;
constexpr int32_t kPlaceRightOfPrevious = 14;
} // namespace

ConfirmDiscardDialog::ConfirmDiscardDialog(CJWindow* parent, CConfigControlWindow* window)
    : CJInputCaptureWindow(parent)
{
    m_Window.Set(window);
    AddChild(new CJStaticText(this, s_Question.GetText()), kPlaceTopLeft);
    m_pYes = new CJButton(this, s_Yes.GetText());
    AddChild(m_pYes, kPlaceCentredBelow);
    ShiftLeftOfCentre(*m_pYes);
    m_pNo = new CJButton(this, s_No.GetText());
    AddChild(m_pNo, kPlaceRightOfPrevious);
    BringToFront(m_pNo);
    SetDefaultButton(m_pNo);
    SetCancelButton(m_pNo);
    AssignAutoHotkeys();
}

void ConfirmDiscardDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && source == m_pNo)
    {
        Close();
        return;
    }
    if (code == 0 && source == m_pYes)
    {
        Close();
        if (CConfigControlWindow* window = m_Window.Get())
            window->DiscardChanges();
        return;
    }
    CJInputCaptureWindow::OnCommand(source, code);
}
