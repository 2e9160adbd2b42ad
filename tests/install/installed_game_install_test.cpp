#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/files/compressed_block_bytes.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/install/player_shell.h"
#include "tests/support/sessions/file_notice_box_steps.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/resume_game_script.h"
#include "tests/support/sessions/select_player_steps.h"
#include "tests/support/x_server/x_server.h"
#include "tests/support/x_server/x_server_screen.h"

namespace fs = std::filesystem;

namespace {

// Every entry below the folder with its kind, size, time and mode: two
// listings that agree mean nothing was made, changed or removed there.
std::map<std::string, std::string> ListTree(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        struct stat status = {};
        lstat(entry.path().c_str(), &status);
        std::ostringstream text;
        text << status.st_mode << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << '.' << status.st_mtim.tv_nsec;
        entries[entry.path().string()] = text.str();
    }
    return entries;
}

// This build installed into a temporary prefix with its own cmake, the
// data being the suite's generated content, as scripts/install.sh installs
// a release build.
class InstalledGame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Prefix = m_Shell.Folder() + "prefix/";
        ASSERT_EQ(m_Shell.Run(std::string("VP_INSTALL_GAME_FOLDER='") + GeneratedContentFolder() + "' '" +
                              VP_CMAKE_COMMAND + "' --install '" + VP_BUILD_FOLDER + "' --prefix '" + m_Prefix + "'"),
                  0)
            << m_Shell.Output();
    }

    void TearDown() override
    {
        // Not root: the read-only prefix must be writable again to go.
        m_Shell.Run("chmod -R u+w '" + m_Prefix + "'");
    }

    std::string Installed(const std::string& name) const { return m_Prefix + name; }

    CPlayerShell m_Shell;
    // In the shell's folder, where the player reaches it.
    std::string m_Prefix;
};

// The player of a read-only install: the prefix belongs to root and no one
// may write it; the player starts the installed program.
class ReadOnlyInstall : public InstalledGame
{
protected:
    void SetUp() override
    {
        InstalledGame::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(m_Shell.Run("chmod -R a-w '" + m_Prefix + "'"), 0) << m_Shell.Output();
        if (geteuid() == 0)
        {
            ASSERT_EQ(m_Shell.Run("chown -R 0:0 '" + m_Prefix + "'"), 0) << m_Shell.Output();
        }
    }

    std::string DataFolder() const { return m_Shell.DataFolder(); }
    std::string ConfigFolder() const { return m_Shell.ConfigFolder(); }

    int RunAsPlayer(const std::string& arguments, const std::string& script = "")
    {
        return m_Shell.RunAsPlayer(Installed("games/vantrell"), arguments, script);
    }

    // A script's "DATA/" and "CONFIG/" stand for the player's folders.
    std::string Script(std::string text) const
    {
        for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"DATA/", DataFolder()},
                                          std::pair<std::string, std::string>{"CONFIG/", ConfigFolder()}})
        {
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + folder.size()))
                text.replace(at, mark.size(), folder);
        }
        return text;
    }
};

// The install as a package manager leaves it: root's folders and files,
// which others may read and not write, their write bits kept (a player
// other than root is refused by the system, not by the files' modes).
class PackagedInstall : public ReadOnlyInstall
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "the installed files must belong to another user than the player: run as root";
        InstalledGame::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(m_Shell.Run("chown -R 0:0 '" + m_Prefix + "' && chmod -R u+w,go-w '" + m_Prefix + "'"), 0)
            << m_Shell.Output();
    }
};

// Round 0 of the standard set played by a new player "Ada" (the fixture
// script's start): shots with F10
// and F11, a demo recorded with "!" and played back with "@" (which asks first,
// since it ends the game in progress); then a round
// set "Mine" made from the set screen, chosen (its row, the first by name,
// clicked), its first round started from the set's open rounds, edited
// from the game with F6 (a "Steel" brick named "E2E"), saved by leaving
// the editor.
const char* const kFirstRunRest = R"(click-window "1"
wait-until state 0 120
tutorials dismiss
wait 600
wait-until no-window 300
key F10
wait 2
key F11
wait 2
type "!"
wait 120
type "!"
wait 2
expect file "DATA/Demo.Demo"
type "@"
wait-until window "End Game Confirmation" 60
wait 5
click-window "Play Demo"
wait 2
expect recorder playing
wait-until state 1 2000
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
click-window "Change"
wait-until window "Select Round Set" 120
wait 5
click-window "New"
wait-until window "Name:" 120
type "Mine"
click-window "Save"
wait-until file "DATA/Rounds/Mine.VantrellZK" 120
wait 5
click 170 216
wait 2
click-window "Select"
wait-until window "Select Player" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
click-window "1"
wait 30
click 170 255
wait-until state 0 120
wait 600
wait-until no-window 300
key F6
wait 30
wait 120
move 300 250
wait 2
click-window "Steel"
wait 2
click 100 400 right
wait 2
click 100 400
wait 2
key Enter
wait-until window "Name:" 120
wait 5
click-window "Name:"
type "E2E"
key Esc
wait 5
key Esc
wait-until state 1 600
wait 30
click-window "Exit"
wait 600
expect state 99
)";

// The second start finds what the first left: the next shot takes the
// next number, the demo plays, and F6 opens the editor on the first round
// of the records' set, "Mine", with its brick "E2E".
const char* const kSecondRun = R"(wait-until state 1 600
wait 30
key F10
wait 2
expect file "DATA/Vantrell Screen Shot 01.TGA"
type "@"
wait 2
expect recorder playing
key Esc
wait-until state 1 600
wait 30
tutorials dismiss
key F6
wait 30
expect state 0
wait 120
move 300 250
wait 2
click 100 400
wait 2
key Enter
wait-until window "Name:" 120
wait-until window "E2E" 120
key Esc
wait 5
key Esc
wait-until state 1 600
wait 30
click-window "Exit"
wait 600
expect state 99
)";

// Escape leaves the editor, which saves without a word (no "Round Not
// Saved" box), and Exit ends the game.
const std::string kLeaveTheEditorAndExit = R"(key Esc
wait-until state 1 300
expect no-window-named "Round Not Saved"
wait 30
click-window "Exit"
wait 600
expect state 99
)";

// File > Select/Create Round Set opens its screen and asks nothing; its
// close box closes it.
const std::string kSetScreenAsksNothing = R"(click-window "File"
wait 5
click-window "Select/Create Round Set"
wait-until window "Select Round Set" 120
wait 5
expect no-window-named "Round Not Saved"
click 646 165
wait 10
expect no-window-named "Select Round Set"
)";

