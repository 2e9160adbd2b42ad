/*
 * Checks the tab-separated rows that the round set list and the round list show, and the edits
 * that insert, delete and move rounds. The set tests write files into a test folder, load the
 * library from it and compare each row's text and value. The round tests work on a set of bare
 * layouts in memory and follow the index of the round being edited. Library order and row order
 * differ, so a row's value, not its position, leads back to the set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/bricks/layout/brick_layout.h"
#include "game/bricks/round_sets/round_set_library.h"
#include "game/bricks/round_sets/round_set_rows.h"
#include "game/bricks/round_sets/round_set_user_made.h"
#include "game/records/stats.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/playfield/standard_round_set.h"
#include "tests/support/playfield/test_round_set.h"

namespace {

// Joins each row's text and value, so one comparison covers the order, the columns and the library
// index behind each row.
std::vector<std::string> Texts(CNamedValueList& rows)
{
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < rows.GetCount(); i++)
        texts.push_back(std::string(rows.GetItemDisplayName(i).GetText()) + "=" + std::to_string(rows.GetEntry(i).value));
    return texts;
}

// The standard set of three rounds and fresh player records.
class RoundSetRows : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        ArchiveTestFolder::SetUp();
        // The base SetUp must run first, since the standard set is written into its folder;
        // TearDown goes the other way round.
        SetUpStandardRoundSet(m_Folder);
    }

    void TearDown() override
    {
        TearDownStandardRoundSet();
        ArchiveTestFolder::TearDown();
    }
};

// A set made during the run is listed where the library lists it at the
// next start, by name: "./Rounds/N" before "Standard", though the library
// appended it.
TEST_F(RoundSetRows, SetsShowTheirRoundsAndTheRoundsOpenToThePlayer)
{
    std::filesystem::remove_all(Absolute("Rounds"));
    ASSERT_TRUE(CreateUserRoundSet("./Rounds/N.VantrellZK"));
    CNamedValueList rows;
    BuildRoundSetRows(rows);
    // The columns are name, rounds and open rounds. N was appended after Standard, so its value is
    // 1 although it is row 0. All ten of its rounds are open, while the fresh player has one of
    // Standard's three.
    EXPECT_EQ(Texts(rows), (std::vector<std::string>{"N\t10\t10=1", "Standard\t3\t1=0"}));
}

// A player's set whose file does not read is listed by its file name as
// unreadable, without counts; a player who had chosen it plays another set
// (the standard one where it reads), told once.
TEST_F(RoundSetRows, ASetThatDoesNotReadIsListedAsSuchAndItsPlayerIsMovedToAnotherOnce)
{
    // The text stops inside its third line with no closing brace, which is where the notice below
    // says the file ends.
    m_Folder.WriteFile("Rounds/Broken.VantrellZK", "CRoundSetUserMade\r\n{\r\n\tDisplay Name=Bro");
    InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
    ASSERT_EQ(GetRoundSetLibrary().GetCount(), 2u);
    SelectRoundSet(0);
    ::testing::internal::CaptureStderr();
    CNamedValueList rows;
    BuildRoundSetRows(rows);
    CRoundSet* current = GetCurrentRoundSet();
    // Asking a second time must give the same set and print nothing more; the captured text holds
    // the notices once.
    EXPECT_EQ(GetCurrentRoundSet(), current);
    const std::string notices = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Texts(rows), (std::vector<std::string>{"Broken.VantrellZK cannot be read\t\t=0", "Standard\t3\t1=1"}));
    EXPECT_EQ(current, GetRoundSetLibrary().GetItemObject(1));
    EXPECT_EQ(GetStats().GetRoundSet(), 1);
    EXPECT_EQ(notices, "\"./Rounds/Broken.VantrellZK\" ends at line 3 before its last object is closed: the file was "
                       "cut short and cannot be read.\n"
                       "The round set \"./Rounds/Broken.VantrellZK\" cannot be read; \"Standard\" is played "
                       "instead.\n");
}

// A name comes from a player's file: a list shows its first hundred
// characters, never cutting a character in two. 8-bit text is Latin-1, a
// character a byte; a wide name keeps a character beyond U+FFFF (its two
// code units) whole or leaves it out.
TEST_F(RoundSetRows, ALongSetNameIsShownCutToAHundredCharacters)
{
    // The 99 units before the wide character put its two code units at places 100 and 101. A cut
    // at 100 would split it, so the name shown ends after 99.
    std::string emojiAtTheCut = "UNICODE-HEX<";
    for (int i = 0; i < 99; i++)
        emojiAtTheCut += "7800";
    emojiAtTheCut += "3DD800DE";
    for (int i = 0; i < 50; i++)
        emojiAtTheCut += "7800";
    emojiAtTheCut += ">";
    const struct
    {
        const char* name;
        std::string written;
        // The tail holds the two counts, one round and one open; the dots come on top of the
        // hundred characters.
        std::u16string shown;
    } cases[] = {
        {"Latin-1", std::string(100, 'x') + "\xAB" + std::string(5000, 'x'), std::u16string(100, u'x') + u"...\t1\t1"},
        {"wide", emojiAtTheCut, std::u16string(99, u'x') + u"...\t1\t1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Folder.WriteFile("Rounds/Long.VantrellZK", "CRoundSetSeparateFiles\r\n{\r\n\tDisplay Name=" + c.written +
                                                        "\r\n\tRound=A\r\n}\r\n");
        // The library is read again in each pass, because the same file now holds another name.
        InitCatalogueLibrary(GetRoundSetLibrary(), LIBRARY_ROUND_SETS);
        CNamedValueList rows;
        BuildRoundSetRows(rows);
        ASSERT_EQ(rows.GetCount(), 2u);
        CString shown = rows.GetItemDisplayName(0);
        // Widened so that the 8-bit and the wide name compare in the same form.
        shown.MakeWide();
        EXPECT_EQ(std::u16string(shown.GetWideText(), shown.GetLength()), c.shown);
    }
}

TEST_F(RoundSetRows, TheCompletedColumnCountsTheNextRoundWithinTheSet)
{
    const struct
    {
        uint32_t highest;
        uint32_t rounds;
        // The count is the highest round plus one, held to the size of the set: 1 of 3 gives 2,
        // and 999 of 10 gives 10. The largest uint32_t must not wrap round to 0, and an empty set
        // stays at 0.
        uint32_t shown;
    } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {999, 10, 10}, {0xFFFFFFFFu, 10, 10}, {0, 0, 0}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OpenRoundCount(c.highest, c.rounds), c.shown) << c.highest << " of " << c.rounds;
}

class RoundListRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Twelve rounds reach past the second checkpoint, which is round 11.
        for (int32_t i = 0; i < 12; i++)
        {
            m_Levels.push_back(std::make_unique<CBrickLayout>());
            m_Levels.back()->m_DisplayName.m_Shown.Format("R%d", i + 1);
            m_Set.AddRound(m_Levels.back().get());
        }
    }

    std::string Order() const
    {
        std::string order;
        for (const CBrickLayout* round : m_Set.m_Rounds)
            order += std::string(round->m_DisplayName.m_Shown.GetText()) + " ";
        return order;
    }

    // Owns the layouts that m_Set only points to. Declared first, so it is destroyed after the
    // set.
    std::vector<std::unique_ptr<CBrickLayout>> m_Levels;
    CTestRoundSet m_Set;
};

TEST_F(RoundListRows, RowsNumberTheRoundsAndStarTheCheckpoints)
{
    CNamedValueList rows;
    BuildRoundRows(m_Set, rows);
    ASSERT_EQ(rows.GetCount(), 12u);
    EXPECT_STREQ(rows.GetItemDisplayName(0).GetText(), "1\t*\tR1\t");
    EXPECT_STREQ(rows.GetItemDisplayName(1).GetText(), "2\t\tR2\t");
    EXPECT_STREQ(rows.GetItemDisplayName(10).GetText(), "11\t*\tR11\t");
    // The text counts rounds from 1, the value from 0.
    EXPECT_EQ(rows.GetEntry(11).value, 11);
}

// The round being edited (row 5) follows its round through every change.
TEST_F(RoundListRows, TheRoundBeingEditedFollowsTheEdits)
{
    enum Edit
    {
        UP,
        DOWN,
        INSERT,
        DELETE
    };
    const struct
    {
        Edit edit;
        int32_t selected;
        bool changes;
        // The index after the edit, starting from 4. Moving row 5 up swaps it with row 4, so the
        // edited round lands on 5. Inserting at 4 pushes it to 5, and inserting at 5 or with no
        // selection (-1) leaves it. Deleting row 2 pulls it down to 3; deleting row 4 itself is
        // refused.
        int32_t current;
    } cases[] = {{UP, 4, true, 3},     {UP, 5, true, 5},      {UP, 0, false, 4},     {UP, -1, false, 4},
                 {DOWN, 4, true, 5},   {DOWN, 3, true, 3},    {DOWN, 11, false, 4},  {INSERT, 4, true, 5},
                 {INSERT, 5, true, 4}, {INSERT, -1, true, 4}, {DELETE, 4, false, 4}, {DELETE, 2, true, 3},
                 {DELETE, 7, true, 4}, {DELETE, 12, false, 4}};
    for (const auto& c : cases)
    {
        SetUp();
        const size_t before = m_Set.m_Rounds.size();
        int32_t current = 4;
        // InsertRoundAt reports no result here, so its cases keep this value and expect true.
        bool changed = true;
        switch (c.edit)
        {
        case UP:
            changed = MoveRoundUp(m_Set, c.selected, current);
            break;
        case DOWN:
            changed = MoveRoundDown(m_Set, c.selected, current);
            break;
        case INSERT:
            InsertRoundAt(m_Set, c.selected, current);
            break;
        case DELETE:
            changed = DeleteRoundAt(m_Set, c.selected, current);
            break;
        }
        EXPECT_EQ(changed, c.changes) << c.edit << " on " << c.selected;
        EXPECT_EQ(current, c.current) << c.edit << " on " << c.selected;
        const size_t after = c.edit == INSERT ? before + 1 : c.edit == DELETE && c.changes ? before - 1 : before;
        EXPECT_EQ(m_Set.m_Rounds.size(), after);
        // The set is emptied before the layouts it points to are freed, and the next pass fills
        // both again through SetUp.
        m_Set.m_Rounds.clear();
        m_Levels.clear();
    }
}

TEST_F(RoundListRows, TheLastRoundIsNeverDeletedAndOnlyOpenRoundsAreEdited)
{
    m_Set.m_Rounds.resize(1);
    // With no round being edited, the refusal can only come from this being the last round.
    int32_t current = -1;
    EXPECT_FALSE(DeleteRoundAt(m_Set, 0, current));
    EXPECT_EQ(m_Set.GetRoundCount(), 1u);
    // A round is open up to one past the highest: with 2, index 3 is open and 4 is not.
    EXPECT_TRUE(IsRoundOpenToEdit(3, 2));
    EXPECT_FALSE(IsRoundOpenToEdit(4, 2));
    EXPECT_FALSE(IsRoundOpenToEdit(-1, 2));
    EXPECT_TRUE(IsRoundOpenToEdit(9, 999));
}

} // namespace
