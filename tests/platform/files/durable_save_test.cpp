#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/files/durable_save.h"
#include "engine/platform/files/durable_save_internal.h"
#include "engine/platform/files/file_system.h"
#include "tests/support/files/killed_saves.h"
#include "tests/support/files/not_regular_file.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/small_disk.h"

namespace fs = std::filesystem;

namespace {
std::set<std::string> EntriesOf(const std::string& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

SaveResult Save(const std::string& name, const std::string& bytes, bool makeWritable = false)
{
    return SaveFileDurably(name, bytes.data(), bytes.size(), makeWritable);
}

// What each flush saw: whether the descriptor was a folder, and what the
// target held at that moment.
struct SyncRecord
{
    bool folder;
    std::string target;
};

std::string s_Target;
std::vector<SyncRecord> s_Syncs;

int RecordingSync(int descriptor)
{
    struct stat status;
    fstat(descriptor, &status);
    std::ifstream file(s_Target, std::ios::binary);
    std::ostringstream held;
    held << file.rdbuf();
    s_Syncs.push_back({S_ISDIR(status.st_mode), held.str()});
    return fsync(descriptor);
}
}

TEST(DurableSave, ReplacesTheTargetAndLeavesNothingElse)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/Levels/Round 1.txt", "old");
    ASSERT_TRUE(Save(temp.Path() + "data\\LEVELS/round 1.TXT", "new bytes"));
    EXPECT_EQ(temp.ReadFile("Data/Levels/Round 1.txt"), "new bytes");
    EXPECT_EQ(EntriesOf(temp.Path() + "Data/Levels"), std::set<std::string>{"Round 1.txt"});

    ASSERT_TRUE(Save(temp.Path() + "Data/Levels/Round 2.txt", ""));
    EXPECT_EQ(temp.ReadFile("Data/Levels/Round 2.txt"), "");
}

// Saves "new" over a file holding "old" (made with its folders), noting
// each flush; true when the save succeeded.
static bool SaveNotingFlushes(const ScopedTempFolder& temp, const std::string& name, SaveFlush flush)
{
    temp.WriteFile(name, "old");
    s_Target = temp.Path() + name;
    s_Syncs.clear();
    const FileSyncCall previous = SetFileSyncCall(&RecordingSync);
    const bool saved = static_cast<bool>(SaveFileDurably(s_Target, "new", 3, false, flush));
    SetFileSyncCall(previous);
    return saved;
}

// The file is flushed before it replaces the target, the folder after.
TEST(DurableSave, FlushesTheFileThenTheFolder)
{
    ScopedTempFolder temp;
    ASSERT_TRUE(SaveNotingFlushes(temp, "Stats.dat", SaveFlush::kToDisk));
    ASSERT_EQ(s_Syncs.size(), 2u);
    EXPECT_FALSE(s_Syncs[0].folder);
    EXPECT_EQ(s_Syncs[0].target, "old");
    EXPECT_TRUE(s_Syncs[1].folder);
    EXPECT_EQ(s_Syncs[1].target, "new");
}

// A file the program can make again is moved into place whole, but the save
// does not wait for the disk.
TEST(DurableSave, ARebuildableFileReplacesTheTargetWithoutAFlush)
{
    ScopedTempFolder temp;
    ASSERT_TRUE(SaveNotingFlushes(temp, "Cache/Walk.seq16", SaveFlush::kRebuildable));
    EXPECT_TRUE(s_Syncs.empty());
    EXPECT_EQ(temp.ReadFile("Cache/Walk.seq16"), "new");
    EXPECT_EQ(EntriesOf(temp.Path() + "Cache"), std::set<std::string>{"Walk.seq16"});
}