// The level editor on the installed standard set, played by another user
// than its owner. Opened and taken to the round-set screen unchanged, it
// asks nothing. A brick's drag, then Delete and Ctrl+X on it, Insert, and
// another background taken in the palette's list (its arrow at the
// palette's first place, top right) are each refused with the page that
// says why; nothing changed, so neither the set screen nor leaving the
// editor, then opened again, asks anything.
const std::string kEditorOnTheInstalledSet = R"(wait-until state 1 600
wait 30
click-window "Level Editor"
wait-until window "Qty Selected:" 120
wait 30
tutorials dismiss
move 300 250
wait 120
)" + kSetScreenAsksNothing + R"(drag 230 112 290 112 left 20
wait 30
expect text "This round comes with the game and cannot be changed."
click 300 300
wait 120
key Delete
wait 30
expect text "This round comes with the game and cannot be changed."
wait 120
key Ctrl+X
wait 30
expect text "This round comes with the game and cannot be changed."
wait-until window "Click mouse or press any key to continue" 600
tutorials dismiss
wait-until no-window-named "Click mouse or press any key to continue" 600
wait 30
move 100 400
wait 5
key Insert
wait-until text "This round comes with the game and cannot be changed." 300
wait-until window "Click mouse or press any key to continue" 600
tutorials dismiss
wait-until no-window-named "Click mouse or press any key to continue" 600
wait 30
click 761 101
wait 10
key Down
wait 10
expect no-window-named "Click mouse or press any key to continue"
key Enter
wait-until text "This round comes with the game and cannot be changed." 300
wait-until window "Click mouse or press any key to continue" 600
click 300 500
wait-until no-window-named "Click mouse or press any key to continue" 600
wait 30
)" + kSetScreenAsksNothing + R"(key Esc
wait-until state 1 300
expect no-window-named "Round Not Saved"
wait 30
click-window "Level Editor"
wait-until window "Qty Selected:" 120
wait 60
move 300 250
wait 10
)" + kLeaveTheEditorAndExit;

} // namespace

// What the desktop and man read is installed and valid, the program finds
// its engine relative to itself with nothing of the build tree in it,
// starts from any folder without writing into the install though it could,
// and answers --version and --help.
TEST_F(InstalledGame, TheInstallHoldsWhatTheDesktopReadsAndNoBuildPath)
{
    const std::string program = Installed("games/vantrell");
    ASSERT_TRUE(fs::exists(program));
    ASSERT_EQ(m_Shell.Run("readelf -d '" + program + "'"), 0) << m_Shell.Output();
    EXPECT_NE(m_Shell.Output().find("[$ORIGIN/../lib/vantrell-pellucine]"), std::string::npos) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output().find(VP_BUILD_FOLDER), std::string::npos) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output().find(VP_SOURCE_FOLDER), std::string::npos) << m_Shell.Output();
    EXPECT_TRUE(fs::exists(Installed("lib/vantrell-pellucine/libvp_engine.so")));
    EXPECT_TRUE(fs::is_directory(Installed("share/games/vantrell-pellucine/Data")));
    EXPECT_TRUE(fs::exists(Installed("share/games/vantrell-pellucine/readme.htm")));
    EXPECT_FALSE(fs::exists(Installed("share/games/vantrell-pellucine/Icons")));

    EXPECT_EQ(m_Shell.Run("desktop-file-validate '" + Installed("share/applications/vantrell-pellucine.desktop") + "'"), 0)
        << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output(), "");
    // Pedantic: infos only, no error, warning or pedantic note.
    EXPECT_EQ(m_Shell.Run("appstreamcli validate --pedantic --no-net '" +
                          Installed("share/metainfo/vantrell-pellucine.metainfo.xml") + "'"),
              0)
        << m_Shell.Output();
    for (const char* note : {"\nE: ", "\nW: ", "\nP: "})
        EXPECT_EQ(("\n" + m_Shell.Output()).find(note), std::string::npos) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Run("MANWIDTH=80 man -l '" + Installed("share/man/man6/vantrell.6.gz") + "' | cat"), 0)
        << m_Shell.Output();
    for (const char* told : {"/exit", "/NoJPEG", "/NoCompression", "/SkipMovies", "/ScreenWidth", "/ScreenHeight",
                             "/ScreenBitDepth", "XDG_DATA_HOME", "Data/Resources/*.VantrellZK", "Select/Create"})
        EXPECT_NE(m_Shell.Output().find(told), std::string::npos) << told;

    // Started by someone who could write there, the install is left alone
    // all the same: the files go to that person's folders.
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    const std::string folders = m_Shell.Folder();
    ASSERT_EQ(m_Shell.Run("cd / && XDG_CONFIG_HOME='" + folders + "config' XDG_DATA_HOME='" + folders +
                    "data' XDG_CACHE_HOME='" + folders + "cache' XDG_RUNTIME_DIR='" + folders +
                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 '" + program +
                    "' /exit"),
              0)
        << m_Shell.Output();
    EXPECT_EQ(ListTree(m_Prefix), installed);
    EXPECT_TRUE(fs::exists(folders + "config/Vantrell Pellucine/Vantrell PellucineCD.INI"));

    ASSERT_EQ(m_Shell.Run("cd / && SDL_VIDEODRIVER=dummy '" + program + "' --version"), 0) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output(), "Vantrell Pellucine Version 1.0 Build 19\n");
    ASSERT_EQ(m_Shell.Run("cd / && SDL_VIDEODRIVER=dummy '" + program + "' --help"), 0) << m_Shell.Output();
    EXPECT_NE(m_Shell.Output().find(fs::weakly_canonical(Installed("share/games/vantrell-pellucine")).string()),
              std::string::npos)
        << m_Shell.Output();
}

