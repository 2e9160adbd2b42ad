/*
 * Answers both repeat settings with fixed numbers, whatever the desktop uses.
 */
#include "engine/platform/input/keyboard_settings.h"

int32_t GetKeyboardDelaySetting()
{
    return 1;
}

int32_t GetKeyboardSpeedSetting()
{
    return 31;
}
