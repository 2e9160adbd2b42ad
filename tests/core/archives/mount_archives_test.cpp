/*
 * Lays out zip files and loose files in a temporary program folder, mounts them all with one call
 * and checks what data names then open, list or write. Unlike a tree built by hand, the mounted
 * archives are shared by the whole process, so a test that mounts again has to unmount first; a
 * second mount on top ends the program. Loose files, archives beside the data folder and zips
 * inside it all compete for a name, and the tests fix which one wins. Damaged or compressed
 * archives are to be skipped with a notice, not to stop the start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/archives/archive_tree.h"
#include "engine/core/archives/mount_archives.h"
#include "engine/core/archives/skipped_archives.h"
#include "engine/core/archives/zip_archive.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/enumerate_files.h"
#include "engine/core/files/file.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/stream.h"
#include "engine/core/settings/paths.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/test_name_list.h"
#include "tests/support/files/name_bytes.h"

// The temporary folder stands for the program's folder; the program file
// itself (this test, an executable) is no archive.
class MountArchivesTest : public ArchiveTestFolder
{
protected:
    // Goes through the general enumeration and not the archive tree, so loose files and archive
    // members appear in one list.
    static std::vector<std::string> Enumerate(const char* folder, const char* extension)
    {
        CSearchSpec search;
        search.SetFolderAndExtension(folder, extension);
        CFileNameList list;
        EnumerateFiles(list, search, 0);
        std::vector<std::string> names;
        for (uint32_t i = 0; i < list.GetCount(); i++)
            names.push_back(BytesOf(list.GetName(i)));
        return names;
    }
};

static std::vector<TestZipMember> OneMember(const std::string& name, const std::string& data)
{
    std::vector<TestZipMember> members = NamedMembers({name});
    members[0].data = data;
    return members;
}

TEST_F(MountArchivesTest, FallsBackToTheArchiveNamedAfterTheDataFolder)
{
    struct Case
    {
        std::vector<std::string> files;
        const char* served;
    };
    // The folder is "Data", but the archive is found in any letter case. When both endings exist,
    // as in the third case, the zip is preferred to the dat.
    const Case cases[] = {
        {{"data.zip"}, "data.zip"},
        {{"DATA.dat"}, "DATA.dat"},
        {{"Data.DAT", "Data.ZIP"}, "Data.ZIP"},
    };
    for (const Case& c : cases)
    {
        // Each archive holds its own file name as the member's data, so the text read tells which
        // archive was served.
        for (const std::string& file : c.files)
            WriteZip(file, OneMember("Boot.txt", file));
        MountArchives("Data");
        EXPECT_STREQ(GetDataFolder(), "Data");
        EXPECT_EQ(ReadData("Boot.txt", OPEN_READ), c.served);
        UnmountArchives();
        // An archive left behind would still match the data folder's name in the next case and
        // could be served in place of the intended one.
        for (const std::string& file : c.files)
            std::remove(Absolute(file).c_str());
    }
}

TEST_F(MountArchivesTest, LaterQvdNamesAreNewerRootsAndDecideFirst)
{
    WriteZip("Data.zip", OneMember("main.txt", "main"));
    // The two names sort differently with and without regard to case. By plain bytes "B" (0x42)
    // comes before "a" (0x61), which would make a.qvd the newest root; reading "from B" shows that
    // case is ignored.
    WriteZip("B.QVD", OneMember("same.txt", "from B"));
    std::vector<TestZipMember> fromA = OneMember("same.txt", "from a");
    fromA.push_back(OneMember("only-a.txt", "a")[0]);
    WriteZip("a.qvd", fromA);
    MountArchives("Data");

    // Opening goes from the newest root to the oldest until one has the member: B.QVD, then a.qvd,
    // then Data.zip. Hence all three names open, while the existence checks at the end see only
    // the first root.
    EXPECT_EQ(ReadData("same.txt", OPEN_READ), "from B");
    EXPECT_EQ(ReadData("only-a.txt", OPEN_READ), "a");
    EXPECT_EQ(ReadData("main.txt", OPEN_READ), "main");
    EXPECT_EQ(GetArchiveTree().GetRootCount(), 3u);
    // The newest root's archive holds the root folder and decides alone.
    EXPECT_TRUE(DataFileExistsIn("same.txt", 0));
    EXPECT_FALSE(DataFileExistsIn("only-a.txt", 0));
    EXPECT_FALSE(DataFileExistsIn("main.txt", 0));
}

TEST_F(MountArchivesTest, ZipFilesUnderTheDataFolderMountAtTheirOwnFolderButNotInCachesOrDottedFolders)
{
    WriteZip("Data/Levels/Pack.zip", OneMember("x.txt", "pack"));
    // The cache folder is recognised in any letter case and at any depth, here as "Cache" at the
    // top and as "CACHE" below Levels.
    WriteZip("Data/Cache/y.zip", OneMember("y.txt", "cached"));
    WriteZip("Data/Levels/CACHE/z.zip", OneMember("z.txt", "cached"));
    WriteZip("Data/v1.0/w.zip", OneMember("w.txt", "versioned"));
    MountArchives("Data");

    EXPECT_EQ(ReadData("levels/PACK/x.txt", OPEN_READ), "pack");
    // The first three are the names the members would have if their zips were mounted. The last
    // shows that a zip's members appear under its own name and do not spill into the folder it
    // lies in.
    for (const char* name : {"Cache/y/y.txt", "Levels/CACHE/z/z.txt", "v1.0/w/w.txt", "Levels/x.txt"})
        EXPECT_EQ(ReadData(name, OPEN_READ), "(not opened)") << name;
}

TEST_F(MountArchivesTest, LooseFilesWinEnumerationsAndListedEntriesOpenWithoutTouchingTheDisk)
{
    WriteZip("Data/Pack.zip", NamedMembers({"a.txt", "b.txt"}));
    m_Folder.WriteFile("Data/Pack/a.txt", "loose a");
    MountArchives("Data");

    // Opens a member only if an enumeration has already listed its entry. A null from the search
    // means no archive holds the name, and it is passed on as a refused open.
    auto openListed = [](const char* name)
    {
        CZipArchive* archive = GetArchiveTree().FindArchiveHolding(name);
        return archive ? archive->OpenMember(name, OPEN_READ, CZipArchive::kListedMembersOnly) : nullptr;
    };
    // This has to come before the first enumeration, because listing the folder is what makes the
    // entry available.
    CStream* unlisted = openListed("Pack/b.txt");
    EXPECT_EQ(unlisted, nullptr);
    // Deleting null does nothing; the line frees the stream if the expectation above fails.
    delete unlisted;

    EXPECT_EQ(Enumerate("Pack/", "txt"), (std::vector<std::string>{"Pack/a.txt", "Pack/b.txt"}));
    EXPECT_EQ(ReadAndDelete(openListed("Pack/b.txt")), "b.txt data");
    // The a.txt in the listing came from the loose file, so the archive's own entry was not listed
    // and stays closed to this kind of open. The ordinary read below gets the loose bytes.
    EXPECT_EQ(ReadAndDelete(openListed("Pack/a.txt")), "(no stream)");
    EXPECT_EQ(ReadData("Pack/a.txt", OPEN_READ), "loose a");
    EXPECT_EQ(ReadData("Pack/b.txt", OPEN_READ), "b.txt data");
}

TEST_F(MountArchivesTest, ARemountListsAnAppendedMemberAfterTheOldOnes)
{
    WriteZip("Data/Pack.zip", NamedMembers({"a.txt", "b.txt"}));
    MountArchives("Data");
    EXPECT_EQ(Enumerate("Pack/", "txt").size(), 2u);
    CFile file;
    // The part before the semicolon is the archive, relative to the current folder and not to the
    // data folder; the part after it is the new member.
    ASSERT_TRUE(file.Open("Data/Pack.zip;new.txt", OPEN_CREATE | OPEN_WRITE));
    file.WriteText("appended");
    ASSERT_TRUE(file.Close());

    // The mounted archive read its directory before the member came.
    EXPECT_EQ(Enumerate("Pack/", "txt").size(), 2u);
    // Only a fresh mount reads the directory again, so the new member can be listed and opened
    // from here on.
    UnmountArchives();
    MountArchives("Data");
    EXPECT_EQ(Enumerate("Pack/", "txt"), (std::vector<std::string>{"Pack/a.txt", "Pack/b.txt", "Pack/new.txt"}));
    EXPECT_EQ(ReadData("Pack/new.txt", OPEN_READ), "appended");
}

TEST_F(MountArchivesTest, WritesRewriteMembersOfWritableZipsAndGoLooseOtherwise)
{
    WriteZip("Data.zip", OneMember("Main/main.txt", "shipped"));
    WriteZip("Data/Pack.zip", NamedMembers({"a.txt", "b.txt"}));
    MountArchives("Data");
    // Both names are opened with the same flags; which archive holds the name decides where the
    // bytes go. Data/Main does not exist on disk, so the save to Main/main.txt needs the flag that
    // creates folders.
    for (const char* name : {"Pack/a.txt", "Main/main.txt"})
    {
        CFile file;
        ASSERT_TRUE(file.Open(name, OPEN_CREATE | OPEN_WRITE | OPEN_CREATE_FOLDERS)) << name;
        file.WriteLine("saved by the editor");
        EXPECT_TRUE(file.Close()) << name;
    }

    // The writable zip took the member; no loose file was made.
    EXPECT_FALSE(std::filesystem::exists(Absolute("Data/Pack/a.txt")));
    EXPECT_EQ(ReadData("Pack/a.txt", OPEN_READ), "saved by the editor\r\n");
    EXPECT_EQ(ReadData("Pack/b.txt", OPEN_READ), "b.txt data");
    // The main archive is never written: the save went to a loose file, which
    // then wins over the archived copy.
    EXPECT_EQ(FileBytes("Data/Main/main.txt"), "saved by the editor\r\n");
    EXPECT_EQ(ReadData("Main/main.txt", OPEN_READ), "saved by the editor\r\n");

    // Mounting again makes the read depend on the directory stored in Pack.zip, not on anything
    // the first mount kept in memory.
    UnmountArchives();
    MountArchives("Data");
    EXPECT_EQ(ReadData("Pack/a.txt", OPEN_READ), "saved by the editor\r\n");
}

TEST_F(MountArchivesTest, ArchiveMadeByTheZipToolReadsByteExactly)
{
    if (std::system("command -v zip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "the zip tool is not installed";
    // The length is given because the first byte is zero: without it the string would end there
    // and be empty. The seven bytes also include a line break pair and 0x1A, which a text-mode
    // read could alter.
    const std::string binary("\0\x01\x02\xFF\r\n\x1A", 7);
    m_Folder.WriteFile("source/Rounds/One.txt", "Round 1\r\nBricks = 40\r\n");
    m_Folder.WriteFile("source/Rounds/Two.bin", binary);
    m_Folder.WriteFile("source/readme.txt", std::string(70000, 'r'));
    // The option -0 stores the members without compression, the only form the archive reader
    // takes; -r also brings in the Rounds folder.
    ASSERT_EQ(std::system("cd source && zip -0 -r -q ../Data/Tool.zip Rounds readme.txt"), 0);
    MountArchives("Data");

    EXPECT_EQ(ReadData("Tool/Rounds/One.txt", OPEN_READ), "Round 1\r\nBricks = 40\r\n");
    EXPECT_EQ(ReadData("Tool/Rounds/Two.bin", OPEN_READ), binary);
    EXPECT_EQ(ReadData("Tool/readme.txt", OPEN_READ), std::string(70000, 'r'));
    // The tool stores the folder itself as an entry; it is no file.
    CSearchSpec search;
    search.SetFolder("Tool/");
    search.AddExtension("");
    CFileCountingSink counter;
    // One.txt, Two.bin and readme.txt make three; the entry for Rounds itself is not counted.
    EXPECT_EQ(EnumerateFiles(counter, search, 0), 3u);
}

TEST_F(MountArchivesTest, UnmountingLetsTheArchivesBeMountedAgain)
{
    WriteZip("Data.zip", OneMember("Boot.txt", "first"));
    MountArchives("Data");
    EXPECT_TRUE(AreArchivesMounted());
    UnmountArchives();
    EXPECT_FALSE(AreArchivesMounted());
    EXPECT_EQ(GetArchiveTree().GetRootCount(), 0u);
    // The file is replaced under the same name while nothing is mounted. Reading "second"
    // afterwards shows that neither the old directory nor the old bytes were kept.
    WriteZip("Data.zip", OneMember("Boot.txt", "second"));
    MountArchives("Data");
    EXPECT_EQ(ReadData("Boot.txt", OPEN_READ), "second");
}

using MountArchivesDeathTest = MountArchivesTest;

TEST_F(MountArchivesDeathTest, MountingTwiceEndsTheProgram)
{
    WriteZip("Data.zip", OneMember("Boot.txt", "boot"));
    MountArchives("Data");
    // The statement runs in a child process, so its exit does not end the test program. No archive
    // is unmounted in between, which is what the second call trips over.
    EXPECT_EXIT(MountArchives("Data"), testing::ExitedWithCode(255), "");
}

// A name written with backslashes is turned into "/" at the open's door, so
// it reaches the archive's folder nodes as it reaches the loose file.
TEST_F(MountArchivesTest, BackslashNameOpensTheSameBytesLooseOrArchived)
{
    const std::string bytes = "glyphs\r\nA";
    for (bool archived : {false, true})
    {
        if (archived)
            WriteZip("Data/Resources.zip", OneMember("Fonts/A.txt", bytes));
        else
            m_Folder.WriteFile("Data/Resources/Fonts/A.txt", bytes);
        MountArchives("Data", true);
        const char* where = archived ? "archived" : "loose";
        // In the loose pass there is no archive to find, and the call must return with nothing
        // mounted.
        ASSERT_EQ(AreArchivesMounted(), archived) << where;
        for (uint32_t flags : {OPEN_READ, OPEN_READ | OPEN_WHOLE_FILE, OPEN_READ | OPEN_COMPRESSED})
            EXPECT_EQ(ReadData("Resources\\Fonts\\A.txt", flags), bytes) << where << " " << flags;
        EXPECT_TRUE(CanOpenDataFile("Resources\\Fonts\\A.txt", 0)) << where;
        // This check looks into archives only, so it is false for the loose file even though the
        // file can be opened.
        EXPECT_EQ(DataFileExistsIn("Resources\\Fonts\\A.txt", 0), archived) << where;
        UnmountArchives();
        // The loose file of the first pass has to go, since it would win over the archived copy in
        // the second and hide a failure there. The empty folder is put back for the next archive.
        std::filesystem::remove_all(Absolute("Data"));
        std::filesystem::create_directories(Absolute("Data"));
    }
}

// A damaged or compressed zip beside whole loose data is left out with one
// notice naming it, and a report of missing data names it too; the loose
// files and the good archive still open. Before, the damage surfaced at the
// first look into the archive's folder and ended the program.
TEST_F(MountArchivesTest, UnreadableZipFilesAreSkippedWithOneNoticeEach)
{
    m_Folder.WriteFile("Data/Fonts.zip", "not an archive at all");
    std::vector<TestZipMember> packed = NamedMembers({"a.txt", "b.txt"});
    // Method 8 is deflate in the zip format. Only b.txt is marked with it, yet the whole archive
    // is left out, so the stored a.txt does not open either.
    packed[1].method = 8;
    WriteZip("Data/Levels/Packed.zip", packed);
    WriteZip("Data/Levels/Good.zip", OneMember("g.txt", "good"));
    m_Folder.WriteFile("Data/Fonts/loose.txt", "loose");
    m_Folder.WriteFile("Data.ZIP", "a main archive cut short");

    // The notices are written while mounting, so the capture has to start before it.
    testing::internal::CaptureStderr();
    MountArchives("Data");
    const std::string notices = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadData("Fonts/loose.txt", OPEN_READ), "loose");
    EXPECT_EQ(ReadData("Levels/Good/g.txt", OPEN_READ), "good");
    EXPECT_EQ(ReadData("Levels/Packed/a.txt", OPEN_READ), "(not opened)");
    EXPECT_EQ(Enumerate("Fonts/", "txt"), std::vector<std::string>{"Fonts/loose.txt"});
    const std::vector<std::string> expected = {
        "\"Data.ZIP\" is not a readable zip archive; it was skipped.\n",
        "\"Fonts.zip\" is not a readable zip archive; it was skipped.\n",
        "\"Levels/Packed.zip\" holds compressed members, which the game cannot read; it was skipped.\n"};
    // Equal first and last positions mean the line occurs at most once. They are also equal when
    // it does not occur at all, so the second loop is needed to require that it does.
    for (const std::string& line : expected)
        EXPECT_EQ(notices.find(line), notices.rfind(line)) << notices;
    for (const std::string& line : expected)
        EXPECT_NE(notices.find(line), std::string::npos) << notices;
    const std::string described = DescribeSkippedArchives().GetText();
    EXPECT_NE(described.find("\"Levels/Packed.zip\" holds compressed members"), std::string::npos) << described;

    // Unmounting also clears the record of skipped archives, so a later report does not name files
    // from an earlier mount.
    UnmountArchives();
    EXPECT_STREQ(DescribeSkippedArchives().GetText(), "");
}

using MountArchivesDeathTest = MountArchivesTest;

// Data that is missing may have been in an archive left out: the report
// of the missing item names the archive, so the one the data needed is
// found.
TEST_F(MountArchivesDeathTest, AMissingItemIsReportedWithTheArchivesLeftOut)
{
    m_Folder.WriteFile("Data/Fonts.zip", "not an archive at all");
    // Keeps the notice about Fonts.zip out of the test's output; its text is not needed here.
    testing::internal::CaptureStderr();
    MountArchives("Data");
    testing::internal::GetCapturedStderr();
    // The list knows only "Small Blue", so the search for "Big White" must fail and end the
    // program. The pattern wants the missing name first and the skipped archive after it.
    CTestNameList fonts({"Small Blue"});
    fonts.SetListName("Fonts");
    EXPECT_EXIT(fonts.FindOrFail("Big White", -1), testing::ExitedWithCode(255),
                "\"Big White\".*could not be read and were skipped:.*\"Fonts.zip\" is not a readable zip archive");
}