// What a distribution ships: the program and its engine stripped, with a
// link to the debug information the install left in the build tree, where
// the debugger finds the program's lines; the man page and the changelog
// compressed by gzip -9n (no name, no time); an icon of every theme size,
// 48 x 48 among them, and a scalable one; and the README, the copyright
// file with the licence of the game and of its font, and the changelog,
// whose release is the version the program and the metainfo give.
TEST_F(InstalledGame, TheProgramIsStrippedAndTheManPageIconsAndDocumentsAreWhatADistributionShips)
{
    const std::string program = Installed("games/vantrell");
    for (const std::string& binary : {program, Installed("lib/vantrell-pellucine/libvp_engine.so")})
    {
        ASSERT_EQ(m_Shell.Run("readelf -S --wide '" + binary + "'"), 0) << m_Shell.Output();
        EXPECT_EQ(m_Shell.Output().find(" .debug_"), std::string::npos) << binary << m_Shell.Output();
        EXPECT_EQ(m_Shell.Output().find(" .symtab"), std::string::npos) << binary << m_Shell.Output();
        EXPECT_EQ(m_Shell.Output().find(" .comment"), std::string::npos) << binary << m_Shell.Output();
        EXPECT_NE(m_Shell.Output().find(" .gnu_debuglink"), std::string::npos) << binary << m_Shell.Output();
    }
    ASSERT_EQ(m_Shell.Run("gdb -batch -nx -iex 'set debug-file-directory " + std::string(VP_BUILD_FOLDER) +
                          "/debug' -ex 'info line main' '" + program + "'"),
              0)
        << m_Shell.Output();
    EXPECT_NE(m_Shell.Output().find("game/main.cpp\" starts at address"), std::string::npos) << m_Shell.Output();

    const std::string documents = Installed("share/doc/vantrell-pellucine/");
    EXPECT_FALSE(fs::exists(Installed("share/man/man6/vantrell.6")));
    for (const auto& [compressed, source] :
         {std::pair<std::string, std::string>{Installed("share/man/man6/vantrell.6.gz"), "vantrell.6"},
          std::pair<std::string, std::string>{documents + "changelog.gz", "changelog"}})
    {
        const std::string bytes = ReadBytes(compressed);
        ASSERT_GE(bytes.size(), 10u) << compressed;
        EXPECT_EQ(bytes.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << compressed;
        EXPECT_EQ(bytes[3] & 0x08, 0) << compressed << ": the file's name is kept";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << compressed << ": the file's time is kept";
        EXPECT_EQ(bytes[8], 2) << compressed << ": not compressed at the best ratio";
        ASSERT_EQ(m_Shell.Run("gzip -dc '" + compressed + "'"), 0) << m_Shell.Output();
        EXPECT_EQ(m_Shell.Output(), ReadBytes(std::string(VP_SOURCE_FOLDER) + "/packaging/" + source));
    }

    for (int size : {16, 24, 32, 48, 64, 128, 256})
    {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::string icon = ReadBytes(Installed("share/icons/hicolor/") + folder + "/apps/vantrell-pellucine.png");
        ASSERT_GE(icon.size(), 24u) << folder;
        EXPECT_EQ(icon.substr(0, 16), std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)) << folder;
        const std::string side = {'\0', '\0', static_cast<char>(size >> 8), static_cast<char>(size & 0xFF)};
        EXPECT_EQ(icon.substr(16, 8), side + side) << folder;
    }
    const std::string svg = ReadBytes(Installed("share/icons/hicolor/scalable/apps/vantrell-pellucine.svg"));
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u)
        << svg;
    EXPECT_NE(svg.find("viewBox=\"0 0 64 64\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<polygon "), std::string::npos) << svg;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

    std::set<std::string> documentNames;
    for (const fs::directory_entry& entry : fs::directory_iterator(documents))
        documentNames.insert(entry.path().filename().string());
    EXPECT_EQ(documentNames, (std::set<std::string>{"README", "changelog.gz", "copyright"}));
    EXPECT_NE(ReadBytes(documents + "README").find("vantrell --help"), std::string::npos);
    const std::string copyright = ReadBytes(documents + "copyright");
    for (const char* told : {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
                             "\nFiles: *\n", "\nLicense: LicenseRef-proprietary\n",
                             "\nFiles: share/games/vantrell-pellucine/Data/Resources/!default.ttf\n",
                             "\nLicense: bitstream-vera\n", "DejaVu changes are in public domain"})
        EXPECT_NE(copyright.find(told), std::string::npos) << told << "\n" << copyright;

    ASSERT_EQ(m_Shell.Run("gzip -dc '" + documents + "changelog.gz' | dpkg-parsechangelog -l - -S Version"), 0)
        << m_Shell.Output();
    const std::string version = m_Shell.Output().substr(0, m_Shell.Output().find('\n'));
    EXPECT_EQ(version, "1.0");
    ASSERT_EQ(m_Shell.Run("cd / && SDL_VIDEODRIVER=dummy '" + program + "' --version"), 0) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output().rfind("Vantrell Pellucine Version " + version + " Build ", 0), 0u) << m_Shell.Output();
    EXPECT_NE(ReadBytes(Installed("share/metainfo/vantrell-pellucine.metainfo.xml"))
                  .find("<release version=\"" + version + "\""),
              std::string::npos);
}

namespace {

// The places of the manual a text names: each word that ends in
// "/readme.htm" (quotes, brackets and a closing stop aside), as the
// install reads it: "<prefix>/" stands for the prefix, a relative path
// starts in the text's own folder, and a full path is where it says.
std::vector<std::string> ManualPlacesNamed(const std::string& text, const std::string& prefix,
                                           const std::string& textFolder)
{
    constexpr std::string_view kManual = "/readme.htm";
    constexpr std::string_view kPrefixMark = "<prefix>/";
    std::vector<std::string> places;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
    {
        const size_t first = word.find_first_not_of("\"'(`");
        const size_t last = word.find_last_not_of("\"')`.,:;");
        if (first == std::string::npos || last < first)
            continue;
        word = word.substr(first, last - first + 1);
        if (!word.ends_with(kManual))
            continue;
        if (word.starts_with(kPrefixMark))
            places.push_back(prefix + word.substr(kPrefixMark.size()));
        else if (word[0] == '/')
            places.push_back(word);
        else
            places.push_back(textFolder + word);
    }
    return places;
}

} // namespace

// The installed README names the manual where this install put it, under
// whatever prefix it was given, and nowhere else.
TEST_F(InstalledGame, TheReadmeNamesTheManualWhereTheInstallPutIt)
{
    const std::string documents = Installed("share/doc/vantrell-pellucine/");
    const fs::path manual = Installed("share/games/vantrell-pellucine/readme.htm");
    ASSERT_TRUE(fs::exists(manual));
    const std::vector<std::string> places = ManualPlacesNamed(ReadBytes(documents + "README"), m_Prefix, documents);
    EXPECT_FALSE(places.empty()) << "the README names no place of the manual";
    for (const std::string& place : places)
        EXPECT_TRUE(fs::exists(place) && fs::equivalent(place, manual)) << place << " is not " << manual;
}

