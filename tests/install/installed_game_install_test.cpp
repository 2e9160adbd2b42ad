#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/files/file.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"

namespace fs = std::filesystem;

namespace {

// The account nobody logs in as: the player of an install made by root.
constexpr uid_t kUnprivileged = 65534;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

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
        // The player's folders and the prefix are reached through this one.
        chmod(m_Temp.Path().c_str(), 0755);
        m_Prefix = m_Temp.Path() + "prefix/";
        const std::string command = std::string("VP_INSTALL_GAME_FOLDER='") + GeneratedContentFolder() + "' '" +
                                    VP_CMAKE_COMMAND + "' --install '" + VP_BUILD_FOLDER + "' --prefix '" + m_Prefix +
                                    "' >'" + m_Temp.Path() + "install.log' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(m_Temp.Path() + "install.log");
    }

    void TearDown() override
    {
        // Not root: the read-only prefix must be writable again to go.
        std::system(("chmod -R u+w '" + m_Prefix + "' 2>/dev/null").c_str());
    }

    std::string Installed(const std::string& name) const { return m_Prefix + name; }

    // Runs a shell line, its output kept; answers the exit code.
    int Shell(const std::string& line)
    {
        const std::string output = m_Temp.Path() + "output";
        const int status = std::system(("{ " + line + "; } >'" + output + "' 2>&1").c_str());
        m_Output = ReadBytes(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ScopedTempFolder m_Temp;
    std::string m_Prefix;
    std::string m_Output;
};

// The player of a read-only install: the prefix belongs to root and no one
// may write it; the player (uid 65534 when the suite runs as root, else
// the suite's own user) has a home, XDG folders and a runtime folder of
// its own, and starts the installed program from a folder it may not
// write, "/".
class ReadOnlyInstall : public InstalledGame
{
protected:
    void SetUp() override
    {
        InstalledGame::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* folder : {"home", "config", "data", "cache", "runtime"})
            MakePlayersFolder(m_Temp.Path() + folder);
        chmod((m_Temp.Path() + "runtime").c_str(), 0700);
        ASSERT_EQ(Shell("chmod -R a-w '" + m_Prefix + "'"), 0) << m_Output;
        if (geteuid() == 0)
        {
            ASSERT_EQ(Shell("chown -R 0:0 '" + m_Prefix + "'"), 0) << m_Output;
        }
    }

    void MakePlayersFolder(const std::string& folder)
    {
        fs::create_directories(folder);
        if (geteuid() == 0)
        {
            ASSERT_EQ(chown(folder.c_str(), kUnprivileged, kUnprivileged), 0) << folder;
        }
    }

    std::string DataFolder() const { return m_Temp.Path() + "data/Vantrell Pellucine/"; }
    std::string ConfigFolder() const { return m_Temp.Path() + "config/Vantrell Pellucine/"; }

    // The installed program started as the player, headless, on the fake
    // clock, driven by the script when one is given.
    int RunAsPlayer(const std::string& arguments, const std::string& script = "")
    {
        std::string line = "cd / && ";
        if (geteuid() == 0)
            line += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        line += "env -i PATH=/usr/bin:/bin HOME='" + m_Temp.Path() + "home' XDG_CONFIG_HOME='" + m_Temp.Path() +
                "config' XDG_DATA_HOME='" + m_Temp.Path() + "data' XDG_CACHE_HOME='" + m_Temp.Path() +
                "cache' XDG_RUNTIME_DIR='" + m_Temp.Path() +
                "runtime' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 ";
        for (const char* passed : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        {
            if (const char* value = std::getenv(passed))
                line += std::string(passed) + "='" + value + "' ";
        }
        if (!script.empty())
        {
            m_Temp.WriteFile("script.txt", script);
            chmod((m_Temp.Path() + "script.txt").c_str(), 0644);
            line += "VP_AUTOPILOT='" + m_Temp.Path() + "script.txt' ";
        }
        return Shell(line + "'" + Installed("games/vantrell") + "' " + arguments);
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

// A round set is saved compressed: its text, through the engine's reader.
std::string RoundSetText(const std::string& path)
{
    CFile file;
    if (!file.Open(path.c_str(), OPEN_READ | OPEN_NAME_UNCHANGED | OPEN_COMPRESSED | OPEN_NO_REPORT))
        return std::string();
    std::string text(file.GetSize(), '\0');
    text.resize(file.Read(text.data(), static_cast<uint32_t>(text.size())));
    return text;
}

// Round 0 of the standard set played by a new player "Ada": shots with F10
// and F11, a demo recorded with "!" and played back with "@"; then a round
// set "Mine" made from the set screen, chosen (its row, the second,
// clicked), its first round started from the set's open rounds, edited
// from the game with F6 (a "Steel" brick named "E2E"), saved by leaving
// the editor.
const char* const kFirstRun = R"(wait-until state 1 600
wait 30
click-window "Play Game"
wait-until window "Select Player" 120
wait 5
click-window "New Player"
wait-until window "Name:" 120
type "Ada"
click-window "Save"
wait-until window "Ada" 120
wait 5
key Enter
wait-until window "New Game Options" 120
wait 5
click-window "1"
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
click 170 232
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

} // namespace

// What the desktop and man read is installed and valid, the program finds
// its engine relative to itself with nothing of the build tree in it,
// starts from any folder without writing into the install though it could,
// and answers --version and --help.
TEST_F(InstalledGame, TheInstallHoldsWhatTheDesktopReadsAndNoBuildPath)
{
    const std::string program = Installed("games/vantrell");
    ASSERT_TRUE(fs::exists(program));
    ASSERT_EQ(Shell("readelf -d '" + program + "'"), 0) << m_Output;
    EXPECT_NE(m_Output.find("[$ORIGIN/../lib/vantrell-pellucine]"), std::string::npos) << m_Output;
    EXPECT_EQ(m_Output.find(VP_BUILD_FOLDER), std::string::npos) << m_Output;
    EXPECT_EQ(m_Output.find(VP_SOURCE_FOLDER), std::string::npos) << m_Output;
    EXPECT_TRUE(fs::exists(Installed("lib/vantrell-pellucine/libvp_engine.so")));
    EXPECT_TRUE(fs::is_directory(Installed("share/games/vantrell-pellucine/Data")));
    EXPECT_TRUE(fs::exists(Installed("share/games/vantrell-pellucine/readme.htm")));
    EXPECT_FALSE(fs::exists(Installed("share/games/vantrell-pellucine/Icons")));
    for (const char* size : {"32x32", "64x64", "128x128", "256x256"})
    {
        const std::string icon = ReadBytes(Installed("share/icons/hicolor/") + size + "/apps/vantrell-pellucine.png");
        EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << size;
    }

    EXPECT_EQ(Shell("desktop-file-validate '" + Installed("share/applications/vantrell-pellucine.desktop") + "'"), 0)
        << m_Output;
    EXPECT_EQ(m_Output, "");
    EXPECT_EQ(Shell("appstreamcli validate --no-net '" +
                    Installed("share/metainfo/vantrell-pellucine.metainfo.xml") + "'"),
              0)
        << m_Output;
    EXPECT_EQ(Shell("MANWIDTH=80 man -l '" + Installed("share/man/man6/vantrell.6") + "' | cat"), 0) << m_Output;
    for (const char* told : {"/exit", "/NoJPEG", "/NoCompression", "/SkipMovies", "/ScreenWidth", "/ScreenHeight",
                             "/ScreenBitDepth", "XDG_DATA_HOME"})
        EXPECT_NE(m_Output.find(told), std::string::npos) << told;

    // Started by someone who could write there, the install is left alone
    // all the same: the files go to that person's folders.
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    ASSERT_EQ(Shell("cd / && XDG_CONFIG_HOME='" + m_Temp.Path() + "config' XDG_DATA_HOME='" + m_Temp.Path() +
                    "data' XDG_CACHE_HOME='" + m_Temp.Path() + "cache' XDG_RUNTIME_DIR='" + m_Temp.Path() +
                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 '" + program +
                    "' /exit"),
              0)
        << m_Output;
    EXPECT_EQ(ListTree(m_Prefix), installed);
    EXPECT_TRUE(fs::exists(m_Temp.Path() + "config/Vantrell Pellucine/Vantrell PellucineCD.INI"));

    ASSERT_EQ(Shell("cd / && SDL_VIDEODRIVER=dummy '" + program + "' --version"), 0) << m_Output;
    EXPECT_EQ(m_Output, "Vantrell Pellucine Version 1.0 Build 19\n");
    ASSERT_EQ(Shell("cd / && SDL_VIDEODRIVER=dummy '" + program + "' --help"), 0) << m_Output;
    EXPECT_NE(m_Output.find(fs::weakly_canonical(Installed("share/games/vantrell-pellucine")).string()),
              std::string::npos)
        << m_Output;
}

// A read-only install owned by root, played by another user: "/exit"
// loads everything; a whole session's files (records, settings, shots,
// the demo, a new round set with an edited round, the caches) land in
// that user's XDG folders, nothing under the prefix changes, and a second
// start finds them all.
TEST_F(ReadOnlyInstall, EveryFileOfThePlayersLandsInTheXdgFoldersAndIsFoundAgain)
{
    const std::map<std::string, std::string> installed = ListTree(m_Prefix);
    ASSERT_EQ(RunAsPlayer("/exit"), 0) << m_Output;

    ASSERT_EQ(RunAsPlayer("", Script(kFirstRun)), 0) << m_Output;
    EXPECT_TRUE(fs::exists(ConfigFolder() + "Stats.dat"));
    EXPECT_TRUE(fs::exists(ConfigFolder() + "Vantrell PellucineCD.INI"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Vantrell Screen Shot 00.TGA"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Vantrell Screen Shot 00.jpg"));
    EXPECT_TRUE(fs::exists(DataFolder() + "Demo.Demo"));
    const std::string set = RoundSetText(DataFolder() + "Rounds/Mine.VantrellZK");
    EXPECT_NE(set.find("E2E"), std::string::npos) << set.substr(0, 2000);
    EXPECT_TRUE(fs::is_directory(m_Temp.Path() + "cache/Vantrell Pellucine/Cache/Resources"));

    ASSERT_EQ(RunAsPlayer("", Script(kSecondRun)), 0) << m_Output;
    EXPECT_EQ(ListTree(m_Prefix), installed);
}
