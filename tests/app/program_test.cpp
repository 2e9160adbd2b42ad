#include <gtest/gtest.h>


#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/headless_program_run.h"

namespace fs = std::filesystem;

namespace {

// The built program copied (not linked: it finds its folder through its own
// path) into a fresh program folder, run headless with its runtime and
// config folders in the temporary folder too.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game loads all of its libraries and opens its menu over the
        // attract round: the program folder holds the generated content.
        CopyGeneratedContent(m_Temp.Path() + "program");
        fs::create_directories(m_Temp.Path() + "runtime");
        fs::copy_file(VP_PROGRAM_PATH, Program());
    }

    std::string Program() const { return m_Temp.Path() + "program/vantrell"; }
    std::string ProgramFile(const std::string& name) const { return m_Temp.Path() + "program/" + name; }
    std::string LockFile() const { return m_Temp.Path() + "runtime/QorCurrentlyRunningMutex.lock"; }

    // Runs a shell line in which "$P" is the program; answers the exit code
    // and keeps stderr.
    int Run(const std::string& line)
    {
        const HeadlessProgramRun run =
            RunHeadlessProgram(m_Temp.Path() + "program", "P='" + Program() + "'; " + line, m_Temp.Path());
        m_Stderr = run.stderrText;
        return run.exitCode;
    }

    std::string Settings() const
    {
        std::ifstream in(ProgramFile("Vantrell Pellucine.CFG"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ScopedTempFolder m_Temp;
    std::string m_Stderr;
};

// On the system's clock, as a person's start runs; the other starts run on
// the fake clock, which does the same work without waiting.
TEST_F(ProgramTest, ExitSwitchStartsEverythingAndSavesTheScreenSize)
{
    EXPECT_EQ(Run("VP_FAKE_CLOCK=0 \"$P\" /exit"), 0) << m_Stderr;
    const std::string settings = Settings();
    EXPECT_NE(settings.find("Screen Width=800\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Screen Height=600\r\n"), std::string::npos);
    EXPECT_EQ(settings.find("Screen Bit Depth"), std::string::npos);
    EXPECT_FALSE(fs::exists(ProgramFile("TestDestinationReadibility.txt")));
    EXPECT_FALSE(fs::exists(ProgramFile("TestSave.dat")));
}

// Repeated starts that end after loading: every one ends cleanly, leaves
// player 1's controls bound to the keyboard and lowers the records' launch
// count by one, down to 0, saved at exit.
TEST_F(ProgramTest, FourExitStartsEachEndCleanlyWithTheKeyboardBound)
{
    const char* const launchesLeft[] = {"2", "1", "0", "0"};
    for (int32_t start = 0; start < 4; start++)
    {
        ASSERT_EQ(Run("\"$P\" /exit"), 0) << "start " << start << ": " << m_Stderr;
        EXPECT_NE(Settings().find("\r\nControler ID Number=0\r\n"), std::string::npos) << Settings();
        std::ifstream in(ProgramFile("Stats.dat"), std::ios::binary);
        std::stringstream records;
        records << in.rdbuf();
        EXPECT_NE(records.str().find(std::string("\r\n\tProgram Launches Since Version Check=") + launchesLeft[start] +
                                     "\r\n"),
                  std::string::npos)
            << "start " << start << ": " << records.str();
    }
}

TEST_F(ProgramTest, SizeSwitchesLeaveTheSettingsFileAsItWas)
{
    ASSERT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
    const std::string before = Settings();
    EXPECT_EQ(Run("\"$P\" /ScreenWidth 640 /ScreenHeight 480 /exit"), 0) << m_Stderr;
    EXPECT_EQ(Settings(), before);
}

TEST_F(ProgramTest, ASecondCopyIsRefused)
{
    const int lock = open(LockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(Run("\"$P\" /exit"), 255);
    close(lock);
    EXPECT_NE(m_Stderr.find("Program Already Running"), std::string::npos) << m_Stderr;
    // The holder here has no window to bring to the front: the person is
    // told how to find it, in this desktop's words.
    EXPECT_NE(m_Stderr.find("This program is already running.  Switch to its window with Alt+Tab"), std::string::npos)
        << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    // The lock goes with the process that held it; the file stays.
    EXPECT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
    EXPECT_TRUE(fs::exists(LockFile()));
}

// A start with no home folder at all (HOME unset, and a user the password
// file does not know: a container's, a service's) is refused in plain
// words; nothing is made in the folder it was started from.
TEST_F(ProgramTest, WithoutAHomeFolderTheStartIsRefusedInPlainWords)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "starting the program as a user no password entry names needs root";
    constexpr uid_t kUnknownUser = 4000123;
    ASSERT_EQ(getpwuid(kUnknownUser), nullptr);
    const std::string started = m_Temp.Path() + "started";
    fs::create_directories(started);
    fs::permissions(started, fs::perms::all);
    fs::permissions(m_Temp.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const HeadlessProgramRun run = RunHeadlessProgram(
        started,
        "env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR setpriv --reuid=" +
            std::to_string(kUnknownUser) + " --regid=" + std::to_string(kUnknownUser) + " --clear-groups '" +
            Program() + "' /exit",
        m_Temp.Path());
    EXPECT_EQ(run.exitCode, 255) << "the program started with no home folder: " << run.stderrText;
    EXPECT_NE(run.stderrText.find("No home folder: HOME is not set and no password entry names one"),
              std::string::npos)
        << run.stderrText;
    EXPECT_TRUE(fs::is_empty(started)) << "the program made its files in the folder it was started from";
}

TEST_F(ProgramTest, AnUnwritableProgramFolderStartsWithItsSettingsAndCachesInTheUsersFolders)
{
    // A folder in the old probe file's place leaves no trace on the probe.
    fs::create_directories(ProgramFile("TestDestinationReadibility.txt"));
    fs::permissions(m_Temp.Path() + "program", fs::perms::owner_write | fs::perms::group_write |
                                                   fs::perms::others_write, fs::perm_options::remove);
    EXPECT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
    fs::permissions(m_Temp.Path() + "program", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(m_Stderr.find("Executable path is not writable"), std::string::npos) << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    EXPECT_TRUE(fs::exists(m_Temp.Path() + "config/Vantrell Pellucine/Vantrell PellucineCD.INI"));
    // The caches follow, though "Data" itself could be written.
    EXPECT_FALSE(fs::exists(ProgramFile("Data/Cache")));
    EXPECT_TRUE(fs::is_directory(m_Temp.Path() + "cache/Vantrell Pellucine/Cache/Resources"));
}

// A home that cannot take the game's folders: HOME a folder the person
// cannot write (mode 555), or HOME unset where the password entry names a
// home that is missing (a service's "/nonexistent"). The program folder
// keeps nothing, so the settings and the records both go to the home's
// ".config". Each box gives the same true reason: the first folder on the
// way that could not be made, and why; not a file missing in a folder the
// person never heard of.
TEST_F(ProgramTest, AHomeThatCannotTakeTheGamesFoldersIsToldAsTheFolderThatCouldNotBeMade)
{
    const std::string home = m_Temp.Path() + "home";
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(m_Temp.Path() + "program", fs::perms::owner_write | fs::perms::group_write |
                                                   fs::perms::others_write, fs::perm_options::remove);
    // Another user reaches the program through the test's folder.
    fs::permissions(m_Temp.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const passwd* nobody = getpwnam("nobody");
    const bool asNobody = geteuid() == 0 && nobody != nullptr && nobody->pw_dir[0] == '/' && !fs::exists(nobody->pw_dir);
    const struct
    {
        const char* what;
        bool runs;
        std::string line;
        std::string config;
        std::string unmade;
    } cases[] = {
        {"HOME a folder of mode 555", true, "env -u XDG_CONFIG_HOME HOME='" + home + "' \"$P\" /exit",
         home + "/.config", home + "/.config"},
        {"HOME unset, the password entry's home missing", asNobody,
         "env -u HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR setpriv --reuid=" +
             std::to_string(asNobody ? nobody->pw_uid : 0) + " --regid=" + std::to_string(asNobody ? nobody->pw_gid : 0) +
             " --clear-groups \"$P\" /exit",
         asNobody ? std::string(nobody->pw_dir) + "/.config" : "", asNobody ? nobody->pw_dir : ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!c.runs)
        {
            std::printf("Skipped \"%s\": it needs root and a user \"nobody\" whose home is missing.\n", c.what);
            continue;
        }
        EXPECT_EQ(Run(c.line), 0) << m_Stderr;
        const std::string why = "\": the folder \"" + c.unmade + "\" could not be made (Permission denied).";
        EXPECT_NE(m_Stderr.find("Your settings could not be saved in \"" + c.config +
                                "/Vantrell Pellucine/Vantrell PellucineCD.INI" + why),
                  std::string::npos)
            << "the settings box did not name the folder that could not be made and why:\n" << m_Stderr;
        EXPECT_NE(m_Stderr.find("The player records could not be saved in \"" + c.config +
                                "/Vantrell Pellucine/Stats.dat" + why),
                  std::string::npos)
            << "the records box did not name the folder that could not be made and why:\n" << m_Stderr;
    }
    EXPECT_FALSE(fs::exists(home + "/.config")) << "a folder was made in a home no one may write";
    fs::permissions(m_Temp.Path() + "program", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(home, fs::perms::owner_write, fs::perm_options::add);
}

// HOME that names no absolute folder ("home", relative to wherever the game
// was started) is set aside for the home the password entry names: the
// person is told so on the error output, once, with the home used, each
// named as it reads: a tab shown as the replacement character, which
// neither breaks the line nor stands unseen.
TEST_F(ProgramTest, ARelativeHomeIsToldAsSetAsideWithTheHomeUsedInstead)
{
    const passwd* entry = getpwuid(geteuid());
    const std::string used = entry != nullptr && entry->pw_dir[0] == '/'
                                 ? "the home folder your password entry names, \"" + std::string(entry->pw_dir) +
                                       "\", is used instead."
                                 : "no other home folder is known.";
    struct Case
    {
        const char* what;
        const char* home; // as the shell sets it
        const char* told; // in UTF-8
        const char* folder; // made if HOME were used
    };
    const Case cases[] = {
        {"a home in Latin letters", "home", "home", "home"},
        {"a home in Cyrillic with a tab", "\"$(printf '\xD0\x94\xD0\xBE\xD0\xBC\\t\xD0\xBC\xD0\xBE\xD0\xB9')\"",
         "\xD0\x94\xD0\xBE\xD0\xBC\xEF\xBF\xBD\xD0\xBC\xD0\xBE\xD0\xB9", "\xD0\x94\xD0\xBE\xD0\xBC\t\xD0\xBC\xD0\xBE\xD0\xB9"},
        {"a home with a Latin-1 byte", "\"$(printf 'h\\351me')\"", "h\xC3\xA9me", "h\xE9me"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Run(std::string("HOME=") + c.home + " \"$P\" /exit"), 0) << c.what << ": " << m_Stderr;
        const std::string told =
            "HOME is \"" + std::string(c.told) + "\", which is not an absolute folder: it is set aside, and " + used;
        const size_t first = m_Stderr.find(told);
        EXPECT_NE(first, std::string::npos)
            << c.what << ": the error output did not say that HOME was set aside and which home is used:\n"
            << m_Stderr;
        EXPECT_EQ(m_Stderr.find(told, first + 1), std::string::npos) << c.what << ": told more than once: " << m_Stderr;
        EXPECT_FALSE(fs::exists(ProgramFile(c.folder))) << c.what;
    }
}

// "--help" and "--version" answer on the standard output and end with 0
// before anything starts: no lock, no settings, no window.
TEST_F(ProgramTest, HelpAndVersionAnswerWithoutStartingTheGame)
{
    const std::string out = m_Temp.Path() + "out";
    ASSERT_EQ(Run("\"$P\" --help >'" + out + "'"), 0) << m_Stderr;
    const std::string help = m_Temp.ReadFile("out");
    for (const char* told : {"/exit", "/NoJPEG", "/NoCompression", "/SkipMovies", "/ScreenWidth", "/ScreenHeight",
                             "/ScreenBitDepth", "--version", "config/Vantrell Pellucine/", "Rounds"})
        EXPECT_NE(help.find(told), std::string::npos) << told << "\n" << help;
    ASSERT_EQ(Run("\"$P\" --version >'" + out + "'"), 0) << m_Stderr;
    EXPECT_EQ(m_Temp.ReadFile("out"), "Vantrell Pellucine Version 1.0 Build 19\n");
    EXPECT_FALSE(fs::exists(LockFile()));
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
    EXPECT_FALSE(fs::exists(m_Temp.Path() + "config"));
}

// The short forms a person types first answer with the same help.
TEST_F(ProgramTest, TheShortHelpSwitchesPrintTheHelp)
{
    const std::string out = m_Temp.Path() + "out";
    ASSERT_EQ(Run("\"$P\" --help >'" + out + "'"), 0) << m_Stderr;
    const std::string help = m_Temp.ReadFile("out");
    for (const char* form : {"-h", "-?"})
    {
        SCOPED_TRACE(form);
        // Taken for a start of the game, it would run on unseen.
        ASSERT_EQ(Run("timeout -s KILL 60 \"$P\" '" + std::string(form) + "' >'" + out + "'"), 0) << m_Stderr;
        EXPECT_EQ(m_Temp.ReadFile("out"), help);
    }
    EXPECT_FALSE(fs::exists(LockFile()));
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
}

// Started where there is no display at all (a text console, ssh without
// X), the program says so and ends at once, as a start that cannot set its
// display up ends, instead of running unseen for ever and holding the
// single instance against the next start on a desktop. Only a video driver
// named in SDL_VIDEODRIVER runs it without a window, as the tests do.
TEST_F(ProgramTest, WithoutADisplayTheProgramSaysSoAndEnds)
{
    EXPECT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout -s KILL 60 \"$P\""), 255)
        << m_Stderr;
    EXPECT_NE(m_Stderr.find("No display found: the game needs a graphical desktop"), std::string::npos)
        << m_Stderr;
    EXPECT_FALSE(fs::exists(LockFile()));
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
}

TEST_F(ProgramTest, TheUninstallWordEndsTheProgramBeforeTheGame)
{
    EXPECT_EQ(Run("\"$P\" REMOVE"), 0) << m_Stderr;
    EXPECT_FALSE(fs::exists(ProgramFile("Vantrell Pellucine.CFG")));
}

TEST_F(ProgramTest, TerminationClosesThroughTheClosePath)
{
    // Started, left to set its screen up (its signal handling stands by
    // then), then asked to end as a desktop does.
    EXPECT_EQ(Run("\"$P\" & pid=$!; n=0; while [ ! -f \"Vantrell Pellucine.CFG\" ] && [ $n -lt 300 ]; do "
                  "sleep 0.1; n=$((n+1)); done; sleep 0.5; kill -TERM $pid; wait $pid"),
              0)
        << m_Stderr;
    EXPECT_NE(Settings().find("Screen Width=800"), std::string::npos);
}

} // namespace

// A scripted run ends the program itself, with the code of how it went and
// the line that stopped it on stderr: a script is refused without the fake
// clock (its waits would count real time) and on an unknown command; a
// failed expectation ends it with 3.
TEST_F(ProgramTest, AScriptedRunEndsWithTheCodeOfHowItWent)
{
    const struct
    {
        const char* script;
        const char* clock;
        int exitCode;
        const char* said;
    } cases[] = {
        {"wait-until state 1\nquit\n", "VP_FAKE_CLOCK=1", 0, ""},
        {"wait-until state 1\nquit\n", "VP_FAKE_CLOCK=0", 4, "a scripted run needs VP_FAKE_CLOCK=1"},
        {"wait 1\nunknown 3\n", "VP_FAKE_CLOCK=1", 4, "autopilot: line 2: unknown command"},
        {"wait-until state 1\nexpect state 0\n", "VP_FAKE_CLOCK=1", 3, "autopilot: line 2: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        {
            std::ofstream(ProgramFile("script.txt"), std::ios::binary) << c.script;
        }
        EXPECT_EQ(Run(std::string(c.clock) + " VP_AUTOPILOT=script.txt \"$P\""), c.exitCode) << m_Stderr;
        EXPECT_NE(m_Stderr.find(c.said), std::string::npos) << m_Stderr;
    }
}