namespace {

// The text with each run of blanks and line breaks made one space: the two
// READMEs wrap their lines differently.
std::string OneLine(const std::string& text)
{
    std::string joined;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

} // namespace

// The installed README tells of play what the README of the source tells:
// the rings a round hides, the question F6 and F7 ask during a scored
// game, and what suspending a game, or closing the window during one,
// keeps. Each fact is read in both, so that neither drifts from the other.
TEST_F(InstalledGame, TheReadmeTellsOfPlayWhatTheSourceReadmeTells)
{
    const std::string installed = OneLine(ReadBytes(Installed("share/doc/vantrell-pellucine/README")));
    const std::string source = OneLine(ReadBytes(std::string(VP_SOURCE_FOLDER) + "/README.md"));
    for (const char* fact :
         {"collect the rings hidden in it",
          "during a game that has scored both ask first, since the game then ends and goes into the high scores as "
          "any ended game does",
          "A suspended game starts again at the beginning of its round, with the score and rings you had when the "
          "round began; you keep the lives you have, never more than at the round's start",
          "Closing the window during a game suspends it the same way"})
    {
        EXPECT_NE(source.find(fact), std::string::npos) << "README.md no longer says: " << fact;
        EXPECT_NE(installed.find(fact), std::string::npos) << "the installed README does not say: " << fact;
    }
    EXPECT_EQ(installed.find("coins"), std::string::npos) << "the installed README still speaks of coins";
}

// A read-only install owned by root, played by another user: "/exit"
// loads everything; a whole session's files (records, settings, shots,
// the demo, a new round set with an edited round, the caches) land in
// that user's XDG folders, nothing under the prefix changes, and a second
// start finds them all.
TEST_F(ReadOnlyInstall, EveryFileOfThePlayersLandsInTheXdgFoldersAndIsFoundAgain)
{
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    ASSERT_EQ(RunAsPlayer("/exit"), 0) << m_Shell.Output();

    ASSERT_EQ(RunAsPlayer("", Script(ReadFixtureFile("autopilot/new_player_ada.txt") + kFirstRunRest)), 0) << m_Shell.Output();
    EXPECT_TRUE(fs::exists(ConfigFolder() + "Stats.dat"));
    EXPECT_TRUE(fs::exists(ConfigFolder() + "Vantrell PellucineCD.INI"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Vantrell Screen Shot 00.TGA"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Vantrell Screen Shot 00.jpg"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Demo.Demo"));
    const std::string set = CompressedFileText(DataFolder() + "Rounds/Mine.VantrellZK");
    EXPECT_NE(set.find("E2E"), std::string::npos) << set.substr(0, 2000);
    EXPECT_TRUE(fs::is_directory(m_Shell.CacheFolder() + "Cache/Resources"));

    ASSERT_EQ(RunAsPlayer("", Script(kSecondRun)), 0) << m_Shell.Output();
    EXPECT_EQ(ListTree(m_Prefix), installed);
}

namespace {

// Ada's first round begun, a shot taken (F10), the game suspended from its
// pause box, then Exit: the records, the settings, the shot, the lock and
// the caches are all written.
const std::string kGameSuspendedAndExit = std::string(R"(click-window "1"
wait-until state 0 120
tutorials dismiss
wait 600
wait-until no-window 300
key F10
wait 2
)") + kSuspendGameSteps + R"(wait-until state 1 600
wait 30
click-window "Exit"
wait 600
expect state 99
)";

// The next start finds Ada and her suspended game.
const char* const kSuspendedGameFoundAgain = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "Ada"
wait-until window "Resume Game" 120
wait 5
quit
)";

struct PlayerHome
{
    const char* label;
    PlayerFolderNames names;
};

// Entries below the folder whose names hold a "?": what a name narrowed
// to fewer letters than it had would leave.
std::string NarrowedNames(const std::string& folder)
{
    std::string found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    {
        if (entry.path().filename().string().find('?') != std::string::npos)
            found += " \"" + entry.path().string() + "\"";
    }
    return found;
}

} // namespace

// A player whose home, or whose XDG folders, are named in letters of any
// script plays the installed game of another user: a start, a game, a
// suspend and a quit keep every file in the folders the system names, byte
// for byte, and the next start finds them.
TEST_F(PackagedInstall, HomesAndXdgFoldersNamedInAnyLettersKeepThePlayersFilesWhereTheSystemNamesThem)
{
    const std::vector<PlayerHome> homes = {
        {"a Cyrillic home, no XDG variables", {"\u0414\u043E\u043C", "", "", ""}},
        {"a home with an emoji, no XDG variables", {"h\U0001F3E0", "", "", ""}},
        {"XDG folders in Japanese, Cyrillic and an emoji",
         {"home", "\u8A2D\u5B9A", "\u0414\u0430\u043D\u043D\u044B\u0435", "\U0001F5C4 cache"}},
    };
    for (const PlayerHome& home : homes)
    {
        SCOPED_TRACE(home.label);
        CPlayerShell player(home.names);
        std::string script = ReadFixtureFile("autopilot/new_player_ada.txt") + kGameSuspendedAndExit;
        ASSERT_EQ(player.RunAsPlayer(Installed("games/vantrell"), "", script), 0) << player.Output();
        EXPECT_TRUE(fs::exists(player.ConfigFolder() + "Stats.dat"))
            << "the records are not in \"" << player.ConfigFolder() << "\"" << NarrowedNames(player.Folder());
        EXPECT_TRUE(fs::exists(player.ConfigFolder() + "Vantrell PellucineCD.INI"))
            << "the settings are not in \"" << player.ConfigFolder() << "\"";
        EXPECT_TRUE(fs::exists(player.DataFolder() + "Vantrell Screen Shot 00.TGA"))
            << "the shot is not in \"" << player.DataFolder() << "\"";
        EXPECT_TRUE(fs::is_directory(player.CacheFolder() + "Cache"))
            << "the caches are not in \"" << player.CacheFolder() << "\"";
        EXPECT_EQ(NarrowedNames(player.Folder()), "") << "folders were made under names narrowed to \"?\"";
        ASSERT_EQ(player.RunAsPlayer(Installed("games/vantrell"), "", kSuspendedGameFoundAgain), 0)
            << "the next start did not find Ada's suspended game: " << player.Output();
    }
}

// A start under sudo left the player's records to root, mode 600, with
// Dee and Zed in them. The player's next start tells, in the records' box,
// that they could not be read and why; it lists the guest alone and keeps
// the file as it is, neither set aside nor saved over at exit. Once the
// player is given the file back, the next start lists Dee and Zed.
TEST_F(PackagedInstall, RecordsAStartUnderSudoLeftToRootAreKeptAndTheirPlayersAreThereOnceGivenBack)
{
    ASSERT_EQ(RunAsPlayer("/exit"), 0) << m_Shell.Output();
    const std::string records = ConfigFolder() + "Stats.dat";
    fs::remove(records);
    std::ofstream(records, std::ios::binary) << kRecordsOfDeeAndZed;
    fs::permissions(records, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(RunAsPlayer("", SelectPlayerListsScript({"Anonymous Guest"}, {"Dee", "Zed"})), 0)
        << m_Shell.Output();
    EXPECT_NE(m_Shell.Output().find("The player records in \"" + records +
                                    "\" could not be read: Permission denied. The file is kept as it is, and the "
                                    "records start afresh and will not be saved over it."),
              std::string::npos)
        << "the reason was not told: " << m_Shell.Output();
    EXPECT_FALSE(fs::exists(records + ".bad-0")) << "the records were set aside as a damaged file";
    EXPECT_EQ(ReadBytes(records), kRecordsOfDeeAndZed) << "the records were saved over";
    struct stat owner = {};
    ASSERT_EQ(stat(records.c_str(), &owner), 0);
    EXPECT_EQ(owner.st_uid, 0u) << "the records were saved over";

    ASSERT_EQ(m_Shell.Run("chown 65534:65534 '" + records + "'"), 0) << m_Shell.Output();
    ASSERT_EQ(RunAsPlayer("", SelectPlayerListsScript({"Dee", "Zed", "Anonymous Guest"}, {})), 0)
        << "the players given back are not listed: " << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output().find("player records"), std::string::npos) << m_Shell.Output();
}

namespace {

// The menus' plainest buttons, each expected to show its caption whole:
// the controls' window opened with F1, the box asking to lose a changed
// control (Timeout bound to X, then CANCEL), the video options and the
// credits; then Exit.
const char* const kPlainButtonsReadWhole = R"(wait-until state 1 600
wait 30
key F1
wait-until window "Controls Configuration" 60
wait 5
expect whole-caption "    OK    "
expect whole-caption " CANCEL "
expect whole-caption " Joystick Setup and Calibration "
click-window "Timeout"
wait 5
key X
wait 10
click-window " CANCEL "
wait-until window " Yes " 60
wait 5
expect whole-caption " Yes "
expect whole-caption " No "
click-window " Yes "
wait-until no-window-named "Controls Configuration" 60
wait 5
click-window "Options"
wait-until window "Configure Video" 60
wait 5
click-window "Configure Video"
wait-until window " Done " 60
wait 5
expect whole-caption " Done "
click-window " Done "
wait-until window "Credits" 60
wait 5
click-window "Credits"
wait-until window " DONE " 60
wait 5
expect whole-caption " DONE "
click-window " DONE "
wait 5
click-window "Done"
wait-until state 1 60
wait 30
click-window "Exit"
wait 600
expect state 99
)";

} // namespace

// The player of a read-only install reads the menus' plainest buttons
// whole, their captions' padding blanks aside.
TEST_F(ReadOnlyInstall, TheMenusPlainButtonsShowTheirCaptionsWhole)
{
    ASSERT_EQ(RunAsPlayer("", Script(kPlainButtonsReadWhole)), 0) << m_Shell.Output();
}

TEST_F(PackagedInstall, TheEditorOnTheInstalledSetRefusesEveryChangeAndLeavesWithoutAQuestion)
{
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    ASSERT_EQ(RunAsPlayer("", kEditorOnTheInstalledSet), 0) << m_Shell.Output();
    EXPECT_EQ(ListTree(m_Prefix), installed);
}

namespace {

constexpr const char* kNoPage = "Click mouse or press any key to continue";

// The main menu's "Level Editor" for a player who never opened it: the
// editor's page comes a while after the editor and is sent away.
const std::string kOpenTheEditorTheFirstTime = std::string(R"(wait-until state 1 600
wait 30
click-window "Level Editor"
wait-until window "Qty Selected:" 120
wait-until window ")") + kNoPage + R"(" 600
tutorials dismiss
wait-until no-window-named ")" + kNoPage + R"(" 600
wait 30
)";

// One click of a person's hand on the X server: the button at the point,
// or in the middle of the window whose rectangle the script wrote; or, for
// a row with a keyboard command of xdotool's ("key ctrl+x", "type Violet"),
// that command, where the pointer is.
struct XClick
{
    const char* what;
    int32_t button;
    int32_t x = -1; // -1: the middle of the script's rectangle
    int32_t y = -1;
    const char* keyboard = nullptr;
};

// Clicks, one by one, as the installed program asks: the script writes
// "at-N.txt" (a window's rectangle) in the player's data folder when click
// N may come; the real pointer moves there and the button is pressed and
// released at once, then the script hears of it through "clicked-N".
class CXClicker
{
public:
    CXClicker(std::string display, std::string folder, std::vector<XClick> clicks)
        : m_Display(std::move(display))
        , m_Folder(std::move(folder))
        , m_Clicks(std::move(clicks))
    {
    }

