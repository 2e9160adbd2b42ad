/*
 * Checks where a registry-style string ends up when it is kept in files. The writer first tries
 * the game's settings file, under a machine-wide section, and falls back to a registry file in the
 * user's config folder. The fixture moves both places into a temporary folder through process-wide
 * state, an environment variable and the settings' file name, which must be put back afterwards.
 * The last test kills a writer at varied moments to check that the file stays whole.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/core/settings/settings.h"
#include "game/frontend/score_board/registry_string.h"
#include "tests/support/killed_saves.h"
#include "tests/support/scoped_temp_folder.h"

namespace {

// Names no root: the writer puts HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER in front, depending on
// the file that took the value.
constexpr const char* kKey = "SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine";

// The game's settings file and the per-user config folder both inside a
// temporary folder.
class RegistryStringTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // Kept apart from the value, so that TearDown can tell a variable that was unset from one
        // set to nothing. The value is copied before setenv, which may invalidate the pointer from
        // getenv.
        m_HadConfig = config != nullptr;
        m_OldConfig = config != nullptr ? config : "";
        setenv("XDG_CONFIG_HOME", (m_Folder.Path() + "/config").c_str(), 1);
        m_OldSettings = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName((m_Folder.Path() + "/Game.CFG").c_str());
    }

    void TearDown() override
    {
        GetGeneralSettings().SetFileName(m_OldSettings.c_str());
        if (m_HadConfig)
            setenv("XDG_CONFIG_HOME", m_OldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    ScopedTempFolder m_Folder;
    bool m_HadConfig = false;
    std::string m_OldConfig;
    std::string m_OldSettings;
};

} // namespace

TEST_F(RegistryStringTest, TheMachineKeyGoesIntoTheSettingsFile)
{
    m_Folder.WriteFile("Game.CFG", "[Options]\r\nSound=1\r\n");
    ASSERT_TRUE(WriteRegistryString(kKey, "InstallPath", "/opt/game"));
    const std::string settings = m_Folder.ReadFile("Game.CFG");
    EXPECT_NE(settings.find("[Options]"), std::string::npos);
    EXPECT_NE(settings.find("Sound=1"), std::string::npos);
    EXPECT_NE(settings.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine]"),
              std::string::npos);
    EXPECT_NE(settings.find("InstallPath=/opt/game"), std::string::npos);
}

TEST_F(RegistryStringTest, AnUnwritableSettingsFileSendsItToTheUsersRegistryFile)
{
    // A folder in the settings file's place cannot be written, even by root.
    ASSERT_EQ(mkdir((m_Folder.Path() + "/Game.CFG").c_str(), 0755), 0);
    ASSERT_TRUE(WriteRegistryString(kKey, "InstallPath", "/opt/game"));
    const std::string user = m_Folder.ReadFile("config/Vantrell Pellucine/registry.ini");
    EXPECT_NE(user.find("[HKEY_CURRENT_USER\\SOFTWARE\\Molvarant Entertainment\\Vantrell Pellucine]"),
              std::string::npos);
    EXPECT_NE(user.find("InstallPath=/opt/game"), std::string::npos);

    // Both refused: false, and nothing else happens.
    ASSERT_EQ(mkdir((m_Folder.Path() + "/config/Vantrell Pellucine/registry.ini.d").c_str(), 0755), 0);
    // mkdir fails on a name that exists, so the file from the first write has to go before a
    // folder can take its place.
    std::remove((m_Folder.Path() + "/config/Vantrell Pellucine/registry.ini").c_str());
    ASSERT_EQ(mkdir((m_Folder.Path() + "/config/Vantrell Pellucine/registry.ini").c_str(), 0755), 0);
    EXPECT_FALSE(WriteRegistryString(kKey, "InstallPath", "/opt/game"));
}

TEST_F(RegistryStringTest, AWriterKilledMidWriteLeavesTheOldFileOrTheNew)
{
    // The file's whole bytes holding either value.
    ASSERT_TRUE(WriteRegistryString(kKey, "InstallPath", "/new/place"));
    const std::string newFile = m_Folder.ReadFile("Game.CFG");
    ASSERT_TRUE(WriteRegistryString(kKey, "InstallPath", "/old/place"));
    const std::string oldFile = m_Folder.ReadFile("Game.CFG");
    ASSERT_NE(oldFile, newFile);
    for (uint32_t kill = 0; kill < 20; kill++)
    {
        // Even rounds write the new value and odd ones the old, so the content keeps changing
        // until the kill. The second argument steps through 0, 997, 1994 and so on, wrapping below
        // 5000: kill 6 gives 5982 - 5000 = 982. Nothing is tidied between kills, so each writer
        // starts from what the last one left.
        ASSERT_TRUE(KillWhileSaving(
            [](uint32_t round) { WriteRegistryString(kKey, "InstallPath", round % 2 == 0 ? "/new/place" : "/old/place"); },
            (kill * 997) % 5000));
        const std::string settings = m_Folder.ReadFile("Game.CFG");
        // Looks for the value together with its line end, so a value cut short does not pass.
        const bool whole = settings.find("InstallPath=/old/place\r\n") != std::string::npos ||
                           settings.find("InstallPath=/new/place\r\n") != std::string::npos ||
                           settings.find("InstallPath=/old/place\n") != std::string::npos ||
                           settings.find("InstallPath=/new/place\n") != std::string::npos;
        EXPECT_TRUE(whole) << "kill " << kill << ": " << settings;
        EXPECT_TRUE(settings == oldFile || settings == newFile) << "kill " << kill << ": " << settings;
    }
}
