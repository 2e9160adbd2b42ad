/*
 * Mounts small zip files into an archive tree that each test owns, then checks which archive
 * answers for a name, what a listing yields and how long an unmounted archive lives. A test writes
 * its archives into the data folder first and then mounts them in a chosen order, because the
 * newest root takes precedence. The first flag of a mount asks for a new root; without it the
 * archive joins a root that is already there. Lookups, date queries and opens follow different
 * rules across roots, so the tests ask the same name in several ways.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/archives/zip_archive.h"
#include "engine/core/files/file.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/stream.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/name_bytes.h"

// A tree of its own per test; archive files lie in the data folder.
class ArchiveTreeTest : public ArchiveTestFolder
{
protected:
    // The stream is consumed and deleted by the helper, so a test never holds one. A refused open
    // comes back as the text "(no stream)", which lets hits and misses be compared alike.
    std::string Read(const char* name, uint32_t flags = OPEN_READ)
    {
        return ReadAndDelete(m_Tree.OpenMember(name, flags));
    }

    static std::vector<std::string> Names(CFileNameList& list)
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < list.GetCount(); i++)
            names.push_back(BytesOf(list.GetName(i)));
        return names;
    }

    CArchiveTree m_Tree;
};

TEST_F(ArchiveTreeTest, ServesAMemberUnderItsPrefixWithoutRegardToCase)
{
    // The prefix "Levels/Pack/" is taken off the name and the rest is looked up in the archive,
    // both without regard to case. The four misses lack the prefix, stop at its parent, add a
    // folder the archive does not have, or use backslashes, which the tree itself does not take as
    // separators.
    WriteZip("Data/Levels/Pack.zip", NamedMembers({"x.txt"}));
    ASSERT_TRUE(m_Tree.Mount("Levels/Pack.zip", true, true, "Levels/Pack/", true, 0));
    EXPECT_EQ(Read("levels/PACK/X.TXT"), "x.txt data");
    for (const char* name : {"x.txt", "Levels/x.txt", "Levels/Pack/Sub/x.txt", "Levels\\Pack\\x.txt"})
        EXPECT_EQ(Read(name), "(no stream)") << name;
}

TEST_F(ArchiveTreeTest, DeepestArchiveOnTheNamesFolderPathAnswers)
{
    WriteZip("Data/Main.zip", NamedMembers({"Levels/x.txt", "y.txt"}));
    WriteZip("Data/Levels.zip", NamedMembers({"x.txt"}));
    ASSERT_TRUE(m_Tree.Mount("Main.zip", true, false, "/", false, 0));
    ASSERT_TRUE(m_Tree.Mount("Levels.zip", false, false, "Levels/", false, 0));
    CArchiveNode* root = m_Tree.GetRoot(0);
    // The walk starts at the root and keeps the last archive met on the folder path.
    // "Levels/Deeper/x.txt" has no node for Deeper, so Levels.zip answers although it holds no
    // such member. "Levels\x.txt" has no "/" and so no folder part, which leaves it to the root's
    // Main.zip.
    EXPECT_STREQ(m_Tree.FindArchiveFor("LEVELS/x.txt", root)->GetArchivePath().GetText(), "Levels.zip");
    EXPECT_STREQ(m_Tree.FindArchiveFor("Levels/Deeper/x.txt", root)->GetArchivePath().GetText(), "Levels.zip");
    EXPECT_STREQ(m_Tree.FindArchiveFor("y.txt", root)->GetArchivePath().GetText(), "Main.zip");
    EXPECT_STREQ(m_Tree.FindArchiveFor("Levels\\x.txt", root)->GetArchivePath().GetText(), "Main.zip");
    // The deeper archive hides the main archive's copy.
    EXPECT_EQ(Read("Levels/x.txt"), "x.txt data");
}

TEST_F(ArchiveTreeTest, NewestRootWithAnArchiveForTheNameDecidesAlone)
{
    WriteZip("Data/Main.zip", NamedMembers({"a.txt"}));
    WriteZip("Data/Extra.zip", NamedMembers({"b.txt"}));
    ASSERT_TRUE(m_Tree.Mount("Main.zip", true, false, "/", false, 0));
    EXPECT_TRUE(m_Tree.ContainsWithFlags("a.txt", 0));
    ASSERT_TRUE(m_Tree.Mount("Extra.zip", true, false, "/", false, 0));

    // Extra.zip sits at "/" of the newer root, so it is responsible for every name there. The
    // existence check stops at it and never reaches Main.zip, where a.txt lies.
    EXPECT_FALSE(m_Tree.ContainsWithFlags("a.txt", 0));
    EXPECT_TRUE(m_Tree.ContainsWithFlags("b.txt", 0));
    // Starts as true so that the false below shows the call sets it even when the member is not
    // found.
    bool canWrite = true;
    EXPECT_FALSE(m_Tree.ContainsWritable("a.txt", canWrite));
    EXPECT_FALSE(canWrite);
    // A member the deciding archive lacks is dated by that archive's file.
    EXPECT_EQ(m_Tree.GetFileTime("a.txt", 0), GetFileTimeOf("Data/Extra.zip", 0));
    // Opening still asks every root.
    EXPECT_EQ(Read("a.txt"), "a.txt data");
}

TEST_F(ArchiveTreeTest, RefusesMountsThatWouldHideOrHaveNoPlace)
{
    WriteZip("Data/One.zip", NamedMembers({"a.txt"}));
    WriteZip("Data/Two.zip", NamedMembers({"b.txt"}));
    m_Folder.WriteFile("Data/Broken.zip", "no archive");

    // Without a new root and with no earlier one, the archive has no tree to join. The broken file
    // after it asks for a root of its own, and its failure must not leave an empty root behind.
    EXPECT_FALSE(m_Tree.Mount("One.zip", false, false, "/", false, 0));
    EXPECT_FALSE(m_Tree.Mount("Broken.zip", true, false, "/", false, 0));
    EXPECT_EQ(m_Tree.GetRootCount(), 0u);

    ASSERT_TRUE(m_Tree.Mount("One.zip", true, true, "Levels/Pack/", true, 0));
    // The prefix differs only in case, so it names the folder node One.zip already holds. Two.zip
    // is refused there but accepted under "Levels/Other/", still within the one root.
    EXPECT_FALSE(m_Tree.Mount("Two.zip", false, true, "levels/pack/", true, 0));
    EXPECT_EQ(Read("Levels/Pack/a.txt"), "a.txt data");
    EXPECT_TRUE(m_Tree.Mount("Two.zip", false, true, "Levels/Other/", true, 0));
    EXPECT_EQ(m_Tree.GetRootCount(), 1u);
}

TEST_F(ArchiveTreeTest, OnlyArchivesUnderAFolderPrefixJudgeIsNewer)
{
    WriteZip("Data/Main.zip", NamedMembers({"a.txt"}));
    WriteZip("Data/Levels/Pack.zip", NamedMembers({"a.txt"}));
    ASSERT_TRUE(m_Tree.Mount("Main.zip", true, false, "/", false, 0));
    // No reference file: every existing archive file is newer.
    EXPECT_FALSE(m_Tree.IsNewer("a.txt", "missing.txt"));
    ASSERT_TRUE(m_Tree.Mount("Levels/Pack.zip", true, false, "Levels/Pack/", true, 0));
    // The archive at "/" did not count for this question, while the one at "Levels/Pack/" does. A
    // name in "Levels/Other/" meets no such archive on its path, so the answer stays false.
    EXPECT_TRUE(m_Tree.IsNewer("Levels/Pack/a.txt", "missing.txt"));
    EXPECT_FALSE(m_Tree.IsNewer("Levels/Other/a.txt", "missing.txt"));
}

TEST_F(ArchiveTreeTest, EnumerationListsFolderNodesAndTheEntriesBelowThem)
{
    WriteZip("Data/Levels/Pack.zip", NamedMembers({"one.txt", "Hard/two.txt", "-Draft/three.txt"}));
    WriteZip("Data/Levels/-Old.zip", NamedMembers({"four.txt"}));
    ASSERT_TRUE(m_Tree.Mount("Levels/Pack.zip", true, false, "Levels/Pack/", true, 0));
    ASSERT_TRUE(m_Tree.Mount("Levels/-Old.zip", false, false, "Levels/-Old/", true, 0));

    CSearchSpec files;
    files.SetFolderAndExtension("Levels/", "txt");
    CFileNameList fileList;
    m_Tree.Enumerate(fileList, files);
    // Folders that start with a dash are passed over in the default mode, which drops
    // "-Draft/three.txt" and all of -Old.zip. The recursing mode below takes them in and gives 2 +
    // 2 = 4 files.
    EXPECT_EQ(Names(fileList), (std::vector<std::string>{"Levels/Pack/Hard/two.txt", "Levels/Pack/one.txt"}));

    files.SetMode(CSearchSpec::kRecurse);
    CFileNameList everything;
    m_Tree.Enumerate(everything, files);
    EXPECT_EQ(everything.GetCount(), 4u);

    CSearchSpec folders;
    folders.SetFoldersIn("Levels/", false);
    CFileNameList folderList;
    m_Tree.Enumerate(folderList, folders);
    // The archive names its own folder first, through its entries' paths.
    EXPECT_EQ(Names(folderList), (std::vector<std::string>{"Levels/Pack", "Levels/Pack/-Draft", "Levels/Pack/Hard",
                                                             "Levels/-Old"}));

    // With true only the folders whose own name starts with a dash are listed; with false above
    // they came along with the others.
    folders.SetFoldersIn("Levels/", true);
    CFileNameList dashFolders;
    m_Tree.Enumerate(dashFolders, folders);
    EXPECT_EQ(Names(dashFolders), (std::vector<std::string>{"Levels/Pack/-Draft", "Levels/-Old"}));
}

// How many of this process's open descriptors name the file.
static int CountDescriptorsOn(const std::string& path)
{
    namespace fs = std::filesystem;
    // The links under /proc/self/fd hold resolved absolute paths, so the path is resolved too
    // before comparing. The file must exist, because this form of canonical throws otherwise.
    const fs::path target = fs::canonical(path);
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error))
    {
        // A descriptor may have no readable link; the error code then makes the loop pass over it
        // instead of throwing.
        fs::path linked = fs::read_symlink(entry.path(), error);
        if (!error && linked == target)
            count++;
    }
    return count;
}

TEST_F(ArchiveTreeTest, ArchiveUnmountedWhileAMemberIsOpenLastsUntilTheMemberCloses)
{
    struct Case
    {
        const char* what;
        bool deferred;
        uint32_t memberFlags;
    };
    const Case cases[] = {
        {"kept open, shared file", false, OPEN_READ},
        {"kept open, own file", false, OPEN_READ | OPEN_OWN_ARCHIVE_FILE},
        {"deferred, shared file", true, OPEN_READ},
    };
    std::vector<TestZipMember> members = NamedMembers({"Music/track.ogg", "b.txt"});
    // The member is 5,012 bytes long: 100 are read before the tree is cleared and 4,912 after. The
    // closing words show that the later read gets to the true end.
    members[0].data = std::string(5000, 'm') + "end of track";
    WriteZip("Data/Music.zip", members);
    const std::string archivePath = Absolute("Data/Music.zip");
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_Tree.Mount("Music.zip", true, false, "/", c.deferred, 0)) << c.what;
        CFile track;
        ASSERT_TRUE(track.Attach(m_Tree.OpenMember("Music/track.ogg", c.memberFlags), OPEN_READ)) << c.what;
        std::string read(100, '\0');
        ASSERT_EQ(track.Read(read.data(), 100), 100u) << c.what;

        m_Tree.Clear();
        EXPECT_EQ(m_Tree.GetRootCount(), 0u) << c.what;
        EXPECT_EQ(m_Tree.OpenMember("b.txt", OPEN_READ), nullptr) << c.what;
        // The tree no longer knows the archive, yet its file must stay open for the member. The
        // bound is "at least one" because a member with a file of its own may add a descriptor.
        EXPECT_GE(CountDescriptorsOn(archivePath), 1) << c.what;

        // The buffer has room for the whole member although only the remainder is left. Read
        // returns the shorter count, and the resize trims the buffer to it.
        std::string rest(members[0].data.size(), '\0');
        rest.resize(track.Read(rest.data(), static_cast<uint32_t>(rest.size())));
        EXPECT_EQ(read + rest, members[0].data) << c.what;
        EXPECT_TRUE(track.Close()) << c.what;
        // Closing the member was the last use, so no descriptor may remain. This also lets the
        // next case mount the same file afresh.
        EXPECT_EQ(CountDescriptorsOn(archivePath), 0) << c.what;
    }
}
