/*
 * Tests how a data name is turned into a loose file under the data folder or a member of a mounted
 * archive, and what may be done with it. SetUp lays out one main archive, a writable and a locked
 * zip, and two loose files, then mounts the archives; the tests ask about the same names through
 * different functions. Some tests unmount the archives halfway to show which answers depended on
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/archives/mount_archives.h"
#include "engine/core/files/data_files.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/stream.h"
#include "engine/platform/files/file_time.h"
#include "tests/support/files/archive_test_folder.h"

namespace fs = std::filesystem;

// "Data.zip" next to the program is the read-only main archive; zip files
// under the data folder are writable.
class DataFilesTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        std::vector<TestZipMember> main = NamedMembers({"Main/a.txt"});
        // Packs 1 June 2020, 08:30 in the DOS form: years since 1980 from bit 9, the month from
        // bit 5 and the day below; hours from bit 11 and minutes from bit 5. The time test builds
        // the same two values again, so both places must change together.
        main[0].dosDate = static_cast<uint16_t>(((2020 - 1980) << 9) | (6 << 5) | 1);
        main[0].dosTime = static_cast<uint16_t>((8 << 11) | (30 << 5));
        WriteZip("Data.zip", main);
        WriteZip("Data/Pack.zip", NamedMembers({"b.txt"}));
        WriteZip("Data/Locked.zip", NamedMembers({"c.txt"}));
        // Write permission goes only after the zip has been written, and before the archives are
        // mounted.
        fs::permissions(Absolute("Data/Locked.zip"), fs::perms::owner_write, fs::perm_options::remove);
        m_Folder.WriteFile("Data/Loose/d.txt", "loose");
        m_Folder.WriteFile("Data/Loose/e.txt", "read-only");
        fs::permissions(Absolute("Data/Loose/e.txt"), fs::perms::owner_write, fs::perm_options::remove);
        MountArchives("Data");
    }
};

TEST_F(DataFilesTest, CanWriteDataFileAsksTheArchiveThatHoldsTheName)
{
    struct Case
    {
        const char* name;
        bool writable;
    };
    const Case cases[] = {
        {"Pack/b.txt", true},        // writable zip under the data folder
        {"Main/a.txt", false},       // the main archive is never written
        {"Locked/c.txt", false},     // a writable zip whose file is read-only
        {"Loose/d.txt", true},
        {"Loose/e.txt", false},
        {"Loose/new.txt", true},     // a new file in an existing folder
        {"Missing/new.txt", false},  // its folder is missing
        {"./Data/Loose/d.txt", true}, // a path as it stands
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanWriteDataFile(c.name, 0), c.writable) << c.name;
}

TEST_F(DataFilesTest, GetDataFileTimePrefersTheLooseFileThenTheArchivedMember)
{
    // The expectations walk down the order of fallback: the loose file's own time, the date stored
    // with the member, the time of the archive file when the member is missing, then the main
    // archive's time.
    EXPECT_EQ(GetDataFileTime("Loose/d.txt", 0, kFileTimeLastWrite), GetFileTimeOf("Data/Loose/d.txt", 0));
    uint16_t date = static_cast<uint16_t>(((2020 - 1980) << 9) | (6 << 5) | 1);
    uint16_t time = static_cast<uint16_t>((8 << 11) | (30 << 5));
    EXPECT_EQ(GetDataFileTime("Main/a.txt", 0, kFileTimeLastWrite), DosDateTimeToFileTime(date, time));
    EXPECT_EQ(GetDataFileTime("Pack/missing.txt", 0, kFileTimeLastWrite), GetFileTimeOf("Data/Pack.zip", 0));
    // The main archive at the root decides for every other name.
    EXPECT_EQ(GetDataFileTime("Nowhere/x.txt", 0, kFileTimeLastWrite), GetFileTimeOf("Data.zip", 0));
    // With no archive mounted and no loose file of that name, nothing is left to ask and the time
    // is 0.
    UnmountArchives();
    EXPECT_EQ(GetDataFileTime("Nowhere/x.txt", 0, kFileTimeLastWrite), 0u);
}

TEST_F(DataFilesTest, DataFileExistsInAnswersForArchivesOnly)
{
    EXPECT_TRUE(DataFileExistsIn("Pack/b.txt", 0));
    // Names in archives match whatever their case. With OPEN_NAME_UNCHANGED below, the same kind
    // of name no longer leads to an archive.
    EXPECT_TRUE(DataFileExistsIn("main/A.TXT", 0));
    EXPECT_FALSE(DataFileExistsIn("Loose/d.txt", 0));
    EXPECT_FALSE(DataFileExistsIn("Pack/b.txt", OPEN_NAME_UNCHANGED));
    UnmountArchives();
    EXPECT_FALSE(DataFileExistsIn("Pack/b.txt", 0));
}

TEST_F(DataFilesTest, LooseFileOperationsWorkOnTheDataPath)
{
    EXPECT_TRUE(CanOpenDataFile("Pack/b.txt", 0));
    EXPECT_TRUE(CanOpenDataFile("Loose/d.txt", 0));
    EXPECT_FALSE(CanOpenDataFile("Loose/d.txt", OPEN_NAME_UNCHANGED));

    EXPECT_TRUE(FolderExists("Loose/", 0));
    // Pack exists only as Pack.zip, so it is no folder on disk even though names under it can be
    // opened.
    EXPECT_FALSE(FolderExists("Pack/", 0));
    EXPECT_TRUE(EnsureFolderExists("New/Deeper/", 0));
    EXPECT_TRUE(fs::is_directory(Absolute("Data/New/Deeper")));
    // A leading "./" keeps the path out of the data folder: the result is Beside, not Data/Beside.
    EXPECT_TRUE(EnsureFolderExists("./Beside/", 0));
    EXPECT_TRUE(fs::is_directory(Absolute("Beside")));

    CString unused;
    m_Folder.WriteFile("Data/Shots/Shot 00.tga", "taken");
    // Shot 00 is taken, so the first free number is 01. The name comes back relative to the data
    // folder, ready to be passed to the other data file functions.
    FindUnusedDataFileName(unused, "Shots/Shot %02d.tga", 0);
    EXPECT_STREQ(unused.GetText(), "Shots/Shot 01.tga");

    EXPECT_TRUE(DeleteDataFile("Loose/d.txt", 0));
    EXPECT_FALSE(fs::exists(Absolute("Data/Loose/d.txt")));
    // Neither a read-only loose file nor an archive member can be deleted this way.
    EXPECT_FALSE(DeleteDataFile("Loose/e.txt", 0));
    EXPECT_FALSE(DeleteDataFile("Pack/b.txt", 0));
}

TEST_F(DataFilesTest, ResolveDataPathNamesTheArchiveFileOfAnArchivedName)
{
    CString path;
    ResolveDataPath(path, "Pack/b.txt", 0);
    EXPECT_STREQ(path.GetText(), "Data/Pack.zip");
    ResolveDataPath(path, "Loose/d.txt", 0);
    EXPECT_STREQ(path.GetText(), "Data/Loose/d.txt");
}

TEST_F(DataFilesTest, IsNewerFallsBackToTheArchiveDateUnderAFolderPrefix)
{
    m_Folder.WriteFile("Data/Cache/b.frm", "compiled");
    // The zip is dated an hour after the compiled file, then an hour before it. The answer follows
    // without mounting again, so the archive's date must be looked up on each call.
    fs::last_write_time(Absolute("Data/Pack.zip"), fs::last_write_time(Absolute("Data/Cache/b.frm")) + std::chrono::hours(1));
    EXPECT_TRUE(IsNewer("Pack/b.txt", "Cache/b.frm"));
    fs::last_write_time(Absolute("Data/Pack.zip"), fs::last_write_time(Absolute("Data/Cache/b.frm")) - std::chrono::hours(1));
    EXPECT_FALSE(IsNewer("Pack/b.txt", "Cache/b.frm"));
    // The main archive at the root is never asked.
    EXPECT_FALSE(IsNewer("Main/a.txt", "Cache/b.frm"));
}
