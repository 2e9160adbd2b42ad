#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/lists/file_name_twins.h"
#include "engine/core/strings/utf8_text.h"

// Of a folder's entries whose names read alike, one is listed: the one the
// program keeps something under, then the spelling not in UTF-8, then the
// composed UTF-8 one, then any other, the first by its bytes of two spelt
// alike; each other is named with the one
// listed in its place, and entries that read otherwise are all kept, in
// their order.

namespace file_name_twins {

std::vector<FolderEntry> EntriesNamed(const std::vector<std::string>& names)
{
    std::vector<FolderEntry> entries;
    for (const std::string& name : names)
        entries.push_back(FolderEntry{name, false, 0, 0});
    return entries;
}

std::vector<std::string> NamesOf(const std::vector<FolderEntry>& entries)
{
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

const std::string kLatin1 = "Caf\xE9";
const std::string kComposed = "Caf\xC3\xA9";
const std::string kDecomposed = "Cafe\xCC\x81";
// "Å" as the angstrom sign and as "A" with its ring apart: neither is the
// composed form, so the first by its bytes is kept.
const std::string kAngstromSign = "\xE2\x84\xAB";
const std::string kRingApart = "A\xCC\x8A";

TEST(FileNameTwins, OneOfTheNamesThatReadAlikeIsKeptAndEachOtherIsNamedWithIt)
{
    const struct
    {
        const char* what;
        std::vector<std::string> onDisk;
        std::vector<std::string> listed;
        std::vector<PassedOverTwin> passedOver;
        // The entry the program keeps something under (a set's record),
        // which is kept before any spelling; empty for none.
        std::string named;
    } cases[] = {
        {"Latin-1, composed and decomposed",
         {"A", kComposed, kDecomposed, kLatin1, "Z"},
         {"A", kLatin1, "Z"},
         {{kComposed, kLatin1}, {kDecomposed, kLatin1}},
         ""},
        {"composed and decomposed", {kDecomposed, kComposed}, {kComposed}, {{kDecomposed, kComposed}}, ""},
        {"decomposed and Latin-1", {kDecomposed, kLatin1}, {kLatin1}, {{kDecomposed, kLatin1}}, ""},
        {"two spellings neither composed",
         {kRingApart, kAngstromSign},
         {kRingApart},
         {{kAngstromSign, kRingApart}},
         ""},
        {"names that read otherwise",
         {"Cafe", kComposed, "caf\xC3\xA9", "Mine", "mine"},
         {"Cafe", kComposed, "caf\xC3\xA9", "Mine", "mine"},
         {},
         ""},
        {"the composed one named beside Latin-1",
         {kLatin1, kComposed},
         {kComposed},
         {{kLatin1, kComposed}},
         kComposed},
        {"the decomposed one named among three",
         {kComposed, kDecomposed, kLatin1},
         {kDecomposed},
         {{kComposed, kDecomposed}, {kLatin1, kDecomposed}},
         kDecomposed},
        {"a name of no twin named", {kLatin1, kComposed, "Z"}, {kLatin1, "Z"}, {{kComposed, kLatin1}}, "Z"},
    };
    for (const auto& c : cases)
    {
        std::vector<FolderEntry> entries = EntriesNamed(c.onDisk);
        const std::string named = c.named;
        const std::vector<PassedOverTwin> passedOver =
            KeepOneOfEachReading(entries, [&named](const std::string& name) { return name == named; });
        EXPECT_EQ(NamesOf(entries), c.listed) << c.what << ": another name is listed";
        ASSERT_EQ(passedOver.size(), c.passedOver.size()) << c.what;
        for (size_t i = 0; i < passedOver.size(); i++)
        {
            EXPECT_EQ(passedOver[i].name, c.passedOver[i].name) << c.what;
            EXPECT_EQ(passedOver[i].kept, c.passedOver[i].kept) << c.what;
        }
    }
}

// Each name is shown as read, the Latin-1 one as its letter: only the words
// on its spelling tell the two apart.
TEST(FileNameTwins, TheNoticeNamesBothFilesAsReadAndHowEachIsSpelt)
{
    EXPECT_EQ(ShownAsUtf8(PassedOverTwinNotice("Rounds/" + kDecomposed + ".VantrellZK", "Rounds/" + kLatin1 + ".VantrellZK")),
              "\"Rounds/" + kDecomposed +
                  ".VantrellZK\" is passed over: its name, spelt in decomposed UTF-8, reads "
                  "as that of \"Rounds/" +
                  kComposed +
                  ".VantrellZK\", spelt in Latin-1, and the game lists only one of "
                  "two names that read alike. Rename one of the two files to reach both.");
}

TEST(FileNameTwins, ANameReadsComposedWithEachByteBeyondUtf8ItsLatin1Letter)
{
    EXPECT_EQ(ComposedReading(kLatin1), kComposed);
    EXPECT_EQ(ComposedReading(kDecomposed), kComposed);
    EXPECT_EQ(ComposedReading(kComposed), kComposed);
    EXPECT_EQ(ComposedReading("Mine"), "Mine");
    EXPECT_FALSE(MayBeSpeltOtherwise("Mine.VantrellZK"));
    EXPECT_TRUE(MayBeSpeltOtherwise(kLatin1));
}

} // namespace file_name_twins
