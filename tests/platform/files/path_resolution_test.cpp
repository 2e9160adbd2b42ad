#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/files/file_system.h"
#include "engine/platform/files/path_resolution.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace fs = std::filesystem;

static int CountEntries(const std::string& folder)
{
    int count = 0;
    for (auto& entry : fs::directory_iterator(folder))
    {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(PathResolution, NormalizesSeparators)
{
    EXPECT_EQ(NormalizeSeparators("a\\\\b//c\\d"), "a/b/c/d");
    EXPECT_EQ(NormalizeSeparators("//x"), "/x");
    EXPECT_EQ(NormalizeSeparators(".\\Config.INI"), "./Config.INI");
}

TEST(PathResolution, OpensAFileNamedInAnyCaseWithEitherSeparator)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/Resources/Bricks/Red.TGA", "red");

    FILE* file = OpenSystemFile(temp.Path() + "data\\resources/bricks//red.tga", "rb");
    ASSERT_NE(file, nullptr);
    char bytes[4] = {};
    EXPECT_EQ(std::fread(bytes, 1, 3, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(bytes, "red");
}

TEST(PathResolution, CreationReusesTheExistingSpellingOfEachFolder)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/Resources/Bricks/Red.TGA", "red");

    EXPECT_TRUE(CreateSingleFolder(temp.Path() + "DATA/Resources/New"));
    FILE* file = OpenSystemFile(temp.Path() + "DATA/Resources/New/x.txt", "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);

    EXPECT_EQ(CountEntries(temp.Path()), 1);
    EXPECT_TRUE(fs::exists(temp.Path() + "Data/Resources/New/x.txt"));
}

TEST(PathResolution, ExactNameWinsAndOtherwiseTheFirstInSortedOrder)
{
    ScopedTempFolder temp;
    temp.WriteFile("readme.TXT", "lower");
    temp.WriteFile("README.txt", "upper");
    temp.WriteFile("ReadMe.txt", "exact");

    EXPECT_EQ(ResolveSystemPath(temp.Path() + "ReadMe.txt"), temp.Path() + "ReadMe.txt");
    // Equal when folded; the bytes on disk decide, upper case first.
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "readme.txt"), temp.Path() + "README.txt");
}

// A "\\" is a letter of an entry so spelt, in any letter case of the rest;
// where no entry is so spelt, a stored reference's "\\" parts its folders
// when it leads into a folder that stands (or from "." or ".."), into new
// ones too; any other "\\" is a letter of a new entry, made as spelt.
TEST(PathResolution, ABackslashIsALetterOfAnEntrySoSpeltElseAStoredReferencesFolderMark)
{
    ScopedTempFolder temp;
    temp.WriteFile("Rounds/AC\\DC.VantrellZK", "set");
    temp.WriteFile("Rounds/a\\b", "file");
    temp.WriteFile("Rounds/a/b", "folder");
    temp.WriteFile("Rounds/Plain", "a file, no folder");
    temp.WriteFile("Data/Sequences/Idle/Properties.txt", "idle");
    const struct
    {
        const char* name;
        const char* resolved;
        // Whether a "\\" of the name below the test's folder ends a folder.
        bool readAsFolders;
    } cases[] = {
        {"Rounds/AC\\DC.VantrellZK", "Rounds/AC\\DC.VantrellZK", false},
        {"rounds/ac\\dc.vantrellzk", "Rounds/AC\\DC.VantrellZK", false},
        {"Rounds/a\\b", "Rounds/a\\b", false},
        {"Rounds\\a\\b", "Rounds/a/b", true},
        {"Data\\Sequences\\Idle\\PROPERTIES.TXT", "Data/Sequences/Idle/Properties.txt", true},
        {"data\\New\\x.txt", "Data/New/x.txt", true},
        {"Rounds/.\\Set.VantrellZK", "Rounds/./Set.VantrellZK", true},
        {"Rounds/a\\c", "Rounds/a/c", true},
        {"Rounds/New\\Set.VantrellZK", "Rounds/New\\Set.VantrellZK", false},
        {"Rounds/\\Lead.VantrellZK", "Rounds/\\Lead.VantrellZK", false},
        {"Rounds/Plain\\x", "Rounds/Plain\\x", false},
        {"Rounds/New/a\\b", "Rounds/New/a\\b", false},
        // Once a stored reference, every "\\" of the name parts folders.
        {"Rounds\\New/a\\b", "Rounds/New/a/b", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ResolveSystemPath(temp.Path() + c.name), temp.Path() + c.resolved) << c.name;
        EXPECT_EQ(ReadsABackslashAsAFolderEnd(temp.Path(), c.name), c.readAsFolders) << c.name;
    }
    // Another system's path from its root, and the settings' names.
    EXPECT_EQ(ResolveSystemPath("\\x\\y"), "/x/y");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "Missing/.\\Config.INI"), temp.Path() + "Missing/./Config.INI");
    FILE* file = OpenSystemFile(temp.Path() + "Rounds/AC\\DC.VantrellZK", "rb");
    ASSERT_NE(file, nullptr) << "a name holding a backslash does not open";
    std::fclose(file);
}

TEST(PathResolution, SeesEntriesMadeBehindItsBack)
{
    ScopedTempFolder temp;
    temp.WriteFile("Sounds/Hit.wav", "1");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "sounds/HIT.WAV"), temp.Path() + "Sounds/Hit.wav");

    // Another program adds a file; the folder's new modification time makes
    // the cached listing stale.
    temp.WriteFile("Sounds/Miss.wav", "2");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "sounds/MISS.WAV"), temp.Path() + "Sounds/Miss.wav");
}

TEST(PathResolution, SeesAnEntryMadeWithinTheSameClockTick)
{
    ScopedTempFolder temp;
    temp.WriteFile("Sounds/Hit.wav", "1");
    const std::string folder = temp.Path() + "Sounds";
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "sounds/HIT.WAV"), temp.Path() + "Sounds/Hit.wav");

    // A coarse file-system clock stamps the folder with the time it already had.
    const fs::file_time_type stamped = fs::last_write_time(folder);
    temp.WriteFile("Sounds/Miss.wav", "2");
    fs::last_write_time(folder, stamped);
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "sounds/MISS.WAV"), temp.Path() + "Sounds/Miss.wav");
}

// A name in the other spelling of a file's name (Latin-1 for UTF-8, and
// the UTF-8 an earlier version stored for a file named in Latin-1) leads
// to the file where no file is spelt so; a name on disk leads to itself,
// and a new one is made as spelt, a path the system handed over included.
TEST(PathResolution, LatinOneNamesMeetUtf8NamesOnDiskAndNewNamesKeepTheirBytes)
{
    ScopedTempFolder temp;
    temp.WriteFile("Caf\xC3\xA9.txt", "x");
    temp.WriteFile("No\xEBl.txt", "x");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "CAF\xE9.TXT"), temp.Path() + "Caf\xC3\xA9.txt");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "No\xC3\xABl.txt"), temp.Path() + "No\xEBl.txt");
    EXPECT_EQ(ResolveSystemPath(temp.Path() + "New\xE9/a.txt"), temp.Path() + "New\xE9/a.txt")
        << "a new folder named in Latin-1 is not made under its own bytes";

    temp.WriteFile("No\xC3\xABl.txt", "x");
    for (const char* name : {"No\xEBl.txt", "No\xC3\xABl.txt"})
        EXPECT_EQ(ResolveSystemPath(temp.Path() + name), temp.Path() + name) << name << " leads to its twin";
}
