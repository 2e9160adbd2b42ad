#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/platform/files/file_system.h"
#include "engine/platform/files/file_time.h"
#include "tests/support/files/not_regular_file.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace fs = std::filesystem;

TEST(FileSystem, ReadOnlyFileRefusesWritesEvenForRoot)
{
    ScopedTempFolder temp;
    temp.WriteFile("Stats.dat", "good");
    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "stats.DAT", true));
    EXPECT_TRUE(IsReadOnlyEntry(temp.Path() + "Stats.dat"));

    EXPECT_EQ(OpenSystemFile(temp.Path() + "Stats.dat", "wb"), nullptr);
    EXPECT_EQ(OpenSystemFile(temp.Path() + "Stats.dat", "r+b"), nullptr);
    FILE* reader = OpenSystemFile(temp.Path() + "Stats.dat", "rb");
    ASSERT_NE(reader, nullptr);
    std::fclose(reader);
    EXPECT_EQ(temp.ReadFile("Stats.dat"), "good");

    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "Stats.dat", false));
    FILE* writer = OpenSystemFile(temp.Path() + "Stats.dat", "wb");
    ASSERT_NE(writer, nullptr);
    std::fclose(writer);
}

// A file whose read bits are cleared is refused to root as to its owner,
// as one whose write bit is cleared is: a test run by root meets what the
// person meets.
TEST(FileSystem, AFileWithoutItsReadBitIsRefusedEvenForRoot)
{
    ScopedTempFolder temp;
    temp.WriteFile("Stats.dat", "records");
    const std::string file = temp.Path() + "Stats.dat";
    fs::permissions(file, fs::perms::owner_write);
    for (const char* mode : {"rb", "r+b"})
    {
        errno = 0;
        EXPECT_EQ(OpenSystemFile(file, mode), nullptr) << mode << ": a file without its read bits was opened";
        EXPECT_EQ(errno, EACCES) << mode;
    }
    FILE* writer = OpenSystemFile(file, "ab");
    ASSERT_NE(writer, nullptr);
    std::fclose(writer);
}

// Why an entry that is there does not open, in the system's words; a file
// that opens, and one that is not there at all, give no reason.
TEST(FileSystem, AnEntryThatDoesNotOpenGivesTheSystemsReason)
{
    ScopedTempFolder temp;
    temp.WriteFile("readable", "bytes");
    temp.WriteFile("locked", "bytes");
    fs::permissions(temp.Path() + "locked", fs::perms::none);
    fs::create_directories(temp.Path() + "folder");
    fs::create_symlink(temp.Path() + "nowhere", temp.Path() + "dangling");
    fs::create_symlink(temp.Path() + "loop", temp.Path() + "loop");
    fs::create_symlink(temp.Path() + "readable", temp.Path() + "link");
    const struct
    {
        const char* name;
        const char* reason;
        bool linkToNothing;
    } cases[] = {
        {"missing", "", false},
        {"readable", "", false},
        {"link", "", false},
        {"locked", "Permission denied", false},
        {"folder", "Is a directory", false},
        {"dangling", "No such file or directory", true},
        {"loop", "Too many levels of symbolic links", false},
        {"readable/below", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ReadRefusal refusal = FindReadRefusal(temp.Path() + c.name);
        EXPECT_EQ(static_cast<bool>(refusal), *c.reason != 0);
        EXPECT_EQ(refusal ? refusal.Reason() : "", c.reason);
        EXPECT_EQ(refusal.IsLinkToNothing(), c.linkToNothing);
    }
}

TEST(FileSystem, ReadOnlyFolderRefusesNewEntries)
{
    ScopedTempFolder temp;
    temp.WriteFile("CD/existing.txt", "x");
    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "CD", true));

    EXPECT_EQ(OpenSystemFile(temp.Path() + "CD/TestSave.dat", "wb"), nullptr);
    EXPECT_FALSE(CreateSingleFolder(temp.Path() + "CD/Sub"));
    EXPECT_FALSE(fs::exists(temp.Path() + "CD/TestSave.dat"));
}

// Asking whether files can be made in a folder touches no file of the
// player's, whatever its name: the probe is a fresh name of the program's
// own, made only where nothing of that name is, and gone afterwards.
TEST(FileSystem, AskingWhetherAFolderTakesFilesLeavesEveryFileAlone)
{
    ScopedTempFolder temp;
    const char* const names[] = {"TestSave.dat", "TestDestinationReadibility.txt", ".vantrell-probe-XXXXXX"};
    for (const char* name : names)
        temp.WriteFile(std::string("CD/") + name, std::string("a player's ") + name);
    EXPECT_TRUE(CanCreateFilesIn(temp.Path() + "CD"));
    EXPECT_TRUE(CanCreateFilesIn(temp.Path() + "CD/"));
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path() + "CD"))
    {
        entries++;
        EXPECT_EQ(temp.ReadFile("CD/" + entry.path().filename().string()),
                  "a player's " + entry.path().filename().string());
    }
    EXPECT_EQ(entries, std::size(names));

    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "CD", true));
    EXPECT_FALSE(CanCreateFilesIn(temp.Path() + "CD"));
    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "CD", false));
    EXPECT_FALSE(CanCreateFilesIn(temp.Path() + "Missing"));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() + "CD"), fs::directory_iterator()), 3);
}

