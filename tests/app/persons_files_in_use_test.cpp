#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/file_notice_box_steps.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/headless_program_run.h"

namespace fs = std::filesystem;

namespace {

// Where the person's files live: beside the program where its folder may
// be written (a copy unpacked in the home folder), else in the person's
// XDG folders (an install for every user).
struct FilesLayout
{
    const char* what;
    bool programFolderWritable;
    // Below the test's folder: the records' and settings' folder.
    const char* recordsFolder;
    // Every folder the game saves into there, the records' among them.
    std::vector<std::string> savedInto;
};

const FilesLayout kLayouts[] = {
    {"files beside the program",
     true,
     "program/",
     {"program/", "program/Rounds/", "program/Rounds/Mine/", "program/Data/",
      "program/Data/Resources/Brick Style Sheets/", "program/Data/Cache/Resources/"}},
    {"files in the person's folders",
     false,
     "config/Vantrell Pellucine/",
     {"config/Vantrell Pellucine/", "data/Vantrell Pellucine/", "data/Vantrell Pellucine/Rounds/",
      "data/Vantrell Pellucine/Rounds/Mine/", "data/Vantrell Pellucine/Resources/Brick Style Sheets/",
      "cache/Vantrell Pellucine/Cache/Resources/"}},
};

// The built program copied into a fresh program folder with the generated
// content, run headless with its runtime and XDG folders in the test's
// folder, as a person's start runs.
class PersonsFilesInUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CopyGeneratedContent(m_Temp.Path() + "program");
        fs::create_directories(m_Temp.Path() + "runtime");
        fs::copy_file(VP_PROGRAM_PATH, m_Temp.Path() + "program/vantrell");
    }

    void TearDown() override { SetProgramFolderWritable(true); }

    void SetProgramFolderWritable(bool writable) const
    {
        fs::permissions(m_Temp.Path() + "program", fs::perms::owner_write,
                        writable ? fs::perm_options::add : fs::perm_options::remove);
    }

    std::string Path(const std::string& below) const { return m_Temp.Path() + below; }

    // Runs a shell line in which "$P" is the program; answers the exit code
    // and keeps stderr.
    int Run(const std::string& line)
    {
        const HeadlessProgramRun run =
            RunHeadlessProgram(Path("program"), "P='" + Path("program/vantrell") + "'; " + line, m_Temp.Path());
        m_Stderr = run.stderrText;
        return run.exitCode;
    }

    // Starts the program and holds it at the main menu while the shell line
    // runs, then lets it quit; answers its exit code, its stderr kept in
    // m_HeldStderr. Its script says that it reached the menu by making the
    // file "ready", and waits there for the file "go".
    int RunWhileHeldAtTheMenu(const std::string& during)
    {
        m_Temp.WriteFile("held.txt", "wait-until state 1 600\nwait 30\ncrc-log " + Path("ready") +
                                         "\nwait-until file " + Path("go") + " 6000\nquit\n");
        fs::remove(Path("ready"));
        fs::remove(Path("go"));
        const int code = Run("VP_AUTOPILOT='" + Path("held.txt") + "' \"$P\" 2>'" + Path("held.stderr") +
                             "' & held=$!; tries=0; while [ ! -e '" + Path("ready") +
                             "' ] && kill -0 $held 2>/dev/null && [ $tries -lt 6000 ]; do sleep 0.02; "
                             "tries=$((tries+1)); done; " +
                             during + "; touch '" + Path("go") + "'; wait $held");
        m_HeldStderr = m_Temp.ReadFile("held.stderr");
        return code;
    }

    ScopedTempFolder m_Temp;
    std::string m_Stderr;
    std::string m_HeldStderr;
};

