/*
 * Accepts the request for the options menu and opens nothing.
 */
#include "game/frontend/menus/main_menu_screens.h"

void OpenOptionsMenuOver(CJInputCaptureWindow&)
{
}
