/*
 * Checks which file on disk a name given to CFile::Open reaches, and what each open flag permits
 * or refuses. The tests plant files whose contents tell the candidate places apart, or write
 * through a name and look where the bytes landed. Most go through ReadAll and WriteAll, which
 * open, transfer and close in one step. The fixture changes the current folder and the data
 * folder, which belong to the whole process, so these tests cannot share a process with others
 * running at the same time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files/file.h"
#include "engine/core/files/loose_files.h"
#include "engine/core/files/stream.h"
#include "engine/core/settings/paths.h"
#include "engine/core/strings/ref_string.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/test_zip_writer.h"

namespace fs = std::filesystem;

// Runs in a temporary folder made current, with "Data" inside it as the data
// folder, as after mounting.
class OpenResolution : public testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the switch, because afterwards nothing else remembers where the test
        // program started.
        m_SavedFolder = fs::current_path();
        fs::current_path(m_Folder.Path());
        SetDataFolder("Data");
    }

    void TearDown() override
    {
        // The data folder goes back to the current folder, and the process leaves the temporary
        // folder while m_Folder still exists, since members are destroyed only after TearDown.
        SetDataFolder(".");
        fs::current_path(m_SavedFolder);
    }

    // Path() is joined without a separator, so it has to end with one already.
    std::string Absolute(const std::string& relativeName) const { return m_Folder.Path() + relativeName; }

    bool Exists(const std::string& relativeName) const { return fs::exists(Absolute(relativeName)); }

    // A failed open gives the text "(not opened)", so one string comparison covers both outcomes
    // and an empty file, which gives "", is not mistaken for a failure.
    static std::string ReadAll(const std::string& name, uint32_t flags = OPEN_READ)
    {
        CFile file;
        if (!file.Open(name.c_str(), flags))
            return "(not opened)";
        std::string bytes(file.GetSize(), '\0');
        file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }

    // True means that both the open and the Close succeeded. Tests that care about the bytes read
    // the file back themselves.
    static bool WriteAll(const std::string& name, uint32_t flags, const std::string& bytes)
    {
        CFile file;
        if (!file.Open(name.c_str(), flags))
            return false;
        file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return file.Close();
    }

    ScopedTempFolder m_Folder;
    fs::path m_SavedFolder;
};

static std::string WithBackslashes(std::string path)
{
    for (char& c : path)
    {
        if (c == '/')
            c = '\\';
    }
    return path;
}

TEST_F(OpenResolution, AbsoluteNamesAreUsedAsTheyStand)
{
    m_Folder.WriteFile("Data/x.txt", "data");
    m_Folder.WriteFile("x.txt", "current");
    // On POSIX a colon is an ordinary character, so this is a plain file in the temporary folder.
    // Its case below shows that such a name is not looked up under Data.
    m_Folder.WriteFile("C:x.txt", "drive");
    m_Folder.WriteFile("Data/Resources/r.txt", "resource");
    m_Folder.WriteFile("Resources/r.txt", "loose resource");

    struct Case
    {
        std::string name;
        const char* contents;
    };
    // Plain x.txt exists in both places and the data folder wins, while a leading "./" selects the
    // current folder. Backslashes and the wrong case in RESOURCES/R.TXT must still find the file,
    // even on a disk that tells cases apart.
    const Case cases[] = {
        {"x.txt", "data"},
        {"./x.txt", "current"},
        {"C:x.txt", "drive"},
        {Absolute("x.txt"), "current"},
        {WithBackslashes(Absolute("x.txt")), "current"},
        {"Resources/r.txt", "resource"},
        {"RESOURCES/R.TXT", "resource"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.name), c.contents) << c.name;
}

TEST_F(OpenResolution, WritesLandWhereTheNameResolves)
{
    struct Case
    {
        std::string name;
        const char* created;
    };
    const Case cases[] = {
        {"w1.txt", "Data/w1.txt"},
        {"./w2.txt", "w2.txt"},
        {"C:w3.txt", "C:w3.txt"},
        {Absolute("w4.txt"), "w4.txt"},
        {WithBackslashes(Absolute("w5.txt")), "w5.txt"},
        {"Resources/w6.txt", "Data/Resources/w6.txt"},
        // The data folder's own name is no exception.
        {"Data/w7.txt", "Data/Data/w7.txt"},
    };
    for (const Case& c : cases)
    {
        // Nothing is planted beforehand, so folders such as Data/Resources and Data/Data have to
        // be made by the open itself.
        EXPECT_TRUE(WriteAll(c.name, OPEN_WRITE | OPEN_CREATE | OPEN_CREATE_FOLDERS, "w")) << c.name;
        EXPECT_TRUE(Exists(c.created)) << c.name;
    }
}

TEST_F(OpenResolution, AReadFallsBackToTheNameAsItStands)
{
    // This file is missing from Data, so the read can only reach it through the current folder.
    m_Folder.WriteFile("only_here.txt", "here");
    EXPECT_EQ(ReadAll("only_here.txt"), "here");
    EXPECT_EQ(ReadAll("nowhere.txt"), "(not opened)");
}

TEST_F(OpenResolution, MissingFoldersAreMadeOnlyWhenAsked)
{
    EXPECT_FALSE(WriteAll("New/Deep/f.txt", OPEN_WRITE | OPEN_CREATE, "x"));
    // The folder is checked and not just the file, because a refused open must not leave half of
    // the path behind.
    EXPECT_FALSE(Exists("Data/New"));
    EXPECT_TRUE(WriteAll("New/Deep/f.txt", OPEN_WRITE | OPEN_CREATE | OPEN_CREATE_FOLDERS, "x"));
    EXPECT_EQ(m_Folder.ReadFile("Data/New/Deep/f.txt"), "x");
}

TEST_F(OpenResolution, ReadOnlyFilesAreWrittenOnlyWhenClearingIsAsked)
{
    m_Folder.WriteFile("Data/ro.txt", "old");
    ASSERT_TRUE(SetFileReadOnly(Absolute("Data/ro.txt").c_str(), true));
    EXPECT_FALSE(WriteAll("ro.txt", OPEN_WRITE | OPEN_CREATE, "new"));
    // OPEN_CREATE empties an existing file, so the old contents prove that the refusal came before
    // anything was cut.
    EXPECT_EQ(m_Folder.ReadFile("Data/ro.txt"), "old");
    EXPECT_TRUE(WriteAll("ro.txt", OPEN_WRITE | OPEN_CREATE | OPEN_CLEAR_READ_ONLY, "new"));
    EXPECT_EQ(m_Folder.ReadFile("Data/ro.txt"), "new");
    EXPECT_FALSE(GetFileAttributeReadOnly(Absolute("Data/ro.txt").c_str()));
}

// The steps build on one file: appending "b" to "a" gives "ab", writing "X" in place replaces only
// the first byte and gives "Xb", and OPEN_CREATE empties the file before "new" is written.
TEST_F(OpenResolution, WriteModes)
{
    m_Folder.WriteFile("Data/log.txt", "a");
    EXPECT_TRUE(WriteAll("log.txt", OPEN_WRITE | OPEN_APPEND, "b"));
    EXPECT_EQ(m_Folder.ReadFile("Data/log.txt"), "ab");
    // Appending creates a missing file even without OPEN_CREATE, unlike the plain write further
    // down.
    EXPECT_TRUE(WriteAll("new_log.txt", OPEN_WRITE | OPEN_APPEND, "c"));
    EXPECT_EQ(m_Folder.ReadFile("Data/new_log.txt"), "c");

    // Write alone updates an existing file in place and creates nothing.
    EXPECT_TRUE(WriteAll("log.txt", OPEN_WRITE, "X"));
    EXPECT_EQ(m_Folder.ReadFile("Data/log.txt"), "Xb");
    EXPECT_FALSE(WriteAll("absent.txt", OPEN_WRITE, "X"));

    EXPECT_TRUE(WriteAll("log.txt", OPEN_WRITE | OPEN_CREATE, "new"));
    EXPECT_EQ(m_Folder.ReadFile("Data/log.txt"), "new");
}

TEST_F(OpenResolution, FlagsThatRestrictTheSearch)
{
    m_Folder.WriteFile("Data/f.txt", "f");
    // Without OPEN_READ or OPEN_WRITE nothing is opened, even though the file exists.
    EXPECT_EQ(ReadAll("f.txt", 0), "(not opened)");
    EXPECT_EQ(ReadAll("f.txt", OPEN_READ | OPEN_ARCHIVES_ONLY), "(not opened)");
    // The additional bit must not keep a loose file from being found.
    EXPECT_EQ(ReadAll("f.txt", OPEN_READ | 0x0400), "f");
    EXPECT_EQ(ReadAll("", OPEN_READ), "(not opened)");
    EXPECT_EQ(ReadAll("Data/f.txt", OPEN_READ | OPEN_NAME_UNCHANGED), "f");
}

TEST_F(OpenResolution, AWriteToArchiveAndMemberAppendsAMember)
{
    TestZipMember member;
    member.name = "old.txt";
    member.data = "old";
    m_Folder.WriteFile("t.zip", BuildTestZip({member}));
    size_t originalSize = m_Folder.ReadFile("t.zip").size();

    EXPECT_TRUE(WriteAll(Absolute("t.zip") + ";new.txt", OPEN_WRITE | OPEN_CREATE, "fresh"));
    std::string archive = m_Folder.ReadFile("t.zip");
    EXPECT_GT(archive.size(), originalSize);
    // The text can be found among the raw archive bytes only because the new member is stored
    // uncompressed.
    EXPECT_NE(archive.find("fresh"), std::string::npos);
    EXPECT_FALSE(Exists("t.zip;new.txt"));

    // The same archive under a longer spelling: appended to while the name
    // fits the name buffer, refused (not cut) beyond it.
    std::string padding;
    // Each "./" adds two characters without changing which file is meant, so the loop ends at 250
    // or 251 characters. The later loop goes on from the same padding up to 270 or 271.
    while (Absolute(padding + "t.zip;second.txt").size() < 250)
        padding += "./";
    EXPECT_TRUE(WriteAll(Absolute(padding + "t.zip") + ";second.txt", OPEN_WRITE | OPEN_CREATE, "2nd"));
    EXPECT_NE(m_Folder.ReadFile("t.zip").find("2nd"), std::string::npos);
    while (Absolute(padding + "t.zip;third.txt").size() < 270)
        padding += "./";
    // An unchanged size shows that the refused name did not touch the archive, not even under a
    // shortened member name.
    size_t sizeBefore = m_Folder.ReadFile("t.zip").size();
    EXPECT_FALSE(WriteAll(Absolute(padding + "t.zip") + ";third.txt", OPEN_WRITE | OPEN_CREATE, "3rd"));
    EXPECT_EQ(m_Folder.ReadFile("t.zip").size(), sizeBefore);
}

TEST_F(OpenResolution, WholeFileLoadingReadsFromMemory)
{
    // The literal is split after \xFE because the "a" would otherwise be read as one more hex
    // digit. The length of 8 is given because the text contains NULs: two bytes of mark, then "a",
    // CR and LF at two bytes each.
    m_Folder.WriteFile("Data/whole.txt", std::string("\xFF\xFE" "a\0\r\0\n\0", 8));
    CFile file;
    ASSERT_TRUE(file.Open("whole.txt", OPEN_READ | OPEN_WHOLE_FILE));
    EXPECT_TRUE(file.IsUtf16());
    CString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line.Compare("a"), 0);
    EXPECT_FALSE(file.ReadLine(line));
    // Moves just past the mark, so that the two bytes of "a" are there to be mapped.
    file.Seek(2);
    EXPECT_NE(file.Map(2), nullptr);
    // The block starts at the first byte of the file, whatever the current position, and the
    // caller has to free it.
    uint8_t* block = file.GetBuffer();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0xFF);
    std::free(block);

    // The object still holds whole.txt here. A failed open must not leave that earlier file open
    // behind the caller's back.
    EXPECT_FALSE(file.Open("missing.txt", OPEN_READ | OPEN_WHOLE_FILE));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(OpenResolution, CloseReportsDataTheDiskRefused)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no device that is always full";
    // This device accepts the open and refuses the data. A short line may wait in a buffer, so the
    // result of Close is where the loss has to show.
    CFile file;
    ASSERT_TRUE(file.Open("/dev/full", OPEN_WRITE | OPEN_CREATE));
    file.WriteLine("lost");
    EXPECT_FALSE(file.Close());
}