// A save killed at any point leaves the old bytes or the new ones, and at
// most the one temporary file the next save replaces.
TEST(DurableSave, AKilledSaveLeavesOldOrNewBytesNeverATornFile)
{
    ScopedTempFolder temp;
    const std::string target = temp.Path() + "Player.dat";
    const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    temp.WriteFile("Player.dat", contents[1]);
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> delay(0, 20000);
    for (int kill = 0; kill < 30; kill++)
    {
        ASSERT_TRUE(KillWhileSaving(
            [&](uint32_t round) {
            const std::string& bytes = contents[round % 2];
            static_cast<void>(Save(target, bytes));
            },
            delay(random)));
        const std::string held = temp.ReadFile("Player.dat");
        EXPECT_TRUE(held == contents[0] || held == contents[1]) << "kill " << kill << ": " << held.size() << " bytes";
        std::set<std::string> entries = EntriesOf(temp.Path());
        entries.erase(fs::path(GetSaveTemporaryPath(target)).filename().string());
        EXPECT_EQ(entries, std::set<std::string>{"Player.dat"}) << "kill " << kill;
    }
    ASSERT_TRUE(Save(target, "after"));
    EXPECT_EQ(EntriesOf(temp.Path()), std::set<std::string>{"Player.dat"});
}

// The longest name a folder takes saves like any other: the temporary's
// name is short whatever the target's.
TEST(DurableSave, ATargetOfTheLongestNameSavesAndLeavesNothingElse)
{
    ScopedTempFolder temp;
    const std::string name = std::string(251, 'n') + ".dat";
    ASSERT_EQ(name.size(), 255u);
    for (const char* bytes : {"first", "second"})
    {
        ASSERT_TRUE(Save(temp.Path() + name, bytes));
        EXPECT_EQ(temp.ReadFile(name), bytes);
        EXPECT_EQ(EntriesOf(temp.Path()), std::set<std::string>{name});
    }
}

struct ReadOnlyCase
{
    const char* title;
    bool fileReadOnly;
    bool folderReadOnly;
    bool makeWritable;
    bool saved;
};

// One rule for every save: a read-only folder is never written into; a
// read-only file only when the caller asks for it to be made writable; and
// a refused save changes no byte and no mode.
TEST(DurableSave, ReadOnlyEntriesFollowOneRule)
{
    const ReadOnlyCase cases[] = {
        {"writable", false, false, false, true},
        {"read-only file", true, false, false, false},
        {"read-only file made writable", true, false, true, true},
        {"read-only folder", false, true, false, false},
        {"read-only folder, asked to make writable", false, true, true, false},
        {"both read-only, asked to make writable", true, true, true, false},
    };
    for (const ReadOnlyCase& c : cases)
    {
        ScopedTempFolder temp;
        temp.WriteFile("CD/Config.INI", "old");
        const std::string file = temp.Path() + "CD/Config.INI";
        ASSERT_TRUE(SetReadOnlyEntry(file, c.fileReadOnly));
        ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "CD", c.folderReadOnly));

        EXPECT_EQ(static_cast<bool>(Save(file, "new", c.makeWritable)), c.saved) << c.title;
        EXPECT_EQ(temp.ReadFile("CD/Config.INI"), c.saved ? "new" : "old") << c.title;
        EXPECT_EQ(IsReadOnlyEntry(file), c.saved ? false : c.fileReadOnly) << c.title;
        EXPECT_EQ(IsReadOnlyEntry(temp.Path() + "CD"), c.folderReadOnly) << c.title;
        ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "CD", false));
        EXPECT_EQ(EntriesOf(temp.Path() + "CD"), std::set<std::string>{"Config.INI"}) << c.title;
    }
}

// What the program could not read it never replaces, whatever the caller
// asks: the save is refused with the read's reason, and the file keeps its
// bytes and its mode. A link to a file not made yet is saved through: the
// file is made where it leads, and the link stays.
TEST(DurableSave, AFileThatCannotBeReadIsNeverReplaced)
{
    ScopedTempFolder temp;
    temp.WriteFile("Stats.dat", "old");
    const std::string file = temp.Path() + "Stats.dat";
    fs::permissions(file, fs::perms::owner_write);
    for (const bool makeWritable : {false, true})
    {
        const SaveResult saved = Save(file, "new", makeWritable);
        EXPECT_FALSE(saved) << makeWritable << ": saved over a file it could not read";
        EXPECT_EQ(saved.Reason(), "Permission denied") << makeWritable;
    }
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_write);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(temp.ReadFile("Stats.dat"), "old") << "the file it could not read was replaced";

    fs::create_symlink(temp.Path() + "synced/Stats.dat", temp.Path() + "Linked.dat");
    fs::create_directories(temp.Path() + "synced");
    EXPECT_TRUE(Save(temp.Path() + "Linked.dat", "new"));
    EXPECT_TRUE(fs::is_symlink(temp.Path() + "Linked.dat"));
    EXPECT_EQ(temp.ReadFile("synced/Stats.dat"), "new");
    EXPECT_EQ(EntriesOf(temp.Path()), (std::set<std::string>{"Linked.dat", "Stats.dat", "synced"}));
}

