/*
 * Checks the full text of the report that FindOrFail gives for a missing name, and that the
 * process then exits with 255. Each case runs in a child process, which stores the expected text,
 * installs CompareReport as the message box sink and looks up the missing key. The sink compares
 * the report for plain equality and writes a short verdict to stderr, which is what the parent
 * matches. The long text with its line breaks thus never has to be written as a regular
 * expression.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/lists/virtual_array.h"
#include "engine/platform/display/message_box.h"
#include "tests/support/files/test_name_list.h"

// What the death test's child compares the report with; the child says on
// stderr whether it matched, which the parent can see.
static std::string s_ExpectedCaption;
static std::string s_ExpectedText;

// Writes its verdict instead of using an assertion, because a failed expectation in the child
// would not be counted by the parent.
static void CompareReport(const char* caption, const char* text)
{
    if (s_ExpectedCaption == caption && s_ExpectedText == text)
        std::fputs("<report as expected>\n", stderr);
    else
        std::fputs("<report differs>\n", stderr);
}

// Builds the closing paragraph that ends each expected text. With no file to name, only
// reinstalling is suggested. Otherwise the file is named as something to edit or remove, and the
// key appears a second time.
static std::string Tail(const std::string& file, const std::string& key)
{
    const std::string stops = "\r\n\r\nThe game cannot go on without \"" + key + "\" and stops here.";
    if (file.empty())
        return stops + "  Reinstalling the game brings back what is missing.";
    return stops + "  If \"" + file + "\" is a file you made or downloaded, edit it so that it no longer names \"" +
           key + "\", or remove it; if it came with the game, reinstalling the game brings back what is missing.";
}

struct NotFoundCase
{
    // Becomes the name of the test, so it must be unique and made of letters and digits.
    const char* description;
    std::vector<const char*> items;
    const char* listName;
    // May be null, as in the last case, and the report then names no folder.
    const char* folder;
    // When empty, the report speaks of "an unknown source" and the closing paragraph takes its
    // short form.
    const char* currentFile;
    const char* key;
    std::string expected;
};

// GoogleTest runs suites whose names end in DeathTest before the others, so their children start
// before other tests have started threads.
class NotFoundReportDeathTest : public testing::TestWithParam<NotFoundCase>
{
};

TEST_P(NotFoundReportDeathTest, ReportsExactlyAndExitsWith255)
{
    const NotFoundCase& c = GetParam();
    // The current file name and the sink are global, but they are changed in the child alone and
    // need no restoring. FindOrFail must not return: if it did, the child would not end with 255
    // and the case would fail.
    EXPECT_EXIT(
        {
            CTestNameList list(c.items);
            list.SetListName(c.listName);
            list.SetFolder(c.folder);
            CurrentFileName() = CFileName(c.currentFile);
            s_ExpectedCaption = "\"VivuVarur Explanation\" - Fatal Not Found Error";
            s_ExpectedText = c.expected;
            SetMessageBoxSink(CompareReport);
            list.FindOrFail(c.key, -1);
            std::fputs("returned\n", stderr);
        },
        testing::ExitedWithCode(255), "<report as expected>");
}

// The first and last cases enclose the limit of ten listed items: twelve items give numbers 0 to 9
// and then "...", while exactly ten give no dots. An empty list replaces the heading and the items
// with one fixed line. "sequences" equals the list name "Sequences" apart from case, so the folder
// is left out. An empty list name drops the list from the first sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotFoundReportDeathTest,
    testing::Values(
        NotFoundCase{ "TwelveItemsListTheFirstTen",
                      { "Item00", "Item01", "Item02", "Item03", "Item04", "Item05", "Item06", "Item07", "Item08",
                        "Item09", "Item10", "Item11" },
                      "Sounds",
                      "Resources/Sounds",
                      "Rounds/Level1.Vantrell",
                      "Boom",
                      "The game is looking for some data or a file but can not find it.  The item we are looking for "
                      "is \"Boom\" which should be in the \"Sounds\" list located in the \"Resources/Sounds\" folder"
                      "\r\n\r\nThat list does contain the following items but \"Boom\" is missing:"
                      "\r\n 0) Item00\r\n 1) Item01\r\n 2) Item02\r\n 3) Item03\r\n 4) Item04"
                      "\r\n 5) Item05\r\n 6) Item06\r\n 7) Item07\r\n 8) Item08\r\n 9) Item09\r\n ..."
                      "\r\n\r\nThe item was referenced by \"Rounds/Level1.Vantrell\"" +
                          Tail("Rounds/Level1.Vantrell", "Boom") },
        NotFoundCase{ "EmptyListWithOnlyAFolderAndNoSource",
                      {},
                      "",
                      "Fonts",
                      "",
                      "Arial",
                      "The game is looking for some data or a file but can not find it.  The item we are looking for "
                      "is \"Arial\" which should be in the \"Fonts\" folder"
                      "\r\n\r\n***List contains no items*** "
                      "\r\n\r\nThe item was referenced by an unknown source" +
                          Tail("", "Arial") },
        NotFoundCase{ "FolderNamedLikeTheListIsNotRepeated",
                      { "Small Gore", "Spark" },
                      "Sequences",
                      "sequences",
                      "Program.EXE",
                      "Blood",
                      "The game is looking for some data or a file but can not find it.  The item we are looking for "
                      "is \"Blood\" which should be in the \"Sequences\" list"
                      "\r\n\r\nThat list does contain the following items but \"Blood\" is missing:"
                      "\r\n 0) Small Gore\r\n 1) Spark"
                      "\r\n\r\nThe item was referenced by \"Program.EXE\"" +
                          Tail("Program.EXE", "Blood") },
        NotFoundCase{ "ExactlyTenItemsNeedNoEllipsis",
                      { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" },
                      "",
                      nullptr,
                      "Program.EXE",
                      "x",
                      "The game is looking for some data or a file but can not find it.  The item we are looking for "
                      "is \"x\""
                      "\r\n\r\nThat list does contain the following items but \"x\" is missing:"
                      "\r\n 0) 0\r\n 1) 1\r\n 2) 2\r\n 3) 3\r\n 4) 4\r\n 5) 5\r\n 6) 6\r\n 7) 7\r\n 8) 8\r\n 9) 9"
                      "\r\n\r\nThe item was referenced by \"Program.EXE\"" +
                          Tail("Program.EXE", "x") }),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return std::string(info.param.description); });

TEST(FindOrFail, AnswersTheIndexOfAnItemThatExists)
{
    CTestNameList list({ "Alpha", "Levels/Beta" });
    EXPECT_EQ(list.FindOrFail("ALPHA", -1), 0);
    // "Other/Beta" is not in the list as a whole. It finds "Levels/Beta" because the names after
    // the folders agree.
    EXPECT_EQ(list.FindOrFail(CString("Other/Beta"), -1), 1);
}

TEST(FindOrFailDeathTest, CStringKeyIsReportedToo)
{
    // No sink is installed here, so the report itself has to reach stderr, where a pattern checks
    // its start and the key.
    EXPECT_EXIT(
        {
            setenv("VP_NO_MESSAGE_BOXES", "1", 1);
            CTestNameList list({ "Alpha" });
            list.FindOrFail(CString("Gamma"), -1);
        },
        testing::ExitedWithCode(255), "Fatal Not Found Error\nThe game is looking for .* \"Gamma\"");
}
