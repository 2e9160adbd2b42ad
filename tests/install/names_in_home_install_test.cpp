#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/install/player_shell.h"
#include "tests/support/sessions/generated_content.h"

// A person's home, or the XDG data folder, named in letters of their own:
// the installed game keeps their files there, and the box that tells of a
// file there it cannot read, like the box that says where set files go,
// names the file or the folder by its whole path as the person reads it,
// the folder's letters and the set's alike.

// The tests and their helpers stand in a namespace of their own, apart from
// the names of the files compiled in one batch with this one.
namespace names_in_home {

struct FolderCase
{
    const char* what;
    // The home's name on disk, and the XDG folder's the test names (none
    // for its default below the home).
    std::string home;
    std::string folder;
    // That folder's path below the shell's folder as the boxes show it,
    // in UTF-8 as the script is.
    std::string shown;
};

// "Зима", the player's set.
const char* const kSet = "\xD0\x97\xD0\xB8\xD0\xBC\xD0\xB0";

// The guest's set list opened from the main menu ("Play Game", "Anonymous
// Guest", "Change"): the box over it holds the damaged set's path as spelt,
// and Enter closes it; then the list's "Download" tells in a box the
// folder where set files go, as spelt.
std::string ScriptExpecting(const std::string& path, const std::string& folder)
{
    return "wait-until state 1 600\n"
           "wait 30\n"
           "click-window \"Play Game\"\n"
           "wait-until window \"Select Player\" 120\n"
           "wait 5\n"
           "click-window \"Anonymous Guest\"\n"
           "wait-until window \"New Game Options\" 120\n"
           "wait 5\n"
           "click-window \"Change\"\n"
           "wait-until window \"About Your Files\" 300\n"
           "wait 2\n"
           "expect text \"" +
           path +
           "\"\n"
           "key Enter\n"
           "wait 5\n"
           "click-window \"Download\"\n"
           "wait-until text \"put their files\" 120\n"
           "expect text \"" +
           folder +
           "\"\n"
           "key Enter\n"
           "wait 5\n"
           "quit\n";
}

// This build installed read-only into a prefix of its own, whose program
// each test's players start.
class NamesInHome : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_Installer.Run(std::string("VP_INSTALL_GAME_FOLDER='") + GeneratedContentFolder() + "' '" +
                                  VP_CMAKE_COMMAND + "' --install '" + VP_BUILD_FOLDER + "' --prefix '" + m_Prefix +
                                  "'"),
                  0)
            << m_Installer.Output();
        ASSERT_EQ(m_Installer.Run("chmod -R a-w '" + m_Prefix + "'"), 0) << m_Installer.Output();
    }

    void TearDown() override { m_Installer.Run("chmod -R u+w '" + m_Prefix + "'"); }

    // The player's folders, named as the case names them, with the file
    // given written in the folder given, the player's own.
    static std::unique_ptr<CPlayerShell> PlayerWith(const FolderCase& folder, const std::string& file,
                                                    const std::string& bytes, bool inConfig)
    {
        PlayerFolderNames names;
        names.home = folder.home;
        names.config = inConfig ? folder.folder : std::string();
        names.data = inConfig ? std::string() : folder.folder;
        names.cache.clear();
        auto player = std::make_unique<CPlayerShell>(names);
        const std::string own = inConfig ? player->ConfigFolder() : player->DataFolder();
        const std::string path = own + file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        if (geteuid() == 0)
        {
            EXPECT_EQ(player->Run("chown -R 65534:65534 '" + player->HomeFolder() + "' '" + own + "'"), 0)
                << player->Output();
        }
        return player;
    }

    std::string Program() const { return m_Prefix + "games/vantrell"; }

private:
    CPlayerShell m_Installer;
    const std::string m_Prefix = m_Installer.Folder() + "prefix/";
};