TEST(DurableSave, TheNewFileKeepsTheOldOnesPermissions)
{
    ScopedTempFolder temp;
    temp.WriteFile("Shared.ini", "old");
    fs::permissions(temp.Path() + "Shared.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(Save(temp.Path() + "Shared.ini", "new"));
    EXPECT_EQ(fs::status(temp.Path() + "Shared.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A save that fails leaves the old file whole and nothing beside it, and
// says why in the system's words, for the caller to tell the person.
TEST(DurableSave, AFailedSaveKeepsTheOldFileAndGivesTheSystemsReason)
{
    CSmallDisk disk(1u << 20);
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs the right to mount (root, as in CI)";
    const std::string target = disk.Path() + "Stats.dat";
    ASSERT_TRUE(Save(target, "old records"));
    fs::create_directories(disk.Path() + "Folder");
    disk.Fill();
    const struct
    {
        std::string name;
        std::string reason;
    } cases[] = {{target, "No space left on device"}, {disk.Path() + "Folder", "Is a directory"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SaveResult saved = Save(c.name, std::string(64 << 10, 'n'));
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.Reason(), c.reason);
    }
    std::ifstream old(target, std::ios::binary);
    std::ostringstream held;
    held << old.rdbuf();
    EXPECT_EQ(held.str(), "old records");
    EXPECT_EQ(EntriesOf(disk.Path()), (std::set<std::string>{"Folder", "Stats.dat", "filler"}));
    disk.Free();
    const SaveResult saved = Save(target, "new records");
    EXPECT_TRUE(saved);
    EXPECT_EQ(saved.Reason(), "");
}

// A save over something that is not a regular file (a pipe, a socket) is
// refused with its reason and leaves it as it is: no temporary is renamed
// over it. (A link to a device is refused by the same look, which the
// file system's tests ask of /dev's devices; a save that failed here would
// replace the machine's own /dev/null for a test run by root.)
TEST(DurableSave, WhatIsNotARegularFileIsNeverReplaced)
{
    ScopedTempFolder temp;
    const std::string target = temp.Path() + "Vantrell PellucineCD.INI";
    for (const NotRegularKind kind : {NotRegularKind::Pipe, NotRegularKind::Socket})
    {
        SCOPED_TRACE(NotRegularKindName(kind));
        ASSERT_TRUE(PutNotRegularFile(target, kind));
        for (const bool makeWritable : {false, true})
        {
            const SaveResult saved = Save(target, "[Options]\r\n", makeWritable);
            EXPECT_FALSE(saved) << "saved over it";
            EXPECT_EQ(saved.Reason(), "it is not a regular file");
        }
        EXPECT_TRUE(IsNotRegularFileOfKind(target, kind)) << "replaced";
        EXPECT_EQ(EntriesOf(temp.Path()), std::set<std::string>{"Vantrell PellucineCD.INI"});
    }
}

// Two programs saving one file never write one temporary: each names its
// own after its process, which no other running program shares.
TEST(DurableSave, EachProgramSavesThroughATemporaryOfItsOwn)
{
    ScopedTempFolder temp;
    const std::string ours = fs::path(GetSaveTemporaryPath(temp.Path() + "Stats.dat")).filename().string();
    EXPECT_TRUE(ours.ends_with("-" + std::to_string(getpid()) + ".saving")) << ours;
    EXPECT_TRUE(IsSaveTemporaryName(ours)) << ours;
}

// What saves killed half-way left (under this program's names, another's,
// or the names saves had before they named their program) goes at the next
// start; an entry of anyone else's, even one that looks alike, stays.
TEST(DurableSave, LeftoverTemporariesAreRemovedAndNothingElse)
{
    ScopedTempFolder temp;
    const std::vector<std::string> leftovers = {
        ".0123456789abcdef.saving", ".0123456789abcdef-4242.saving",
        fs::path(GetSaveTemporaryPath(temp.Path() + "Stats.dat")).filename().string()};
    const std::vector<std::string> kept = {"Stats.dat",
                                           "notes.saving",
                                           ".0123456789abcde.saving",
                                           ".0123456789ABCDEF.saving",
                                           ".0123456789abcdef-.saving",
                                           ".0123456789abcdef-42x.saving",
                                           ".0123456789abcdef.saving.txt",
                                           "0123456789abcdef-4242.saving"};
    for (const std::string& name : leftovers)
        temp.WriteFile(name, "half a save");
    for (const std::string& name : kept)
        temp.WriteFile(name, "the person's");
    fs::create_directories(temp.Path() + ".fedcba9876543210.saving");
    RemoveLeftoverSaveTemporaries(temp.Path());
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert(".fedcba9876543210.saving");
    EXPECT_EQ(EntriesOf(temp.Path()), expected);
}

// A sweep of the folders below as well goes where saves go: into every
// folder below (a link to one inside included, a link back up no loop),
// and beside the file each link leads to, since a save through the link
// writes its temporary there; not into a folder whose name begins with a
// dot, nor through a link to a folder outside, where the game saves
// nothing. A sweep of the folder alone goes beside linked files' targets
// too, and into no folder below.
TEST(DurableSave, LeftoverTemporariesAreRemovedWhereverSavesGo)
{
    ScopedTempFolder temp;
    const std::string leftover = ".0123456789abcdef-4242.saving";
    const std::vector<std::string> swept = {"Rounds/", "Rounds/Mine/", "Rounds/Mine/Deeper/", "elsewhere/"};
    const std::vector<std::string> passed = {"Rounds/.hidden/", "outside/"};
    for (const std::string& folder : swept)
        temp.WriteFile(folder + leftover, "half a save");
    for (const std::string& folder : passed)
        temp.WriteFile(folder + leftover, "half a save");
    temp.WriteFile("elsewhere/Stats.dat", "records");
    fs::create_symlink(temp.Path() + "elsewhere/Stats.dat", temp.Path() + "Rounds/Mine/Linked.VantrellZK");
    fs::create_symlink(temp.Path() + "outside", temp.Path() + "Rounds/Out");
    fs::create_symlink(temp.Path() + "Rounds", temp.Path() + "Rounds/Mine/Up");
    fs::create_symlink("Deeper", temp.Path() + "Rounds/Mine/Across");

    RemoveLeftoverSaveTemporaries(temp.Path() + "Rounds", SweepReach::kFoldersBelow);
    for (const std::string& folder : swept)
        EXPECT_FALSE(fs::exists(temp.Path() + folder + leftover)) << folder << " was not swept";
    for (const std::string& folder : passed)
        EXPECT_TRUE(fs::exists(temp.Path() + folder + leftover)) << folder << " was swept";

    temp.WriteFile("elsewhere/" + leftover, "half a save");
    temp.WriteFile("Rounds/Mine/" + leftover, "half a save");
    RemoveLeftoverSaveTemporaries(temp.Path() + "Rounds/Mine", SweepReach::kFolderOnly);
    EXPECT_FALSE(fs::exists(temp.Path() + "elsewhere/" + leftover)) << "a linked file's folder was not swept";
    EXPECT_FALSE(fs::exists(temp.Path() + "Rounds/Mine/" + leftover));
    temp.WriteFile("Rounds/Mine/Deeper/" + leftover, "half a save");
    RemoveLeftoverSaveTemporaries(temp.Path() + "Rounds/Mine", SweepReach::kFolderOnly);
    EXPECT_TRUE(fs::exists(temp.Path() + "Rounds/Mine/Deeper/" + leftover)) << "a folder below was swept";
}
