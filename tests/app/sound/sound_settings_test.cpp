/*
 * Checks how values in an options file reach the sound manager and the music player through
 * ApplySoundSettings, and how values out of range are corrected in the file too. A test points the
 * shared general settings at a file in a temporary folder, writes keys under "Options", applies
 * them and reads the results back from the two shared objects. As those outlive a single test, the
 * fixture shuts the sound manager down and puts the settings file name back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/sound/music_player.h"
#include "engine/app/sound/sound_manager.h"
#include "engine/app/sound/sound_settings.h"
#include "engine/core/settings/settings.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace {

class SoundSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_File = m_Folder.Path() + "Game.CFG";
        GetGeneralSettings().SetFileName(m_File.c_str());
    }

    void TearDown() override
    {
        // Deletes the music player through its shutdown callback.
        GetSoundManager().Shutdown();
        GetGeneralSettings().SetFileName(".\\Config.INI");
    }

    // The fallback -99999 is no value a test expects, so a key missing from the file can't pass
    // for a corrected one.
    int32_t ReadInt(const char* key) { return ReadSettingInt(m_File.c_str(), "Options", key, -99999); }

    ScopedTempFolder m_Folder;
    std::string m_File;
};

TEST_F(SoundSettingsTest, DefaultsGiveFullVolumesAndTheMusicDefault)
{
    ApplySoundSettings();
    CSoundManager& manager = GetSoundManager();
    EXPECT_EQ(manager.GetMasterOffset(), 0);
    EXPECT_EQ(manager.GetEffectsScale(), 1.0f);
    EXPECT_EQ(manager.GetSoundLimit(), 32);
    EXPECT_TRUE(manager.IsStereo());
    EXPECT_EQ(GetMusicPlayer().GetMusicVolume(), -1112);
}

TEST_F(SoundSettingsTest, OutOfRangeValuesAreCorrectedInEffectAndInTheFile)
{
    // The limit isn't simply clamped: 16 is replaced by 32, while the smaller 5 further down is
    // kept as it is.
    WriteSettingFloat(m_File.c_str(), "Options", "SFx Voume", 0.2f);
    WriteSettingInt(m_File.c_str(), "Options", "Sounds Mixing Channels", 16);
    ApplySoundSettings();
    EXPECT_EQ(GetSoundManager().GetEffectsScale(), 0.5f);
    EXPECT_EQ(GetSoundManager().GetSoundLimit(), 32);
    EXPECT_EQ(ReadSettingFloat(m_File.c_str(), "Options", "SFx Voume", -1.0f), 0.5f);
    EXPECT_EQ(ReadInt("Sounds Mixing Channels"), 32);

    WriteSettingFloat(m_File.c_str(), "Options", "SFx Voume", 1.5f);
    WriteSettingInt(m_File.c_str(), "Options", "Sounds Mixing Channels", 5);
    ApplySoundSettings();
    EXPECT_EQ(GetSoundManager().GetEffectsScale(), 1.0f);
    EXPECT_EQ(ReadSettingFloat(m_File.c_str(), "Options", "SFx Voume", -1.0f), 1.0f);
    EXPECT_EQ(GetSoundManager().GetSoundLimit(), 5);
    EXPECT_EQ(ReadInt("Sounds Mixing Channels"), 5);
}

TEST_F(SoundSettingsTest, VolumesAndMutes)
{
    // Each row sets one key and states all three results, so a key that spilled over into another
    // volume would show. The master offset is the value less 3333: 1000 - 3333 = -2333.
    struct Case
    {
        const char* key;
        int32_t value;
        int32_t master;
        float scale;
        int32_t music;
    } cases[] = {
        {"Master Volume", 1000, -2333, 1.0f, -1112},
        {"Master Mute", 1, -10000, 1.0f, -1112},
        {"SFx Mute", 1, 0, 0.0f, -1112},
        {"Music Volume", -2000, 0, 1.0f, -2000},
        {"Music Mute", 1, 0, 1.0f, -3333},
    };
    for (const Case& c : cases)
    {
        // A new folder for each row keeps the keys of earlier rows out of the file.
        ScopedTempFolder folder;
        const std::string file = folder.Path() + "Game.CFG";
        GetGeneralSettings().SetFileName(file.c_str());
        WriteSettingInt(file.c_str(), "Options", c.key, c.value);
        ApplySoundSettings();
        EXPECT_EQ(GetSoundManager().GetMasterOffset(), c.master) << c.key;
        EXPECT_EQ(GetSoundManager().GetEffectsScale(), c.scale) << c.key;
        EXPECT_EQ(GetMusicPlayer().GetMusicVolume(), c.music) << c.key;
    }
    WriteSettingInt(m_File.c_str(), "Options", "Stereo Sounds", 0);
    // The last row's folder is gone by now, so the settings must go back to the fixture's own
    // file.
    GetGeneralSettings().SetFileName(m_File.c_str());
    ApplySoundSettings();
    EXPECT_FALSE(GetSoundManager().IsStereo());
}

} // namespace