    void ClickWhatIsWaiting()
    {
        if (m_Clicked >= m_Clicks.size())
            return;
        const std::string number = std::to_string(m_Clicked + 1);
        std::ifstream place(m_Folder + "at-" + number + ".txt");
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        if (!(place >> left >> top >> right >> bottom))
            return;
        const XClick& click = m_Clicks[m_Clicked];
        const int32_t x = click.x >= 0 ? click.x : (left + right) / 2;
        const int32_t y = click.y >= 0 ? click.y : (top + bottom) / 2;
        const std::string input =
            click.keyboard != nullptr ? std::string(click.keyboard)
                                      : "mousemove --sync " + std::to_string(x) + " " + std::to_string(y) + " click " +
                                            std::to_string(click.button);
        if (!SendXInput(m_Display, input))
            m_Failed = click.what;
        // The events reach the program before it hears of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ofstream(m_Folder + "clicked-" + number).put('\n');
        m_Clicked++;
    }

    size_t Clicked() const { return m_Clicked; }
    const std::string& Failed() const { return m_Failed; }

private:
    std::string m_Display;
    std::string m_Folder;
    std::vector<XClick> m_Clicks;
    size_t m_Clicked = 0;
    std::string m_Failed;
};

// Script lines that say where the next input of the test's list goes (the
// window named) and wait until it was made.
std::string AwaitInputAt(int32_t input, const std::string& window)
{
    const std::string number = std::to_string(input);
    return "window-rect \"" + window + "\" \"DATA/at-" + number + ".txt\"\nwait-until file \"DATA/clicked-" + number +
           "\" 36000\n";
}

// The installed program run by the player on an X server of its own, its
// script given: each input of the list is made when the script asks for it
// (CXClicker). The run ends with code 0 and every input was made.
void PlayOnX(CPlayerShell& shell, const std::string& program, const std::string& dataFolder,
             const std::string& script, const std::vector<XClick>& inputs)
{
    ScopedXServer server("800x600x24");
    ASSERT_FALSE(server.Display().empty()) << "the X server did not start";
    CXClicker clicker(server.Display(), dataFolder, inputs);
    const pid_t started = shell.StartAsPlayerOnX(program, server.Display(), script);
    ASSERT_GT(started, 0);
    EXPECT_EQ(shell.WaitForPlayer(started, [&clicker] { clicker.ClickWhatIsWaiting(); }), 0) << shell.Output();
    EXPECT_EQ(clicker.Failed(), "") << "xdotool failed";
    EXPECT_EQ(clicker.Clicked(), inputs.size());
}

// The level editor on the installed standard set, on a real X server, every
// click pressed and released at once by the test. One right click on the
// field is refused and brings the page once; a click sends it away; then a
// brick, an empty spot, "File" and "Select/Create Round Set" answer as
// they should and no page comes back; "New" makes a set and "Select"
// closes the screen; the next refused right click brings the page once
// again, and leaving asks nothing.
const std::string kQuickClicksOnTheInstalledSet = kOpenTheEditorTheFirstTime +
                                                  R"(window-rect "Qty Selected:" "DATA/at-1.txt"
wait-until file "DATA/clicked-1" 36000
wait-until text "This round comes with the game and cannot be changed." 300
wait 90
window-rect "Qty Selected:" "DATA/at-2.txt"
wait-until file "DATA/clicked-2" 36000
wait 60
expect no-window-named ")" + kNoPage + R"("
window-rect "Qty Selected:" "DATA/at-3.txt"
wait-until file "DATA/clicked-3" 36000
wait 300
expect no-window-named ")" + kNoPage + R"("
window-rect "Qty Selected:" "DATA/at-4.txt"
wait-until file "DATA/clicked-4" 36000
wait 300
expect no-window-named ")" + kNoPage + R"("
window-rect "File" "DATA/at-5.txt"
wait-until file "DATA/clicked-5" 36000
wait-until window "Select/Create Round Set" 120
wait 5
expect no-window-named ")" + kNoPage + R"("
window-rect "Select/Create Round Set" "DATA/at-6.txt"
wait-until file "DATA/clicked-6" 36000
wait-until window "Select Round Set" 120
wait 5
expect no-window-named ")" + kNoPage + R"("
window-rect "New" "DATA/at-7.txt"
wait-until file "DATA/clicked-7" 36000
wait-until window "Name:" 120
wait 5
type "Mine"
window-rect "Save" "DATA/at-8.txt"
wait-until file "DATA/clicked-8" 36000
wait-until file "DATA/Rounds/Mine.VantrellZK" 120
wait 5
window-rect "Select" "DATA/at-9.txt"
wait-until file "DATA/clicked-9" 36000
wait-until no-window-named "Select Round Set" 120
wait 60
expect no-window-named ")" + kNoPage + R"("
window-rect "Qty Selected:" "DATA/at-10.txt"
wait-until file "DATA/clicked-10" 36000
wait-until text "This round comes with the game and cannot be changed." 300
wait 90
window-rect "Qty Selected:" "DATA/at-11.txt"
wait-until file "DATA/clicked-11" 36000
wait 60
expect no-window-named ")" + kNoPage + R"("
)" + kLeaveTheEditorAndExit;