// A folder that cannot be listed says why in the system's words.
TEST(FileSystem, AFolderThatCannotBeListedSaysWhy)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/x", "");
    temp.WriteFile("File", "");
    std::string why = "untouched";
    EXPECT_TRUE(CanListFolder(temp.Path() + "Data", &why));
    EXPECT_EQ(why, "untouched");
    EXPECT_FALSE(CanListFolder(temp.Path() + "Missing", &why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_FALSE(CanListFolder(temp.Path() + "File", &why));
    EXPECT_EQ(why, "Not a directory");
}

TEST(FileSystem, FoldersAreNeverOpenedAsFiles)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/x", "");
    EXPECT_EQ(OpenSystemFile(temp.Path() + "data", "rb"), nullptr);
}

TEST(FileSystem, CreateSingleFolderNeedsAnExistingParentAndANewName)
{
    ScopedTempFolder temp;
    EXPECT_FALSE(CreateSingleFolder(temp.Path() + "A/B"));
    EXPECT_TRUE(CreateSingleFolder(temp.Path() + "A/"));
    EXPECT_FALSE(CreateSingleFolder(temp.Path() + "a"));
    EXPECT_TRUE(CreateSingleFolder(temp.Path() + "a/B"));
    EXPECT_TRUE(fs::is_directory(temp.Path() + "A/B"));
}

// A folder path is made outermost first; the first folder that cannot be
// made stops it, and is named with the system's reason: a read-only home
// (refused for root too, as the layer refuses writes), a file in a
// folder's place.
TEST(FileSystem, MakingAFolderPathNamesTheFirstFolderThatCouldNotBeMade)
{
    ScopedTempFolder temp;
    temp.WriteFile("home/.keep", "");
    temp.WriteFile("File", "");
    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "home", true));
    const struct
    {
        const char* path;
        const char* unmade;  // below the test's folder; "" when made
        const char* reason;
    } cases[] = {
        {"made/a/b/", "", ""},
        {"made/a/b", "", ""},
        {"home/.config/Vantrell Pellucine/", "home/.config", "Permission denied"},
        {"File/Sub", "File", "File exists"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        const SaveResult made = MakeFolderPath((temp.Path() + c.path).c_str());
        EXPECT_EQ(static_cast<bool>(made), c.unmade[0] == '\0');
        EXPECT_EQ(made.UnmadeFolder(), c.unmade[0] == '\0' ? std::string() : temp.Path() + c.unmade);
        EXPECT_EQ(made.Reason(), c.reason);
    }
    EXPECT_TRUE(fs::is_directory(temp.Path() + "made/a/b"));
    EXPECT_FALSE(fs::exists(temp.Path() + "home/.config"));
    ASSERT_TRUE(SetReadOnlyEntry(temp.Path() + "home", false));
}

TEST(FileSystem, StatusAndTimesRoundTrip)
{
    ScopedTempFolder temp;
    temp.WriteFile("t.bin", "123");
    // 2005-06-07 08:09:10 UTC plus 0.5 s, in 100-ns units since 1601.
    const uint64_t written = 127626053505000000ULL;
    const uint64_t accessed = written + 20000000;
    ASSERT_TRUE(SetFileTimes(temp.Path() + "T.BIN", &accessed, &written));

    FileStatus status;
    ASSERT_TRUE(QueryFileStatus(temp.Path() + "t.bin", &status));
    EXPECT_FALSE(status.isFolder);
    EXPECT_FALSE(status.isReadOnly);
    EXPECT_EQ(status.size, 3u);
    EXPECT_EQ(status.lastWriteTime, written);
    EXPECT_EQ(status.lastAccessTime, accessed);
    EXPECT_NE(status.creationTime, 0u);

    SetReadOnlyEntry(temp.Path() + "t.bin", true);
    EXPECT_FALSE(SetFileTimes(temp.Path() + "t.bin", nullptr, &accessed));
    EXPECT_FALSE(QueryFileStatus(temp.Path() + "missing.bin", &status));
}

