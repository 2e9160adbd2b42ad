/*
 * Checks how names are matched against wildcard patterns and how a folder is searched with them. A
 * table of patterns and names goes to MatchesWildcard directly. The other tests write files into a
 * temporary folder, hand SearchFolder a path whose last part is the pattern, and look at the
 * entries it returns. Those come sorted, with "." and ".." among them when the pattern fits, so
 * some checks go by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/files/directory_search.h"
#include "engine/platform/files/file_time.h"
#include "engine/platform/files/path_resolution.h"
#include "tests/support/files/scoped_temp_folder.h"

struct WildcardCase
{
    const char* pattern;
    const char* name;
    bool matches;
};

class WildcardMatching : public testing::TestWithParam<WildcardCase>
{
};

TEST_P(WildcardMatching, FollowsTheDirectorySearchRules)
{
    const WildcardCase& c = GetParam();
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
}

// "*." takes only names without a dot, while "*.*" takes README too and "Red*.*" takes plain Red.
// "*.tga" still needs its dot, so tga alone fails, and "?at.txt" fails on at.txt because "?" must
// stand for something. Only ASCII letters are folded: t matches T, but the byte C9 does not match
// E9.
INSTANTIATE_TEST_SUITE_P(Patterns, WildcardMatching,
                         testing::Values(WildcardCase{"*.*", "README", true}, WildcardCase{"*.*", "a.b.c", true},
                                         WildcardCase{"*", "x.txt", true}, WildcardCase{"*.", "README", true},
                                         WildcardCase{"*.", "a.txt", false}, WildcardCase{"*.tga", "X.TGA", true},
                                         WildcardCase{"*.tga", "X.TGAX", false}, WildcardCase{"*.tga", "tga", false},
                                         WildcardCase{"Red*.*", "Red", true}, WildcardCase{"Red*.*", "RedBrick.tga", true},
                                         WildcardCase{"?at.txt", "Cat.txt", true}, WildcardCase{"?at.txt", "at.txt", false},
                                         WildcardCase{"a*b*c", "aXXbYYc", true}, WildcardCase{"a*b*c", "aXXbYY", false},
                                         WildcardCase{"Hit.wav", "HIT.WAV", true}, WildcardCase{"\xC9t\xE9", "\xC9T\xE9", true},
                                         WildcardCase{"\xC9t\xE9", "\xE9t\xE9", false},
                                         // A name holding the pattern's own "*": the run still runs.
                                         WildcardCase{"*.txt", "*f.txt", true}, WildcardCase{"a*z", "a*bz", true},
                                         // "?" is one letter, however many bytes UTF-8 gives it.
                                         WildcardCase{"?.txt", "\xD0\xAF.txt", true},
                                         WildcardCase{"??.txt", "\xD0\xAF.txt", false},
                                         WildcardCase{"?.txt", "\xF0\x9F\x8E\xB2.txt", true}));

// Keeps the order of the entries, so comparing the result with a list checks the sorting too.
static std::vector<std::string> NamesOf(const std::vector<FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

TEST(DirectorySearch, ListsMatchesSortedByFoldedName)
{
    ScopedTempFolder temp;
    for (const char* name : {"b.txt", "A.TXT", "c", "_under.txt", "Zed.txt"})
        temp.WriteFile(std::string("Folder/") + name, "x");

    // The order shows that names are folded to upper case for sorting: "_" is 0x5F, after "Z"
    // (0x5A) but before "a" (0x61), so folding to lower case would put _under.txt first. The
    // folder itself is found as "folder" though it was written as "Folder".
    EXPECT_EQ(NamesOf(SearchFolder(temp.Path() + "folder/*.txt")),
              (std::vector<std::string>{"A.TXT", "b.txt", "Zed.txt", "_under.txt"}));
    EXPECT_EQ(NamesOf(SearchFolder(temp.Path() + "Folder\\*.")), (std::vector<std::string>{".", "..", "c"}));
}

// Names on disk in any letters are listed each under its own bytes, and
// each leads back to its own file: a name another program wrote in Latin-1
// (no UTF-8), beside the same name in UTF-8, composed and with its accent
// apart, is four files listed and reached each.
TEST(DirectorySearch, NamesInAnyLettersAreListedUnderTheirOwnBytesAndLeadBackToTheirFiles)
{
    ScopedTempFolder temp;
    const char* const names[] = {
        "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8.VantrellZK",
        "\xD0\x94\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB3\xD0\xB8.VantrellZK",
        "\xE6\x97\xA5\xE6\x9C\xAC.VantrellZK",
        "\xF0\x9F\x8E\xB2.VantrellZK",
        "Caf\xE9.VantrellZK",
        "Caf\xC3\xA9.VantrellZK",
        "Cafe\xCC\x81.VantrellZK",
        "Ma\xEFson.VantrellZK",
    };
    for (const char* name : names)
        temp.WriteFile(std::string("Rounds/") + name, name);
    const std::vector<std::string> listed = NamesOf(SearchFolder(temp.Path() + "Rounds/*.VantrellZK"));
    for (const char* name : names)
    {
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end())
            << "\"" << name << "\" is not listed under its own bytes";
        EXPECT_EQ(ResolveSystemPath(temp.Path() + "Rounds/" + name), temp.Path() + "Rounds/" + name)
            << "the name listed as \"" << name << "\" does not lead back to its own file";
    }
    // The loop proves that each name is listed at least once; the count rules out repeats and
    // extra entries.
    EXPECT_EQ(listed.size(), std::size(names)) << "names were listed as one, or more than once";
}

// A pattern is matched against each name as it reads: "Caf\xC3\xA9*" in
// UTF-8 finds the file another program named in Latin-1 ("Caf\xE9.txt"),
// in any ASCII letter case, and "Caf\xE9*" in Latin-1 the one in UTF-8.
TEST(DirectorySearch, APatternFindsANameThatReadsAsItDoesWhateverItsBytes)
{
    ScopedTempFolder temp;
    temp.WriteFile("Notes/Caf\xE9.txt", "latin-1");
    temp.WriteFile("Notes/Ma\xC3\xAFson.txt", "utf-8");
    temp.WriteFile("Notes/Other.txt", "x");
    // Each case must find its one file and no other. The first three go from a UTF-8 pattern to a
    // Latin-1 name, the last the other way.
    const struct
    {
        const char* pattern;
        std::vector<std::string> found;
    } cases[] = {
        {"Caf\xC3\xA9*", {"Caf\xE9.txt"}},
        {"CAF\xC3\xA9.TXT", {"Caf\xE9.txt"}},
        {"*\xC3\xA9.txt", {"Caf\xE9.txt"}},
        {"Ma\xEFson.*", {"Ma\xC3\xAFson.txt"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NamesOf(SearchFolder(temp.Path() + "Notes/" + c.pattern)), c.found)
            << "the pattern \"" << c.pattern << "\" was matched against the listed bytes, not their reading";
}

TEST(DirectorySearch, EntriesCarryFolderFlagSizeAndWriteTime)
{
    ScopedTempFolder temp;
    temp.WriteFile("Data/Sub/x", "");
    temp.WriteFile("Data/five.bin", "12345");
    uint64_t now = GetFileTimeNow();

    std::vector<FolderEntry> entries = SearchFolder(temp.Path() + "Data/*.*");
    // "*.*" takes Sub, which has no dot, and also "." and "..", which sort first. That leaves
    // five.bin at position 2 and Sub at position 3.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].name, "five.bin");
    EXPECT_FALSE(entries[2].isFolder);
    EXPECT_EQ(entries[2].size, 5u);
    // Ten seconds of 100-ns units either way.
    EXPECT_NEAR(static_cast<double>(entries[2].lastWriteTime), static_cast<double>(now), 1e8);
    EXPECT_EQ(entries[3].name, "Sub");
    EXPECT_TRUE(entries[3].isFolder);
}

TEST(DirectorySearch, EmptyFolderStillAnswersAndMissingFolderDoesNot)
{
    ScopedTempFolder temp;
    temp.WriteFile("Empty/.keep", "");
    // An existing folder gives at least one entry, even when named in other letter case. A missing
    // folder gives an empty list, and so does a path that ends in its slash, which holds no
    // pattern to match.
    EXPECT_FALSE(SearchFolder(temp.Path() + "empty/*.*").empty());
    EXPECT_TRUE(SearchFolder(temp.Path() + "Missing/*.*").empty());
    EXPECT_TRUE(SearchFolder(temp.Path() + "Empty/").empty());
}
