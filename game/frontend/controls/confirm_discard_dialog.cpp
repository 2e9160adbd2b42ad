/*
 * Asks whether the edits in a controls window may be dropped. The constructor lays out the
 * question and two buttons and makes " No " both the default and the cancel button, so a stray key
 * keeps the edits. OnCommand closes the dialog on either answer and on " Yes " then calls
 * DiscardChanges through a weak pointer.
 */
#include "game/frontend/controls/confirm_discard_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controls/config_control_window.h"

namespace {
CLocalizedString s_Question("Do you really want to lose your changes?");
CLocalizedString s_Yes(" Yes ");
CLocalizedString s_No(" No ");

} // namespace

ConfirmDiscardDialog::ConfirmDiscardDialog(CJWindow* parent, CConfigControlWindow* window)
    : CJInputCaptureWindow(parent)
{
    m_Window.Set(window);
    AddChild(new CJStaticText(this, s_Question.GetText()), place::TOP_LEFT);
    m_pYes = new CJButton(this, s_Yes.GetText());
    AddChild(m_pYes, place::CENTRED_BELOW_PREVIOUS);
    ShiftLeftOfCentre(*m_pYes);
    m_pNo = new CJButton(this, s_No.GetText());
    AddChild(m_pNo, place::RIGHT_OF_PREVIOUS);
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
        // The dialog leaves first, because DiscardChanges destroys the controls window beneath it.
        // The pointer is tested in case that window is already gone.
        Close();
        if (CConfigControlWindow* window = m_Window.Get())
            window->DiscardChanges();
        return;
    }
    CJInputCaptureWindow::OnCommand(source, code);
}
