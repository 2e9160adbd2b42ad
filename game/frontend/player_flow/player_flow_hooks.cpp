/*
 * Supplies the functions that start and resume a game; both go to the game controller and answer
 * false without one.
 */
#include "game/frontend/player_flow/player_flow_hooks.h"

#include "game/frontend/controller/game_controller.h"

namespace {

bool StartWithController(uint32_t difficulty, int32_t firstRound)
{
    CGameController* controller = GetGameController();
    return controller != nullptr && controller->StartNewGame(difficulty, firstRound);
}

bool ResumeWithController()
{
    CGameController* controller = GetGameController();
    return controller != nullptr && controller->ResumeGame();
}

} // namespace

CPlayerFlowHooks& GetPlayerFlowHooks()
{
    // Returned by non-const reference, so a caller can replace either function.
    static CPlayerFlowHooks s_Hooks{&StartWithController, &ResumeWithController};
    return s_Hooks;
}
