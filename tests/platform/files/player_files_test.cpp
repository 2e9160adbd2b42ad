#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/platform/files/path_resolution.h"
#include "engine/platform/files/player_files.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A game folder as the program finds it, its XDG variables pointing into
// the test's own folder, and the current folder inside the game folder
// while the test runs.
class PlayerFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Game = m_Temp.Path() + "game/";
        fs::create_directories(m_Game + "Data");
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        {
            const char* value = std::getenv(variable);
            m_Saved.push_back({variable, value != nullptr, value != nullptr ? value : ""});
        }
        setenv("XDG_CONFIG_HOME", (m_Temp.Path() + "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_Temp.Path() + "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_Temp.Path() + "cache").c_str(), 1);
        setenv("HOME", (m_Temp.Path() + "home").c_str(), 1);
        m_Previous = fs::current_path();
        fs::current_path(m_Game);
    }

    void TearDown() override
    {
        fs::current_path(m_Previous);
        chmod(m_Game.c_str(), 0755);
        for (const SavedVariable& saved : m_Saved)
        {
            if (saved.set)
                setenv(saved.name, saved.value.c_str(), 1);
            else
                unsetenv(saved.name);
        }
    }

    void MakeGameFolderReadOnly() { ASSERT_EQ(chmod(m_Game.c_str(), 0555), 0); }

    struct SavedVariable
    {
        const char* name;
        bool set;
        std::string value;
    };

    ScopedTempFolder m_Temp;
    std::string m_Game;
    fs::path m_Previous;
    std::vector<SavedVariable> m_Saved;
};

struct PlayerFileCase
{
    PlayerFileKind kind;
    const char* name;
    const char* inPlayersFolder;  // below the test's folder
};

const PlayerFileCase kCases[] = {
    {PlayerFileKind::Settings, ".\\Vantrell Editor.ini", "config/Vantrell Pellucine/Vantrell Editor.ini"},
    {PlayerFileKind::Records, "Stats.dat", "config/Vantrell Pellucine/Stats.dat"},
    {PlayerFileKind::Pictures, "Vantrell Screen Shot %02d.TGA", "data/Vantrell Pellucine/Vantrell Screen Shot %02d.TGA"},
    {PlayerFileKind::Demos, "Demo.Demo", "data/Vantrell Pellucine/Demo.Demo"},
    {PlayerFileKind::RoundSets, "./Rounds/", "data/Vantrell Pellucine/Rounds/"},
    {PlayerFileKind::Caches, "Cache", "cache/Vantrell Pellucine/Cache"},
};

} // namespace

// A game folder the player may write to keeps every file where the game
// has always kept it: the names come back as they stand, and nothing is
// made in the player's folders.
TEST_F(PlayerFiles, AWritableGameFolderKeepsEveryNameAsItStands)
{
    EXPECT_TRUE(IsGameFolderWritable());
    for (const PlayerFileCase& c : kCases)
        EXPECT_EQ(GetPlayerFilePath(c.kind, c.name), c.name);
    EXPECT_FALSE(fs::exists(m_Temp.Path() + "config"));
    EXPECT_FALSE(fs::exists(m_Temp.Path() + "data"));
    EXPECT_FALSE(fs::exists(m_Temp.Path() + "cache"));
}

// An install the player may not write to sends each kind to its XDG
// folder, made on the way, and leaves the game folder as it was.
TEST_F(PlayerFiles, AReadOnlyGameFolderSendsEachKindToItsXdgFolder)
{
    MakeGameFolderReadOnly();
    EXPECT_FALSE(IsGameFolderWritable());
    for (const PlayerFileCase& c : kCases)
    {
        const std::string path = GetPlayerFilePath(c.kind, c.name);
        EXPECT_EQ(path, m_Temp.Path() + c.inPlayersFolder) << c.name;
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path())) << path;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Game), fs::directory_iterator()), 1);
}

// An install's game folder is the package manager's: even one the player
// could write to (root playing) sends the files to the XDG folders.
TEST_F(PlayerFiles, AnInstallsGameFolderIsNeverWrittenEvenWhenItCouldBe)
{
    const std::string installed = m_Temp.Path() + "prefix/share/games/vantrell-pellucine/";
    fs::create_directories(installed + "Data");
    fs::current_path(installed);
    EXPECT_FALSE(IsGameFolderWritable());
    EXPECT_EQ(GetPlayerFilePath(PlayerFileKind::Records, "Stats.dat"),
              m_Temp.Path() + "config/Vantrell Pellucine/Stats.dat");
    EXPECT_EQ(std::distance(fs::directory_iterator(installed), fs::directory_iterator()), 1);
}

// Unset or relative XDG variables stand for the usual folders below $HOME.
TEST_F(PlayerFiles, WithoutXdgVariablesTheFoldersLieBelowHome)
{
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    unsetenv("XDG_CACHE_HOME");
    const std::string home = m_Temp.Path() + "home/";
    EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Records), home + ".config/Vantrell Pellucine/");
    EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Demos), home + ".local/share/Vantrell Pellucine/");
    EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Caches), home + ".cache/Vantrell Pellucine/");
}

