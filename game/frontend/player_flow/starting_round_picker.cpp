/*
 * Shows a range of rounds as thumbnail buttons in rows of five and starts a game at the one
 * pressed. The constructor cuts the range to the current set, builds the buttons from the player's
 * record and directs tooltips into a status line below them. Each button's command calls
 * OnRoundChosen with its own round, which records the choice and asks the game hooks to start. The
 * tooltip target is screen-wide state, set by the constructor and cleared by the destructor.
 */
#include "game/frontend/player_flow/starting_round_picker.h"

#include <algorithm>

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/frontend/player_flow/new_game_options_dialog.h"
#include "game/frontend/player_flow/player_flow_hooks.h"
#include "game/frontend/player_flow/round_thumbnail_button.h"
#include "game/records/stats.h"

namespace {
CLocalizedString s_PickerTitle("New Game Options");
CLocalizedString s_AllRingsInRound("Every ring on this round was collected");

constexpr uint32_t kRoundsPerRow = 5;
// Sizes the status line to two lines of text.
constexpr const char* kTwoLines = "Xx\nXx";

// Null switches the target off. Without a screen window the call does nothing.
void SetTooltipTarget(CJWindow* target)
{
    if (CScreenWindow* screen = GetScreenWindow())
        screen->SetTooltipTarget(target, target != nullptr);
}
} // namespace

CStartingRoundPicker::CStartingRoundPicker(CJWindow* parent, uint32_t firstRound, uint32_t lastRound)
    : CJInputCaptureWindow(parent, s_PickerTitle.GetText())
    , m_FirstRound(firstRound)
    , m_LastRound(lastRound)
{
    using namespace place;
    CRoundSet& roundSet = *GetCurrentRoundSet();
    // A last round of 19 in a set of 15 rounds becomes 14. An empty set is left out because its
    // count minus one would wrap round to a huge unsigned number.
    if (roundSet.GetRoundCount() > 0)
        m_LastRound = std::min(m_LastRound, roundSet.GetRoundCount() - 1);
    AddCloseBox();
    CJStaticText* instruction = new CJStaticText(this, InstructionText());
    AddChild(instruction, TOP_LEFT);

    CJWindow* holder = MakeButtonHolder(this);
    const CPlayerStatsForRoundSet& record = *GetStats().GetCurrentRoundSetStats();
    std::vector<CJWindow*> placed;
    CRoundThumbnailButton* remembered = nullptr;
    // The second condition keeps an empty set from making buttons, since its last round was not
    // cut above.
    for (uint32_t round = m_FirstRound; round <= m_LastRound && round < roundSet.GetRoundCount(); round++)
    {
        CRoundThumbnailButton* button = new CRoundThumbnailButton(holder, round);
        // The round is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->SetCommand(new CMemberCommand(this, [this, round] { OnRoundChosen(round); }));
        if (CBrickLayout* layout = roundSet.GetRound(round))
            button->SetTooltipText(&layout->m_DisplayName.m_Shown, true);
        button->AddRingMarker(record.AllRingsFound(round), record.GetRingsFound(round), s_AllRingsInRound.GetText());
        // The list passed holds just the earlier buttons; this one joins it afterwards.
        AddToButtonRows(holder, button, placed, kRoundsPerRow);
        placed.push_back(button);
        m_Rounds.push_back(button);
        // If the remembered round lies outside this range, no button matches and no default is
        // set.
        if (round == record.m_LastSelectedStartingRound)
            remembered = button;
    }
    CJWindow* panel = AddButtonHolderPanel(this, holder, BELOW_ANCHOR, instruction)->GetParent();

    m_pStatus = new CJStaticText(this, kTwoLines);
    m_pStatus->SetWidth(panel->GetWidth());
    AddChild(m_pStatus, BELOW_PREVIOUS);
    // The two sample lines have given the control its height. Automatic sizing goes off before the
    // text is emptied, so that the empty text does not shrink it.
    m_pStatus->SetAutoSize(false);
    m_pStatus->SetTextOnly(CString());
    SetTooltipTarget(m_pStatus);

    if (remembered != nullptr)
        SetDefaultButton(remembered);
    SetCancelButton(GetCloseBox());
}

CStartingRoundPicker::~CStartingRoundPicker()
{
    // The status line belongs to this window, so the screen must not keep it as target once the
    // window goes.
    SetTooltipTarget(nullptr);
}

void CStartingRoundPicker::OnRoundChosen(uint32_t round)
{
    CStats& stats = GetStats();
    // Stored before the start is tried, so the choice is remembered even if the game does not
    // start; in that case the picker stays open.
    stats.GetCurrentRoundSetStats()->m_LastSelectedStartingRound = round;
    if (GetPlayerFlowHooks().StartNewGame(stats.GetCurrentPlayer()->m_LastSelectedDifficulty,
                                          static_cast<int32_t>(round)))
        CloseWithoutReturn();
}
