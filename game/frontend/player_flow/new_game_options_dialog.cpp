/*
 * Builds the dialog's controls and turns a click on a checkpoint into a started game. The click
 * runs from OnCommand to ChooseCheckpoint, which refuses a locked or unreadable checkpoint with a
 * message, and on to Start, which stores the choices and then opens the round picker or asks the
 * flow hooks for a game. A button's index in m_Checkpoints is its checkpoint number throughout.
 * The difficulty and the last checkpoint are kept in the stats, where a newly built dialog finds
 * them again.
 */
#include "game/frontend/player_flow/new_game_options_dialog.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/select_round_set_screen.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/player_flow/player_flow_hooks.h"
#include "game/frontend/player_flow/round_checkpoints.h"
#include "game/frontend/player_flow/round_thumbnail_button.h"
#include "game/frontend/player_flow/starting_round_picker.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_Title("New Game Options");
CLocalizedString s_DifficultyLabel("&Difficulty:");
CLocalizedString s_Easy("Easy", "a difficulty to start a game at");
CLocalizedString s_Normal("Normal", "a difficulty to start a game at");
CLocalizedString s_Hard("Hard", "a difficulty to start a game at");
CLocalizedString s_Insane("Insane", "a difficulty to start a game at");
CLocalizedString s_RoundSet("Round Set: ");
CLocalizedString s_Change("Change");
CLocalizedString s_ChangeTip("Click to select a different set of rounds to play.  Use this to access expansion packs "
                             "and user made rounds.");
CLocalizedString s_AllRingsInSet("Every ring in this round set was collected");
// Registered with the others when the program starts, so a translation
// table loaded at start-up reaches it too.
CLocalizedString s_Instruction("Click on the image of the round you would like to start from");
CLocalizedString s_LockedTitle("Round not enabled yet");
CLocalizedString s_LockedText("You cannot start from that round because you have not progressed that far in the "
                              "game.  Each time you beat a set of ten rounds, you earn the right to start future "
                              "games at the beginning of the next set of rounds.");
CLocalizedString s_UnreadableTitle("Round cannot be read");
CLocalizedString s_UnreadableText("You cannot start from that round because its file is damaged.  Restore the file "
                                  "to play it.");

// The label is laid out with this text; the real set name replaces it only after the other
// controls have been placed.
constexpr const char* kRoundSetSizingText = "Round Set: Xxxx xxx Xxx";
constexpr const char* kHolderName = "~StartingLevelButtonHolder";
constexpr int32_t kHolderGap = 2;
constexpr int32_t kHolderHeight = 382;
constexpr int32_t kFirstShownY = 58;
constexpr uint32_t kCheckpointsPerRow = 4;

// Called when the dialog is made and again when it is destroyed; without a controller it does
// nothing.
void InvalidateWholeScreen()
{
    if (CGameController* controller = GetGameController())
        controller->InvalidateScreenB(0);
}
} // namespace

const CString& InstructionText()
{
    return s_Instruction.GetText();
}

CJWindow* MakeButtonHolder(CJWindow* dialog)
{
    CJWindow* holder = new CJWindow(dialog, kHolderName);
    holder->SetMargin(kHolderGap);
    holder->SetSpacing(kHolderGap);
    return holder;
}

// The vector holds the buttons added so far, in order, and the caller appends the new one after
// this call. With a row width of 4, button 0 goes top left, buttons 1 to 3 each go right of the
// one before, and button 4 goes below button 0. The width must not be 0, because the index is
// divided by it.
void AddToButtonRows(CJWindow* holder, CJWindow* button, const std::vector<CJWindow*>& placed, uint32_t rowWidth)
{
    using namespace place;
    const size_t index = placed.size();
    if (index == 0)
        holder->AddChild(button, TOP_LEFT);
    else if (index % rowWidth != 0)
        holder->AddChild(button, RIGHT_OF_ANCHOR, placed[index - 1]);
    else
        holder->AddChild(button, BELOW_ANCHOR, placed[index - rowWidth]);
}

// The holder must have its final size by now, because the panel's size is taken from it once: a
// holder 382 high gets a panel 386 high, a gap of 2 on either side.
CJWindow* AddButtonHolderPanel(CJWindow* dialog, CJWindow* holder, int32_t code, CJWindow* anchor)
{
    CJSeparator* panel =
        new CJSeparator(dialog, holder->GetWidth() + 2 * kHolderGap, holder->GetHeight() + 2 * kHolderGap);
    panel->SetMargin(kHolderGap);
    // The focus may rest on a button inside: the panel and the holder pass
    // it on instead of giving it to the dialog's first control.
    panel->SetTabStop(true);
    holder->SetTabStop(true);
    panel->AddChild(holder, place::TOP_LEFT);
    dialog->AddChild(panel, code, anchor);
    return holder;
}

