/*
 * Exercises the table that reads "Local.txt" and replaces registered English texts with their
 * translations. A test writes the file into a temporary folder or an archive, calls Load, then
 * reads the static texts below, because Load changes registered texts in place. Load also appends
 * the texts the file lacks, provided it found no faults and the file is a loose one. Faults reach
 * the user through message boxes, which ScopedMessageBoxCapture collects so that their wording and
 * number can be compared. The current folder and the registered texts belong to the whole process,
 * so the fixtures have to put both back for the next test.
 */
#include "engine/core/localization/localization_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/archives/mount_archives.h"
#include "engine/core/localization/localized_string.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/registered_texts_keeper.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/ui/message_box_capture.h"

// These three register themselves when constructed, before main runs, so the registry already
// holds them when any test loads a table. Their wording is the lookup key and must match the
// "ENGLISH:" lines in the tests letter for letter.
static CLocalizedString s_Plain("Localization test plain text");
static CLocalizedString s_WithComment("Localization test round", "Means level or stage");
static CLocalizedString s_Tokens("Localization test %d[Quantity] balls left");

namespace
{
// Every test works in a fresh current folder (the file is read by its plain
// name there).
class LocalizationTableTest : public ::testing::Test
{
protected:
    // The folder member already exists when SetUp runs. The old current folder has to be recorded
    // before the change, since TearDown has no other way back.
    void SetUp() override
    {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
        m_PreviousFolder = buffer;
        ASSERT_EQ(chdir(m_Folder.Path().c_str()), 0);
    }

    // Runs before the members are destroyed, so the process has already left the temporary folder
    // when the destructor of m_Folder runs.
    void TearDown() override { EXPECT_EQ(chdir(m_PreviousFolder.c_str()), 0); }

    ScopedTempFolder m_Folder;
    std::string m_PreviousFolder;
    // Load overwrites the static texts, while other tests, such as the one without a file, expect
    // them in English. The keeper also supplies the English originals for building the expected
    // template.
    RegisteredTextsKeeper m_Texts;
};

// A fresh current folder with "Data" as the data folder, for a "Local.txt"
// that is found only through the data folder or the archives.
class LocalizationFromDataTest : public ArchiveTestFolder
{
protected:
    RegisteredTextsKeeper m_Texts;
};

// What the table appends for every registered text it did not find.
std::string TemplateFor(const std::vector<CString>& texts)
{
    // The texts are matched to registry entries by index, so the list must be in registry order
    // and hold at least as many items as the registry. For example, "Localization test round" with
    // its comment gives "ENGLISH: Localization test round[END] (Means level or stage)", then
    // "LOCALIZED: Localization test round[END]" and a blank line.
    std::string expected;
    // Two places may show one text with one comment: the file holds it once.
    std::set<std::string> written;
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
    {
        std::string english = texts[i].GetText();
        // An empty text cannot serve as a key, so the template has no entry for it.
        if (english.empty())
            continue;
        // A null comment and an empty one are treated alike: nothing follows the end mark, not
        // even empty parentheses.
        std::string comment = registry[i].pComment && registry[i].pComment[0]
                                  ? std::string(" (") + registry[i].pComment + ")"
                                  : std::string();
        // The key includes the comment, so one English text with two different comments still
        // gives two entries, while an exact repeat is dropped.
        if (!written.insert(english + "[END]" + comment).second)
            continue;
        expected += "ENGLISH: " + english + "[END]" + comment + "\r\n";
        expected += "LOCALIZED: " + english + "[END]\r\n\r\n";
    }
    return expected;
}
}  // namespace

TEST_F(LocalizationTableTest, EntryWithoutCommentTranslatesARegisteredText)
{
    // The text was registered without a comment and the entry has none after its end mark, so the
    // two keys are equal.
    m_Folder.WriteFile("Local.txt",
                       "ENGLISH: Localization test plain text[END]\r\n"
                       "LOCALIZED: Texte simple[END]\r\n\r\n");
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    table.Load("Local.txt");
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
}

