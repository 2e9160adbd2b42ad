/*
 * Maps the desktop's keyboard delay and speed settings to seconds along straight lines.
 */
#include "engine/app/input/key_repeat.h"

#include "engine/platform/input/keyboard_settings.h"

float KeyRepeatDelayForSetting(int32_t setting)
{
    // Setting 1 gives 0.25 + 0.25 = 0.5 seconds.
    return static_cast<float>(setting) * 0.33333334f * 0.75f + 0.25f;
}

float KeyRepeatIntervalForSpeed(int32_t speed)
{
    // Higher speeds shorten the interval: 31 leaves only the 1/30 second floor.
    return static_cast<float>(31 - speed) * 0.032258064f * 0.36666667f + 0.033333335f;
}

float GetKeyRepeatDelay()
{
    return KeyRepeatDelayForSetting(GetKeyboardDelaySetting());
}

float GetKeyRepeatInterval()
{
    return KeyRepeatIntervalForSpeed(GetKeyboardSpeedSetting());
}
