/*
 * Runs the menu that pauses a round and carries out what its buttons ask. OpenPauseMenu creates
 * the menu, and the constructor records it in s_pOpenMenu, which keeps a second one from opening.
 * OnCommand turns a button press into another window, a question box or the closing fade, and the
 * answers in the boxes call back SuspendGame or EndGame. Both of these clear s_pOpenMenu before
 * they close the menu, so once one has gone through, neither acts again for that menu.
 */
#include "game/frontend/menus/pause_menu.h"

#include "engine/core/localization/localized_string.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/member_command.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/controller/game_controller.h"
#include "game/frontend/options/options_menu.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"
#include "game/records/stats.h"

namespace {

CLocalizedString s_PauseTitle("Pause");
CLocalizedString s_TimeoutText("Timeout");
// ShowTimeoutText replaces the whole marker "%d[MostRings]" with the count, so a translated text
// must keep it; only its letter case is free.
CLocalizedString s_BestRingsText("Your historic best ring count for this round is %d[MostRings] rings.");
CLocalizedString s_OptionsCaption("&Options");
CLocalizedString s_AbortCaption("&Abort Game");
CLocalizedString s_SuspendCaption("&Suspend Game");
CLocalizedString s_ContinueCaption("&Continue");
CLocalizedString s_KeepPlayingCaption("Keep &Playing");
CLocalizedString s_EndGameCaption("&End Game");
CLocalizedString s_EndGameTitle("End Game Confirmation");
CLocalizedString s_EndGameText("Would you like to suspend this game so it can be continued later?");
CLocalizedString s_EndTestPlayText("Would you like to end this test play and go back to the editor?",
                                   "Asked on Abort Game in the level editor's test play, which cannot be suspended");
CLocalizedString s_SuspendTitle("Suspend Game Confirmation");
CLocalizedString s_SuspendText(
    "This option will stop the game in progress and allow you to continue playing it at a later time.  When you "
    "continue later, you will have to re-start from the beginning of this round.  Your score and the number of "
    "rings will be reset to the number you had when this round began.  You will keep the Quellorbs you have now, "
    "but never more than you had when this round began: a Quellorb lost in this round stays lost.");
CLocalizedString s_SuspendedTitle("Game Suspended");
CLocalizedString
    s_SuspendedText("Your game has been suspended.  Use the \"Play Game\" option to resume it at any time.");
CLocalizedString s_SuspendedUnsavedText("Your game has been suspended, but the player records could not be saved.");

constexpr int32_t kSuspendExtraWidth = 20;
constexpr int32_t kPauseMenuKeepsLeftEdges = 0;
constexpr int32_t kBlankLinesBeforeRings = 4;
constexpr float kFadeSeconds = 0.1f;

// The game can be put aside: it is not over, and it is no test play of the
// editor, whose round must never replace the player's suspended game.
bool CanSuspend(const CPlayfield* playfield)
{
    // A null playfield answers no, so callers may pass the result of GetPlayfield() unchecked.
    return playfield != nullptr && !playfield->m_GameOver && !playfield->m_EditorTestPlay;
}

} // namespace

CPauseMenu* CPauseMenu::s_pOpenMenu = nullptr;

CPauseMenu::CPauseMenu(CJWindow* parent)
    : CJInputCaptureWindow(parent, s_PauseTitle.GetText())
{
    s_pOpenMenu = this;
    AddCloseBox();
    ShowTimeoutText();
    // Whether there is a suspend button is settled once, when the menu opens. SuspendGame asks
    // CanSuspend again, because the game may have ended by the time it is called.
    AddButtons(CanSuspend(GetPlayfield()));
    // Runs after the buttons are added, so that it uses the size of the finished menu: 200 wide in
    // a parent of 800, it stands at x = 300.
    if (parent != nullptr)
        MoveTo((parent->GetWidth() - GetWidth()) / 2, (parent->GetHeight() - GetHeight()) / 2);
    // The menu starts fully transparent, and the fade-in child brings it up within a tenth of a
    // second.
    SetOpacity(0.0f);
    AddChild(new CJFadeIn(kFadeSeconds));
}