TEST_F(LocalizationTableTest, KeyWithACommentMatchesOnlyWithIt)
{
    // Both entries share their English text and differ only in the part after the end mark. On an
    // English line that part belongs to the key, while on a translation line it is dropped, which
    // is why "ignored after the mark" does not show up in the result. The lower-case prefixes of
    // the second entry show that their case does not matter.
    m_Folder.WriteFile("Local.txt",
                       "ENGLISH: Localization test round[END]\r\n"
                       "LOCALIZED: Without comment[END]\r\n"
                       "\r\n"
                       "english: Localization test round[END] (Means level or stage)\r\n"
                       "localized: Manche[END] ignored after the mark\r\n");
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_TRUE(table.Load("Local.txt"));
    EXPECT_STREQ(s_WithComment.GetText().GetText(), "Manche");

    CString uncommented("Localization test round");
    // Translate works in place on a text that was not registered. A null comment selects the entry
    // without one, so the same English words now give the first translation.
    table.Translate(uncommented, nullptr);
    EXPECT_STREQ(uncommented.GetText(), "Without comment");
}

TEST_F(LocalizationTableTest, MultiLineTextsJoinWithOneLineFeed)
{
    // A text runs until "[END]" in capitals. The lower-case "[end]" is ordinary text and must
    // survive in the key. Line breaks within a text are CR LF in the file but a single line feed
    // in memory, so the key looked up below contains "\n" only.
    m_Folder.WriteFile("Local.txt",
                       "ENGLISH: First line\r\n"
                       "second line[end] still text\r\n"
                       "third[END]\r\n"
                       "LOCALIZED: Erste\r\n"
                       "zweite[END]\r\n");
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_TRUE(table.Load("Local.txt"));
    CString text("First line\nsecond line[end] still text\nthird");
    table.Translate(text, nullptr);
    EXPECT_STREQ(text.GetText(), "Erste\nzweite");
}

