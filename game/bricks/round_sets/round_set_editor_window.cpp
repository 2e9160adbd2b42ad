#include "game/bricks/round_sets/round_set_editor_window.h"

#include "engine/app/game_base.h"
#include "engine/core/localization/localized_string.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/edited_object_save.h"
#include "engine/object/object_files.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/column_header.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/button_row.h"
#include "game/bricks/round_sets/list_selection.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_rows.h"
#include "game/bricks/round_sets/round_set_texts.h"
#include "game/playfield/round/playfield.h"
#include "game/records/player_stats.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_NumberColumn("#", "Number sign used for level number or round number");
CLocalizedString s_CheckpointColumn("CP", "Check Point");
CLocalizedString s_EnvironmentColumn("Environment");
CLocalizedString s_Edit("Edit");
CLocalizedString s_MoveUp("%s[UpArrow] Move Up %s[UpArrow]");
CLocalizedString s_MoveDown("%s[DownArrow] Move Down %s[DownArrow]");
CLocalizedString s_Insert("Insert");
CLocalizedString s_Delete("Delete");
CLocalizedString s_Cancel("Cancel");
CLocalizedString s_BeingEdited("The round being edited cannot be deleted",
                               "Why the round list's Delete is greyed on the round the editor shows");
CLocalizedString s_DeleteTitle("Delete Round");
CLocalizedString s_DeleteQuestion("Delete round %u, \"%s\", with its %u bricks? The editor cannot bring it back.",
                                  "Asked before the round list deletes a round that holds bricks");

constexpr int32_t kListWidth = 500;
constexpr int32_t kListHeight = 360;
constexpr char16_t kUpTriangle = u'\u25B2';
constexpr char16_t kDownTriangle = u'\u25BC';

// The text with every marker replaced by the one character.
CString WithMarkerAs(const CString& text, const char* marker, char16_t character)
{
    const CString replacement(character, 1);
    const uint32_t markerLength = static_cast<uint32_t>(CString(marker).GetLength());
    CString out;
    uint32_t start = 0;
    for (int32_t found = text.Find(marker); found >= 0; found = text.Find(marker, start))
    {
        CString part;
        text.Mid(part, start, static_cast<uint32_t>(found) - start);
        out.Append(part);
        out.Append(replacement);
        start = static_cast<uint32_t>(found) + markerLength;
    }
    CString rest;
    text.Mid(rest, start);
    out.Append(rest);
    return out;
}

int32_t& CurrentRound()
{
    return GetPlayfield()->m_RoundIndex;
}

bool IsReached(int32_t row)
{
    return IsRoundOpenToEdit(row, GetStats().GetCurrentRoundSetStats()->m_HighestRoundCompleted);
}

// Greyed with a reason, the button says it when the pointer rests on it.
void GreyWithReason(CJButton* button, const CString* reason)
{
    button->SetEnabled(reason == nullptr);
    button->SetTooltipText(reason, true);
    button->SetMovesWhenDisabled(reason != nullptr);
}
} // namespace

RoundSetEditorWindow::RoundSetEditorWindow(CJWindow* parent)
    : CJDialog(parent, RoundsText())
    , m_pSet(GetCurrentRoundSet())
    , m_ShownRound(CurrentRound())
{
    AddCloseBox();
    m_Editable = m_pSet != nullptr && CanSaveObject(m_pSet);
    m_pHeader = new CJHeader(this);
    m_pHeader->AddColumn(s_NumberColumn.GetText(), 30, nullptr, 2, false, false);
    m_pHeader->AddColumn(s_CheckpointColumn.GetText(), 20, nullptr, 1, true, false);
    m_pHeader->AddColumn(NameColumnText(), 300, nullptr, 0, true, false);
    m_pHeader->AddColumn(s_EnvironmentColumn.GetText(), 100, nullptr, 0, true, false);
    m_pHeader->SetSize(kListWidth, m_pHeader->GetHeight());
    AddChild(m_pHeader, place::TOP_LEFT);
    if (m_pSet != nullptr)
        BuildRoundRows(*m_pSet, m_Rows);
    m_pList = new CJListBox(this, &m_Rows, nullptr, 0, false);
    m_pList->SetSize(kListWidth, kListHeight);
    m_pList->SetHeader(m_pHeader);
    AddChild(m_pList, place::BELOW_ANCHOR, m_pHeader);

    m_pEditButton = new CJButton(this, s_Edit.GetText());
    m_pMoveUpButton = new CJButton(this, WithMarkerAs(s_MoveUp.GetText(), "%s[UpArrow]", kUpTriangle));
    m_pMoveDownButton = new CJButton(this, WithMarkerAs(s_MoveDown.GetText(), "%s[DownArrow]", kDownTriangle));
    m_pInsertButton = new CJButton(this, s_Insert.GetText());
    m_pDeleteButton = new CJButton(this, s_Delete.GetText());
    AddButtonRow(this, m_pList, {m_pEditButton, m_pMoveUpButton, m_pMoveDownButton, m_pInsertButton, m_pDeleteButton},
                 true);
    m_pList->SelectId(CurrentRound(), true);
    RefreshButtons();
}

