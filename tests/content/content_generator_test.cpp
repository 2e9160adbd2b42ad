#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_items.h"
#include "content/content_tree.h"
#include "content/tree_hash.h"
#include "tests/content/armed_lists.h"
#include "engine/core/files/loose_files.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/sessions/generated_content.h"

namespace {

// Runs the generator program into a folder and answers what it printed.
std::string RunGenerator(const std::string& programFolder)
{
    const std::string command = std::string("'") + VP_CONTENT_PROGRAM + "' '" + programFolder + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    return output;
}

// One run of the generator in this process, into a folder of the suite's
// own: the tests of what a run leaves read it, and those that change what
// it left change a copy (a run under the sanitizers takes seconds).
class ContentGeneratorRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Folder = std::make_unique<ScopedTempFolder>();
        s_Tree = std::make_unique<CContentTree>();
        s_Generated = GenerateContent(s_Folder->Path(), *s_Tree, s_Changed);
        s_ListsLeft = ListsStillListing();
    }

    static void TearDownTestSuite()
    {
        s_Tree.reset();
        s_Folder.reset();
    }

    void SetUp() override { ASSERT_TRUE(s_Generated); }

    // The run's folder copied into the test's own, its files' and folders'
    // times kept: the tree as the run left it, as a later run over it finds
    // it. A file of the copy with a time of its own would be rewritten by
    // a later run for its time alone, whatever the test means to show.
    static testing::AssertionResult CopyTheRunInto(const ScopedTempFolder& folder)
    {
        CopyFolderKeepingTimes(s_Folder->Path(), folder.Path(), "");
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(s_Folder->Path()))
        {
            const fs::path name = entry.path().lexically_relative(s_Folder->Path());
            if (fs::last_write_time(fs::path(folder.Path()) / name) != entry.last_write_time())
                return testing::AssertionFailure()
                       << "the copy's \"" << name.generic_string()
                       << "\" has a time of its own, not the run's: the copy is not the tree the run left";
        }
        return testing::AssertionSuccess();
    }

    static inline std::unique_ptr<ScopedTempFolder> s_Folder;
    static inline std::unique_ptr<CContentTree> s_Tree;
    static inline bool s_Generated = false;
    static inline uint32_t s_Changed = 0;
    // What the lists held once the run was over.
    static inline std::vector<std::string> s_ListsLeft;
};

TEST(ContentGenerator, TwoRunsIntoTwoFoldersGiveIdenticalTrees)
{
    ScopedTempFolder first;
    ScopedTempFolder second;
    const std::string printedFirst = RunGenerator(first.Path());
    const std::string printedSecond = RunGenerator(second.Path());

    const CTreeHash hashFirst = HashTree(first.Path());
    const CTreeHash hashSecond = HashTree(second.Path());
    EXPECT_GT(hashFirst.files, 5u);
    EXPECT_EQ(hashFirst.hash, hashSecond.hash);
    EXPECT_EQ(hashFirst.files, hashSecond.files);
    // What the generator prints is the hash of the tree it left.
    EXPECT_EQ(printedFirst, FormatTreeHash(hashFirst) + " (" + std::to_string(hashFirst.files) + " rewritten)\n");
    EXPECT_EQ(printedSecond, printedFirst);
}

// The game compiles caches of the pictures it loads (the linter arms the
// libraries as start-up does, so it leaves the same). A later run draws the
// round thumbnails from the pictures' sources all the same, rewrites
// nothing and leaves the game's caches where they were.
TEST(ContentGenerator, ARunOverTheGamesCachesRewritesNothingAndKeepsThem)
{
    ScopedTempFolder folder;
    const std::string printedFirst = RunGenerator(folder.Path());
    const std::string lint = std::string("'") + VP_CONTENT_LINT_PROGRAM + "' '" + folder.Path() + "Data' '" +
                             VP_CONTENT_ITEM_TABLE + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(lint.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(folder.Path() + "Data/Cache"));
    folder.WriteFile("Data/Cache/Kept.frm16", "the game's own");

    const std::string printedSecond = RunGenerator(folder.Path());
    const CTreeHash hash = HashTree(folder.Path(), kContentCacheFolder);
    EXPECT_EQ(printedFirst, FormatTreeHash(hash) + " (" + std::to_string(hash.files) + " rewritten)\n");
    EXPECT_EQ(printedSecond, FormatTreeHash(hash) + " (0 rewritten)\n");
    EXPECT_EQ(folder.ReadFile("Data/Cache/Kept.frm16"), "the game's own");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + kContentCacheAside));
}

// The demo's recording borrows the player records and the control
// settings, which the engine keeps in the working folder: run from a
// folder, the generator leaves there only the program folder it was asked
// for, and that folder only its data, the manual and the desktop's icons.
TEST(ContentGenerator, NothingIsLeftInTheFolderItRunsFrom)
{
    ScopedTempFolder folder;
    const std::string command = "cd '" + folder.Path() + "' && '" + VP_CONTENT_PROGRAM + "' game >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        left.push_back(entry.path().filename().string());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "game"))
        left.push_back("game/" + entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"game", "game/Data", "game/Icons", "game/readme.htm"}));
}