const std::vector<XClick> kQuickClicks = {
    {"a right click on an empty spot of the field", 3, 100, 400},
    {"a click that sends the page away", 1, 100, 400},
    {"a click on a brick", 1, 230, 112},
    {"a click on an empty spot", 1, 100, 400},
    {"\"File\"", 1},
    {"\"Select/Create Round Set\"", 1},
    {"\"New\"", 1},
    {"\"Save\"", 1},
    {"\"Select\"", 1},
    {"another right click on an empty spot of the field", 3, 100, 400},
    {"a click that sends the second page away", 1, 100, 400},
};

} // namespace

TEST_F(PackagedInstall, QuickClicksOnXAfterARefusedEditReachTheEditorAndTheSetScreen)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/install_dependencies.sh installs them)";
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    PlayOnX(m_Shell, Installed("games/vantrell"), DataFolder(), Script(kQuickClicksOnTheInstalledSet), kQuickClicks);
    EXPECT_EQ(ListTree(m_Prefix), installed);
    EXPECT_NE(CompressedFileText(DataFolder() + "Rounds/Mine.VantrellZK"), "");
}

namespace {

constexpr const char* kRefusalPage = "This round comes with the game and cannot be changed.";

// Script lines for the next input of the test's list: the refused edit
// brings the page once, or the page goes and does not come back.
std::string InputBringsThePage(int32_t input)
{
    return AwaitInputAt(input, "Qty Selected:") + "wait-until text \"" + kRefusalPage + "\" 300\nwait 90\n";
}
std::string InputLeavesNoPage(int32_t input)
{
    return AwaitInputAt(input, "Qty Selected:") + "wait 60\nexpect no-window-named \"" + kNoPage + "\"\n";
}

// The level editor on the installed standard set, a brick selected and
// another copied, then each edit key on a real X keyboard, and another
// background taken in the palette's list with the pointer, Down and Enter
// (Down alone only moves over the rows): each
// brings the page once and leaves the brick selected for the next, a key
// (after the list, a click) sends the page away, and leaving asks
// nothing.
const std::string kRefusedKeysOnTheInstalledSet =
    kOpenTheEditorTheFirstTime + InputLeavesNoPage(1) + InputLeavesNoPage(2) + InputLeavesNoPage(3) +
    InputBringsThePage(4) + InputLeavesNoPage(5) + InputBringsThePage(6) + InputLeavesNoPage(7) +
    InputBringsThePage(8) + InputLeavesNoPage(9) + InputBringsThePage(10) + InputLeavesNoPage(11) +
    InputBringsThePage(12) + InputLeavesNoPage(13) + AwaitInputAt(14, "Qty Selected:") + "wait 10\n" +
    InputLeavesNoPage(15) + InputBringsThePage(16) + InputLeavesNoPage(17) + kLeaveTheEditorAndExit;

const std::vector<XClick> kRefusedKeys = {
    {"a click on a brick", 1, 431, 112},
    {"Ctrl+C, which copies it", 0, -1, -1, "key ctrl+c"},
    {"a click on the brick beside it", 1, 230, 112},
    {"Delete", 0, -1, -1, "key Delete"},
    {"a key that sends the page away", 0, -1, -1, "key space"},
    {"Ctrl+X", 0, -1, -1, "key ctrl+x"},
    {"a key that sends the page away", 0, -1, -1, "key space"},
    {"Ctrl+V", 0, -1, -1, "key ctrl+v"},
    {"a key that sends the page away", 0, -1, -1, "key space"},
    {"Down, the arrow's nudge", 0, -1, -1, "key Down"},
    {"a key that sends the page away", 0, -1, -1, "key space"},
    {"Insert", 0, -1, -1, "key Insert"},
    {"a key that sends the page away", 0, -1, -1, "key space"},
    {"a click on the arrow of the palette's background list", 1, 761, 101},
    {"Down, which moves onto the next background", 0, -1, -1, "key Down"},
    {"Enter, which takes it", 0, -1, -1, "key Return"},
    {"a click on an empty spot that sends the page away", 1, 100, 400},
};

} // namespace