RoundSetEditorWindow::~RoundSetEditorWindow() = default;

void RoundSetEditorWindow::TearDown()
{
    // Closing keeps the edits; a program on its way out writes nothing. A
    // list that could not be written stays on the set, and goes with its
    // next save.
    if (m_pSet != nullptr && !IsShuttingDown())
        static_cast<void>(SaveEditedObject(m_pSet));
    CJDialog::TearDown();
}

void RoundSetEditorWindow::RebuildRows(int32_t selectedRow)
{
    BuildRoundRows(*m_pSet, m_Rows);
    m_pList->SetSourceWithOwner(&m_Rows, nullptr);
    m_pList->SelectId(selectedRow, true);
    RefreshButtons();
    ShowEditedRoundNumber();
}

// A move, an insert or a delete before it gives the edited round another
// number: the score board's box and banner say the new one at once, as
// the rows and the palette do, not at the round's next start.
void RoundSetEditorWindow::ShowEditedRoundNumber()
{
    if (CurrentRound() == m_ShownRound)
        return;
    m_ShownRound = CurrentRound();
    GetPlayfield()->ShowRoundTitle();
}

// Edit and Delete are greyed on a row they cannot take, and say why, as
// the editor's button to the next round does: again whenever the selected
// row or the rows change.
void RoundSetEditorWindow::RefreshButtons()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    const CString notReached = RoundNotReachedNote();
    GreyWithReason(m_pEditButton, selected >= 0 && !IsReached(selected) ? &notReached : nullptr);
    GreyWithReason(m_pDeleteButton, selected >= 0 && selected == CurrentRound() ? &s_BeingEdited.GetText() : nullptr);
}

// A double click on a row the greyed Edit would not open says why in a
// box.
void RoundSetEditorWindow::EditSelectedRound()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    if (selected < 0)
        return;
    if (!IsReached(selected))
    {
        ShowMessageBox(this, RoundsText(), RoundNotReachedNote());
        return;
    }
    if (selected != CurrentRound())
        GetEditorHooks().EditRoundIndex(selected);
    Destroy();
}

void RoundSetEditorWindow::MoveSelectedUp()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    if (IsChangeAllowed() && MoveRoundUp(*m_pSet, selected, CurrentRound()))
        RebuildRows(selected - 1);
}

void RoundSetEditorWindow::MoveSelectedDown()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    if (IsChangeAllowed() && MoveRoundDown(*m_pSet, selected, CurrentRound()))
        RebuildRows(selected + 1);
}

void RoundSetEditorWindow::InsertRound()
{
    if (!IsChangeAllowed())
        return;
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    InsertRoundAt(*m_pSet, selected, CurrentRound());
    RebuildRows(selected);
}

// The editor has no undo: a round that holds bricks goes only once the
// person confirmed it, its number, name and bricks named.
void RoundSetEditorWindow::AskDeletion()
{
    const int32_t selected = SelectedRowValue(*m_pList, m_Rows);
    if (!IsChangeAllowed() || selected < 0 || selected == CurrentRound() || m_pSet->GetRoundCount() <= 1)
        return;
    const CBrickLayout* round = m_pSet->GetRound(static_cast<uint32_t>(selected));
    if (round == nullptr || round->GetBrickCount() == 0)
    {
        DeleteRound(selected);
        return;
    }
    CString name = round->m_DisplayName.m_Shown;
    LimitShownLength(name);
    // The numbers first, the name as typed last, so that a "%u" in the name
    // stays as it is.
    CString text(s_DeleteQuestion.GetText());
    text.FillIntToken(selected + 1, false, 0);
    text.FillIntToken(static_cast<int32_t>(round->GetBrickCount()), false, 0);
    text.FillStringToken(name);
    CJMessageBox* box = new CJMessageBox(this, s_DeleteTitle.GetText(), text, this, &s_Cancel.GetText(), nullptr);
    box->AddButton(s_Delete.GetText(), new CMemberCommand(this, [this, selected] { DeleteRound(selected); }));
}

void RoundSetEditorWindow::DeleteRound(int32_t row)
{
    if (DeleteRoundAt(*m_pSet, row, CurrentRound()))
        RebuildRows(-1);
}

// A set that comes with the game keeps its rounds as they are: the change
// is refused as the editor refuses the round's own, with the page that
// says why, before anything changes.
bool RoundSetEditorWindow::IsChangeAllowed() const
{
    if (!m_Editable)
        GetEditorHooks().RefuseRoundEdit();
    return m_Editable;
}

void RoundSetEditorWindow::OnCommand(CJWindow* source, int32_t code)
{
    if (source == m_pList && code == 1)
        RefreshButtons();
    if (code != 0)
        CJDialog::OnCommand(source, code);
    else if (source == m_pEditButton || source == m_pList)
        EditSelectedRound();
    else if (source == m_pMoveUpButton)
        MoveSelectedUp();
    else if (source == m_pMoveDownButton)
        MoveSelectedDown();
    else if (source == m_pInsertButton)
        InsertRound();
    else if (source == m_pDeleteButton)
        AskDeletion();
    else
        CJDialog::OnCommand(source, code);
}
