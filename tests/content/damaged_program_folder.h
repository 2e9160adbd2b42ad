#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/settings/paths.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/test_zip_writer.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/headless_program_run.h"

// The generated program folder with a copy of the built program in it,
// made once per suite; each test damages a fresh copy of it and starts the
// real program there, headless, with its runtime and config folders in the
// temporary folder too. The copies keep the pictures the run converted once
// and every file's time, as a person's folder is from one start to the
// next: a file a test damages is newer than its conversion and is read
// again, and the starts do not convert every picture anew (a third of
// these tests' time under the sanitizers).
class DamagedProgramFolder : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Generated = std::make_unique<ScopedTempFolder>();
        CopyGeneratedContent(s_Generated->Path() + "program/", Conversions::Kept);
        std::filesystem::copy_file(VP_PROGRAM_PATH, s_Generated->Path() + "program/vantrell");
    }

    static void TearDownTestSuite() { s_Generated.reset(); }

    void SetUp() override
    {
        CopyTheProgramFolder();
        std::filesystem::create_directories(m_Temp.Path() + "runtime");
    }

    // A fresh copy of the suite's program folder where the test's is.
    void CopyTheProgramFolder() const { CopyFolderKeepingTimes(s_Generated->Path() + "program", ProgramFolder(), ""); }

    void TearDown() override
    {
        // A folder a test made read-only is removed with the rest.
        std::filesystem::permissions(ProgramFolder(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }

    std::string ProgramFolder() const { return m_Temp.Path() + "program/"; }
    std::string ProgramFile(const std::string& name) const { return ProgramFolder() + name; }
    std::string ConfigFile(const std::string& name) const
    {
        return m_Temp.Path() + "config/Vantrell Pellucine/" + name;
    }

    void WriteProgramFile(const std::string& name, const std::string& bytes) const
    {
        m_Temp.WriteFile("program/" + name, bytes);
    }
    std::string ReadProgramFile(const std::string& name) const { return m_Temp.ReadFile("program/" + name); }

    // Runs the program with the arguments and extra environment; answers the
    // exit code (128 + the signal after a crash) and keeps stderr.
    int Run(const std::string& arguments, const std::string& environment = "")
    {
        const HeadlessProgramRun run =
            RunHeadlessProgram(ProgramFolder(), environment + " ./vantrell " + arguments, m_Temp.Path());
        m_Stderr = run.stderrText;
        return run.exitCode;
    }

    // A run still going after this long hangs (on a file it waits for): it
    // is ended, and answers kHungExitCode.
    static constexpr int kLongestRunSeconds = 300;
    static constexpr int kHungExitCode = 128 + 9;

    // Runs the program as Run does (with the extra environment), as a user
    // the permission bits bind: the tests may run as root, who reads and
    // writes whatever the bits say, so root's run is handed to an
    // unprivileged user id first (another user runs as itself). The program folder stays as the test left it; the
    // runtime and config folders are made writable for that user.
    int RunAsUser(const std::string& arguments, const std::string& environment = "")
    {
        namespace fs = std::filesystem;
        const fs::perms everyone =
            fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec;
        fs::permissions(m_Temp.Path(), everyone, fs::perm_options::add);
        for (const char* folder : {"runtime", "config"})
        {
            fs::create_directories(m_Temp.Path() + folder);
            fs::permissions(m_Temp.Path() + folder, fs::perms::all, fs::perm_options::add);
        }
        const std::string command = "cd '" + ProgramFolder() + "' && " + HeadlessProgramEnvironment(m_Temp.Path()) +
                                    environment + " exec timeout -s KILL " + std::to_string(kLongestRunSeconds) +
                                    " ./vantrell " + arguments;
        const std::string stderrFile = m_Temp.Path() + "stderr";
        const pid_t child = fork();
        if (child == 0)
        {
            const int out = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || dup2(out, 2) < 0)
                _exit(126);
            constexpr uid_t kUnprivileged = 65534;
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 ||
                                   setuid(kUnprivileged) != 0 || setuid(0) == 0))
                _exit(126);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child)
            return -1;
        std::ifstream in(stderrFile);
        std::stringstream text;
        text << in.rdbuf();
        m_Stderr = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Every file below the program folder's subfolder as a stored member
    // named from there, in name order, but for the pictures converted from
    // the game's ("Cache"), which a package does not ship: "Data" gives the
    // game's whole data as a packager may ship it in "Data.ZIP".
    std::vector<TestZipMember> MembersOfProgramFolder(const std::string& below) const
    {
        std::vector<TestZipMember> members;
        const std::string folder = ProgramFile(below);
        for (auto entry = std::filesystem::recursive_directory_iterator(folder);
             entry != std::filesystem::recursive_directory_iterator(); ++entry)
        {
            if (entry.depth() == 0 && entry->path().filename() == "Cache")
                entry.disable_recursion_pending();
            if (!entry->is_regular_file())
                continue;
            TestZipMember member;
            member.name = std::filesystem::relative(entry->path(), folder).generic_string();
            member.data = ReadProgramFile(below + "/" + member.name);
            members.push_back(member);
        }
        std::sort(members.begin(), members.end(),
                  [](const TestZipMember& a, const TestZipMember& b) { return a.name < b.name; });
        return members;
    }

    // How often the text stands in what the last run wrote to stderr.
    size_t CountInStderr(const std::string& text) const
    {
        size_t count = 0;
        for (size_t at = m_Stderr.find(text); at != std::string::npos; at = m_Stderr.find(text, at + 1))
            count++;
        return count;
    }

    static inline std::unique_ptr<ScopedTempFolder> s_Generated;
    ScopedTempFolder m_Temp;
    std::string m_Stderr;
};
