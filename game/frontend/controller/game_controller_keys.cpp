#include "engine/ui/tree/key_codes.h"
#include "game/frontend/controller/game_controller.h"

// The keys no window used. Escape pauses a game, a commercial or a demo and
// the screens over the menu, never the menu itself.
bool CGameController::OnCharacterTyped(int32_t keyCode)
{
    if (keyCode == KEY_ESCAPE && m_State != STATE_MAIN_MENU)
        PauseWithSound();
    return CGameBase::OnCharacterTyped(keyCode);
}