// Homes named in Cyrillic ("Дом"), with a Latin-1 letter in UTF-8 ("hé"),
// and with that letter as the Latin-1 byte another system wrote (read as
// its letter), and a data folder named in Cyrillic ("Данные"): each
// player's set "Зима" in the data folder is damaged, and the installed
// game, started by that player, tells of it in a box naming its path as
// the person reads it, and of the folder set files go in.
TEST_F(NamesInHome, TheBoxesAboutThePlayersSetsNameTheirPathsInTheFoldersLetters)
{
    const std::string local = "/.local/share";
    const FolderCase folders[] = {
        {"a home in Cyrillic", "\xD0\x94\xD0\xBE\xD0\xBC", "", "\xD0\x94\xD0\xBE\xD0\xBC" + local},
        {"a home with a Latin-1 letter in UTF-8", "h\xC3\xA9", "", "h\xC3\xA9" + local},
        {"a home with a Latin-1 byte", "h\xE9", "", "h\xC3\xA9" + local},
        {"a data folder in Cyrillic", "home", "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5",
         "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5"},
    };
    for (const FolderCase& folder : folders)
    {
        SCOPED_TRACE(folder.what);
        const auto player = PlayerWith(folder, std::string("Rounds/") + kSet + ".VantrellZK", "not a set", false);
        const std::string shownFolder = player->Folder() + folder.shown + "/Vantrell Pellucine/Rounds";
        const std::string shownPath = shownFolder + "/" + kSet + ".VantrellZK";
        EXPECT_EQ(player->RunAsPlayer(Program(), "", ScriptExpecting(shownPath, shownFolder)), 0)
            << "the boxes do not name \"" << shownPath << "\" and \"" << shownFolder << "\"\n"
            << player->Output();
    }
}

// A home and a config folder (XDG_CONFIG_HOME) named in Cyrillic, the
// player records there damaged: the "Player Records" box, which goes to
// the error output where no box can show, names the records' file as the
// person reads its path.
TEST_F(NamesInHome, ThePlayerRecordsBoxNamesTheRecordsFileInTheFoldersLetters)
{
    const FolderCase folders[] = {
        {"a home in Cyrillic", "\xD0\x94\xD0\xBE\xD0\xBC", "", "\xD0\x94\xD0\xBE\xD0\xBC/.config"},
        {"a config folder in Cyrillic", "home", "\xD0\x9D\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB8",
         "\xD0\x9D\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB8"},
    };
    for (const FolderCase& folder : folders)
    {
        SCOPED_TRACE(folder.what);
        const auto player = PlayerWith(folder, "Stats.dat", "not the records", true);
        EXPECT_EQ(player->RunAsPlayer(Program(), "/exit"), 0) << player->Output();
        const std::string told = "The player records in \"" + player->Folder() + folder.shown +
                                 "/Vantrell Pellucine/Stats.dat\" could not be read.";
        EXPECT_NE(player->Output().find(told), std::string::npos)
            << "the Player Records box does not say\n" << told << "\nbut\n" << player->Output();
    }
}

// A settings file far too large to be one (a file overwritten by mistake)
// below a home with a Latin-1 byte, and below a config folder whose name
// holds a tab: the notice that it was kept aside names it, and the name it
// was kept as, as the person reads their paths, the tab shown as the
// replacement character.
TEST_F(NamesInHome, TheSettingsNoticeNamesTheSettingsFileInTheFoldersLetters)
{
    const FolderCase folders[] = {
        {"a home with a Latin-1 byte", "h\xE9", "", "h\xC3\xA9/.config"},
        {"a config folder in Cyrillic with a tab", "home", "\xD0\x9C\xD0\xBE\xD0\xB8\t\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0",
         "\xD0\x9C\xD0\xBE\xD0\xB8\xEF\xBF\xBD\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},
    };
    for (const FolderCase& folder : folders)
    {
        SCOPED_TRACE(folder.what);
        const auto player = PlayerWith(folder, "Vantrell PellucineCD.INI", std::string(2 * 1024 * 1024, 'x'), true);
        EXPECT_EQ(player->RunAsPlayer(Program(), "/exit"), 0) << player->Output();
        const std::string file = player->Folder() + folder.shown + "/Vantrell Pellucine/Vantrell PellucineCD.INI";
        const std::string told = "The settings file \"" + file + "\" is larger than 1088 KiB, far more than settings "
                                 "take. It was kept as \"" + file + ".bad-0\"";
        EXPECT_NE(player->Output().find(told), std::string::npos)
            << "the settings notice does not say\n" << told << "\nbut\n" << player->Output();
    }
}

} // namespace names_in_home