TEST(FileSystem, SetOpenFileSizeCutsAndExtends)
{
    ScopedTempFolder temp;
    temp.WriteFile("s.bin", "abcdef");
    FILE* file = OpenSystemFile(temp.Path() + "s.bin", "r+b");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(SetOpenFileSize(file, 2));
    std::fclose(file);
    EXPECT_EQ(temp.ReadFile("s.bin"), "ab");
}

TEST(FileSystem, ProgramAndTempFolders)
{
    EXPECT_EQ(GetProgramFilePath(), fs::canonical("/proc/self/exe").string());
    std::string tempFolder = GetTempFolderPath();
    ASSERT_FALSE(tempFolder.empty());
    EXPECT_EQ(tempFolder.back(), '/');
}

TEST(FileSystem, CurrentFolderChangesHowRelativeNamesResolve)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/here.txt", "x");
    std::string previous = fs::current_path().string();

    ASSERT_TRUE(SetCurrentFolder(temp.Path() + "DATA"));
    FileStatus status;
    EXPECT_TRUE(QueryFileStatus("HERE.txt", &status));
    ASSERT_TRUE(SetCurrentFolder(previous));
    EXPECT_FALSE(QueryFileStatus("HERE.txt", &status));
}

TEST(FileTime, UnixTimeConvertsBothWays)
{
    timespec epoch = {0, 0};
    EXPECT_EQ(UnixTimeToFileTime(epoch), 116444736000000000ULL);
    timespec back = FileTimeToUnixTime(116444736000000000ULL + 15);
    EXPECT_EQ(back.tv_sec, 0);
    EXPECT_EQ(back.tv_nsec, 1500);
}

TEST(FileTime, DosDateTimeIsLocalTimeOnBothSides)
{
    // Three hours east of UTC, so that a UTC "now" would come back shifted.
    const char* savedZone = std::getenv("TZ");
    std::string savedZoneText = savedZone ? savedZone : "";
    setenv("TZ", "XST-3", 1);
    tzset();

    // A zip member rewritten now must come back with the time it was given.
    uint16_t date = 0;
    uint16_t time = 0;
    GetDosDateTimeNow(&date, &time);
    uint64_t now = GetFileTimeNow();
    uint64_t decoded = DosDateTimeToFileTime(date, time);
    EXPECT_LE(decoded, now);
    EXPECT_LT(now - decoded, 30000000u);  // DOS times have two-second steps

    // 2005-06-07 08:09:10 local.
    uint16_t fixedDate = static_cast<uint16_t>((25 << 9) | (6 << 5) | 7);
    uint16_t fixedTime = static_cast<uint16_t>((8 << 11) | (9 << 5) | 5);
    uint16_t dateAgain = 0;
    uint16_t timeAgain = 0;
    FileTimeToDosDateTime(DosDateTimeToFileTime(fixedDate, fixedTime), &dateAgain, &timeAgain);
    EXPECT_EQ(dateAgain, fixedDate);
    EXPECT_EQ(timeAgain, fixedTime);
    EXPECT_EQ(DosDateTimeToFileTime(fixedDate, fixedTime), 127626053500000000ULL - 3 * 3600 * 10000000ULL);

    if (savedZone)
        setenv("TZ", savedZoneText.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A pipe, a socket or a link to a device in a file's place is refused with
// its reason before anything reads it: the open never waits (a pipe no one
// writes would hold it for ever), and a device is never read (/dev/zero
// would be read without end). A write never waits either (a pipe no one
// reads refuses it at once), and leaves the thing as it is.
TEST(FileSystem, WhatIsNotARegularFileIsNeverRead)
{
    ScopedTempFolder temp;
    for (const NotRegularKind kind : kNotRegularKinds)
    {
        SCOPED_TRACE(NotRegularKindName(kind));
        const std::string path = temp.Path() + "Stats.dat";
        ASSERT_TRUE(PutNotRegularFile(path, kind));
        const ReadRefusal refusal = FindReadRefusal(path);
        EXPECT_EQ(refusal.error, kNotRegularFileError) << "told as: " << refusal.Reason();
        EXPECT_EQ(refusal.Reason(), "it is not a regular file");
        EXPECT_FALSE(refusal.IsLinkToNothing());
        for (const char* mode : {"rb", "r+b"})
        {
            errno = 0;
            FILE* file = OpenSystemFile(path, mode);
            EXPECT_EQ(file, nullptr) << mode << ": opened to be read";
            if (file != nullptr)
                std::fclose(file);
            EXPECT_EQ(errno, kNotRegularFileError) << mode;
        }
        for (const char* mode : {"wb", "ab"})
        {
            if (FILE* file = OpenSystemFile(path, mode))
                std::fclose(file);
        }
        EXPECT_TRUE(IsNotRegularFileOfKind(path, kind)) << "not left as it was";
    }
}
