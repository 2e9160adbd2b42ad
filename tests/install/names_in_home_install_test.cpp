#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
    // The home's name on disk, and the data folder's (XDG_DATA_HOME; none
    // for its default below the home).
    std::string home;
    std::string data;
    // The data folder's path below the shell's folder as the boxes show
    // it, in UTF-8 as the script is.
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

// Homes named in Cyrillic ("Дом"), with a Latin-1 letter in UTF-8 ("hé"),
// and with that letter as the Latin-1 byte another system wrote (read as
// its letter), and a data folder named in Cyrillic ("Данные"): each
// player's set "Зима" in the data folder is damaged, and the installed
// game, started by that player, tells of it in a box naming its path as
// the person reads it, and of the folder set files go in.
TEST(NamesInHome, TheBoxesAboutThePlayersSetsNameTheirPathsInTheFoldersLetters)
{
    CPlayerShell installer;
    const std::string prefix = installer.Folder() + "prefix/";
    ASSERT_EQ(installer.Run(std::string("VP_INSTALL_GAME_FOLDER='") + GeneratedContentFolder() + "' '" +
                            VP_CMAKE_COMMAND + "' --install '" + VP_BUILD_FOLDER + "' --prefix '" + prefix + "'"),
              0)
        << installer.Output();
    ASSERT_EQ(installer.Run("chmod -R a-w '" + prefix + "'"), 0) << installer.Output();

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
        PlayerFolderNames names;
        names.home = folder.home;
        names.config.clear();
        names.data = folder.data;
        names.cache.clear();
        CPlayerShell player(names);
        const std::string rounds = player.DataFolder() + "Rounds/";
        std::filesystem::create_directories(rounds);
        player.Run("echo 'not a set' >'" + rounds + kSet + ".VantrellZK'");
        if (geteuid() == 0)
        {
            ASSERT_EQ(player.Run("chown -R 65534:65534 '" + player.HomeFolder() + "' '" + player.DataFolder() + "'"),
                      0)
                << player.Output();
        }
        const std::string shownFolder = player.Folder() + folder.shown + "/Vantrell Pellucine/Rounds";
        const std::string shownPath = shownFolder + "/" + kSet + ".VantrellZK";
        EXPECT_EQ(player.RunAsPlayer(prefix + "games/vantrell", "", ScriptExpecting(shownPath, shownFolder)), 0)
            << "the boxes do not name \"" << shownPath << "\" and \"" << shownFolder << "\"\n"
            << player.Output();
    }
    installer.Run("chmod -R u+w '" + prefix + "'");
}

} // namespace names_in_home