CNewGameOptionsDialog::CNewGameOptionsDialog(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_Title.GetText())
    , m_ChosenCheckpoint(0)
{
    using namespace place;
    InvalidateWholeScreen();
    AddCloseBox();
    CJStaticText* difficultyLabel = new CJStaticText(this, s_DifficultyLabel.GetText());
    AddChild(difficultyLabel, TOP_LEFT);
    // The row hugs the title bar, without the margin above it; the dialog's
    // own coordinates include that bar, so its top is the title's height.
    difficultyLabel->SetY(GetTitleHeight());
    // The order matters: the index of a name is the difficulty number stored for the player and
    // passed to the new game.
    const CLocalizedString* names[kDifficulties] = {&s_Easy, &s_Normal, &s_Hard, &s_Insane};
    const uint32_t chosen = GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty;
    // The first box is made without a partner and the other three are given it, which ties them
    // into one group. A stored difficulty of 4 or more ticks none of them, and CheckedDifficulty
    // then answers 1.
    for (uint32_t i = 0; i < kDifficulties; i++)
    {
        m_pDifficulty[i] = new CJCheckBox(this, &names[i]->GetText(), i == 0 ? nullptr : m_pDifficulty[0]);
        AddChild(m_pDifficulty[i], RIGHT_OF_PREVIOUS);
        if (i == chosen)
            m_pDifficulty[i]->SetChecked(1);
    }

    m_pRoundSetLabel = new CJStaticText(this, kRoundSetSizingText);
    AddChild(m_pRoundSetLabel, BELOW_ANCHOR, difficultyLabel);
    m_pChangeButton = new CJButton(this, s_Change.GetText());
    m_pChangeButton->SetTooltipText(&s_ChangeTip.GetText(), false);
    AddChild(m_pChangeButton, RIGHT_OF_PREVIOUS_CENTRED);
    CJStaticText* instruction = new CJStaticText(this, InstructionText());
    AddChild(instruction, BELOW_ANCHOR, m_pRoundSetLabel);

    m_pHolder = MakeButtonHolder(this);
    AddCheckpointButtons();
    // The content size is taken while the holder still has the size it got with its buttons.
    // Setting the height first would record 382 as the content's height as well, and the scroll
    // bars could not reach the rows beyond it.
    m_pHolder->SetContentSize(m_pHolder->GetWidth(), m_pHolder->GetHeight());
    m_pHolder->SetHeight(kHolderHeight);
    m_pHolder->EnableScrollBars(true);
    AddButtonHolderPanel(this, m_pHolder, CENTRED_BELOW_ANCHOR, instruction);

    m_pChangeButton->AlignRightInParent();
    CString label = s_RoundSet.GetText();
    CString setName;
    GetCurrentRoundSet()->GetDisplayName(setName);
    label.Append(setName);
    m_pRoundSetLabel->SetText(label);

    // The remembered number may lie beyond the checkpoints of this set; then no checkpoint is made
    // the default button.
    const uint32_t remembered = GetStats().GetCurrentRoundSetStats()->m_LastSelectedCheckPoint;
    if (remembered < m_Checkpoints.size())
        SetDefaultButton(m_Checkpoints[remembered]);
    SetCancelButton(GetCloseBox());
}

CNewGameOptionsDialog::~CNewGameOptionsDialog()
{
    InvalidateWholeScreen();
}

void CNewGameOptionsDialog::AddCheckpointButtons()
{
    CRoundSet& roundSet = *GetCurrentRoundSet();
    const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    // AddToButtonRows takes plain windows, so the buttons are listed twice: here for the layout
    // and in m_Checkpoints for the commands.
    std::vector<CJWindow*> placed;
    const uint32_t count = CountCheckpoints(roundSet.GetRoundCount());
    for (uint32_t k = 0; k < count; k++)
    {
        const CCheckpointRings rings = CountCheckpointRings(record, roundSet, k);
        CRoundThumbnailButton* button = new CRoundThumbnailButton(m_pHolder, CheckpointFirstRound(k));
        // A locked and an unreadable checkpoint carry the same picture; ChooseCheckpoint tells
        // them apart when clicked. The lock is tested first, so the round of a locked checkpoint
        // is not asked for here.
        if (!IsCheckpointOpen(record, k) || !IsCheckpointReadable(k))
            button->AddLockPicture(kLockPicture);
        button->AddRingMarker(rings.m_AllFound, rings.m_Sum, s_AllRingsInSet.GetText());
        AddToButtonRows(m_pHolder, button, placed, kCheckpointsPerRow);
        placed.push_back(button);
        m_Checkpoints.push_back(button);
    }
}