// The lists a run arms over its folder go with the run: the next run in
// the process, or a test over other data, finds none of them listing it.
TEST_F(ContentGeneratorRun, ARunLeavesNoListArmedOverItsFolder)
{
    EXPECT_EQ(s_ListsLeft, std::vector<std::string>{});
}

TEST_F(ContentGeneratorRun, EveryFileCarriesTheFixedTime)
{
    EXPECT_EQ(s_Changed, s_Tree->GetFiles().size());
    for (const auto& [path, bytes] : s_Tree->GetFiles())
        EXPECT_EQ(GetFileTimeOf((s_Folder->Path() + path).c_str(), 0), kContentFileTime) << path;
}

// The machine's clock as the recording finds it: up for a minute or for a
// day, in nanoseconds.
int64_t UpForAMinute()
{
    return INT64_C(60) * 1000000000;
}
int64_t UpForADay()
{
    return INT64_C(86400) * 1000000000;
}

// The first round's clip is played on the fake clock whatever the
// machine's clock reads before it starts: the clip is the same bytes after
// a minute of the machine's time as after a day, and in both the ship
// shoots its ball off and follows it (its thrusters fire).
TEST(ContentGenerator, TheRoundClipIsTheSameWhateverTheMachinesClockRead)
{
    std::vector<std::string> clips;
    for (NanosecondClock clock : {UpForAMinute, UpForADay})
    {
        const NanosecondClock previous = SetNanosecondClock(clock);
        ScopedTempFolder folder;
        CContentTree tree;
        uint32_t changed = 0;
        const bool generated = GenerateContent(folder.Path(), tree, changed);
        EXPECT_EQ(GetNanosecondClock(), clock) << "the run put back the clock it found";
        SetNanosecondClock(previous);
        ASSERT_TRUE(generated);
        const std::vector<uint8_t>& clip = tree.GetFiles().at("Data/Resources/Standard Round 01.Demo");
        clips.emplace_back(clip.begin(), clip.end());
        EXPECT_NE(clips.back().find("Thrust.wav"), std::string::npos) << "the ship moved after its shot";
    }
    EXPECT_EQ(clips[0], clips[1]);
}

TEST_F(ContentGeneratorRun, ARunOverItsOwnTreeRewritesNothingAndKeepsTheCaches)
{
    ScopedTempFolder folder;
    ASSERT_TRUE(CopyTheRunInto(folder));
    folder.WriteFile("Data/Cache/Resources/-Kept.frm16", "cache");

    CContentTree again;
    uint32_t changed = 0;
    ASSERT_TRUE(GenerateContent(folder.Path(), again, changed));
    EXPECT_EQ(changed, 0u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "Data/Cache/Resources/-Kept.frm16"));
}

TEST_F(ContentGeneratorRun, AChangedSourceIsRewrittenAndTheCachesDropped)
{
    ScopedTempFolder folder;
    ASSERT_TRUE(CopyTheRunInto(folder));
    folder.WriteFile("Data/Sounds/Bounce.wav", "edited by hand");
    folder.WriteFile("Data/Cache/Resources/-Stale.frm16", "cache");

    uint32_t changed = 0;
    ASSERT_TRUE(s_Tree->WriteTo(folder.Path(), changed));
    EXPECT_EQ(changed, 1u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "Data/Cache"));
    const auto& bounce = s_Tree->GetFiles().at("Data/Sounds/Bounce.wav");
    EXPECT_EQ(folder.ReadFile("Data/Sounds/Bounce.wav"), std::string(bounce.begin(), bounce.end()));
    EXPECT_EQ(GetFileTimeOf((folder.Path() + "Data/Sounds/Bounce.wav").c_str(), 0), kContentFileTime);
}

TEST(ContentGenerator, TheTreeHashSeesContentsTimesAndNamesButNotTheCaches)
{
    ScopedTempFolder folder;
    folder.WriteFile("Data/a.txt", "one");
    const CTreeHash before = HashTree(folder.Path() + "Data", "Cache");

    folder.WriteFile("Data/Cache/x.frm16", "cache");
    EXPECT_EQ(HashTree(folder.Path() + "Data", "Cache").hash, before.hash);

    folder.WriteFile("Data/a.txt", "two");
    const CTreeHash edited = HashTree(folder.Path() + "Data", "Cache");
    EXPECT_NE(edited.hash, before.hash);

    SetFileTimeOf((folder.Path() + "Data/a.txt").c_str(), kContentFileTime, 6);
    EXPECT_NE(HashTree(folder.Path() + "Data", "Cache").hash, edited.hash);

    std::filesystem::rename(folder.Path() + "Data/a.txt", folder.Path() + "Data/b.txt");
    EXPECT_EQ(HashTree(folder.Path() + "Data", "Cache").files, 1u);
}

TEST_F(ContentGeneratorRun, EveryItemMakesItsMainFile)
{
    for (const CContentItem& item : GetContentItems())
    {
        // The item's name is the path of its main file below "Data/" (the
        // program folder's own files are "../" names).
        const std::vector<std::string> files = s_Tree->GetFilesOf(item.name);
        const std::string main =
            std::filesystem::path(std::string("Data/") + item.name).lexically_normal().generic_string();
        EXPECT_NE(std::find(files.begin(), files.end(), main), files.end()) << item.name;
    }
}

} // namespace
