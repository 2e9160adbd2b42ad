#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/files/durable_save.h"
#include "engine/platform/files/file_system.h"
#include "engine/platform/files/profile_file.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/files/unopened_file.h"

namespace fs = std::filesystem;

class ProfileFile : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Temp.CopyFixture("settings/Player.INI");
        m_File = m_Temp.Path() + "settings/player.ini";
        m_Original = m_Temp.ReadFile("settings/Player.INI");
    }

    // The fixture with one line replaced (or, with an empty old line, with
    // the new text inserted before the given anchor).
    std::string OriginalWith(const std::string& oldText, const std::string& newText) const
    {
        std::string expected = m_Original;
        size_t at = expected.find(oldText);
        expected.replace(at, oldText.size(), newText);
        return expected;
    }

    ScopedTempFolder m_Temp;
    std::string m_File;
    std::string m_Original;
};

struct ReadCase
{
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(ProfileFile, ReadsValuesByTheFileRules)
{
    const ReadCase cases[] = {
        {"Options", "Screen Width", "1024"},        // the first of two keys wins
        {" OPTIONS ", "music volume", "-500"},      // case and blanks ignored
        {"Options", "Sound Volume", "default"},     // an empty value
        {"Options", "Title", "  Quoted Title  "},   // quotes keep inner blanks
        {"Options", "Player Name", "Ann"},          // single quotes too
        {"Options", "Mixed", "\"open"},             // unmatched quote stays
        {"Options", "Detail Level", "default"},     // a comment
        {"Options", "Brightness", "default"},       // only the first section counts
        {"Editor", "Grid", "8"},
        {"Missing", "Grid", "default"},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(ReadProfileString(m_File, c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ReadProfileString(m_Temp.Path() + "none.ini", "Options", "Grid", "default"), "default");
}

TEST_F(ProfileFile, ReadsIntegersFromLeadingDigits)
{
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Screen Width", 7), 1024);
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Music Volume", 7), -500);
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Sound Volume", 7), 7);
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Title", 7), 0);
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Nothing", -3), -3);
}

TEST_F(ProfileFile, ReplacingAKeyChangesNoOtherByte)
{
    ASSERT_TRUE(WriteProfileString(m_File, "options", "MUSIC VOLUME", "-700"));
    EXPECT_EQ(m_Temp.ReadFile("settings/Player.INI"), OriginalWith("  Music Volume = -500 \r\n", "Music Volume=-700\r\n"));
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Music Volume", 0), -700);
}

TEST_F(ProfileFile, NewKeyFollowsTheLastLineOfItsSection)
{
    ASSERT_TRUE(WriteProfileString(m_File, "Options", "Colour Mode", "16"));
    EXPECT_EQ(m_Temp.ReadFile("settings/Player.INI"),
              OriginalWith(";Detail Level=2\r\n", ";Detail Level=2\r\nColour Mode=16\r\n"));
}

TEST_F(ProfileFile, NewSectionIsAppended)
{
    ASSERT_TRUE(WriteProfileString(m_File, "Player 1 Keyboard", "Shoot", "32"));
    EXPECT_EQ(m_Temp.ReadFile("settings/Player.INI"), m_Original + "[Player 1 Keyboard]\r\nShoot=32\r\n");
}

TEST_F(ProfileFile, ALastLineWithoutLineEndGetsOneBeforeAnAddition)
{
    m_Temp.WriteFile("short.ini", "[A]\r\nx=1");
    ASSERT_TRUE(WriteProfileString(m_Temp.Path() + "short.ini", "A", "y", "2"));
    EXPECT_EQ(m_Temp.ReadFile("short.ini"), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST_F(ProfileFile, ReadOnlyFileIsMadeWritableFirst)
{
    ASSERT_TRUE(SetReadOnlyEntry(m_File, true));
    EXPECT_TRUE(WriteProfileString(m_File, "Options", "Screen Width", "800"));
    EXPECT_FALSE(IsReadOnlyEntry(m_File));
    EXPECT_EQ(ReadProfileInt(m_File, "Options", "Screen Width", 0), 800);
}

TEST_F(ProfileFile, NewFileInAReadOnlyFolderIsRefused)
{
    m_Temp.WriteFile("CD/.keep", "");
    ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD", true));
    EXPECT_FALSE(WriteProfileString(m_Temp.Path() + "CD/Game.CFG", "Options", "Screen Width", "800"));
    EXPECT_FALSE(fs::exists(m_Temp.Path() + "CD/Game.CFG"));
}

// The folder decides as it does for every save: an existing file in a
// read-only folder is refused too, read-only or not, and keeps its bytes
// and its mode.
TEST_F(ProfileFile, ExistingFileInAReadOnlyFolderIsRefusedAndKeepsItsMode)
{
    for (bool fileReadOnly : {false, true})
    {
        m_Temp.WriteFile("CD/Game.CFG", "[Options]\r\nScreen Width=640\r\n");
        ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD/Game.CFG", fileReadOnly));
        ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD", true));
        EXPECT_FALSE(WriteProfileString(m_Temp.Path() + "CD/Game.CFG", "Options", "Screen Width", "800"));
        EXPECT_EQ(IsReadOnlyEntry(m_Temp.Path() + "CD/Game.CFG"), fileReadOnly);
        ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD", false));
        ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD/Game.CFG", false));
        EXPECT_EQ(m_Temp.ReadFile("CD/Game.CFG"), "[Options]\r\nScreen Width=640\r\n");
    }
}

namespace
{
int s_SyncCount = 0;
int CountingSync(int descriptor)
{
    s_SyncCount++;
    return fsync(descriptor);
}
}

TEST_F(ProfileFile, WritesAreSavedDurably)
{
    s_SyncCount = 0;
    const FileSyncCall previous = SetFileSyncCall(&CountingSync);
    const bool written = static_cast<bool>(WriteProfileString(m_File, "Options", "Screen Width", "800"));
    SetFileSyncCall(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(s_SyncCount, 2);  // the file, then its folder
    EXPECT_EQ(fs::directory_iterator(m_Temp.Path() + "settings")->path().filename(), "Player.INI");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Temp.Path() + "settings"), fs::directory_iterator()), 1);
}

TEST_F(ProfileFile, WritingTheValueAlreadyStoredLeavesTheFileAlone)
{
    ASSERT_TRUE(WriteProfileString(m_File, "Editor", "Grid", "16"));
    const fs::file_time_type stamped = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string onDisk = m_Temp.Path() + "settings/Player.INI";
    fs::last_write_time(onDisk, stamped);
    s_SyncCount = 0;
    const FileSyncCall previous = SetFileSyncCall(&CountingSync);
    const bool written = static_cast<bool>(WriteProfileString(m_File, "Editor", "Grid", "16"));
    SetFileSyncCall(previous);
    EXPECT_TRUE(written);
    EXPECT_EQ(s_SyncCount, 0);
    EXPECT_EQ(fs::last_write_time(onDisk), stamped);
    EXPECT_EQ(m_Temp.ReadFile("settings/Player.INI"), OriginalWith("Grid=8", "Grid=16"));
}

TEST_F(ProfileFile, ChangesMadeOnDiskAreSeen)
{
    EXPECT_EQ(ReadProfileInt(m_File, "Editor", "Grid", 0), 8);
    m_Temp.WriteFile("settings/Player.INI", "[Editor]\r\nGrid=16\r\n");
    EXPECT_EQ(ReadProfileInt(m_File, "Editor", "Grid", 0), 16);
}

// A start reads hundreds of keys: the file is read again only once its
// size or its time says it changed.
TEST_F(ProfileFile, AFileIsReadOncePerChangeOfItsSizeOrTime)
{
    m_Temp.WriteFile("tick.ini", "[Editor]\r\nGrid=8\r\n");
    const std::string file = m_Temp.Path() + "tick.ini";
    EXPECT_EQ(ReadProfileInt(file, "Editor", "Grid", 0), 8);

    const fs::file_time_type stamped = fs::last_write_time(file);
    m_Temp.WriteFile("tick.ini", "[Editor]\r\nGrid=9\r\n");
    fs::last_write_time(file, stamped);
    EXPECT_EQ(ReadProfileInt(file, "Editor", "Grid", 0), 8);

    fs::last_write_time(file, stamped + std::chrono::seconds(1));
    EXPECT_EQ(ReadProfileInt(file, "Editor", "Grid", 0), 9);

    m_Temp.WriteFile("tick.ini", "[Editor]\r\nGrid=10\r\n");
    fs::last_write_time(file, stamped + std::chrono::seconds(1));
    EXPECT_EQ(ReadProfileInt(file, "Editor", "Grid", 0), 10);
}

namespace
{
std::vector<std::string> s_Notices;
void KeepNotice(const std::string& words, const std::vector<std::string>& paths)
{
    s_Notices.push_back(ProfileNoticeWithPaths(words, paths));
}

// Catches the notices of settings files set aside while it lives.
class ScopedProfileNotices
{
public:
    ScopedProfileNotices()
    {
        s_Notices.clear();
        SetProfileNoticeSink(KeepNotice);
    }
    ~ScopedProfileNotices() { SetProfileNoticeSink(nullptr); }
    const std::vector<std::string>& Notices() const { return s_Notices; }
};
}

// A file larger than any settings file (one overwritten by mistake) would
// hold up every start: it is kept aside untouched, with one notice, and
// the settings start afresh beside it.
TEST_F(ProfileFile, AFileOverOneMebibyteIsKeptAsideAndTheSettingsStartAfresh)
{
    const std::string huge = "[Options]\r\nScreen Width=640\r\n" + std::string(2 * 1024 * 1024, '\0');
    m_Temp.WriteFile("huge.ini", huge);
    const std::string file = m_Temp.Path() + "huge.ini";
    ScopedProfileNotices notices;
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0], "The settings file \"" + file +
                                        "\" is larger than 1088 KiB, far more than settings take. It was kept as \"" +
                                        file + ".bad-0\" and the game starts with its default settings.");
    EXPECT_EQ(m_Temp.ReadFile("huge.ini.bad-0"), huge);

    ASSERT_TRUE(WriteProfileString(file, "Options", "Screen Width", "1024"));
    EXPECT_EQ(m_Temp.ReadFile("huge.ini"), "[Options]\r\nScreen Width=1024\r\n");
    EXPECT_EQ(notices.Notices().size(), 1u);
}

namespace {
// Many one-page mappings of the process's memory, each told of by some
// twenty lines of /proc/self/smaps: a file the system states as empty that
// reads as megabytes, as a file another program appends to reads after its
// size was checked.
class ScopedManyMappings
{
public:
    explicit ScopedManyMappings(size_t pairs)
        : m_Bytes(2 * pairs * static_cast<size_t>(sysconf(_SC_PAGESIZE)))
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        m_Start = mmap(nullptr, m_Bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (m_Start == MAP_FAILED)
            return;
        // Every other page closed: neighbours of unlike protection are
        // mappings of their own.
        for (size_t i = 0; i < pairs; i++)
            mprotect(static_cast<char*>(m_Start) + 2 * i * page, page, PROT_NONE);
    }
    ~ScopedManyMappings()
    {
        if (m_Start != MAP_FAILED)
            munmap(m_Start, m_Bytes);
    }
    ScopedManyMappings(const ScopedManyMappings&) = delete;
    ScopedManyMappings& operator=(const ScopedManyMappings&) = delete;

private:
    size_t m_Bytes;
    void* m_Start = MAP_FAILED;
};

// The bytes the process's reads have taken so far, as the system counts
// them; none where it does not count them.
std::optional<uint64_t> BytesReadByThisProcess()
{
    std::ifstream counts("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (counts >> name >> value)
        if (name == "rchar:")
            return value;
    return std::nullopt;
}
}

// A file that grows after its size was checked (a log another program
// appends to, saved over the settings by mistake) is read no further than
// one buffer past the largest settings file: it is found too large and
// kept aside as one, never read whole.
TEST_F(ProfileFile, AFileThatGrowsAfterItsSizeWasCheckedIsReadNoFurtherThanTheBound)
{
    const std::string grows = "/proc/self/smaps";
    ScopedManyMappings mappings(3000);
    ASSERT_EQ(fs::file_size(grows), 0u);
    std::ifstream whole(grows, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    ASSERT_GT(content.size(), 2 * kLargestProfileFileSize) << "the file is too short to show a read past the bound";
    const std::optional<uint64_t> before = BytesReadByThisProcess();
    if (!before)
        GTEST_SKIP() << "the system does not count a process's reads";

    const std::string file = m_Temp.Path() + "Game.CFG";
    fs::create_symlink(grows, file);
    ScopedProfileNotices notices;
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
    const uint64_t read = *BytesReadByThisProcess() - *before;
    EXPECT_LE(read, kLargestProfileFileSize + 64 * 1024)
        << "a settings file that grew after its size was checked was read on past the bound, " << read
        << " bytes of it";
    ASSERT_EQ(notices.Notices().size(), 1u) << "a file read past the largest settings file was taken as settings";
    EXPECT_NE(notices.Notices()[0].find("\" is larger than 1088 KiB, far more than settings take"), std::string::npos)
        << notices.Notices()[0];
}

// When the file cannot be renamed aside, it is never saved over: the person
// may yet mend it by hand.
TEST_F(ProfileFile, AFileThatCannotBeKeptAsideIsNeverWrittenOver)
{
    const std::string huge = std::string(2 * 1024 * 1024, 'x');
    m_Temp.WriteFile("CD/Game.CFG", huge);
    const std::string file = m_Temp.Path() + "CD/Game.CFG";
    ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD", true));
    ScopedProfileNotices notices;
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
    EXPECT_FALSE(WriteProfileString(file, "Options", "Screen Width", "1024"));
    ASSERT_TRUE(SetReadOnlyEntry(m_Temp.Path() + "CD", false));
    EXPECT_FALSE(WriteProfileString(file, "Options", "Screen Width", "1024"));
    ASSERT_EQ(notices.Notices().size(), 1u);
    EXPECT_EQ(notices.Notices()[0], "The settings file \"" + file +
                                        "\" is larger than 1088 KiB, far more than settings take, and it could not be "
                                        "kept aside. The game starts with its default settings and does not save "
                                        "over it.");
    EXPECT_EQ(m_Temp.ReadFile("CD/Game.CFG"), huge);
}

// A settings file the program cannot open (another user's, its read bits
// cleared, a folder in its place) is no damaged one: it is told of once,
// with the system's reason, and left as it is; no setting is written over
// it, and once it may be read again its settings are read.
TEST_F(ProfileFile, AFileThatCannotBeOpenedIsToldOfOnceAndNeverWrittenOver)
{
    const std::string settings = "[Options]\r\nScreen Width=1024\r\n";
    for (const UnopenedFileCase& c : kUnopenedFileCases)
    {
        SCOPED_TRACE(c.what);
        ScopedTempFolder temp;
        const std::string file = temp.Path() + "Game.CFG";
        PutUnopenedFile(file, settings, c);
        ScopedProfileNotices notices;
        EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800) << "a file it may not read was read";
        EXPECT_TRUE(IsProfileWriteRefused(file));
        const SaveResult written = WriteProfileString(file, "Options", "Screen Width", "640");
        EXPECT_FALSE(written) << "settings were saved over a file it could not read";
        EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
        ASSERT_EQ(notices.Notices().size(), 1u) << "not told of once";
        EXPECT_EQ(notices.Notices()[0], "The settings file \"" + file + "\" could not be read: " + c.reason +
                                            ". It is kept as it is: the game starts with its default settings and "
                                            "does not save over it. Once the game may read the file again, the next "
                                            "start uses them.");
        EXPECT_EQ(fs::status(file).permissions(), c.mode);
        EXPECT_FALSE(fs::exists(file + ".bad-0")) << "kept aside as a damaged file";
        fs::permissions(file, fs::perms::owner_all);
        if (!c.folder)
        {
            EXPECT_EQ(temp.ReadFile("Game.CFG"), settings);
            EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 1024);
            EXPECT_FALSE(IsProfileWriteRefused(file));
        }
    }
}

// A link to a settings file not made yet (settings kept in a synced
// folder) is told of once, and the settings are saved where it leads.
TEST_F(ProfileFile, ALinkToNothingIsToldOfAndSavedThrough)
{
    const std::string file = m_Temp.Path() + "Linked.CFG";
    fs::create_directories(m_Temp.Path() + "synced");
    fs::create_symlink(m_Temp.Path() + "synced/Game.CFG", file);
    ScopedProfileNotices notices;
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 800);
    EXPECT_FALSE(IsProfileWriteRefused(file));
    ASSERT_TRUE(WriteProfileString(file, "Options", "Screen Width", "640"));
    ASSERT_TRUE(WriteProfileString(file, "Options", "Screen Height", "480"));
    EXPECT_EQ(ReadProfileInt(file, "Options", "Screen Width", 800), 640);
    EXPECT_TRUE(fs::is_symlink(file)) << "the link was replaced";
    EXPECT_EQ(m_Temp.ReadFile("synced/Game.CFG"), "[Options]\r\nScreen Width=640\r\nScreen Height=480\r\n");
    ASSERT_EQ(notices.Notices().size(), 1u) << "a link to nothing was not told of once";
    EXPECT_EQ(notices.Notices()[0], "The settings file \"" + file + "\" could not be read: No such file or "
                                        "directory. It is a link to a file that is not there: the game starts with "
                                        "its default settings and saves them where the link leads.");
}

