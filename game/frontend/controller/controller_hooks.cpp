#include "game/frontend/controller/controller_hooks.h"

#include "game/frontend/controller/game_controller.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/playfield/round/playfield_hooks.h"

namespace {

CPlayfieldHooks s_DefaultHooks{};
bool s_Installed = false;

} // namespace

void InstallControllerHooks()
{
    CPlayfieldHooks& hooks = GetPlayfieldHooks();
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
    hooks.ShowNextMenuPattern = []() { GetGameController()->ShowBrickPatternFor(nullptr); };
    hooks.SaveScreenshot = [](const char* pattern, CFrameInterface* frame) {
        GetGameController()->TakeScreenshot(pattern, frame);
    };
    hooks.DrawChannelLogo = [](CFrameInterface* frame) { GetMainMenuOptions().DrawChannelLogo(*frame); };
}

void RemoveControllerHooks()
{
    if (s_Installed)
        GetPlayfieldHooks() = s_DefaultHooks;
    s_Installed = false;
}
