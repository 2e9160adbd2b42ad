/*
 * Builds the tabbed statistics window and opens it over the screen. The players page comes first,
 * then the high scores of all difficulties and of each one; the difficulty passed in decides both
 * the page shown at first and the page that gets the selected game and the message. The
 * constructor adds the pages before it selects one and fits the tabs to them, and places the close
 * button last. Named messages tell the game object as the window is built, closed and destroyed.
 */
#include "game/frontend/statistics/statistics_window.h"

#include "engine/app/game_base.h"
#include "engine/core/localization/localized_string.h"
#include "engine/core/messages/message_type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/list_box.h"
#include "engine/ui/controls/tab_control.h"
#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/placement_codes.h"
#include "game/frontend/statistics/statistics_page.h"
#include "game/records/difficulty_names.h"

namespace {

CLocalizedString s_StatisticsTitle("Statistics");
CLocalizedString s_HighScoresCaption("High Scores");
CLocalizedString s_CloseCaption("Close");

constexpr int32_t kFirstShownCode = 2;
// One page for each difficulty and one for all of them fill the five places of m_pHighScoresPages,
// so a larger count needs a larger array.
constexpr int32_t kDifficultyCount = 4;
// The pages before the first difficulty's: "Players", "High Scores".
constexpr int32_t kFirstDifficultyPage = 2;

void TellGameObject(const char* name)
{
    if (CGameBase* game = GetGameObject())
    {
        CMessage message(name);
        game->ReceiveMessage(message);
    }
}

} // namespace

const CString& HighScoresCaption()
{
    return s_HighScoresCaption.GetText();
}

CStatisticsWindow::CStatisticsWindow(CJWindow* parent, int32_t difficulty, const CGameStats* highlight,
                                     const CString* message)
    : CJInputCaptureWindow(parent, s_StatisticsTitle.GetText())
{
    TellGameObject("Full Screen Window Open");
    AddCloseBox();
    m_pTabs = new CJTabControl(this);

    m_pPlayersPage = new CPlayersPage(m_pTabs);
    // The list must exist before AddButtons, which shortens it.
    m_pPlayersPage->BuildList();
    m_pPlayersPage->AddButtons();
    m_pTabs->AddPage(m_pPlayersPage);

    AddHighScoresPage(0, kAllDifficulties, difficulty, highlight, message);
    for (int32_t page = 0; page < kDifficultyCount; page++)
        AddHighScoresPage(page + 1, page, difficulty, highlight, message);

    // Difficulty 2 opens tab 2 + 2 = 4, after "Players", "High Scores" and the pages of
    // difficulties 0 and 1. With -1 the players page opens, not the page of all difficulties.
    m_pTabs->SelectPage(difficulty == kAllDifficulties ? 0 : difficulty + kFirstDifficultyPage);
    // The tabs get their size before the close button is placed below them.
    m_pTabs->FitToPages();
    AddChild(m_pTabs, place::TOP_LEFT);
    m_pCloseButton = new CJButton(this, s_CloseCaption.GetText());
    AddChild(m_pCloseButton, place::CENTRED_BELOW_PREVIOUS);
    // The list of the page shown has the keys: what the person types
    // searches its rows, and Enter, which it leaves alone, closes.
    if (auto* page = dynamic_cast<CStatisticsPage*>(m_pTabs->GetPage(m_pTabs->GetCurrentPage())))
        page->GetListBox()->TakeFocusBelow(this);
    SetDefaultButton(m_pCloseButton);
    SetCancelButton(m_pCloseButton);
}

void CStatisticsWindow::AddHighScoresPage(int32_t index, int32_t pageDifficulty, int32_t difficulty,
                                          const CGameStats* highlight, const CString* message)
{
    CHighScoresPage* page = new CHighScoresPage(m_pTabs, pageDifficulty, highlight);
    // The page of all difficulties keeps the name its constructor gave it.
    if (pageDifficulty != kAllDifficulties)
        page->SetText(DifficultyName(static_cast<uint32_t>(pageDifficulty)));
    page->BuildList();
    if (difficulty == pageDifficulty)
    {
        // Asked after BuildList, which fills the rows. The highlighted row is an entry number, so
        // it is selected by id and not by its place in the sorted list; -1 means the page does not
        // hold the game.
        if (highlight != nullptr && page->GetHighlightedRow() >= 0)
            page->GetListBox()->SelectId(page->GetHighlightedRow(), true);
        if (message != nullptr)
        {
            page->AddMessageUnderList(*message);
            // The keys a person was pressing as the game ended must not
            // move the selection off the row the message speaks of.
            page->GetListBox()->HoldSelectionFromKeys();
        }
    }
    m_pTabs->AddPage(page);
    m_pHighScoresPages[index] = page;
}

CStatisticsWindow::~CStatisticsWindow()
{
    TellGameObject("Full Screen Window Not Open");
}

bool CStatisticsWindow::Close()
{
    // Sent before the base class closes the window, so the game object hears it while the window
    // still stands.
    TellGameObject("Stats Window Closing");
    return CJInputCaptureWindow::Close();
}

void CStatisticsWindow::OnCommand(CJWindow* source, int32_t code)
{
    // The code is tested before the source, so it moves the window to its height whichever window
    // sent it.
    if (code == kFirstShownCode)
        SetY(kShownY);
    else if (code == 0 && source == m_pCloseButton)
        Close();
    else
        CJInputCaptureWindow::OnCommand(source, code);
}

CStatisticsWindow* OpenStatisticsWindow(int32_t difficulty, const CGameStats* highlight, const CString* message)
{
    CGameBase* game = GetGameObject();
    // Without a game object or a screen window nothing is built and the caller gets null.
    if (game == nullptr || game->GetScreenWindow() == nullptr)
        return nullptr;
    auto* window = new CStatisticsWindow(game->GetScreenWindow(), difficulty, highlight, message);
    game->AddTopLevelWindow(window, true);
    return window;
}
