/*
 * Carries the sound options from the general settings file to the sound manager and the music
 * player. An effects scale or channel limit outside the accepted values is corrected and written
 * back, while the mute switches override a volume without changing the stored one.
 */
#include "engine/app/sound/sound_settings.h"

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/core/settings/settings.h"

namespace {

const char* const kSoundSection = "Options";

} // namespace

void ApplySoundSettings()
{
    const char* file = GetGeneralSettings().GetFileName();
    CSoundManager& manager = GetSoundManager();

    // A stored 3333 becomes offset 0, full volume, and a stored 0 becomes -3333.
    manager.SetMasterOffset(ReadSettingInt(file, kSoundSection, "Master Mute", 0) != 0
                                ? kMutedVolume
                                : ReadSettingInt(file, kSoundSection, "Master Volume", 3333) + kQuietestVolume);

    // "Voume" is how the key has always been stored.
    float scale = ReadSettingFloat(file, kSoundSection, "SFx Voume", 1.0f);
    if (scale < 0.5f)
    {
        scale = 0.5f;
        WriteSettingFloat(file, kSoundSection, "SFx Voume", scale);
    }
    else if (scale > 1.0f)
    {
        scale = 1.0f;
        WriteSettingFloat(file, kSoundSection, "SFx Voume", scale);
    }
    // Applied after the clamp, which would raise 0 to 0.5. At scale 0 EffectiveVolume gives -3333,
    // which DeviceVolume turns into silence.
    manager.SetEffectsScale(ReadSettingInt(file, kSoundSection, "SFx Mute", 0) != 0 ? 0.0f : scale);

    int32_t limit = ReadSettingInt(file, kSoundSection, "Sounds Mixing Channels", 32);
    // Only 32 and 5 pass; 16, for one, becomes 32.
    if (limit != 32 && limit != 5)
    {
        limit = 32;
        WriteSettingInt(file, kSoundSection, "Sounds Mixing Channels", limit);
    }
    manager.SetSoundLimit(limit);

    manager.SetStereo(ReadSettingInt(file, kSoundSection, "Stereo Sounds", 1) != 0);

    GetMusicPlayer().SetMusicVolume(ReadSettingInt(file, kSoundSection, "Music Mute", 0) != 0
                                        ? kQuietestVolume
                                        : ReadSettingInt(file, kSoundSection, "Music Volume", -1112));
}