CPauseMenu::~CPauseMenu()
{
    // SuspendGame and EndGame have already cleared the pointer, and another menu may have been
    // opened before this one is destroyed. Clearing it without the test would lose track of that
    // newer menu.
    if (s_pOpenMenu == this)
        s_pOpenMenu = nullptr;
    if (CTessivueDisplay* display = GetHudDisplay())
        display->Clear();
}

void CPauseMenu::ShowTimeoutText()
{
    CTessivueDisplay* display = GetHudDisplay();
    if (display == nullptr)
        return;
    display->ShowText(s_TimeoutText.GetText(), CTessivueDisplay::kAlternateFont, 0.0f, true);
    // The ring line is an extra. Without a playfield, with a negative round index or with a best
    // count of zero, only "Timeout" is shown; a negative index must not reach the unsigned cast
    // below.
    const CPlayfield* playfield = GetPlayfield();
    if (playfield == nullptr || playfield->m_RoundIndex < 0)
        return;
    const uint32_t rings =
        GetStats().GetCurrentRoundSetStats()->GetRingsFound(static_cast<uint32_t>(playfield->m_RoundIndex));
    if (rings == 0)
        return;
    CString line(s_BestRingsText.GetText());
    // A best count of 42 gives "Your historic best ring count for this round is 42 rings."
    line.ReplaceAllNoCase("%d[MostRings]", static_cast<int32_t>(rings));
    for (int32_t i = 0; i < kBlankLinesBeforeRings; i++)
        display->AddBlankLine();
    display->AddText(line, CTessivueDisplay::kNormalFont);
}

// Builds the column from the top down. Each button below the first is placed relative to the child
// added just before it, so the order of the AddChild calls is the order on the screen. Without
// canSuspend, m_pSuspend stays null.
void CPauseMenu::AddButtons(bool canSuspend)
{
    m_pOptions = new CJButton(this, s_OptionsCaption.GetText());
    AddChild(m_pOptions, place::TOP_LEFT);
    m_pStatistics = new CJButton(this, HighScoresCaption());
    AddChild(m_pStatistics, place::BELOW_PREVIOUS);
    m_pAbort = new CJButton(this, s_AbortCaption.GetText());
    AddChild(m_pAbort, place::BELOW_PREVIOUS);
    CJButton* last = m_pAbort;
    if (canSuspend)
    {
        m_pSuspend = new CJButton(this, s_SuspendCaption.GetText());
        // Widened before EqualizeWidths runs, so that the extra width is already there when the
        // column is evened out.
        m_pSuspend->SetWidth(m_pSuspend->GetWidth() + kSuspendExtraWidth);
        AddChild(m_pSuspend, place::BELOW_PREVIOUS);
        last = m_pSuspend;
    }
    // Covers the run from the options button to the last one made, which is abort or suspend. The
    // continue button is created afterwards and keeps its own width.
    EqualizeWidths(m_pOptions, last, kPauseMenuKeepsLeftEdges);
    m_pContinue = new CJButton(this, s_ContinueCaption.GetText());
    AddChild(m_pContinue, place::CENTRED_BELOW_PREVIOUS, nullptr, 0, 6);
    // The same button answers for both accepting and cancelling, so neither can end the game by
    // accident.
    SetDefaultButton(m_pContinue);
    SetCancelButton(m_pContinue);
    // The statistics caption has no marked letter of its own.
    AssignAutoHotkeys();
}

