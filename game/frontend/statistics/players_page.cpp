/*
 * Lists the player profiles on a page of the statistics window and lets the selected one be edited
 * or deleted. Each row carries its profile's index in the records as its value, so both actions go
 * from the selected row to that index and then to GetStats(). An edit only sets m_Changed, and the
 * next time the page gets the focus the rows and the high-score pages are built again. A deletion
 * asks first, and the answer comes back through DeleteSelectedPlayer. BuildList must run before
 * AddButtons, which takes its room from the list box.
 */
#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/player_flow/player_details_dialog.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/frontend/statistics/statistics_rows.h"
#include "game/records/stats.h"

namespace {

CLocalizedString s_PlayersName("Players");
CLocalizedString s_PlayersPlayerColumn("Player");
CLocalizedString s_GamesColumn("Games");
CLocalizedString s_TotalTimeColumn("Total Time");
CLocalizedString s_RoundsColumn("Rounds");
CLocalizedString s_RingsColumn("Rings");
CLocalizedString s_BestScoreColumn("Best Score");
CLocalizedString s_EditCaption("Edit Player");
// The details dialog's title when it edits a player from this page.
CLocalizedString s_EditTitle("Edit Player");
CLocalizedString s_DeleteCaption("Delete Player");
CLocalizedString s_DeleteTitle("Delete Confirmation");
CLocalizedString s_DeleteText("Are you sure you want to permanently delete \"%s\" and all associated scores?");
CLocalizedString s_CancelCaption("Cancel");
CLocalizedString s_InGameText("\"%s\" is playing the game in progress and cannot be deleted now. End the game first, "
                              "then delete the player.");
CLocalizedString s_GuestText("\"%s\" is the guest player, kept for anyone who plays without a name of their own, and "
                             "cannot be deleted.");

constexpr int32_t kPlayersLeft = 0;
constexpr int32_t kPlayersRight = 2;

// The window the page stands in, directly under the screen.
CJWindow* TopLevelOf(CJWindow* window)
{
    // The climb stops at the window whose parent has no parent itself. From this page it passes
    // the tab control and ends at the statistics window, since the screen above that is the root.
    // A window without a parent is returned as it is.
    while (window->GetParent() != nullptr && window->GetParent()->GetParent() != nullptr)
        window = window->GetParent();
    return window;
}

// The last profile is the guest's, wherever the sort shows its row.
bool IsGuest(uint32_t player)
{
    // With three profiles, index 2 gives 3 >= 3 and is the guest, while index 1 gives 2 >= 3 and
    // is not. Adding to the index, where the count could be reduced instead, keeps an empty list
    // from wrapping below zero.
    return player + 1 >= GetStats().GetPlayerCount();
}

// The profile whose game is running: deleting it would merge the game's
// end into another player's records.
bool IsPlayersRunningGame(uint32_t player)
{
    const CGameController* controller = GetGameController();
    return controller != nullptr && controller->IsPlaying() && player == GetStats().m_CurrentPlayer;
}

} // namespace

CPlayersPage::CPlayersPage(CJWindow* parent)
    : CStatisticsPage(parent, s_PlayersName.GetText())
{
}

void CPlayersPage::SetUpColumns()
{
    // The columns must stand in the order in which FormatPlayerRow joins its cells, because a cell
    // finds its column only by its place between the tabs.
    m_pHeader->AddColumn(s_PlayersPlayerColumn.GetText(), 212, nullptr, kPlayersLeft, true, false);
    m_pHeader->AddColumn(s_GamesColumn.GetText(), 83, nullptr, kPlayersRight, false, true);
    m_pHeader->AddColumn(s_TotalTimeColumn.GetText(), 122, nullptr, kPlayersRight, false, true);
    m_pHeader->AddColumn(s_RoundsColumn.GetText(), 87, nullptr, kPlayersRight, false, true);
    m_pHeader->AddColumn(s_RingsColumn.GetText(), 77, nullptr, kPlayersRight, false, true);
    m_pHeader->AddColumn(s_BestScoreColumn.GetText(), 138, nullptr, kPlayersRight, false, true);
    m_pHeader->SetTotalWidth(m_pHeader->GetWidth());
    m_pHeader->RecomputeOffsets();
    m_pHeader->SetSortColumn(0);
}

void CPlayersPage::FillRows()
{
    CStats& stats = GetStats();
    for (uint32_t index = 0; index < stats.GetPlayerCount(); index++)
    {
        CPlayerStats& player = *stats.GetPlayer(index);
        // The value is the profile's index and not the row's place on screen, so a selection still
        // finds its player after the list is sorted by another column.
        m_Rows.Add(FormatPlayerRow(player, *GetCurrentSetRecord(player)), static_cast<int32_t>(index));
    }
}

void CPlayersPage::AddButtons()
{
    m_pEditButton = new CJButton(this, s_EditCaption.GetText());
    // The list gives up the button's height and one gap before the button goes under it: with a
    // button 30 high and a gap of 10, a list of 360 becomes 320.
    m_pListBox->SetHeight(m_pListBox->GetHeight() - m_pEditButton->GetHeight() - GetSpacing());
    AddChild(m_pEditButton, place::BELOW_PREVIOUS);
    m_pDeleteButton = new CJButton(this, s_DeleteCaption.GetText());
    AddChild(m_pDeleteButton, place::RIGHT_OF_PREVIOUS);
}

