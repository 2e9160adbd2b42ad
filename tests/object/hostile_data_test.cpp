/*
 * Swaps one piece of a good object's stored form for a damaged one and checks that reading it ends
 * in the expected way. Each row of kCases names the form, the piece, its replacement and the
 * outcome, and one parameterised test runs them all. Text that must be fatal is loaded from a real
 * file in a child process, other text is read from memory and its object inspected, and binary
 * data is judged by the reader's answer alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/object/object_files.h"
#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace
{
// Damaged data starts from a good object of every kind: its text (the
// fixture) or its binary form.
enum class Form { TEXT, BINARY };
// FATAL ends the program with a report, REFUSED makes the reader answer false and carry on, and
// READS gives a usable object. REFUSED is for binary cases only: the text branch treats whatever
// is not FATAL as READS.
enum class Outcome { FATAL, REFUSED, READS };

struct HostileCase
{
    const char* name;
    Form form;
    // Replaces the first occurrence of the good part by the damaged one.
    std::string good;
    std::string damaged;
    Outcome outcome;
    // FATAL: the report; READS: what the object must hold.
    const char* report;
    // Required for a text case that READS, since calling an empty std::function throws. Binary
    // cases do not call it.
    std::function<void(const CTestCompositeWithBlob&)> check;
};

std::string FixtureText()
{
    // The text is returned by value, so it outlives the temporary folder.
    ScopedTempFolder folder;
    folder.CopyFixture("object/composite_kinds.txt");
    return folder.ReadFile("object/composite_kinds.txt");
}

CTestCompositeWithBlob* NewFilled()
{
    std::unique_ptr<CObject> object = ObjectFromText(FixtureText());
    // The cast is unchecked and relies on the fixture naming CTestCompositeWithBlob as its class.
    // The caller owns the result.
    return static_cast<CTestCompositeWithBlob*>(object.release());
}

std::string Damaged(const std::string& data, const HostileCase& c)
{
    std::string damaged = data;
    const size_t at = damaged.find(c.good);
    // Without this check a changed fixture could lack the good part, and the case would then test
    // undamaged data.
    EXPECT_NE(at, std::string::npos) << c.good;
    if (at != std::string::npos)
        damaged.replace(at, c.good.size(), c.damaged);
    return damaged;
}

void LoadFile(const std::string& text)
{
    ScopedTempFolder folder;
    // The fatal reports name the damaged file, so this name must agree with the patterns in
    // kCases.
    folder.WriteFile("Hostile.txt", text);
    delete LoadObjectFromFile((folder.Path() + "Hostile.txt").c_str(), 0, false, nullptr);
}

// Makes a failing case print its name instead of its raw bytes. GoogleTest finds it by argument
// lookup, so it has to stay in the namespace of HostileCase.
void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

class HostileData : public testing::TestWithParam<HostileCase>
{
};

// Counts are tested on both sides of their bound: 1000000 elements still read, 1000001 are fatal,
// and so are negative ones.
const HostileCase kCases[] = {
    {"NegativeItemCount", Form::TEXT, "Item Count=3", "Item Count=-1", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Scores\" .*element count", nullptr},
    {"HugeItemCount", Form::TEXT, "Item Count=3", "Item Count=2147483647", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Scores\" .*element count", nullptr},
    {"CountAboveAMillion", Form::TEXT, "Item Count=3", "Item Count=1000001", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Scores\" .*element count", nullptr},
    {"ObjectArrayCountAboveAMillion", Form::TEXT, "Array Count=2", "Array Count=1000001", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Levels\" .*element count", nullptr},
    {"CountOfAMillion", Form::TEXT, "Item Count=3", "Item Count=1000000", Outcome::READS, nullptr,
     [](const CTestCompositeWithBlob& object) {
         // The block still lists just three values. The declared count decides the array's size,
         // and the values present keep their places, so the third is still 30.
         EXPECT_EQ(object.m_ScoreCount, 1000000u);
         EXPECT_EQ(object.m_pScores[2], 30);
     }},
    {"NegativeObjectArrayCount", Form::TEXT, "Array Count=2", "Array Count=-1", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Levels\" .*element count", nullptr},
    {"NegativeBlobCount", Form::TEXT, "=3 bytes", "=-1 bytes", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Compressed Thumbnail\" .*byte count", nullptr},
    {"HugeBlobCount", Form::TEXT, "=3 bytes", "=2147483647 bytes", Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Compressed Thumbnail\" .*byte count", nullptr},
    {"EscapeAtTheEndOfABlobLine", Form::TEXT, "!&!\"!#", "A!\r\n\t\tBC", Outcome::READS, nullptr,
     [](const CTestCompositeWithBlob& object) {
         // The escape character stands last on its line. The line break and tabs behind it must
         // not become data, so exactly three bytes come out.
         ASSERT_EQ(object.m_ThumbnailSize, 3u);
         EXPECT_EQ(std::string(reinterpret_cast<char*>(object.m_pThumbnail), 3), "ABC");
     }},
    {"BlankLineInsideAnArrayBlock", Form::TEXT, "Item Count=3\r\n", "Item Count=3\r\n\r\n\t\t\r\n", Outcome::READS,
     nullptr,
     [](const CTestCompositeWithBlob& object) {
         // Blank lines neither count as elements nor end the block, so the arrays keep their full
         // counts.
         EXPECT_EQ(object.m_ScoreCount, 3u);
         EXPECT_EQ(object.m_pScores[2], 30);
         EXPECT_EQ(object.m_NameCount, 2u);
     }},
    {"MultiLineTextWithAClosingBraceLine", Form::TEXT, "First line\nSecond line",
     "UNICODE-HEX<61000A007D000A006200>", Outcome::READS, nullptr,
     [](const CTestCompositeWithBlob& object) {
         // A closing brace alone on a line would look like the end of a block, which is why this
         // text is stored escaped. The checks on other properties show that reading did not stop
         // early.
         EXPECT_EQ(object.m_Notes.Compare("a\n}\nb"), 0);
         EXPECT_EQ(object.m_Outline.GetCount(), 3u);
         EXPECT_EQ(object.m_Sound, 2);
     }},
    // An array of object pointers takes a line with its own name but not
    // "Array" as one element read inline; the element's class claims no
    // such line and hands it back. The line is dropped, not met forever.
    {"ArrayOfPointersNamedWithoutItsBlock", Form::TEXT,
     "\tShapes=Array\r\n\t{\r\n\t\tItem Count=2\r\n\t\tShape=CTestCircle\r\n\t\t{\r\n\t\t\tSides=0\r\n"
     "\t\t\tRadius=2.5\r\n\t\t}\r\n\t\tShape=CTestSquare\r\n\t\t{\r\n\t\t\tSides=4\r\n\t\t\tSide Length=10\r\n"
     "\t\t}\r\n\t}\r\n",
     "\tShapes=CTestCircle\r\n", Outcome::READS, nullptr,
     [](const CTestCompositeWithBlob& object) {
         // Both dropping the line and keeping one element are accepted; what matters is that
         // reading ends and the other properties arrive.
         EXPECT_LE(object.m_ShapeCount, 1u);
         EXPECT_EQ(object.m_Totals.m_BricksDestroyed, 1234);
         EXPECT_EQ(object.m_Sound, 2);
     }},
    {"ObjectPointerNamingAnUnrelatedClass", Form::BINARY, CountedString("CTestSquare") + LittleEndianWord(0x41D80000),
     CountedString("CTestUnrelated") + LittleEndianWord(0x41D80000), Outcome::REFUSED, nullptr, nullptr},
    {"LibraryItemMissingFromTheList", Form::BINARY, CountedString("Ring.wav"), CountedString("Lost.wav"),
     Outcome::REFUSED, nullptr, nullptr},
    // Names and texts are bounded where they are read: one past the bound
    // makes the file damaged, one at it reads.
    {"NameLongerThanAnyName", Form::TEXT, "Name=Ada", "Name=" + std::string(16385, 'x'), Outcome::FATAL,
     "Fatal Error.*Hostile.txt.*\" is damaged: the value of \"Name\" is longer than any name the game reads "
     "\\(16384 characters\\)",
     nullptr},
    {"NameAsLongAsANameMayBe", Form::TEXT, "Name=Ada", "Name=" + std::string(16384, 'x'), Outcome::READS, nullptr,
     [](const CTestCompositeWithBlob& object) {
         // The bound is inclusive: 16384 characters read in full, while 16385 are fatal in the
         // case above.
         ASSERT_EQ(object.m_NameCount, 2u);
         EXPECT_EQ(std::string(object.m_pNames[1]), std::string(16384, 'x'));
     }},
    {"TextLongerThanAnyText", Form::TEXT, "Second line", std::string(256 * 1024, 'x'), Outcome::FATAL,
     "Fatal Error.*Hostile.txt\" is damaged: the value of \"Notes\" is longer than any text the game reads",
     nullptr},
    {"LibraryItemNameLongerThanAnyItemName", Form::BINARY, CountedString("Ring.wav"),
     CountedString(std::string(300, 'x')), Outcome::REFUSED, nullptr, nullptr},
};

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, HostileData, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });
}

TEST_P(HostileData, GivesTheSoundResult)
{
    const HostileCase& c = GetParam();
    if (c.form == Form::BINARY)
    {
        // The binary form leaves the blob out: its holder's base class.
        std::unique_ptr<CTestCompositeWithBlob> filled(NewFilled());
        CTestComposite source;
        source.CopyFrom(*filled);
        CTestComposite read;
        // The damage is done to the bytes just written, so the good part of a binary case has to
        // match the writer's layout exactly.
        const bool answer = ReadObjectBinary(&read, Damaged(ObjectBinary(&source), c));
        EXPECT_EQ(answer, c.outcome == Outcome::READS);
        return;
    }

    std::string text = FixtureText();
    // The name is a plain character pointer; building a string makes this compare the text and not
    // two addresses.
    if (c.name == std::string("MultiLineTextWithAClosingBraceLine"))
    {
        // The writer chose the escape for such a text; show it and read it.
        std::unique_ptr<CTestCompositeWithBlob> filled(NewFilled());
        filled->m_Notes = "a\n}\nb";
        text = ObjectText(filled.get());
        // Here the writer itself must produce the escaped form, so the text already holds the
        // "damaged" part and Damaged is not called.
        EXPECT_NE(text.find(c.damaged), std::string::npos);
    }
    else
    {
        text = Damaged(text, c);
    }
    if (c.outcome == Outcome::FATAL)
    {
        // The report is a regular expression searched for in the child's error output, so it may
        // match just part of it.
        EXPECT_EXIT(LoadFile(text), testing::ExitedWithCode(255), c.report);
        return;
    }
    std::unique_ptr<CObject> object = ObjectFromText(text);
    ASSERT_NE(object, nullptr);
    c.check(static_cast<const CTestCompositeWithBlob&>(*object));
}

// Seventy-seven bytes declaring two hundred million elements must not cost
// seconds of reading and gigabytes of memory: the count alone is fatal.
TEST(HostileText, AHugeDeclaredCountEndsInTheFatalReport)
{
    const std::string text = "CTestCompositeWithBlob\r\n{\r\n\tScores=Array\r\n\t{\r\n\t\tItem Count=200000000\r\n\t}\r\n}\r\n";
    // Keeps the size stated above true if the text is ever edited.
    ASSERT_EQ(text.size(), 77u);
    // The block holds no elements at all, so the report can come from nothing but the declared
    // count, which is 200 times the bound of a million.
    EXPECT_EXIT(LoadFile(text), testing::ExitedWithCode(255), "Fatal Error.*\"Scores\" .*element count");
}