uint32_t CNewGameOptionsDialog::CheckedDifficulty() const
{
    // The index is lowered after the test, so the body sees 3, 2, 1, 0 and the unsigned value does
    // not wrap inside it. Should several boxes be checked, the highest difficulty wins.
    for (uint32_t i = kDifficulties; i-- > 0;)
    {
        if (m_pDifficulty[i]->GetChecked() != 0)
            return i;
    }
    return 1;
}

// A checkpoint whose first round's level does not read starts nothing.
bool CNewGameOptionsDialog::IsCheckpointReadable(uint32_t checkpoint) const
{
    return GetCurrentRoundSet()->GetRound(CheckpointFirstRound(checkpoint)) != nullptr;
}

// The lock is tested before the file, so a checkpoint that is both locked and damaged is reported
// as locked. The choice is stored only after both tests, so a refused click leaves the earlier one
// in place.
void CNewGameOptionsDialog::ChooseCheckpoint(uint32_t checkpoint)
{
    if (!IsCheckpointOpen(*GetStats().GetCurrentRoundSetStats(), checkpoint))
    {
        ShowMessageBox(this, s_LockedTitle.GetText(), s_LockedText.GetText());
        return;
    }
    if (!IsCheckpointReadable(checkpoint))
    {
        ShowMessageBox(this, s_UnreadableTitle.GetText(), s_UnreadableText.GetText());
        return;
    }
    m_ChosenCheckpoint = checkpoint;
    Start();
}

// The player's choice from the moment it is ticked: the dialog built again
// after "Change" (or any way back to it) ticks it, as the person left it.
uint32_t CNewGameOptionsDialog::RememberDifficulty()
{
    const uint32_t difficulty = CheckedDifficulty();
    GetStats().GetCurrentPlayer()->m_LastSelectedDifficulty = difficulty;
    return difficulty;
}

// Does not test the checkpoint itself: ChooseCheckpoint has done so before calling. Called
// directly on a fresh dialog, it uses checkpoint 0. Both choices are recorded before the branches
// below, so they are remembered even if no game starts.
void CNewGameOptionsDialog::Start()
{
    CStats& stats = GetStats();
    const uint32_t difficulty = RememberDifficulty();
    CPlayerStatsForRoundSet& record = *stats.GetCurrentRoundSetStats();
    record.SetLastCheckPoint(m_ChosenCheckpoint);
    const uint32_t first = CheckpointFirstRound(m_ChosenCheckpoint);
    const uint32_t last = CheckpointLastRound(m_ChosenCheckpoint, GetCurrentRoundSet()->GetRoundCount());
    if (record.HasCompletedRound(last))
    {
        // The picker gets only the range of rounds; the difficulty is already in the player's
        // record by now.
        OpenOver(new CStartingRoundPicker(GetParent(), first, last), true);
        return;
    }
    // A game that did not start leaves the choice on screen.
    if (GetPlayerFlowHooks().StartNewGame(difficulty, static_cast<int32_t>(first)))
        CloseWithoutReturn();
}

void CNewGameOptionsDialog::OnCommand(CJWindow* source, int32_t code)
{
    // Code 2 ends here and is not passed to the base.
    if (code == 2)
    {
        SetY(kFirstShownY);
        return;
    }
    if (code == 0 && source == m_pChangeButton)
    {
        PassReturnWindowTo(ShowSelectRoundSetScreen(GetParent()), true);
        return;
    }
    // The code is part of both loop conditions, so a code other than 0 skips the loops and falls
    // through to the base, as does a click from an unknown source.
    for (uint32_t i = 0; code == 0 && i < kDifficulties; i++)
    {
        if (source == m_pDifficulty[i])
        {
            RememberDifficulty();
            return;
        }
    }
    for (uint32_t k = 0; code == 0 && k < m_Checkpoints.size(); k++)
    {
        if (source == m_Checkpoints[k])
        {
            ChooseCheckpoint(k);
            return;
        }
    }
    CJInputCaptureWindow::OnCommand(source, code);
}