void CPlayersPage::RefillRows()
{
    RebuildRows();
    // The same entry now names another player: nothing stays chosen.
    m_pListBox->Select(-1, true);
}

void CPlayersPage::SetFocused(bool focused)
{
    if (focused && m_Changed)
    {
        // The flag is cleared before the rebuild, so a focus call arriving during it would not
        // start another.
        m_Changed = false;
        RefillRows();
        // A name changed in "Edit Player" shows on every page at once.
        ListScoresAgain(-1);
    }
    CStatisticsPage::SetFocused(focused);
}

void CPlayersPage::OnCommand(CJWindow* source, int32_t code)
{
    // Code 0 from the list box counts as the edit button; its other codes go to the base class.
    if (code == 0 && (source == m_pEditButton || source == m_pListBox))
        EditPlayer();
    else if (code == 0 && source == m_pDeleteButton)
        AskDeletion();
    else
        CStatisticsPage::OnCommand(source, code);
}

int32_t CPlayersPage::SelectedEditablePlayer()
{
    const int32_t player = GetSelectedPlayer();
    // No selection and the guest both give -1, so editing the guest does nothing and says nothing,
    // unlike deleting it.
    if (player < 0 || IsGuest(static_cast<uint32_t>(player)))
        return -1;
    return player;
}

void CPlayersPage::EditPlayer()
{
    const int32_t player = SelectedEditablePlayer();
    if (player < 0)
        return;
    // The details stand over the statistics window, centred on it, as its
    // question boxes do; the window waits beneath until they close.
    CJWindow* window = TopLevelOf(this);
    CPlayerDetailsDialog* details =
        new CPlayerDetailsDialog(window, s_EditTitle.GetText(), GetStats().GetPlayer(static_cast<uint32_t>(player)));
    details->SetModal(true);
    window->AddChildFront(details, place::CENTRED);
    // Set as the dialog opens, because the page is not told how it ends. A cancelled edit
    // therefore costs one needless rebuild at the next focus.
    m_Changed = true;
}

int32_t CPlayersPage::SelectedDeletablePlayer()
{
    const int32_t player = GetSelectedPlayer();
    if (player < 0)
        return -1;
    const uint32_t index = static_cast<uint32_t>(player);
    const CLocalizedString* refusal = nullptr;
    // The guest is tested first: a guest whose game is running gets the guest text, since ending
    // the game would not make it deletable.
    if (IsGuest(index))
        refusal = &s_GuestText;
    else if (IsPlayersRunningGame(index))
        refusal = &s_InGameText;
    else
        return player;
    // A refusal without a word would look like a button that does nothing.
    PlayRefusalSound();
    CString text(refusal->GetText());
    text.FillStringToken(GetStats().GetPlayer(index)->m_Name);
    new CJMessageBox(this, s_DeleteCaption.GetText(), text, TopLevelOf(this), nullptr, nullptr);
    return -1;
}

void CPlayersPage::AskDeletion()
{
    // Checked before asking, so that a player who cannot go brings up the refusal and not a
    // question.
    const int32_t player = SelectedDeletablePlayer();
    if (player < 0)
        return;
    CString text(s_DeleteText.GetText());
    text.FillStringToken(GetStats().GetPlayer(static_cast<uint32_t>(player))->m_Name);
    CJMessageBox* box =
        new CJMessageBox(this, s_DeleteTitle.GetText(), text, TopLevelOf(this), &s_CancelCaption.GetText(), nullptr);
    // The rows change only once the answer deletes the player: a question
    // cancelled leaves the row chosen for the next button.
    box->AddButton(s_DeleteCaption.GetText(), new CMemberCommand(this, &CPlayersPage::DeleteSelectedPlayer));
}

void CPlayersPage::DeleteSelectedPlayer()
{
    // The selection and the running game are looked at again, because either may have changed
    // between the question and the answer.
    const int32_t player = SelectedDeletablePlayer();
    if (player < 0)
        return;
    if (GetStats().DeletePlayer(static_cast<uint32_t>(player)))
    {
        RefillRows();
        // The high-score pages get the index the player had before the deletion, since their
        // present rows were built with the old indices and can recognise the deleted player's
        // games only by it.
        ListScoresAgain(player);
    }
    // Set even when the deletion failed, so the next focus reads the records again. That later
    // pass sends -1, as the pages have already been told of a player who went.
    m_Changed = true;
}

void CPlayersPage::ListScoresAgain(int32_t deletedPlayer)
{
    // The high-score pages are siblings of this one under the tab control. The cast passes over
    // this page and any other child that is not a high-score page.
    for (CJWindow* page = GetParent()->GetFrontChild(); page != nullptr; page = page->GetNextSibling())
    {
        if (auto* scores = dynamic_cast<CHighScoresPage*>(page))
            scores->ListAgain(deletedPlayer);
    }
}