// Two starts on one person's files whose runtime folders differ (two
// logins, two computers sharing the home folder): the second is refused
// with the word a second start on one desktop gets, and the first runs on
// and ends cleanly. Both running would each write the other's players out
// of the records.
TEST_F(PersonsFilesInUse, ASecondStartOnTheSameFilesIsRefusedWhateverItsRuntimeFolder)
{
    fs::create_directories(Path("runtime2"));
    for (const FilesLayout& layout : kLayouts)
    {
        SCOPED_TRACE(layout.what);
        SetProgramFolderWritable(layout.programFolderWritable);
        const int held = RunWhileHeldAtTheMenu("XDG_RUNTIME_DIR='" + Path("runtime2") + "' \"$P\" /exit 2>'" +
                                               Path("second.stderr") + "'; echo $? >'" + Path("second.code") + "'");
        const std::string second = m_Temp.ReadFile("second.stderr");
        EXPECT_EQ(held, 0) << m_HeldStderr;
        EXPECT_EQ(m_Temp.ReadFile("second.code"), "255\n")
            << "the second start ran beside the first on the same person's files: " << second;
        EXPECT_NE(second.find("Program Already Running"), std::string::npos) << second;
        EXPECT_NE(second.find("This program is already running with your files"), std::string::npos) << second;
        SetProgramFolderWritable(true);
    }
}

// A save killed half-way leaves its temporary beside the file it saved:
// in any folder the game saves into (the settings' and records', a set's in
// "Rounds" and its folders, the demo's, an item's made in the editor, a
// cache's), or, for a file that is a link (records kept in a synced
// folder), beside the file the link leads to. The next start removes each
// one, and nothing of the person's that only looks alike.
TEST_F(PersonsFilesInUse, WhatKilledSavesLeftIsRemovedAtTheNextStart)
{
    const std::vector<std::string> leftovers = {".0123456789abcdef-4242.saving", ".fedcba9876543210.saving"};
    const std::vector<std::string> kept = {"notes.saving", ".0123456789abcdef-x.saving"};
    for (const FilesLayout& layout : kLayouts)
    {
        SCOPED_TRACE(layout.what);
        std::vector<std::string> folders = layout.savedInto;
        folders.push_back("synced/");
        for (const std::string& folder : folders)
        {
            for (const std::string& name : leftovers)
                m_Temp.WriteFile(folder + name, std::string(28176, 'x'));
            for (const std::string& name : kept)
                m_Temp.WriteFile(folder + name, "the person's");
        }
        fs::create_symlink(Path("synced/Stats.dat"), Path(std::string(layout.recordsFolder) + "Stats.dat"));
        SetProgramFolderWritable(layout.programFolderWritable);
        EXPECT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
        SetProgramFolderWritable(true);
        for (const std::string& folder : folders)
        {
            for (const std::string& name : leftovers)
                EXPECT_FALSE(fs::exists(Path(folder + name))) << folder << name << " stayed after the next start";
            for (const std::string& name : kept)
                EXPECT_EQ(m_Temp.ReadFile(folder + name), "the person's") << folder << name;
        }
        fs::remove(Path(std::string(layout.recordsFolder) + "Stats.dat"));
        fs::remove(Path("synced/Stats.dat"));
    }
}

