#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/core/files/file_name.h"
#include "tests/support/files/name_bytes.h"

// A name is its bytes: it splits, joins and compares as a path, and never
// turns into a text or a C string by itself.

TEST(FileName, NeverBecomesATextOrACStringByItself)
{
    EXPECT_FALSE((std::is_convertible_v<CFileNameView, CString>));
    EXPECT_FALSE((std::is_convertible_v<CFileName, CString>));
    EXPECT_FALSE((std::is_convertible_v<CFileNameView, const char*>));
    EXPECT_FALSE((std::is_convertible_v<CFileName, const char*>));
    EXPECT_FALSE((std::is_convertible_v<CFileName, std::string>));
    // Nor does a text or a C string become a name unasked.
    EXPECT_FALSE((std::is_convertible_v<CString, CFileNameView>));
    EXPECT_FALSE((std::is_convertible_v<const char*, CFileNameView>));
    EXPECT_FALSE((std::is_convertible_v<const char*, CFileName>));
    // What the compiler refuses as an argument to "...".
    EXPECT_FALSE(std::is_trivially_copyable_v<CFileNameView>);
    EXPECT_FALSE(std::is_trivially_copyable_v<CFileName>);
}

TEST(FileName, SplitsAtTheLastSeparatorOfEitherKind)
{
    const struct
    {
        const char* name;
        const char* folder;
        const char* file;
        const char* stem;
        const char* extension;
        const char* withoutExtension;
    } cases[] = {
        {"Rounds/Caf\xC3\xA9.VantrellZK", "Rounds", "Caf\xC3\xA9.VantrellZK", "Caf\xC3\xA9", ".VantrellZK",
         "Rounds/Caf\xC3\xA9"},
        {"a\\b/c.d.txt", "a\\b", "c.d.txt", "c.d", ".txt", "a\\b/c.d"},
        {"x.y/plain", "x.y", "plain", "plain", "", "x.y/plain"},
        {"/top", "", "top", "top", "", "/top"},
        {"bare", "", "bare", "bare", "", "bare"},
        {"", "", "", "", "", ""},
        {"folder/", "folder", "", "", "", "folder/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CFileNameView name(c.name);
        EXPECT_STREQ(BytesOf(name.FolderPart()), c.folder);
        EXPECT_STREQ(BytesOf(name.FilePart()), c.file);
        EXPECT_STREQ(BytesOf(name.Stem()), c.stem);
        EXPECT_STREQ(BytesOf(name.Extension()), c.extension);
        EXPECT_STREQ(BytesOf(name.WithoutExtension()), c.withoutExtension);
        EXPECT_EQ(name.HasFolder(), c.folder[0] != 0);
    }
}

TEST(FileName, JoinsWithOneSeparator)
{
    EXPECT_STREQ(BytesOf(CFileName::Joined(CFileNameView("Rounds"), CFileNameView("x"))), "Rounds/x");
    EXPECT_STREQ(BytesOf(CFileName::Joined(CFileNameView("Rounds/"), CFileNameView("x"))), "Rounds/x");
    EXPECT_STREQ(BytesOf(CFileName::Joined(CFileNameView(""), CFileNameView("x"))), "x");
    EXPECT_STREQ(BytesOf(CFileName::Joined(CFileNameView("Rounds"), CFileNameView(""))), "Rounds/");
    CFileName path("Data");
    path.AppendPath(CFileNameView("\xD0\xA3\xD1\x80"));
    path.Append(CFileNameView(".txt"));
    EXPECT_STREQ(BytesOf(path), "Data/\xD0\xA3\xD1\x80.txt");
    // A name joined to itself holds both halves.
    path.AppendPath(path);
    EXPECT_STREQ(BytesOf(path), "Data/\xD0\xA3\xD1\x80.txt/Data/\xD0\xA3\xD1\x80.txt");
}

// Two names are one file only when spelt alike; as item names they sort
// and are found with ASCII letters folded, and nothing else.
TEST(FileName, ComparesByteForByteAndAsItemNamesWithAsciiCaseFolded)
{
    const CFileNameView composed("Caf\xC3\xA9");
    const CFileNameView decomposed("Cafe\xCC\x81");
    const CFileNameView latin1("Caf\xE9");
    EXPECT_FALSE(composed == decomposed);
    EXPECT_FALSE(composed == latin1);
    EXPECT_TRUE(composed == CFileName(composed));
    EXPECT_TRUE(CFileNameView("Mine").IsSameItemName(CFileNameView("mINE")));
    EXPECT_FALSE(CFileNameView("Mine") == CFileNameView("mine"));
    EXPECT_FALSE(CFileNameView("\xD0\xA3").IsSameItemName(CFileNameView("\xD1\x83")));
    EXPECT_LT(CFileNameView("_a").CompareAsItemNames(CFileNameView("B")), 0);
    EXPECT_GT(CFileNameView("b").CompareAsItemNames(CFileNameView("A")), 0);
}

TEST(FileName, AnswersWhereItLiesAndWhatItHolds)
{
    const CFileNameView name("Common/Ice\\Blue");
    EXPECT_TRUE(name.LiesIn(CFileNameView("Common")));
    // A "\\" is a letter of a name, no folder's end.
    EXPECT_FALSE(name.LiesIn(CFileNameView("Common/Ice")));
    EXPECT_STREQ(BytesOf(name.FilePart()), "Ice\\Blue");
    EXPECT_STREQ(BytesOf(CFileNameView("Rounds/AC\\DC.VantrellZK").Stem()), "AC\\DC");
    EXPECT_STREQ(BytesOf(CFileNameView("a.b\\c").Extension()), ".b\\c");
    EXPECT_FALSE(CFileNameView("AC\\DC").HasFolder());
    EXPECT_STREQ(BytesOf(CFileNameView("Weapons\\Cannon").ReferencedFilePart()), "Cannon");
    EXPECT_FALSE(name.LiesIn(CFileNameView("Comm")));
    EXPECT_FALSE(name.LiesIn(CFileNameView("common")));
    EXPECT_TRUE(name.ContainsNoCase("ice\\b"));
    EXPECT_FALSE(name.ContainsNoCase("red"));
    EXPECT_TRUE(CFileNameView("!None").IsPlaceholder());
    EXPECT_FALSE(name.IsPlaceholder());
    EXPECT_STREQ(BytesOf(CFileNameView("-Red").WithoutPrefix("-")), "Red");
    EXPECT_STREQ(BytesOf(CFileNameView("Red").WithoutPrefix("-")), "Red");
    EXPECT_TRUE(CFileNameView("a/b.TXT").HasExtension(".txt"));
    EXPECT_FALSE(CFileNameView("a.txt/b").HasExtension(".txt"));
}

// An owned name keeps its bytes whatever happens to what it was made from,
// and a view of it reads them while it lives.
TEST(FileName, AnOwnedNameKeepsItsBytes)
{
    CFileName kept;
    EXPECT_TRUE(kept.IsEmpty());
    {
        std::string bytes = "Rounds/\xE6\x97\xA5\xE6\x9C\xAC";
        const CFileName made(bytes);
        bytes.assign(bytes.size(), 'x');
        kept = made;
    }
    const CFileName copy(kept);
    kept = CFileNameView("other");
    EXPECT_STREQ(BytesOf(copy), "Rounds/\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(copy.GetByteLength(), 13u);
    const CFileNameView view = copy;
    EXPECT_STREQ(BytesOf(view.FilePart()), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_STREQ(BytesOf(kept), "other");
    // A name set from a view of its own bytes keeps them.
    kept = kept.FilePart();
    EXPECT_STREQ(BytesOf(kept), "other");
    kept.Empty();
    EXPECT_TRUE(kept.IsEmpty());
}
