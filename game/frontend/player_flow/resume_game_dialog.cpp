#include "game/frontend/player_flow/resume_game_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/player_flow_hooks.h"

namespace {
CLocalizedString s_ResumeTitle("Resume Game");
CLocalizedString s_Text("The selected player has a previously suspended game.  Press \"Resume Play\" to resume the "
                        "previous game.");
CLocalizedString s_ResumeCancel("&Cancel");
CLocalizedString s_Resume("&Resume Play");
CLocalizedString s_CannotResume("This suspended game can not be resumed: its round set has changed.");

constexpr int32_t kTextWidth = 500;
} // namespace

CResumeGameDialog::CResumeGameDialog(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_ResumeTitle.GetText())
{
    using namespace place;
    AddCloseBox();
    CJStaticText* text = new CJStaticText(this, s_Text.GetText());
    text->SetWrap(kTextWidth, -1);
    AddChild(text, TOP_LEFT);
    m_pCancelButton = new CJButton(this, s_ResumeCancel.GetText());
    m_pResumeButton = new CJButton(this, s_Resume.GetText());
    AddChild(m_pCancelButton, CENTRED_BELOW_PREVIOUS);
    // Moved left by half of what follows it, so the pair of unequal
    // buttons is centred as one.
    m_pCancelButton->SetX(m_pCancelButton->GetRect().left - (m_pResumeButton->GetWidth() + GetSpacing()) / 2);
    AddChild(m_pResumeButton, RIGHT_OF_PREVIOUS);
    SetDefaultButton(m_pResumeButton);
    SetCancelButton(m_pCancelButton);
}

CResumeGameDialog::~CResumeGameDialog() = default;

void CResumeGameDialog::Resume()
{
    // The playfield refuses a game whose round has left the set: the prompt
    // stays until it knows, and a refused game leads to a new one instead.
    if (GetPlayerFlowHooks().ResumeGame())
    {
        CloseWithoutReturn();
        return;
    }
    CNewGameOptionsDialog* options = new CNewGameOptionsDialog(GetParent());
    PassReturnWindowTo(options, true);
    ShowMessageBox(options, s_ResumeTitle.GetText(), s_CannotResume.GetText());
}

void CResumeGameDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && source == m_pCancelButton)
        Close();
    else if (code == 0 && source == m_pResumeButton)
        Resume();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}