TEST_F(LocalizationTableTest, EmptyFileBecomesATemplateOfEveryTextAndIsNotExtendedTwice)
{
    m_Folder.WriteFile("Local.txt", "");
    // Taken before Load, so the expected template is built from the English wording whatever Load
    // does to the texts.
    std::vector<CString> english = m_Texts.Originals();
    {
        // The inner scope ends the first table and its box capture before the file is compared and
        // before the second pair is created.
        CLocalizationTable table;
        ScopedMessageBoxCapture boxes;
        EXPECT_TRUE(table.Load("Local.txt"));
    }
    const std::string expected = TemplateFor(english);
    // The helper's own output is checked against literal entries first. If the registry were
    // empty, the expected text would be empty too, and the comparison with the file would prove
    // nothing.
    EXPECT_NE(expected.find("ENGLISH: Localization test round[END] (Means level or stage)\r\n"
                            "LOCALIZED: Localization test round[END]\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(expected.find("ENGLISH: Localization test plain text[END]\r\n"
                            "LOCALIZED: Localization test plain text[END]\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(m_Folder.ReadFile("Local.txt"), expected);

    CLocalizationTable second;
    ScopedMessageBoxCapture boxes;
    // Every text now has an entry, so the second load finds nothing missing and must leave the
    // file byte for byte the same.
    EXPECT_TRUE(second.Load("Local.txt"));
    EXPECT_EQ(m_Folder.ReadFile("Local.txt"), expected);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LocalizationTableTest, MissingFileCreatesNothingAndTextsStayEnglish)
{
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_FALSE(table.Load("Local.txt"));
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Localization test plain text");
    // access returns 0 when the file exists, so any other result means that Load did not create
    // one.
    EXPECT_NE(access("Local.txt", F_OK), 0);
}

TEST_F(LocalizationTableTest, TranslationMissingATokenIsReported)
{
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    // Called without a file, CheckTokens shows its report at once in a box of its own, with the
    // first argument as the line number. The bracketed name is part of the token, so the plain
    // "%d" in the translation does not stand in for "%d[Quantity]".
    table.CheckTokens(7, CString("%d[Quantity] balls and %s left, 100% sure"), CString("%d balls and %s left"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].caption.find("Error in localization text"), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Error in localization text at line 7.  Bad Localization.  Localized version of the string is "
              "missing the \"%d[Quantity]\" token  The problem occured in the line with english text of "
              "\"%d[Quantity] balls and %s left, 100% sure\"");
    EXPECT_TRUE(table.HasErrors());
}

TEST_F(LocalizationTableTest, TokenScanEdgeCases)
{
    struct Case
    {
        const char* english;
        const char* translation;
        // A call gives at most one report however many tokens differ: "%n%n%s%s" against "%s" and
        // "%d" still counts as 1.
        size_t reports;
    };
    // Tokens are compared in order and in full. "%%" is a literal percent sign, and a percent sign
    // that leads to no conversion letter, as in "50% ,", is plain text. In "50% off" the blank
    // counts as a flag, so "% o" is a token; "50% de remise" has "% d" in its place and is
    // reported. The same width with another letter, "%5.2f" against "%5.2s", also differs.
    const Case cases[] = {
        {"Ends with a percent %", "No token here", 0},
        {"50% , 10%. Done % !", "Nothing", 0},
        {"%d%% done", "%d%% fertig", 0},
        {"%d and %d", "%d only once", 1},
        {"%d and %d", "%d and %d", 0},
        {"Open %s[name", "x", 1},
        {"%s[score] points", "%s points", 1},
        {"%s[score] points", "points: %s[score]", 0},
        // The translation is filled as the English text is: the same
        // tokens, each once, in the same order.
        {"Your score of %s ranks number %d", "Rang %d mit %s", 1},
        {"Your score of %s ranks number %d", "%n%n%s%s", 1},
        {"%s ranks %d", "%s ranks %d of %s", 1},
        {"%5.2f km", "%5.2f km", 0},
        {"%5.2f km", "%5.2s km", 1},
        {"%s", "%1$s", 1},
        // What the formatter reads as a conversion counts, blank or not.
        {"50% off", "50% de remise", 1},
        {"50% off", "50% off", 0},
    };
    for (const Case& c : cases)
    {
        // A new table and capture for each case keep the box count from adding up over the loop.
        CLocalizationTable table;
        ScopedMessageBoxCapture boxes;
        table.CheckTokens(-1, CString(c.english), CString(c.translation));
        EXPECT_EQ(boxes.Boxes().size(), c.reports) << c.english << " -> " << c.translation;
    }

    // The switch is static and would stay off after this test, so the earlier value is put back at
    // the end. With the check on, "%d" against an empty translation would give a report.
    bool previous = CLocalizationTable::SetTokenCheckEnabled(false);
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    table.CheckTokens(-1, CString("%d"), CString(""));
    EXPECT_TRUE(boxes.Boxes().empty());
    CLocalizationTable::SetTokenCheckEnabled(previous);
}

// A person's damaged translation never stops the program: one report lists
// every fault, the entries the faults touch keep their English texts, the
// whole entries are taken, and nothing is appended to the file.
TEST_F(LocalizationTableTest, EveryBadEntryIsListedInOneReportAndKeepsItsEnglishText)
{
    const std::string text = "Stray line\r\n"
                             "\r\n"
                             "ENGLISH: Fine[END]\r\n"
                             "Not a translation line[END]\r\n"
                             "\r\n"
                             "ENGLISH: %d[Quantity] left[END]\r\n"
                             "LOCALIZED: left[END]\r\n"
                             "\r\n"
                             "ENGLISH: Localization test plain text[END]\r\n"
                             "LOCALIZED: Texte simple[END]\r\n";
    m_Folder.WriteFile("Local.txt", text);
    ScopedMessageBoxCapture boxes;
    CLocalizationTable table;
    EXPECT_FALSE(table.Load("Local.txt"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& report = boxes.Boxes()[0].text;
    // A result of 0 from find means that the report begins with this heading, so the count comes
    // before the list of faults.
    EXPECT_EQ(report.find("\"Local.txt\" holds 3 faults:\n"), 0u) << report;
    EXPECT_NE(report.find("line 1.  Was expecting to find a line starting with \"ENGLISH: \" but instead found \"Stray "
                          "line\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("line 4.  Was expecting to find a line starting with \"LOCALIZED: \" but instead found \"Not "
                          "a translation line[END]\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("line 7.  Bad Localization.  Localized version of the string is missing the "
                          "\"%d[Quantity]\" token"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nThese texts are shown in English."), std::string::npos) << report;
    CString fine("Fine");
    table.Translate(fine, nullptr);
    EXPECT_STREQ(fine.GetText(), "Fine");
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
    // Other registered texts have no entry in this file, so a load without faults would have added
    // them here.
    EXPECT_EQ(m_Folder.ReadFile("Local.txt"), text);
}

// Zeros over part of a translation (a block the disk lost) are a fault at
// the line that holds them, never a line passed over in silence; reading
// goes on after them.
TEST_F(LocalizationTableTest, ABlockOfZerosIsAFaultAndTheReadingGoesOnAfterIt)
{
    const std::string tail = "ENGLISH: Localization test plain text[END]\r\nLOCALIZED: Texte simple[END]\r\n\r\n";
    const std::string entry = "ENGLISH: Other[END]\r\nLOCALIZED: Autre[END]\r\n\r\n";
    std::string between = entry + std::string(512, '\0') + "\r\n" + tail;
    std::string over = entry + entry + entry + tail;
    over.replace(entry.size() + 9, entry.size(), entry.size(), '\0');
    const struct
    {
        const char* what;
        std::string text;
        int32_t line;
    } cases[] = {{"a line of zeros between entries", between, 4}, {"zeros over an entry", over, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The first case leaves the plain text translated. Unless it returns to English, the
        // second case would find "Texte simple" there even if its own load had done nothing.
        const RegisteredTextsKeeper englishAgainAfterEachCase;
        m_Folder.WriteFile("Local.txt", c.text);
        ScopedMessageBoxCapture boxes;
        CLocalizationTable table;
        EXPECT_FALSE(table.Load("Local.txt"));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const std::string& report = boxes.Boxes()[0].text;
        EXPECT_NE(report.find("at line " + std::to_string(c.line) + ".  Found NUL bytes"), std::string::npos) << report;
        EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
        EXPECT_EQ(m_Folder.ReadFile("Local.txt"), c.text);
    }
}

// The formatter reads a text's 8-bit form: a 16-bit translation (from a
// file in UTF-16) is checked as it reads, its code units' bytes, whose
// U+7325 is the bytes of "%s".
TEST_F(LocalizationTableTest, ASixteenBitTranslationIsCheckedAsTheFormatterReadsIt)
{
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    // The English text has no tokens, so the "%s" read from the two bytes is one too many and the
    // check returns false.
    EXPECT_FALSE(table.CheckTokens(-1, CString("Plain text"), CString(u"\u7325")));
    // An escape with a small u takes exactly four hex digits, so the "d" after 00f3 is a letter of
    // the word. No byte of these code units is a percent sign, so the 16-bit text passes.
    EXPECT_TRUE(table.CheckTokens(-1, CString("Plain text"), CString(u"\u0141\u00f3d\u017a")));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A translation that would be filled with values it does not expect keeps
// the English text; the file's one report lists it, and the start goes on.
TEST_F(LocalizationTableTest, ATranslationWithOtherTokensKeepsTheEnglishTextAndIsListed)
{
    m_Folder.WriteFile("Local.txt",
                       "ENGLISH: Localization test %d[Quantity] balls left[END]\r\n"
                       "LOCALIZED: %s %n Baelle[END]\r\n"
                       "\r\n"
                       "ENGLISH: Localization test plain text[END]\r\n"
                       "LOCALIZED: Texte simple[END]\r\n\r\n");
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_FALSE(table.Load("Local.txt"));
    EXPECT_STREQ(s_Tokens.GetText().GetText(), "Localization test %d[Quantity] balls left");
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "\"Local.txt\" holds 1 fault:\n"
              "Error in localization text at line 2.  Bad Localization.  Localized version of the string is missing "
              "the \"%d[Quantity]\" token  The problem occured in the line with english text of \"Localization test "
              "%d[Quantity] balls left\"\n"
              "These texts are shown in English.");

    CString later("Localization test %d[Quantity] balls left");
    // The rejected entry is not kept, so a later request for the same English text leaves it
    // unchanged and opens no further box.
    table.TranslateOne(later, nullptr);
    EXPECT_STREQ(later.GetText(), "Localization test %d[Quantity] balls left");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// No translation is that large: such a file is not read, its texts stay
// English, and it is left as it is.
TEST_F(LocalizationTableTest, AFileLargerThanAnyTranslationIsNotRead)
{
    m_Folder.WriteFile("Local.txt", "ENGLISH: Localization test plain text[END]\r\nLOCALIZED: Texte simple[END]\r\n");
    // This is 16777217 bytes, one more than the limit of 16 MiB. Growing the file keeps the valid
    // entry at its start, so the text staying English shows that the content was not used.
    const uintmax_t size = 16 * 1024 * 1024 + 1;
    std::filesystem::resize_file(m_Folder.Path() + "Local.txt", size);
    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_FALSE(table.Load("Local.txt"));
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Localization test plain text");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "\"Local.txt\" is larger than 16 MiB, more than any translation takes; the texts are shown in English.");
    EXPECT_EQ(std::filesystem::file_size(m_Folder.Path() + "Local.txt"), size);
}

TEST_F(LocalizationFromDataTest, FileInAnArchiveTranslatesAndIsNeverWritten)
{
    std::vector<TestZipMember> members = NamedMembers({"Local.txt"});
    members[0].data = "ENGLISH: Localization test plain text[END]\r\n"
                      "LOCALIZED: Texte simple[END]\r\n\r\n";
    WriteZip("Data.zip", members);
    MountArchives("Data");
    // The bytes are taken after mounting, so the later comparison covers what Load does and
    // nothing before it.
    const std::string archive = FileBytes("Data.zip");

    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    EXPECT_TRUE(table.Load("Local.txt"));
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
    // A text without an entry stays English and is no fault, which is why Load still returns true.
    EXPECT_STREQ(s_WithComment.GetText().GetText(), "Localization test round");
    // The missing texts stay in memory only: no loose file appears and the
    // archive is left alone.
    EXPECT_NE(access("Local.txt", F_OK), 0);
    // Both places a loose copy could appear are checked: the current folder and the data folder.
    EXPECT_NE(access("Data/Local.txt", F_OK), 0);
    EXPECT_EQ(FileBytes("Data.zip"), archive);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LocalizationFromDataTest, FileInTheDataFolderGetsTheMissingTextsAppended)
{
    const std::string entry = "ENGLISH: Localization test plain text[END]\r\n"
                              "LOCALIZED: Texte simple[END]\r\n\r\n";
    m_Folder.WriteFile("Data/Local.txt", entry);

    CLocalizationTable table;
    ScopedMessageBoxCapture boxes;
    // The plain name is not in the current folder, so Load finds the file in "Data" and must add
    // the missing texts there.
    EXPECT_TRUE(table.Load("Local.txt"));
    EXPECT_STREQ(s_Plain.GetText().GetText(), "Texte simple");
    const std::string written = FileBytes("Data/Local.txt");
    // The original entry has to remain unchanged at the front, as new entries only go after it.
    EXPECT_EQ(written.substr(0, entry.size()), entry);
    EXPECT_NE(written.find("ENGLISH: Localization test round[END] (Means level or stage)\r\n"
                           "LOCALIZED: Localization test round[END]\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(access("Local.txt", F_OK), 0);
}
