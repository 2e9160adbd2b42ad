/*
 * Builds the list of profiles and routes a press to the dialog that follows it. The constructor
 * makes the buttons in the order of the records, and OnCommand turns the pressed button back into
 * a player index by its position in that list. PickPlayer makes that player current and then
 * chooses between the resume prompt and the new-game options. The menu enters through
 * OpenSelectPlayerDialog, which first checks that there is a round set to play.
 */
#include "game/frontend/player_flow/select_player_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "engine/ui/tree/toolkit_state.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/player_flow/resume_game_dialog.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_SelectPlayerTitle("Select Player");
CLocalizedString s_NewPlayer("New Player", "the button that makes a profile");
CLocalizedString s_NewPlayerTitle("New Player", "the title of the dialog that makes a profile");
CLocalizedString s_NoRoundSetTitle("No Rounds to Play");
CLocalizedString s_NoRoundSetText("No round set can be read, so no game can start.  The game's own rounds are damaged "
                                  "or missing: install the game again to restore them.");

constexpr int32_t kPlayerButtonWidth = 230;
} // namespace

CSelectPlayerDialog::CSelectPlayerDialog(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_SelectPlayerTitle.GetText())
{
    using namespace place;
    AddCloseBox();
    CStats& stats = GetStats();
    for (uint32_t i = 0; i < stats.GetPlayerCount(); i++)
    {
        CJButton* button = new CJButton(this, stats.GetPlayer(i)->m_Name);
        button->SetWidth(kPlayerButtonWidth);
        // The first button anchors the column and the others stack under it.
        AddChild(button, i == 0 ? TOP_LEFT : BELOW_PREVIOUS);
        // A button's position here equals its player's index in the records, which OnCommand
        // relies on. Skipping or sorting profiles in this loop would pick the wrong player.
        m_PlayerButtons.push_back(button);
    }
    m_pNewPlayerButton = new CJButton(this, s_NewPlayer.GetText());
    // With 12 profiles the button still works; with 13 it is disabled.
    m_pNewPlayerButton->SetEnabled(stats.GetPlayerCount() < kMostPlayers);
    AddChild(m_pNewPlayerButton, CENTRED_BELOW_PREVIOUS, nullptr, 0, 6);
    // The stored index may match no button, as when there are no profiles; then no default button
    // is set.
    if (stats.m_CurrentPlayer < m_PlayerButtons.size())
        SetDefaultButton(m_PlayerButtons[stats.m_CurrentPlayer]);
    SetCancelButton(GetCloseBox());
    // Keyboard users see where Enter goes until they press the mouse.
    GetToolkitState().m_FocusOutline = true;
}

CSelectPlayerDialog::~CSelectPlayerDialog() = default;

void CSelectPlayerDialog::PickPlayer(uint32_t index)
{
    CStats& stats = GetStats();
    // This must come before the test below, which reads the current player's record: in the other
    // order the previous player's suspended game would decide.
    stats.SetCurrentPlayer(index);
    if (stats.GetCurrentRoundSetStats()->m_pSuspendedGame != nullptr)
        OpenOver(new CResumeGameDialog(GetParent()), true);
    else
        OpenOver(new CNewGameOptionsDialog(GetParent()), true);
}

void CSelectPlayerDialog::OnCommand(CJWindow* source, int32_t code)
{
    if (code == 0 && source == m_pNewPlayerButton)
    {
        // Here the return window is handed on to the new dialog, whereas PickPlayer opens its
        // dialogs over this one.
        PassReturnWindowTo(new CPlayerDetailsDialog(GetParent(), s_NewPlayerTitle.GetText(), nullptr), true);
        return;
    }
    // A code other than 0 ends the loop at once and falls through to the base class.
    for (uint32_t i = 0; code == 0 && i < m_PlayerButtons.size(); i++)
    {
        if (source == m_PlayerButtons[i])
        {
            PickPlayer(i);
            return;
        }
    }
    CJInputCaptureWindow::OnCommand(source, code);
}

CSelectPlayerDialog* OpenSelectPlayerDialog(CJInputCaptureWindow* menu)
{
    // Every game plays a set: without one the person learns why, and the
    // menu stays.
    if (!HasReadableRoundSet())
    {
        ShowMessageBox(menu, s_NoRoundSetTitle.GetText(), s_NoRoundSetText.GetText());
        return nullptr;
    }
    // The dialog gets the menu's own parent, making the two siblings, and is then opened over the
    // menu.
    CSelectPlayerDialog* dialog = new CSelectPlayerDialog(menu->GetParent());
    menu->OpenOver(dialog, true);
    return dialog;
}
