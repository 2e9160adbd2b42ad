/*
 * Routes the playfield's requests for redraws, menus, windows and flashing numbers to the
 * controller and its frontend helpers through one shared table of hooks. Installing keeps a copy
 * of the table before overwriting it, and removing writes that copy back. The lambdas capture
 * nothing and look the controller up at each call, so those that use GetGameController() need a
 * live controller when they run.
 */
#include "game/frontend/controller/controller_hooks.h"

#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/pause_menu.h"
#include "game/frontend/statistics/statistics_window.h"
#include "game/frontend/tutorial/show_tutorial.h"
#include "game/frontend/score_board/flashing_number.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/playfield/round/playfield_hooks.h"

namespace {

CPlayfieldHooks s_DefaultHooks{};
bool s_Installed = false;

} // namespace

void InstallControllerHooks()
{
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
    // A second install with no removal between finds the controller's own hooks in the table, and
    // copying those would lose the defaults.
    if (!s_Installed)
        s_DefaultHooks = hooks;
    s_Installed = true;
    hooks.InvalidateScreen = []() { GetGameController()->InvalidateScreen(); };
    hooks.GoToMainMenu = []() { GetGameController()->GoToMainMenu(); };
    hooks.GetPointsDisplayFactor = []() { return CGameController::GetPointsDisplayFactor(); };
    hooks.GetPlayerControls = [](int32_t player) { return GetGameController()->GetPlayerControls(player); };
    hooks.GetBackgroundDetailLevel = []() { return GetGameController()->GetBackgroundDetailLevel(); };
    hooks.GetDrawFrame = []() { return GetGameController()->GetDirtyRectFrame(); };
    hooks.IsInPlayState = []() { return GetGameController()->IsPlaying(); };
    hooks.LeavePlay = []() { GetGameController()->SetStateOther(); };
    hooks.ShowTutorial = &ShowTutorial;
    hooks.ShowTutorialPage = &ShowTutorialPage;
    hooks.OpenPauseMenu = []() { OpenPauseMenu(); };
    // The window gets the address of the caller's string, not a copy made here.
    hooks.OpenStatisticsWindow = [](uint32_t difficulty, CGameStats* game, const CString& message) {
        OpenStatisticsWindow(static_cast<int32_t>(difficulty), game, &message);
    };
    hooks.SetRoundBanner = []() { GetGameController()->SetRoundBanner(); };
    // Shares its flashing number with FlashReserveCounter, so either hook starts the same one.
    hooks.RestartBallCountIndication = []() { GetFlashingNumber(EFlashingNumber::kQuellorbs).Start(); };
    hooks.FlashReserveCounter = []() { GetFlashingNumber(EFlashingNumber::kQuellorbs).Start(); };
    hooks.FlashRingCounter = []() { GetFlashingNumber(EFlashingNumber::kRingsOfGame).Start(); };
    hooks.FlashRoundRingCount = []() { GetFlashingNumber(EFlashingNumber::kRingsOfRound).Start(); };
    hooks.FlashSpeedNumber = []() { GetFlashingNumber(EFlashingNumber::kBallSpeed).Start(); };
    hooks.ShowNextMenuPattern = []() { GetGameController()->ShowBrickPatternFor(nullptr); };
    hooks.SaveScreenshot = [](const char* pattern, CFrameInterface* frame) {
        GetGameController()->TakeScreenshot(pattern, frame);
    };
    hooks.DrawChannelLogo = [](CFrameInterface* frame) { GetMainMenuOptions().DrawChannelLogo(*frame); };
}

void RemoveControllerHooks()
{
    // Before an install the copy is still value-initialised, and writing it back would wipe the
    // table's defaults.
    if (s_Installed)
        GetPlayfieldHooks() = s_DefaultHooks;
    // Lets the next install take a fresh copy.
    s_Installed = false;
}