// HOME unset, empty or relative (a service, a cron job, "env -i"): the
// folders lie below the home the password entry names, never below the
// folder the program was started from.
TEST_F(PlayerFiles, WithoutAnAbsoluteHomeTheFoldersLieBelowThePasswordEntrysHome)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::string home = std::string(entry->pw_dir) + "/";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"})
    {
        const std::string told = value == nullptr ? "unset" : "\"" + std::string(value) + "\"";
        if (value == nullptr)
            unsetenv("HOME");
        else
            setenv("HOME", value, 1);
        EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Records), home + ".config/Vantrell Pellucine/")
            << "HOME " << told << ": the records' folder is not below the password entry's home";
        EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Demos), home + ".local/share/Vantrell Pellucine/") << told;
        EXPECT_EQ(GetPlayerFolder(PlayerFileKind::Caches), home + ".cache/Vantrell Pellucine/") << told;
    }
}

// A home or XDG folder named in any letters is the folder the player's
// files go to, byte for byte: a Cyrillic home, a Japanese one, one with an
// emoji, XDG folders of such names, and a Latin-1 name another system wrote
// (not UTF-8), beside a folder of the same name in UTF-8 or as XDG folders
// not made yet, each read-only game folder sending the records, the
// settings' lock folder's files, the round sets and the caches there, the
// folders made on the way.
TEST_F(PlayerFiles, HomesAndXdgFoldersNamedInAnyLettersAreUsedByteForByte)
{
    MakeGameFolderReadOnly();
    const struct
    {
        const char* what;
        const char* home;
        const char* xdg;  // the three XDG folders' name below the test's folder; null: unset
        const char* besideTheHome = nullptr; // another folder made beside the home
    } homes[] = {
        {"a Cyrillic home", "\xD0\x94\xD0\xBE\xD0\xBC", nullptr},
        {"a Japanese home", "\xE5\xAE\xB6", nullptr},
        {"a home with an emoji", "h\xF0\x9F\x8F\xA0", nullptr},
        {"a home named in Latin-1 by another system", "Ma\xEFson", nullptr},
        {"a Latin-1 home beside its name in UTF-8", "H\xF4te", nullptr, "H\xC3\xB4te"},
        {"Cyrillic XDG folders", "home", "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5"},
        {"XDG folders with an emoji", "home", "x\xF0\x9F\x97\x84"},
        {"XDG folders named in Latin-1, not made yet", "home", "D\xE9p\xF4t"},
    };
    for (const auto& c : homes)
    {
        const std::string home = m_Temp.Path() + c.home;
        fs::create_directories(home);
        if (c.besideTheHome != nullptr)
            fs::create_directories(m_Temp.Path() + c.besideTheHome);
        setenv("HOME", home.c_str(), 1);
        std::string config = home + "/.config/";
        std::string data = home + "/.local/share/";
        std::string cache = home + "/.cache/";
        if (c.xdg != nullptr)
        {
            const std::string xdg = m_Temp.Path() + c.xdg + "/";
            for (const auto& [variable, folder] : {std::pair<const char*, std::string*>{"XDG_CONFIG_HOME", &config},
                                                   std::pair<const char*, std::string*>{"XDG_DATA_HOME", &data},
                                                   std::pair<const char*, std::string*>{"XDG_CACHE_HOME", &cache}})
            {
                *folder = xdg + variable + "/";
                setenv(variable, folder->c_str(), 1);
            }
        }
        else
        {
            for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
                unsetenv(variable);
        }
        const struct
        {
            PlayerFileKind kind;
            const char* name;
            std::string expected;
        } files[] = {
            {PlayerFileKind::Records, "Stats.dat", config + "Vantrell Pellucine/Stats.dat"},
            {PlayerFileKind::Settings, ".\\Vantrell Editor.ini", config + "Vantrell Pellucine/Vantrell Editor.ini"},
            {PlayerFileKind::RoundSets, "./Rounds/", data + "Vantrell Pellucine/Rounds/"},
            {PlayerFileKind::Caches, "Cache", cache + "Vantrell Pellucine/Cache"},
        };
        for (const auto& file : files)
        {
            const std::string path = ResolveSystemPath(GetPlayerFilePath(file.kind, file.name));
            EXPECT_EQ(path, file.expected) << c.what << ": " << file.name << " goes to \"" << path << "\", not \""
                                           << file.expected << "\"";
            EXPECT_TRUE(fs::is_directory(fs::path(file.expected).parent_path()))
                << c.what << ": the folder of \"" << file.expected << "\" was not made";
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Temp.Path()))
        {
            EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos)
                << c.what << ": a folder was made under a narrowed name, " << entry.path();
        }
    }
}

// The program finds its game folder beside itself, else where an install
// put it, else answers its own folder (where the start-up then says the
// data is missing).
TEST_F(PlayerFiles, TheGameFolderIsBesideTheProgramOrWhereAnInstallPutIt)
{
    EXPECT_EQ(FindGameFolder(m_Game + "vantrell"), m_Game);

    const std::string prefix = m_Temp.Path() + "prefix/";
    fs::create_directories(prefix + "games");
    fs::create_directories(prefix + "bin");
    EXPECT_EQ(FindGameFolder(prefix + "games/vantrell"), prefix + "games/");
    fs::create_directories(prefix + "share/games/vantrell-pellucine/Data");
    EXPECT_EQ(FindGameFolder(prefix + "games/vantrell"), prefix + "share/games/vantrell-pellucine/");
    EXPECT_EQ(FindGameFolder(prefix + "bin/vantrell"), prefix + "share/games/vantrell-pellucine/");
}
