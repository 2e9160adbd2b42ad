/*
 * Keeps one float in the general settings file, reading and writing it under the same section and
 * key.
 */
#include "engine/app/screen_brightness_setting.h"

#include <cmath>

#include "engine/core/settings/settings.h"

namespace {
const char* const kBrightnessSection = "Options";
const char* const kKey = "Screen Brightness";
constexpr float kPlainBrightness = 1.0f;
} // namespace

float ReadScreenBrightnessSetting()
{
    const float brightness =
        ReadSettingFloat(GetGeneralSettings().GetFileName(), kBrightnessSection, kKey, kPlainBrightness);
    return std::isfinite(brightness) ? brightness : kPlainBrightness;
}

void WriteScreenBrightnessSetting(float brightness)
{
    // Written as given, with no check for finite numbers: only the read side replaces those.
    WriteSettingFloat(GetGeneralSettings().GetFileName(), kBrightnessSection, kKey, brightness);
}
