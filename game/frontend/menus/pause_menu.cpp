#include "game/frontend/menus/pause_menu.h"

bool OpenPauseMenu()
{
    return false;
}
