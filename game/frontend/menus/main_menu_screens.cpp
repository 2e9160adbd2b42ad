#include "game/frontend/menus/main_menu_screens.h"

void OpenSelectPlayerOver(CJInputCaptureWindow&)
{
}

void OpenStatisticsOver(CJInputCaptureWindow&)
{
}

void OpenOptionsMenuOver(CJInputCaptureWindow&)
{
}
