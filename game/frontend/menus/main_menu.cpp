#include "game/frontend/menus/main_menu.h"

CJWindow* CreateMainMenuWindow()
{
    return nullptr;
}

void RequestMainMenuRebuild()
{
}
