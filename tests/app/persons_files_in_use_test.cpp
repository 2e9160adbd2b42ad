#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files/scoped_temp_folder.h"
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
    // Below the test's folder: the records' and settings' folder, and the
    // folder holding the person's "Rounds/" and the demo.
    const char* recordsFolder;
    const char* roundsFolder;
    const char* demoFolder;
};

const FilesLayout kLayouts[] = {
    {"files beside the program", true, "program/", "program/Rounds/", "program/Data/"},
    {"files in the person's folders", false, "config/Vantrell Pellucine/", "data/Vantrell Pellucine/Rounds/",
     "data/Vantrell Pellucine/"},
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
        const HeadlessProgramRun run = RunHeadlessProgram(Path("program"), "P='" + Path("program/vantrell") + "'; " + line,
                                                          m_Temp.Path());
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

// A save killed half-way leaves its temporary beside the file it saved (the
// settings and records, a set in "Rounds", the demo): the next start
// removes each one, and nothing of the person's that only looks alike.
TEST_F(PersonsFilesInUse, WhatKilledSavesLeftIsRemovedAtTheNextStart)
{
    const std::vector<std::string> leftovers = {".0123456789abcdef-4242.saving", ".fedcba9876543210.saving"};
    const std::vector<std::string> kept = {"notes.saving", ".0123456789abcdef-x.saving"};
    for (const FilesLayout& layout : kLayouts)
    {
        SCOPED_TRACE(layout.what);
        for (const char* folder : {layout.recordsFolder, layout.roundsFolder, layout.demoFolder})
        {
            for (const std::string& name : leftovers)
                m_Temp.WriteFile(folder + name, std::string(28176, 'x'));
            for (const std::string& name : kept)
                m_Temp.WriteFile(folder + name, "the person's");
        }
        SetProgramFolderWritable(layout.programFolderWritable);
        EXPECT_EQ(Run("\"$P\" /exit"), 0) << m_Stderr;
        SetProgramFolderWritable(true);
        for (const char* folder : {layout.recordsFolder, layout.roundsFolder, layout.demoFolder})
        {
            for (const std::string& name : leftovers)
                EXPECT_FALSE(fs::exists(Path(folder + name))) << folder << name << " stayed after the next start";
            for (const std::string& name : kept)
                EXPECT_EQ(m_Temp.ReadFile(folder + name), "the person's") << folder << name;
        }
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

} // namespace