// What the installed round refuses from the keyboard says so, typed on a
// real X keyboard by another user than the install's owner: Delete, Ctrl+X,
// Ctrl+V, an arrow, Insert and another background each bring the page
// once, and the selection stays for the next. The install is never
// written.
TEST_F(PackagedInstall, EveryRefusedEditKeyOnXShowsThePageOnce)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/install_dependencies.sh installs them)";
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    PlayOnX(m_Shell, Installed("games/vantrell"), DataFolder(), Script(kRefusedKeysOnTheInstalledSet), kRefusedKeys);
    EXPECT_EQ(ListTree(m_Prefix), installed);
}

namespace {

// Level Editor, File > Select/Create Round Set: the screen opens over the
// editor.
const std::string kOpenTheSetScreen = kOpenTheEditorTheFirstTime + R"(click-window "File"
wait 5
click-window "Select/Create Round Set"
wait-until window "Select Round Set" 120
wait 5
)";

// A brick placed with the right button on an empty spot of the round the
// editor shows, taken without the refusal's page, and the editor left
// with Escape, which saves the round without a word; then the game ends.
std::string PlaceABrickAt(const std::string& at)
{
    return "tutorials dismiss\nmove " + at + "\nwait 5\nclick " + at + " right\nwait 300\nexpect no-window-named \"" +
           kNoPage + "\"\n" + kLeaveTheEditorAndExit;
}

// A friend makes the set "Shared" with "New" and closes the screen.
const std::string kMakeTheSharedSet = kOpenTheSetScreen + R"(click-window "New"
wait-until window "Name:" 120
type "Shared"
click-window "Save"
wait-until file "DATA/Rounds/Shared.VantrellZK" 120
wait 5
click 646 165
wait 10
key Esc
wait-until state 1 300
wait 30
click-window "Exit"
wait 600
expect state 99
)";

// The player finds the copied set beside the standard set, chooses it, and
// edits its first round. The screen lists the sets as the library does at
// start-up, by item name: the player's folder's full path comes before the
// installed set's name, so the copy is the first row.
const std::string kEditTheCopiedSet = kOpenTheSetScreen + R"(click 170 218
wait 2
click-window "Select"
wait-until no-window-named "Select Round Set" 120
wait 60
)" + PlaceABrickAt("100 400");

} // namespace

// The advice of the installed round's page followed: a round set file
// copied into the player's "Rounds" folder (here one a friend made) is
// listed in "Select/Create Round Set" beside the installed set, opens in
// the editor, and its rounds are changed and saved there. The install is
// never written.
TEST_F(PackagedInstall, ARoundSetCopiedIntoThePlayersRoundsFolderIsListedEditedAndSaved)
{
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    CPlayerShell friendsShell;
    std::string friendsScript = kMakeTheSharedSet;
    for (size_t at = friendsScript.find("DATA/"); at != std::string::npos;
         at = friendsScript.find("DATA/", at + friendsShell.DataFolder().size()))
        friendsScript.replace(at, 5, friendsShell.DataFolder());
    ASSERT_EQ(friendsShell.RunAsPlayer(Installed("games/vantrell"), "", friendsScript), 0) << friendsShell.Output();
    const std::string given = friendsShell.DataFolder() + "Rounds/Shared.VantrellZK";
    const std::string made = CompressedFileText(given);
    ASSERT_NE(made, "");

    const std::string copy = DataFolder() + "Rounds/Shared.VantrellZK";
    ASSERT_EQ(m_Shell.Run("mkdir -p '" + DataFolder() + "Rounds' && cp '" + given + "' '" + copy + "'" +
                          (geteuid() == 0 ? " && chown -R 65534:65534 '" + DataFolder() + "'" : std::string())),
              0)
        << m_Shell.Output();
    ASSERT_EQ(RunAsPlayer("", Script(kEditTheCopiedSet)), 0) << m_Shell.Output();
    const std::string edited = CompressedFileText(copy);
    EXPECT_NE(edited, "");
    EXPECT_TRUE(edited != made) << "the copy's round was not saved";

    EXPECT_EQ(ListTree(m_Prefix), installed);
}

namespace {

// "Download" without a web address in the channel settings tells where set
// files go; its box is closed, then the screen with its close box.
const std::string kAskWhereSetsGo = kOpenTheSetScreen + R"(click-window "Download"
wait-until text "To play more round sets, put their files in the folder" 120
expect text "DATA/Rounds"
key Enter
wait 10
click 646 165
wait 10
)" + kLeaveTheEditorAndExit;

} // namespace