void CPauseMenu::OnCommand(CJWindow* source, int32_t code)
{
    // Only code 0 is taken as a button press here; any other code belongs to the base class.
    if (code != 0)
    {
        CJInputCaptureWindow::OnCommand(source, code);
        return;
    }
    if (source == m_pOptions)
        OpenOptionsMenuOver(*this);
    else if (source == m_pStatistics)
    {
        OpenOver(new CStatisticsWindow(this, -1, nullptr, nullptr), true);
        // The press left the statistics button in front, where Enter would
        // press it again: the menu comes back with Enter going on playing.
        BringToFront(m_pContinue);
        CJInputCaptureWindow::OnCommand(source, code);
    }
    else if (source == m_pAbort)
        AskAbort();
    else if (source == m_pSuspend)
        AskSuspend();
    else if (source == m_pContinue)
        AddChild(new CJFadeOut(kFadeSeconds));
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

void CPauseMenu::AskAbort()
{
    const CPlayfield* playfield = GetPlayfield();
    // A score of zero, a missing playfield or a finished game skips the question and ends the game
    // at once.
    if (GetStats().GetCurrentGame().m_PointsScored == 0 || playfield == nullptr || playfield->m_GameOver)
    {
        EndGame();
        return;
    }
    // The question offers what the buttons do: a game that cannot be put
    // aside is not asked whether to suspend it.
    const bool canSuspend = CanSuspend(playfield);
    // The suspend and end answers call back into this menu, and both methods first check that it
    // is still the open one.
    CJMessageBox* box = new CJMessageBox(this, s_EndGameTitle.GetText(),
                                         canSuspend ? s_EndGameText.GetText() : s_EndTestPlayText.GetText(),
                                         GetParent(), &s_KeepPlayingCaption.GetText(), nullptr);
    if (canSuspend)
        box->AddButton(s_SuspendCaption.GetText(), new CMemberCommand(this, &CPauseMenu::SuspendGame));
    box->AddButton(s_EndGameCaption.GetText(), new CMemberCommand(this, &CPauseMenu::EndGame));
}

// Reached from the suspend button, which is there only if the game could be suspended when the
// menu opened, so the question itself tests nothing.
void CPauseMenu::AskSuspend()
{
    CJMessageBox* box = new CJMessageBox(this, s_SuspendTitle.GetText(), s_SuspendText.GetText(), GetParent(),
                                         &s_KeepPlayingCaption.GetText(), nullptr);
    box->AddButton(s_SuspendCaption.GetText(), new CMemberCommand(this, &CPauseMenu::SuspendGame));
}

void CPauseMenu::SuspendGame()
{
    CPlayfield* playfield = GetPlayfield();
    // A second box left open behind a closed menu, or a game that ended
    // meanwhile, must not store anything over the player's record.
    if (!CanSuspend(playfield) || s_pOpenMenu != this)
        return;
    // Stored first, before the menu closes and the controller leaves for the main menu. A failed
    // save does not stop the sequence; it only changes the closing message.
    const bool saved = playfield->SuspendGame();
    // Taken before Close, while the menu still has its parent. The closing message needs a window
    // that outlasts this menu.
    CJWindow* root = GetParent() != nullptr ? GetParent() : GetScreenWindow();
    // Cleared before Close, so that an answer from another box still open finds this menu no
    // longer current and does nothing.
    s_pOpenMenu = nullptr;
    Close();
    if (CGameController* controller = GetGameController())
        controller->GoToMainMenu();
    // Comes after the switch to the main menu, so that the message is shown over it.
    if (root != nullptr)
        ShowMessageBox(root, s_SuspendedTitle.GetText(),
                       saved ? s_SuspendedText.GetText() : s_SuspendedUnsavedText.GetText());
}

void CPauseMenu::EndGame()
{
    // Unlike SuspendGame, this asks only whether the menu is still the open one. The menu closes
    // even without a playfield, which only the last step needs.
    if (s_pOpenMenu != this)
        return;
    s_pOpenMenu = nullptr;
    Close();
    if (CPlayfield* playfield = GetPlayfield())
        playfield->EndGame(0);
}

bool OpenPauseMenu()
{
    CScreenWindow* root = GetScreenWindow();
    // Refusing while a menu is open also keeps the constructor from overwriting s_pOpenMenu.
    if (root == nullptr || CPauseMenu::GetOpenMenu() != nullptr)
        return false;
    // In front, where the menu placed itself, and modal: while the game is
    // paused the windows behind it (a tutorial page) wait, and a press
    // beside the menu cannot bring one of them over it.
    CPauseMenu* menu = new CPauseMenu(root);
    menu->SetModal(true);
    root->AddChildFront(menu);
    return true;
}