// Records the person made unreadable while the game runs (mode 000): the
// save as the game ends fails and says why, and the file is left as it
// was, its mode too; given back, it holds what it held.
TEST_F(PersonsFilesInUse, RecordsMadeUnreadableWhileTheGameRunsKeepTheirMode)
{
    ASSERT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
    const std::string records = Path("program/Stats.dat");
    const std::string before = m_Temp.ReadFile("program/Stats.dat");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(RunWhileHeldAtTheMenu("chmod 000 '" + records + "'"), 0) << m_HeldStderr;
    EXPECT_NE(m_HeldStderr.find("The player records could not be saved in \"Stats.dat\": Permission denied."),
              std::string::npos)
        << m_HeldStderr;
    EXPECT_EQ(fs::status(records).permissions(), fs::perms::none) << "the failed save changed the file's mode";
    fs::permissions(records, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(m_Temp.ReadFile("program/Stats.dat"), before);
}

// The desktop's lock kept in the config folder (no runtime folder) and a
// link there, to a file of the person's: the game runs, and the note it
// leaves for later starts is never written where the link leads.
TEST_F(PersonsFilesInUse, TheDesktopsLockIsNeverWrittenThroughALink)
{
    m_Temp.WriteFile("config/Vantrell Pellucine/notes.txt", "the person's notes");
    fs::create_symlink(Path("config/Vantrell Pellucine/notes.txt"),
                       Path("config/Vantrell Pellucine/QorCurrentlyRunningMutex.lock"));
    SetProgramFolderWritable(false);
    EXPECT_EQ(Run("env -u XDG_RUNTIME_DIR \"$P\" /exit"), 0) << m_Stderr;
    SetProgramFolderWritable(true);
    EXPECT_EQ(m_Temp.ReadFile("config/Vantrell Pellucine/notes.txt"), "the person's notes")
        << "the game's note was written through the link, over the file it names";
}

// A lock file that cannot be held (here a folder in its place) is told to
// the person on the screen, over the main menu, in the box that tells of
// the person's files: which file, and what is no longer guaranteed.
TEST_F(PersonsFilesInUse, ALockFileThatCannotBeHeldIsToldOnTheScreen)
{
    fs::create_directories(Path("config/Vantrell Pellucine/.in-use.lock"));
    m_Temp.WriteFile("told.txt", "wait-until state 1 600\nwait 30\n" +
                                     FileNoticeBoxSteps({"Vantrell Pellucine/.in-use.lock", "Is a directory",
                                                         "another computer that shares your home folder would not be "
                                                         "turned away",
                                                         "Remove it"}) +
                                     "screenshot \"" + Path("told.tga") + "\"\nquit\n");
    SetProgramFolderWritable(false);
    EXPECT_EQ(Run("VP_AUTOPILOT='" + Path("told.txt") + "' \"$P\""), 0) << m_Stderr;
    SetProgramFolderWritable(true);
    EXPECT_TRUE(fs::exists(Path("told.tga"))) << m_Stderr;
}

// What stands where the lock on the person's files is kept, as people's
// machines leave it.
enum class LockFileState
{
    File,
    Folder,
    ModeNone,
    AnotherUsers,
    Link,
    Pipe,
};

// The oracle of one game at a time on the person's files: whatever stands
// in the lock file's place, however the two starts spell the person's
// folders, a start with no other copy running runs, and a second start on
// the same files (another runtime folder: another login) is refused, or
// the first told the person, in words, what it cannot guarantee. Run as a
// user root's files and mode 000 keep out (nobody, under root).
//
// The first start is stopped (SIGSTOP) once it holds its locks, which its
// sweep of a killed save's leftover in the records' folder shows, while
// the second tries; then it is killed: what it does after its locks is no
// matter here, and the two dozen pairs stay cheap.
TEST_F(PersonsFilesInUse, OneGameAtATimeHoldsThePersonsFilesWhateverTheLockFileAndTheFoldersSpelling)
{
    const struct
    {
        const char* what;
        LockFileState state;
        bool told;
    } states[] = {
        {"a regular file", LockFileState::File, false}, {"a folder", LockFileState::Folder, true},
        {"mode 000", LockFileState::ModeNone, true},    {"another user's file", LockFileState::AnotherUsers, true},
        {"a link", LockFileState::Link, true},          {"a pipe", LockFileState::Pipe, true},
    };
    // Each start's XDG_CONFIG_HOME and XDG_DATA_HOME, below the test's
    // folder ("xdg/link" is a link to "xdg/config"), and the folders they
    // name.
    const struct
    {
        const char* what;
        std::vector<std::string> firstStart;
        std::vector<std::string> secondStart;
        std::vector<std::string> folders;
    } spellings[] = {
        {"two folders", {"xdg/config", "xdg/data"}, {"xdg/config", "xdg/data"}, {"xdg/config", "xdg/data"}},
        {"spelt with //", {"xdg/one", "xdg//one"}, {"xdg//one/", "xdg/one"}, {"xdg/one"}},
        {"a link", {"xdg/config", "xdg/link"}, {"xdg/link", "xdg/config"}, {"xdg/config"}},
        {"one folder for both", {"xdg/one", "xdg/one"}, {"xdg/one", "xdg/one"}, {"xdg/one"}},
    };
    const bool asNobody = geteuid() == 0;
    const std::string user = asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Whoever runs the program writes its runtime folders and caches.
    fs::permissions(m_Temp.Path(), fs::perms::all);
    fs::create_directories(Path("runtime2"));
    fs::create_directories(Path("cache"));
    const auto start = [this, &user](const std::vector<std::string>& folders, const char* runtime) {
        return "XDG_CONFIG_HOME='" + Path(folders[0]) + "' XDG_DATA_HOME='" + Path(folders[1]) + "' XDG_CACHE_HOME='" +
               Path("cache") + "' XDG_RUNTIME_DIR='" + Path(runtime) + "' " + user + "\"$P\" /exit";
    };
    // Nobody may not write root's program folder; the suite's own user is
    // kept out of its copy.
    SetProgramFolderWritable(asNobody);
    for (const auto& spelling : spellings)
    {
        for (const auto& state : states)
        {
            SCOPED_TRACE(std::string(state.what) + ", the folders " + spelling.what);
            if (state.state == LockFileState::AnotherUsers && !asNobody)
            {
                std::printf("Skipped \"%s\": another user's file needs root.\n", state.what);
                continue;
            }
            fs::remove_all(Path("xdg"));
            for (const std::string& folder : spelling.folders)
            {
                fs::create_directories(Path(folder + "/Vantrell Pellucine"));
                m_Temp.WriteFile(folder + "/Vantrell Pellucine/notes.txt", "the person's notes");
            }
            fs::create_symlink(Path("xdg/config"), Path("xdg/link"));
            const std::string leftover = spelling.folders[0] + "/Vantrell Pellucine/.0123456789abcdef-1.saving";
            m_Temp.WriteFile(leftover, "half a save");
            if (asNobody)
            {
                ASSERT_EQ(std::system(("chown -R 65534:65534 '" + Path("xdg") + "' '" + Path("runtime") + "' '" +
                                       Path("runtime2") + "' '" + Path("cache") + "'")
                                          .c_str()),
                          0);
            }
            for (const std::string& folder : spelling.folders)
            {
                const std::string lock = Path(folder + "/Vantrell Pellucine/.in-use.lock");
                const std::string owner = state.state == LockFileState::AnotherUsers ? "" : user;
                const char* make[] = {"echo x >", "mkdir ", "echo x >", "echo x >", "ln -s notes.txt ", "mkfifo "};
                ASSERT_EQ(std::system(
                              (owner + "sh -c \"" + make[static_cast<int>(state.state)] + "'" + lock + "'\"").c_str()),
                          0);
                if (state.state == LockFileState::ModeNone || state.state == LockFileState::AnotherUsers)
                    fs::permissions(lock, state.state == LockFileState::ModeNone
                                              ? fs::perms::none
                                              : fs::perms::owner_read | fs::perms::owner_write);
            }
            Run(start(spelling.firstStart, "runtime") + " 2>'" + Path("first.stderr") +
                "' & first=$!; tries=0; while [ -e '" + Path(leftover) +
                "' ] && kill -0 $first 2>/dev/null && [ $tries -lt 3000 ]; do sleep 0.01; tries=$((tries+1)); done; "
                "kill -STOP $first; " +
                start(spelling.secondStart, "runtime2") + " 2>'" + Path("second.stderr") + "'; echo $? >'" +
                Path("second.code") + "'; kill -KILL $first; wait $first");
            const std::string first = m_Temp.ReadFile("first.stderr");
            const std::string second = m_Temp.ReadFile("second.stderr");
            const bool refused = m_Temp.ReadFile("second.code") == "255\n" &&
                                 second.find("This program is already running with your files") != std::string::npos;
            const bool told = first.find("The lock that keeps a second copy of the game off your files cannot be "
                                         "taken on \"") != std::string::npos;
            EXPECT_FALSE(fs::exists(Path(leftover))) << "a start with no other copy running was refused:\n" << first;
            EXPECT_TRUE(refused || told)
                << "a second start ran beside the first on the same files, and the person was told nothing:\n"
                << second;
            EXPECT_EQ(told, state.told) << first;
            for (const std::string& folder : spelling.folders)
                EXPECT_EQ(m_Temp.ReadFile(folder + "/Vantrell Pellucine/notes.txt"), "the person's notes")
                    << "the file the lock file's link names was written";
        }
    }
    SetProgramFolderWritable(true);
}

} // namespace
