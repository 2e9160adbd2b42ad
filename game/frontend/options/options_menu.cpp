/*
 * Builds the options window as a column of buttons and opens what each one stands for.
 * OpenOptionsMenuOver puts it in the place of the menu that asked, and OnCommand opens the sound,
 * video, controls and credits windows over the options in turn. The manual goes to an outside
 * program, with a message box if that fails, and the round editor starts only after the options
 * have closed.
 */
#include "game/frontend/options/options_menu.h"

#include <iterator>

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/notice_text.h"
#include "engine/core/program/outside_programs.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/dialogs/sound_options_window.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/controls/config_control_window.h"
#include "game/frontend/credits/credits_window.h"
#include "game/frontend/options/video_options_dialog.h"

namespace {

CLocalizedString s_OptionsTitle("Options");
CLocalizedString s_SoundCaption("Configure &Sound");
CLocalizedString s_VideoCaption("Configure &Video");
CLocalizedString s_ControlsCaption("Configure &Controls");
CLocalizedString s_ManualCaption("&User Manual");
CLocalizedString s_EditRoundCaption("Edit Round (&F6&)");
// "C" is the controls': each letter the window underlines is one button's.
CLocalizedString s_CreditsCaption("C&redits");
CLocalizedString s_DoneCaption("&Done");
CLocalizedString s_ManualTitle("User Manual");
// This text and the next each carry one "%s", which OpenUserManual fills with the manual's full
// path; a translation must keep it.
CLocalizedString s_ManualNotOpenedText("The user manual \"%s\" could not be opened.");
CLocalizedString s_NoWebOpenerText("No program to open web pages was found. The user manual is the file \"%s\": "
                                   "open it in a web browser.");

const char* const kManualFileName = "readme.htm";
const char* const kCreditsFileName = "Credits.txt";

constexpr int32_t kKeepLeftEdges = 0;
constexpr int32_t kDoneGap = 6;

} // namespace

COptionsMenu::COptionsMenu(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_OptionsTitle.GetText())
{
    // The two arrays run side by side: button i gets caption i. The loop takes its count from this
    // one alone, so a new button needs its caption at the same place in the other. The entries are
    // addresses of members, which lets the loop fill the members themselves.
    CJButton** const column[] = {&m_pSound, &m_pVideo, &m_pControls, &m_pManual, &m_pEditRound, &m_pCredits};
    const CLocalizedString* const captions[] = {&s_SoundCaption,  &s_VideoCaption,     &s_ControlsCaption,
                                                &s_ManualCaption, &s_EditRoundCaption, &s_CreditsCaption};
    for (size_t i = 0; i < std::size(column); i++)
    {
        *column[i] = new CJButton(this, captions[i]->GetText());
        AddChild(*column[i], i == 0 ? place::TOP_LEFT : place::BELOW_PREVIOUS);
    }
    // Names the first and last button of the column, so a button added at either end has to be
    // named here instead. Done comes later and keeps its own width.
    EqualizeWidths(m_pSound, m_pCredits, kKeepLeftEdges);
    m_pDone = new CJButton(this, s_DoneCaption.GetText());
    AddChild(m_pDone, place::CENTRED_BELOW_PREVIOUS, nullptr, kDoneGap, kDoneGap);
    SetDefaultButton(m_pDone);
    SetCancelButton(m_pDone);
}

void COptionsMenu::OnCommand(CJWindow* source, int32_t code)
{
    if (code != 0)
    {
        CJInputCaptureWindow::OnCommand(source, code);
        return;
    }
    if (source == m_pSound)
        OpenOver(new SoundOptionsWindow(this), true);
    else if (source == m_pVideo)
        OpenOver(new CVideoOptionsDialog(this), true);
    else if (source == m_pControls)
        OpenConfigControlWindow(0, this, true);
    else if (source == m_pManual)
        OpenUserManual();
    else if (source == m_pEditRound)
    {
        // The editor takes over from here, so the covered menu must not come back. Close would
        // bring it back if the return window were not dropped first.
        DropReturnWindow();
        Close();
        if (CGameController* controller = GetGameController())
            controller->ToggleEditMode();
    }
    else if (source == m_pCredits)
        OpenOver(new CCreditsWindow(this, kCreditsFileName), true);
    else if (source == m_pDone)
        Close();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

void COptionsMenu::OpenUserManual()
{
    // The manual lies beside the program, whatever the current folder.
    char folder[1024] = "";
    GetProgramFolder(folder, sizeof(folder));
    CFileName path(folder);
    path.Append(CFileNameView(kManualFileName));
    if (OpenDocument(path.SystemBytes()))
        return;
    // The desktop's opener tells no one when it fails: without a word here
    // the button would seem dead.
    const CLocalizedString& reason = CanOpenDocuments() ? s_ManualNotOpenedText : s_NoWebOpenerText;
    CString text;
    FormatNotice(text, {path}, reason.GetText().GetText(), kFileNamePlace);
    ShowMessageBox(this, s_ManualTitle.GetText(), text);
}

COptionsMenu* OpenOptionsMenuOver(CJInputCaptureWindow& menu)
{
    // The options become a sibling of the covered menu and not its child, so they do not hang on a
    // window that is put away while they show.
    COptionsMenu* options = new COptionsMenu(menu.GetParent());
    menu.OpenOver(options, true);
    return options;
}
