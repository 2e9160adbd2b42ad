/*
 * Checks the profile list in CStats, the game over streak of a round set record, the round numbers
 * shown to the player and the parsing of difficulty names. The list tests fill a CStats through
 * AddPlayer with profiles from Named, then compare the order that Names reads back. The list and
 * record tests work on objects of their own, so no profile passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/localization/localization_table.h"
#include "game/records/difficulty_names.h"
#include "game/records/stats.h"
#include "tests/support/files/registered_texts_keeper.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/ui/message_box_capture.h"

namespace {

// Each caller hands the new profile straight to AddPlayer and keeps no pointer to it.
CPlayerStats* Named(const char* name)
{
    auto* player = new CPlayerStats;
    player->m_Name = name;
    return player;
}

std::vector<std::string> Names(CStats& stats)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < stats.GetPlayerCount(); i++)
        names.push_back(stats.GetPlayer(i)->m_Name.GetText());
    return names;
}

} // namespace

TEST(PlayerListTest, NewProfilesGoBeforeTheGuestAndBecomeCurrent)
{
    CStats empty;
    empty.AddPlayer(Named("New"));
    EXPECT_EQ(Names(empty), (std::vector<std::string>{"New"}));
    EXPECT_EQ(empty.m_CurrentPlayer, 0u);

    // The guest is added first yet ends last: "A" goes in at 0, then "New" at 1, just before the
    // guest, and that index becomes current.
    CStats stats;
    stats.AddPlayer(Named("Guest"));
    stats.AddPlayer(Named("A"));
    ASSERT_EQ(Names(stats), (std::vector<std::string>{"A", "Guest"}));
    stats.AddPlayer(Named("New"));
    EXPECT_EQ(Names(stats), (std::vector<std::string>{"A", "New", "Guest"}));
    EXPECT_EQ(stats.m_CurrentPlayer, 1u);
}

TEST(PlayerListTest, DeletingKeepsTheCurrentProfileAndRefusesTheGuestOrBeyond)
{
    // The indexes count in A, B, C, Guest. Deleting the current C (2) falls back to 0; deleting A
    // (0) moves the current C from 2 to 1; deleting B (1) leaves a current 0 alone. Index 3 is the
    // guest, 4 is one past the end and 99 is far past it: these are refused and change nothing.
    struct Case
    {
        uint32_t current;
        uint32_t deleted;
        bool answer;
        std::vector<std::string> names;
        uint32_t currentAfter;
    } cases[] = {
        {2, 2, true, {"A", "B", "Guest"}, 0},       {2, 0, true, {"B", "C", "Guest"}, 1},
        {0, 1, true, {"A", "C", "Guest"}, 0},       {1, 3, false, {"A", "B", "C", "Guest"}, 1},
        {1, 4, false, {"A", "B", "C", "Guest"}, 1}, {1, 99, false, {"A", "B", "C", "Guest"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.deleted);
        CStats stats;
        for (const char* name : {"Guest", "A", "B", "C"})
            stats.AddPlayer(Named(name));
        ASSERT_EQ(Names(stats), (std::vector<std::string>{"A", "B", "C", "Guest"}));
        stats.SetCurrentPlayer(c.current);
        // Copied as text before the deletion, which may shift the indexes. The check below is
        // skipped where the current profile itself was deleted.
        const std::string currentName = stats.GetCurrentPlayer()->m_Name.GetText();
        EXPECT_EQ(stats.DeletePlayer(c.deleted), c.answer);
        EXPECT_EQ(Names(stats), c.names);
        EXPECT_EQ(stats.m_CurrentPlayer, c.currentAfter);
        if (c.deleted != c.current)
        {
            EXPECT_EQ(stats.GetCurrentPlayer()->m_Name.GetText(), currentName);
        }
    }
}

TEST(PlayerListTest, ANewCheckPointZeroesTheGameOverStreak)
{
    CPlayerStatsForRoundSet record;
    // Makes the next call with 2 a repeat, which must leave the streak at 4.
    record.SetLastCheckPoint(2);
    record.m_ConsecutiveGameOversOnSameCheckPoint = 4;
    record.SetLastCheckPoint(2);
    EXPECT_EQ(record.m_ConsecutiveGameOversOnSameCheckPoint, 4u);
    record.SetLastCheckPoint(3);
    EXPECT_EQ(record.m_LastSelectedCheckPoint, 3u);
    EXPECT_EQ(record.m_ConsecutiveGameOversOnSameCheckPoint, 0u);
}

TEST(PlayerListTest, RoundsShowFromOne)
{
    CGameStats game;
    game.m_StartingRoundNumber = 0;
    game.m_EndingRoundNumber = 11;
    EXPECT_STREQ(game.FormatStartingRound().GetText(), "1");
    EXPECT_STREQ(game.FormatEndingRound().GetText(), "12");
}

TEST(PlayerListTest, DifficultyNamesParseExactly)
{
    // Text that matches no name exactly gives 1, the same answer as "Normal": another letter case,
    // empty text and a trailing space all do.
    const std::pair<const char*, uint32_t> cases[] = {{"Easy", 0},   {"Normal", 1}, {"Hard", 2}, {"Insane", 3},
                                                      {"insane", 1}, {"", 1},       {"Hard ", 1}};
    for (const auto& [text, difficulty] : cases)
        EXPECT_EQ(ParseDifficulty(CString(text)), difficulty) << text;
}

// The names are read as the player's language shows them: once "Hard" is
// translated, the translation means Hard and the English word is unknown.
TEST(PlayerListTest, DifficultyNamesParseInThePlayersLanguage)
{
    RegisteredTextsKeeper texts;
    ScopedMessageBoxCapture boxes;
    ScopedTempFolder folder;
    folder.WriteFile("Local.txt", "ENGLISH: Hard[END]\r\nLOCALIZED: Difficile[END]\r\n\r\n");
    CLocalizationTable table;
    ASSERT_TRUE(table.Load((folder.Path() + "Local.txt").c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_STREQ(DifficultyName(2).GetText(), "Difficile");
    EXPECT_EQ(ParseDifficulty(CString("Difficile")), 2u);
    // The untranslated word now falls to 1 like other unknown text, while "Insane", which has no
    // entry in the table, is still read in English.
    EXPECT_EQ(ParseDifficulty(CString("Hard")), 1u);
    EXPECT_EQ(ParseDifficulty(CString("Insane")), 3u);
}