TEST_F(ProfileFile, NameWithoutFolderLivesInTheConfigFolder)
{
    std::string savedConfigHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", (m_Temp.Path() + "config").c_str(), 1);

    EXPECT_EQ(GetProfileSystemPath("Vantrell PellucineCD.INI"),
              m_Temp.Path() + "config/Vantrell Pellucine/Vantrell PellucineCD.INI");
    const bool written = static_cast<bool>(WriteProfileString("Vantrell PellucineCD.INI", "Options", "Screen Width", "800"));
    int32_t readBack = ReadProfileInt("vantrell pellucinecd.ini", "Options", "Screen Width", 0);

    if (savedConfigHome.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(readBack, 800);
    EXPECT_EQ(m_Temp.ReadFile("config/Vantrell Pellucine/Vantrell PellucineCD.INI"), "[Options]\r\nScreen Width=800\r\n");
}

TEST_F(ProfileFile, NameWithFolderIsRelativeToTheCurrentFolder)
{
    std::string previous = fs::current_path().string();
    ASSERT_TRUE(SetCurrentFolder(m_Temp.Path() + "Settings"));
    EXPECT_EQ(ReadProfileInt(".\\PLAYER.ini", "Editor", "Grid", 0), 8);
    SetCurrentFolder(previous);
}
