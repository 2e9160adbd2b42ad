// The records are saved among the exit handlers. Each test ends a child
// process the way the program ends and looks at what it left; the parent
// never touches the one record set itself, so every child starts fresh.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/program/error_report.h"
#include "engine/platform/files/durable_save.h"
#include "game/records/stats.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/small_disk.h"

namespace {

constexpr const char* kOldRecords = "CStats\r\n{\r\n\tPlayers=Array\r\n\t{\r\n\t\tArray Count=1\r\n"
                                    "\t\tPlayer=CPlayerStats\r\n\t\t{\r\n\t\t\tName=Ines\r\n\t\t}\r\n\t}\r\n}\r\n";

// Appends a line to "trace.txt" in the current folder: what the child did
// on its way out.
void Trace(const char* line)
{
    if (FILE* file = std::fopen("trace.txt", "ab"))
    {
        std::fprintf(file, "%s\n", line);
        std::fclose(file);
    }
}

// The program's end: the records in use, renamed, then the exit handlers.
[[noreturn]] void RenameAndExit()
{
    SetRecordsSavedAtExit(true);
    GetStats().GetCurrentPlayer()->m_Name = "Ines Two";
    std::exit(0);
}

class StatsExitSave : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
    }

    // The records file as the program reads it at start.
    static std::unique_ptr<CStats> Reloaded()
    {
        auto stats = std::make_unique<CStats>();
        stats->Reload();
        return stats;
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Absolute(name)); }
};

TEST_F(StatsExitSave, AFirstStartWritesExactlyTheGuestAtExit)
{
    EXPECT_EXIT(
        {
            SetRecordsSavedAtExit(true);
            GetStats();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    ASSERT_TRUE(Exists("Stats.dat"));
    std::unique_ptr<CStats> back = Reloaded();
    ASSERT_EQ(back->GetPlayerCount(), 1u);
    EXPECT_STREQ(back->GetPlayer(0)->m_Name.GetText(), "Anonymous Guest");
    EXPECT_EQ(back->m_CurrentPlayer, 0u);
}

// Exit may not be called again from an exit handler: a fatal report inside
// the save ends the process at once, with the report's code, and no exit
// handler registered before the records runs after it. The report breaks
// in where the new bytes are written and not yet in place: the old file
// stays.
TEST_F(StatsExitSave, AFatalReportInsideTheSaveEndsTheProcessOnceAndKeepsTheOldFile)
{
    m_Folder.WriteFile("Stats.dat", kOldRecords);
    EXPECT_EXIT(
        {
            std::atexit([] { Trace("earlier exit handler"); });
            SetFatalExitCleanup([] { Trace("fatal exit"); });
            SetFileSyncCall([](int) -> int {
                ShowErrorReport(CString("Disk"), CString("The records could not be written."));
                ExitAfterFatalError();
            });
            RenameAndExit();
        },
        testing::ExitedWithCode(255), "The records could not be written");
    EXPECT_EQ(FileBytes("Stats.dat"), kOldRecords);
    EXPECT_EQ(FileBytes("trace.txt"), "fatal exit\n");
}

// The exit save is the records' last chance: on a full disk it tells the
// player why they could not be saved, the program still ends as asked, and
// the old file stays whole.
TEST_F(StatsExitSave, AnExitSaveOnAFullDiskSaysWhyAndKeepsTheOldFile)
{
    CSmallDisk disk(1u << 20);
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    std::ofstream(disk.Path() + "Stats.dat", std::ios::binary) << kOldRecords;
    disk.Fill();
    EXPECT_EXIT(
        {
            std::filesystem::current_path(disk.Path());
            RenameAndExit();
        },
        testing::ExitedWithCode(0),
        "The player records could not be saved in \"Stats.dat\": No space left on device. What they gained since");
    std::ifstream file(disk.Path() + "Stats.dat", std::ios::binary);
    std::stringstream held;
    held << file.rdbuf();
    EXPECT_EQ(held.str(), kOldRecords);
}

// Killed at each flush of the save (the new bytes written, then renamed
// into place) or not at all, the child leaves the old or the new records,
// whole.
TEST_F(StatsExitSave, AChildKilledAtEachStageOfTheSaveLeavesAWholeFile)
{
    struct Stage
    {
        int killAtSync;
        const char* name;
    };
    for (const Stage stage : {Stage{1, "Ines"}, Stage{2, "Ines Two"}, Stage{0, "Ines Two"}})
    {
        SCOPED_TRACE(stage.killAtSync);
        m_Folder.WriteFile("Stats.dat", kOldRecords);
        static int s_KillAtSync;
        s_KillAtSync = stage.killAtSync;
        const auto child = [] {
            SetFileSyncCall([](int) -> int {
                if (--s_KillAtSync == 0)
                    std::raise(SIGKILL);
                return 0;
            });
            RenameAndExit();
        };
        if (stage.killAtSync != 0)
            EXPECT_EXIT(child(), testing::KilledBySignal(SIGKILL), "");
        else
            EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
        std::unique_ptr<CStats> back = Reloaded();
        EXPECT_FALSE(Exists("Stats.dat.bad-1"));
        ASSERT_EQ(back->GetPlayerCount(), 1u);
        EXPECT_STREQ(back->GetPlayer(0)->m_Name.GetText(), stage.name);
    }
}

} // namespace