// The advice names a folder the player may write to, in full: the player's
// own "Rounds", made for it, where the set list finds the files; never
// "./Rounds" beside the install, which is root's.
TEST_F(ReadOnlyInstall, DownloadNamesThePlayersOwnRoundsFolder)
{
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    ASSERT_EQ(RunAsPlayer("", Script(kAskWhereSetsGo)), 0) << m_Shell.Output();
    EXPECT_TRUE(fs::is_directory(DataFolder() + "Rounds"));
    EXPECT_EQ(ListTree(m_Prefix), installed);
}

namespace {

// The set screen over the editor: "New" makes the set "Mine", whose row
// (the player's folder's full path sorts before the installed set's name)
// is chosen; the editor opens its first round, a copy of "Template".
const std::string kMakeAndChooseTheSetMine = kOpenTheSetScreen + R"(click-window "New"
wait-until window "Name:" 120
type "Mine"
click-window "Save"
wait-until file "DATA/Rounds/Mine.VantrellZK" 120
wait 5
click 170 218
wait 2
click-window "Select"
wait-until no-window-named "Select Round Set" 120
wait 60
)";

// The first brick of the round (a Normal "Blue" of "Template") selected
// and Enter typed; on its window's "Debug" page the "Style Sheet" row's
// "New" makes the style "Violet" where the dialog proposes, beside "Blue"
// in "Common", and opens it; Escape closes its window, and the editor is
// left. Every click and key comes from the X server's pointer and keyboard.
const std::string kMakeTheStyleViolet = AwaitInputAt(1, "Qty Selected:") + "wait 30\n" +
                                        AwaitInputAt(2, "Qty Selected:") + "wait 60\n" +
                                        AwaitInputAt(3, "Qty Selected:") + "wait 10\n" + AwaitInputAt(4, "New") +
                                        R"(wait-until window "Create new BrickStyleSheet" 120
wait 5
)" + AwaitInputAt(5, "Save") + "wait 10\n" +
                                        AwaitInputAt(6, "Save") +
                                        R"(wait-until no-window-named "Create new BrickStyleSheet" 120
wait 30
key Esc
wait 10
)" + kLeaveTheEditorAndExit;

const std::vector<XClick> kMakingTheStyleViolet = {
    {"a click on the round's first brick", 1, 231, 136},
    {"Enter, which opens its window", 0, -1, -1, "key Return"},
    {"the \"Debug\" page's tab", 1, 90, 71},
    {"the style sheet's \"New\"", 1},
    {"the new style's name", 0, -1, -1, "type Violet"},
    {"\"Save\"", 1},
};

// The main menu stands, with the steps given taken over it; then "Level
// Editor", whose page was sent away before: the editor opens on the first
// round of the set chosen last.
std::string OpenTheEditorAgain(const std::string& overTheMenu)
{
    return R"(wait-until state 1 600
wait 30
)" + overTheMenu + R"(click-window "Level Editor"
wait-until window "Qty Selected:" 120
wait 60
)";
}

} // namespace

// The player of a read-only install makes a brick style in the editor for a
// brick of a set of her own: the style is saved in her own folder, below
// "Resources/Brick Style Sheets" as the game's are, and the set names it.
// At the next start the set reads and its round is changed and saved,
// still naming the style. With the style's file damaged, then gone, the set
// still opens, one notice says what became of the style, on stderr and in
// a box over the main menu that does not come back, and leaving the editor
// leaves the set's file as it was. The install is never written.
TEST_F(ReadOnlyInstall, ANewBrickStyleIsKeptInThePlayersFolderAndASetNamingAMissingOneStillOpens)
{
    if (!HasTool("Xvfb") || !HasTool("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed (scripts/install_dependencies.sh installs them)";
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    PlayOnX(m_Shell, Installed("games/vantrell"), DataFolder(), Script(kMakeAndChooseTheSetMine + kMakeTheStyleViolet),
            kMakingTheStyleViolet);
    const std::string style = DataFolder() + "Resources/Brick Style Sheets/Common/Violet.BrickStyleSheet";
    EXPECT_TRUE(fs::exists(style)) << m_Shell.Output();
    const std::string set = DataFolder() + "Rounds/Mine.VantrellZK";
    const std::string made = CompressedFileText(set);
    EXPECT_NE(made.find("\tStyle Sheet=Common/Violet\r\n"), std::string::npos) << made.substr(0, 2000);

    const std::string missingNotice = "names \"Common/Violet\", which is not in the \"BrickStyleSheet\" list";
    ASSERT_EQ(RunAsPlayer("", Script(OpenTheEditorAgain("") + PlaceABrickAt("100 400"))), 0) << m_Shell.Output();
    EXPECT_EQ(m_Shell.Output().find(missingNotice), std::string::npos) << m_Shell.Output();
    const std::string edited = CompressedFileText(set);
    EXPECT_TRUE(edited != made) << "the set's round was not saved";
    EXPECT_NE(edited.find("\tStyle Sheet=Common/Violet\r\n"), std::string::npos) << edited.substr(0, 2000);

    const struct
    {
        const char* what;
        std::string shell;
        std::string told;
        std::string box;
    } cases[] = {
        {"damaged", "echo 'not a style' >'" + style + "'",
         "Violet.BrickStyleSheet\" could not be read, so the game goes on without it.",
         FileNoticeBoxSteps({"Violet.BrickStyleSheet", "could not be read"})},
        {"gone", "rm '" + style + "'", missingNotice, FileNoticeBoxSteps({"Your round set", "the brick style", "Common/Violet"})},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(m_Shell.Run(row.shell), 0) << m_Shell.Output();
        const std::string bytes = ReadBytes(set);
        const std::string noBoxAgain = "expect no-window-named \"About Your Files\"\n";
        ASSERT_EQ(RunAsPlayer("", Script(OpenTheEditorAgain(row.box) + noBoxAgain + kLeaveTheEditorAndExit)), 0)
            << m_Shell.Output();
        const std::string output = m_Shell.Output();
        EXPECT_NE(output.find(row.told), std::string::npos) << output;
        EXPECT_EQ(output.find(row.told), output.rfind(row.told)) << output;
        EXPECT_EQ(output.find("cannot be read"), std::string::npos) << output;
        EXPECT_EQ(output.find("Fatal"), std::string::npos) << output;
        EXPECT_TRUE(ReadBytes(set) == bytes);
    }

    EXPECT_EQ(ListTree(m_Prefix), installed);
}
