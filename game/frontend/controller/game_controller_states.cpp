#include "game/frontend/controller/game_controller.h"

#include "engine/core/settings/settings.h"
#include "engine/object/libraries/resource_library.h"
#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_library.h"
#include "game/frontend/controller/controller_rules.h"
#include "game/frontend/menus/main_menu.h"
#include "game/frontend/tutorial/tutorial_display_options.h"
#include "game/playfield/effects/tessivue_display.h"
#include "game/playfield/round/playfield.h"

namespace {

constexpr int32_t kAttractDifficulty = 1;

int32_t s_PointsDisplayFactor = 1;

} // namespace

int32_t CGameController::GetPointsDisplayFactor()
{
    return s_PointsDisplayFactor;
}

void CGameController::SetPointsDisplayFactor(int32_t factor)
{
    s_PointsDisplayFactor = factor;
}

void CGameController::CreateMainMenu()
{
    // A controller driven without a window tree has nothing to hold it.
    if (GetScreenWindow() == nullptr)
        return;
    if (CJWindow* menu = CreateMainMenuWindow())
        AddTopLevelWindow(menu, true);
}

void CGameController::EnterMainMenu()
{
    m_State = STATE_MAIN_MENU;
    InvalidateScreen();
    CreateMainMenu();
    m_pPlayfield->SetBackground(nullptr);
    // Without "Main Menu Start" the menu stands over an empty playfield.
    const int32_t round = GetRoundLibrary().Find("Main Menu Start", -1);
    if (round >= 0)
        ShowAttractRound(round);
    // While the person is in the menus, the round a game would start with
    // gets its pictures ready.
    m_PictureReadAhead.StartWithFirstRound();
}

void CGameController::GoToMainMenu()
{
    if (m_State != STATE_MAIN_MENU)
        EnterMainMenu();
}

void CGameController::ShowMainMenu()
{
    GoToMainMenu();
    if (m_pTessivue != nullptr)
        m_pTessivue->Clear();
}

bool CGameController::StartNewGame(uint32_t difficulty, int32_t startingRound)
{
    // A round that does not start must not leave a dead play state behind
    // a closed menu: the state and the screen change only once it has.
    m_PictureReadAhead.FinishCurrent();
    if (!m_pPlayfield->NewGame(startingRound, static_cast<int32_t>(difficulty), false, false, false, false))
        return false;
    // Read now, not on the frame of the game's first hint.
    GetTutorialDisplayOptions();
    // The game takes the keys: a menu left open would catch them.
    CloseMainMenu();
    m_State = STATE_PLAYING;
    InvalidateScreen();
    return true;
}

bool CGameController::ResumeGame()
{
    if (!m_pPlayfield->ResumeGame())
        return false;
    // The game takes the keys: a menu left open would catch them.
    CloseMainMenu();
    m_State = STATE_PLAYING;
    InvalidateScreen();
    return true;
}

void CGameController::ShowAttractRound(int32_t round)
{
    if (m_State == STATE_MAIN_MENU)
        m_pPlayfield->NewGame(round, kAttractDifficulty, false, false, false, true);
}

void CGameController::SetBackgroundDetailLevel(int32_t level)
{
    m_BackgroundDetailLevel = ClampBackgroundDetailLevel(level);
    WriteSettingInt(GetGeneralSettings().GetFileName(), "Options", "Background Detail Level", m_BackgroundDetailLevel);
    CBrickLayout* round = m_pPlayfield->GetCurrentRound();
    if (round == nullptr)
        return;
    m_pPlayfield->m_pBackgroundSprites->DeleteAll();
    m_pPlayfield->m_pFrontEffects->DeleteAll();
    CBrickLayout::ApplyBackgroundTheme(round->m_Background, false);
    InvalidateScreen();
}
