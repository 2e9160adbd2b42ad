/*
 * Exercises the loose-file functions on real files inside a ScopedTempFolder made anew for each
 * test. Much of it writes a name in one letter case and asks for it in another, so the functions
 * must match names without regard to case even where the disk tells them apart. The FileNewer
 * fixture stamps its files with fixed write times, so the comparisons don't depend on the clock or
 * on how fast the test runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/files/loose_files.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace fs = std::filesystem;

// Times count ticks of 100 nanoseconds, ten million to the second, so offsets in seconds are
// multiplied by this before they are added to kBaseTime.
static const uint64_t kOneSecond = 10000000;
static const uint64_t kBaseTime = 127626053500000000ULL;  // 2005-06-07 08:09:10 UTC

TEST(LooseFiles, CreateFolderPathMakesEveryMissingLevelOnce)
{
    ScopedTempFolder temp;
    // Leaves folder A in place, so the call below has to add just B and C under it.
    temp.WriteFile("A/.keep", "");
    std::string path = temp.Path() + "A/B/C";
    EXPECT_TRUE(CreateFolderPath(path.c_str()));
    EXPECT_TRUE(fs::is_directory(path));
    // With nothing left to make, the answer is false: the result tells whether a folder was made,
    // not whether the path exists.
    EXPECT_FALSE(CreateFolderPath(path.c_str()));

    // Mixes both separators, ends in one, and names the existing A in lower case. A second folder
    // "a" beside A would make the check on A/x/y/z fail on a case-sensitive disk.
    std::string mixed = temp.Path() + "a\\x/y\\z/";
    EXPECT_TRUE(CreateFolderPath(mixed.c_str()));
    EXPECT_TRUE(fs::is_directory(temp.Path() + "A/x/y/z"));

    temp.WriteFile("File", "");
    // A plain file stands where a folder is needed, so the path can't be made.
    std::string underFile = temp.Path() + "File/Sub";
    EXPECT_FALSE(CreateFolderPath(underFile.c_str()));
}

TEST(LooseFiles, FileExistsAcceptsPatternsAndFolders)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/Red.TGA", "");
    EXPECT_TRUE(FileExists((temp.Path() + "data/red.tga").c_str()));
    EXPECT_TRUE(FileExists((temp.Path() + "DATA").c_str()));
    EXPECT_TRUE(FileExists((temp.Path() + "Data/*.tga").c_str()));
    EXPECT_FALSE(FileExists((temp.Path() + "Data/*.jpg").c_str()));
}

TEST(LooseFiles, FindUnusedFileNameCountsUpAndGivesUp)
{
    ScopedTempFolder temp;
    temp.WriteFile("Vantrell Screen Shot 00.TGA", "");
    // Takes number 01 in other letter case. An exact comparison would offer 01 as free; the
    // expected answer is 02.
    temp.WriteFile("vantrell screen shot 01.tga", "");
    CString name;
    std::string pattern = temp.Path() + "Vantrell Screen Shot %02d.TGA";
    ASSERT_TRUE(FindUnusedFileName(name, pattern.c_str()));
    EXPECT_EQ(std::string(name.GetText()), temp.Path() + "Vantrell Screen Shot 02.TGA");

    // A pattern without a number can never yield a free name.
    std::string fixed = temp.Path() + "Vantrell Screen Shot 00.TGA";
    EXPECT_FALSE(FindUnusedFileName(name, fixed.c_str()));
}

TEST(LooseFiles, CanWriteFile)
{
    ScopedTempFolder temp;
    temp.WriteFile("Empty/.keep", "");
    // Removing the file leaves an empty folder behind, the case needed for a new file in an
    // existing folder.
    fs::remove(temp.Path() + "Empty/.keep");
    temp.WriteFile("Locked.dat", "");
    SetFileReadOnly((temp.Path() + "Locked.dat").c_str(), true);

    EXPECT_TRUE(CanWriteFile((temp.Path() + "empty/new.txt").c_str()));
    EXPECT_FALSE(CanWriteFile((temp.Path() + "Missing/new.txt").c_str()));
    EXPECT_FALSE(CanWriteFile((temp.Path() + "locked.dat").c_str()));
    // Clearing the mark makes the same file writable again, which shows that the mark alone caused
    // the refusal above.
    SetFileReadOnly((temp.Path() + "Locked.dat").c_str(), false);
    EXPECT_TRUE(CanWriteFile((temp.Path() + "locked.dat").c_str()));
}

TEST(LooseFiles, FileTimesAndAttributes)
{
    ScopedTempFolder temp;
    temp.WriteFile("t.bin", "x");
    std::string path = temp.Path() + "T.bin";
    // The setter takes a set of bits, the getter a selector. After setting 2 | 4, selectors 0 and
    // 2 both give kBaseTime back, while selector 1 need only be nonzero.
    ASSERT_TRUE(SetFileTimeOf(path.c_str(), kBaseTime, 2 | 4));
    EXPECT_EQ(GetFileTimeOf(path.c_str(), 0), kBaseTime);
    EXPECT_EQ(GetFileTimeOf(path.c_str(), 2), kBaseTime);
    EXPECT_NE(GetFileTimeOf(path.c_str(), 1), 0u);
    EXPECT_EQ(GetFileTimeOf((temp.Path() + "none").c_str(), 0), 0u);
    // A folder answers 0, just as a missing file does, so 0 means that there is no file time to
    // give.
    EXPECT_EQ(GetFileTimeOf(temp.Path().c_str(), 0), 0u);

    EXPECT_FALSE(GetFileAttributeReadOnly(path.c_str()));
    EXPECT_TRUE(SetFileReadOnly(path.c_str(), true));
    EXPECT_TRUE(GetFileAttributeReadOnly(path.c_str()));
    // The read-only mark set two lines up also blocks a change of times.
    EXPECT_FALSE(SetFileTimeOf(path.c_str(), kBaseTime, 4));
    EXPECT_FALSE(SetFileReadOnly((temp.Path() + "none").c_str(), true));
    EXPECT_FALSE(GetFileAttributeReadOnly((temp.Path() + "none").c_str()));
}

class FileNewer : public testing::Test
{
protected:
    void SetUp() override
    {
        // On the fixture's scale Old.tga is at 0, Old.frm at 10, New.tga at 20 and .hidden at 30
        // seconds. The hidden file is the newest, so counting it as a reference would turn the
        // results of the last test around.
        Write("Source/Old.tga", 0);
        Write("Source/New.tga", 20);
        Write("Cache/Old.frm", 10);
        Write("Cache/.hidden", 30);
    }

    void Write(const std::string& name, uint64_t secondsAfterBase)
    {
        m_Temp.WriteFile(name, "x");
        // The stamp has to follow the write, since writing sets the time to the present.
        SetFileTimeOf((m_Temp.Path() + name).c_str(), kBaseTime + secondsAfterBase * kOneSecond, 4);
    }

    bool Newer(const std::string& path, const std::string& reference) const
    {
        return IsFileNewerThan((m_Temp.Path() + path).c_str(), (m_Temp.Path() + reference).c_str());
    }

    ScopedTempFolder m_Temp;
};

TEST_F(FileNewer, ComparesLastWriteTimes)
{
    EXPECT_FALSE(Newer("Source/Old.tga", "Cache/Old.frm"));
    EXPECT_TRUE(Newer("source/new.TGA", "Cache/Old.frm"));
    EXPECT_FALSE(Newer("Source/Missing.tga", "Cache/Old.frm"));
}

TEST_F(FileNewer, MissingReferenceMakesEveryFileNewer)
{
    EXPECT_TRUE(Newer("Source/Old.tga", "Cache/Missing.frm"));
}

TEST_F(FileNewer, AnyMatchOfAPatternDecides)
{
    // New.tga at 20 beats Old.frm at 10, and one such match is enough although Old.tga at 0 is
    // older. The pattern O* leaves just Old.tga, so the next answer is false.
    EXPECT_TRUE(Newer("Source/*.tga", "Cache/*.frm"));
    EXPECT_FALSE(Newer("Source/O*.tga", "Cache/*.frm"));
    // Hidden files and folders are no references.
    EXPECT_TRUE(Newer("Source/New.tga", "Cache/*.*"));
    // Even named outright the hidden file is passed over, so this counts as a missing reference;
    // by the times alone, 0 against 30, it would be false.
    EXPECT_TRUE(Newer("Source/Old.tga", "Cache/.hidden"));
}
