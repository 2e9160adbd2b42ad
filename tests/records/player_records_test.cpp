#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/sequences/sequence_list.h"
#include "game/records/stats.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/registered_name_list.h"
#include "tests/support/playfield/sprite_fixtures.h"
#include "tests/support/ui/scoped_fatal_throw.h"

namespace {

// The names of the lines of the object's own block, in order.
std::vector<std::string> TopLevelNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = text.find("\r\n\t", at)) != std::string::npos)
    {
        at += 3;
        if (text[at] == '\t' || text[at] == '}')
            continue;
        names.push_back(text.substr(at, text.find('=', at) - at));
    }
    return names;
}
} // namespace

TEST(PlayerRecordsTest, GameStatsPropertiesStandInFileOrder)
{
    CSuspendedGameStats game;
    game.m_PointsScored = 7;
    game.m_StartTime = 132223104000000123;
    game.m_UsedCheat = true;
    game.m_BallsLeft = 2;
    const std::string text = ObjectText(&game);
    const std::vector<std::string> expected = {"Starting Round Number",
                                               "Ending Round Number",
                                               "Bricks Destroyed",
                                               "Coins Collected",
                                               "Balls Lost",
                                               "Points Scored",
                                               "Seconds Played",
                                               "Start Time",
                                               "End Time",
                                               "Level Of Difficulty",
                                               "Used Cheat",
                                               "Games Finished",
                                               "Balls Left"};
    EXPECT_EQ(TopLevelNames(text), expected) << text;
    EXPECT_NE(text.find("Start Time=132223104000000123"), std::string::npos) << text;

    std::unique_ptr<CObject> back = ObjectFromText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->AllPropertiesEqual(game));
}

TEST(PlayerRecordsTest, DefaultsOfEveryRecord)
{
    const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/Holiday Pack", "Vantrell Pellucine Standard"});
    ListedSequences ships;
    ships.Add("Default Player Ship", MakeSolidSequence(1, 64, 16, 0x07E0));
    const int32_t defaultShip = GetSequenceList().Find("Default Player Ship", -1);
    CPlayerStats player;
    EXPECT_EQ(player.m_LastSelectedDifficulty, 1u);
    EXPECT_EQ(player.m_RoundSetCount, 0u);
    EXPECT_EQ(player.m_ShipArt, defaultShip);
    CPlayerStatsForRoundSet record;
    EXPECT_EQ(record.m_pSuspendedGame, nullptr);
    EXPECT_EQ(record.m_HighestRoundCompleted, 0u);
    CStats stats;
    EXPECT_EQ(stats.m_ProgramLaunchesSinceVersionCheck, 3u);
    EXPECT_EQ(stats.GetRoundSet(), 1);
    EXPECT_EQ(stats.GetRoundSetName().GetText(), std::string("Vantrell Pellucine Standard"));
    ScopedFatalThrow fatal;
    EXPECT_NO_THROW(CStats::RequireDefaults());
}

// Records are made before the libraries are read (and in programs without
// them): a default its list lacks reads as the first item, quietly, and the
// records keep the standard set's record. Once the libraries are read the
// program requires both defaults.
TEST(PlayerRecordsTest, DefaultsMissingFromTheirListsReadQuietlyUntilRequired)
{
    ScopedFatalThrow fatal;
    {
        CStats stats;
        stats.ApplyPlayerRules();
        EXPECT_EQ(stats.GetRoundSet(), 0);
        EXPECT_STREQ(stats.GetCurrentRoundSetStats()->m_RoundSetName.GetText(), "Data/Vantrell Pellucine Standard");
        EXPECT_THROW(CStats::RequireDefaults(), FatalReportThrown) << "no round sets at all";
    }
    const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/Holiday Pack"});
    CStats stats;
    EXPECT_EQ(stats.GetRoundSet(), 0);
    EXPECT_THROW(CStats::RequireDefaults(), FatalReportThrown) << "the standard set missing";
}

TEST(PlayerRecordsTest, FirstUseMakesTheGuestProfile)
{
    CStats& stats = GetStats();
    ASSERT_EQ(stats.GetPlayerCount(), 1u);
    EXPECT_EQ(stats.m_CurrentPlayer, 0u);
    EXPECT_STREQ(stats.GetCurrentPlayer()->m_Name.GetText(), "Anonymous Guest");
    EXPECT_EQ(&GetStats(), &stats);
}

TEST(PlayerRecordsTest, CurrentPlayerOutsideTheListBecomesTheLast)
{
    CStats stats;
    stats.m_CurrentPlayer = 7;
    stats.ApplyPlayerRules();
    EXPECT_EQ(stats.GetPlayerCount(), 1u);
    EXPECT_EQ(stats.m_CurrentPlayer, 0u);
}

TEST(PlayerRecordsTest, RoundSetRecordFoundIgnoringCaseOrMade)
{
    CStats stats;
    stats.ApplyPlayerRules();
    stats.SetRoundSet(0);
    CPlayerStatsForRoundSet* record = nullptr;
    {
        const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/My Set"});
        record = stats.GetCurrentRoundSetStats();
        EXPECT_STREQ(record->m_RoundSetName.GetText(), "Data/Rounds/My Set");
        EXPECT_TRUE(record->HasCompletedRound(0));
    }
    // The set's file renamed since: the record it had is found.
    const ScopedRegisteredNameList renamed("Round Sets", {"Other/MY SET"});
    EXPECT_EQ(stats.GetCurrentRoundSetStats(), record);
    EXPECT_EQ(stats.GetCurrentPlayer()->m_RoundSetCount, 1u);
}

// The same file name in the program's Rounds folder and in the person's
// own (an install where both hold sets): each set's record is kept under
// its whole item name.
TEST(PlayerRecordsTest, ASetNamedAsOneListedBeforeItInAnotherFolderKeepsARecordOfItsOwn)
{
    const ScopedRegisteredNameList roundSets("Round Sets", {"./Rounds/Mine", "/home/ada/.local/share/Rounds/Mine"});
    CPlayerStats player;
    EXPECT_STREQ(player.GetRoundSetStats(1)->m_RoundSetName.GetText(), "$XDG_DATA_HOME/Vantrell Pellucine/Rounds/Mine");
    EXPECT_STREQ(player.GetRoundSetStats(0)->m_RoundSetName.GetText(), "./Rounds/Mine");
    EXPECT_EQ(player.m_RoundSetCount, 2u) << "the two sets named \"Mine\" share a record";
}

// Two listed sets whose file names differ only in letter case ("mine"
// copied beside "Mine") keep their records apart, each under its own
// spelling, whichever is asked for first.
TEST(PlayerRecordsTest, SetsWhoseNamesDifferOnlyInLetterCaseKeepTheirRecordsApart)
{
    const ScopedRegisteredNameList roundSets("Round Sets", {"./Rounds/Mine", "./Rounds/mine"});
    for (const int32_t first : {0, 1})
    {
        CPlayerStats player;
        CPlayerStatsForRoundSet* asked = player.GetRoundSetStats(first);
        CPlayerStatsForRoundSet* other = player.GetRoundSetStats(1 - first);
        EXPECT_NE(asked, other) << "\"Mine\" and \"mine\" share a record";
        EXPECT_STREQ(player.GetRoundSetStats(0)->m_RoundSetName.GetText(), "./Rounds/Mine");
        EXPECT_STREQ(player.GetRoundSetStats(1)->m_RoundSetName.GetText(), "./Rounds/mine");
        EXPECT_EQ(player.m_RoundSetCount, 2u);
    }
}

// A set of the player's own whose file is named as one of the game's sets
// keeps a record of its own: two sets never share a record.
TEST(PlayerRecordsTest, ASetNamedAsOneOfTheGamesKeepsARecordOfItsOwn)
{
    const ScopedRegisteredNameList roundSets(
        "Round Sets", {"./Rounds/My Set", "./Rounds/vantrell pellucine standard", "Vantrell Pellucine Standard"});
    const struct
    {
        int32_t index;
        const char* record;
    } cases[] = {
        {0, "./Rounds/My Set"}, {1, "./Rounds/vantrell pellucine standard"}, {2, "Data/Vantrell Pellucine Standard"}};
    CPlayerStats player;
    for (const auto& c : cases)
        EXPECT_STREQ(player.GetRoundSetStats(c.index)->m_RoundSetName.GetText(), c.record)
            << "the set at " << c.index << " shares another's record";
    EXPECT_EQ(player.m_RoundSetCount, 3u);
}

// By index the record is the one of the set at that place in "Round Sets";
// -1 is the current set of the records.
TEST(PlayerRecordsTest, RoundSetRecordByListIndex)
{
    const ScopedRegisteredNameList roundSets("Round Sets", {"Rounds/Holiday Pack", "Vantrell Pellucine Standard"});
    CPlayerStats player;
    // An earlier version's record, under the file name in another case.
    CPlayerStatsForRoundSet* earlier = player.GetRoundSetStats(CString("HOLIDAY PACK"));
    CPlayerStatsForRoundSet* holiday = player.GetRoundSetStats(0);
    EXPECT_STREQ(holiday->m_RoundSetName.GetText(), "Data/Rounds/Holiday Pack");
    EXPECT_EQ(holiday, earlier);
    EXPECT_STREQ(player.GetRoundSetStats(1)->m_RoundSetName.GetText(), "Data/Vantrell Pellucine Standard");
    EXPECT_EQ(player.m_RoundSetCount, 2u);

    CStats& stats = GetStats();
    stats.SetRoundSet(0);
    EXPECT_EQ(stats.GetCurrentPlayer()->GetRoundSetStats(-1), stats.GetCurrentRoundSetStats());
    EXPECT_STREQ(stats.GetCurrentPlayer()->GetRoundSetStats(-1)->m_RoundSetName.GetText(), "Data/Rounds/Holiday Pack");
}

TEST(PlayerRecordsTest, HighestRoundOnlyRises)
{
    struct Case
    {
        uint32_t raise;
        uint32_t highest;
        uint32_t asked;
        bool completed;
    };
    CPlayerStatsForRoundSet record;
    for (const Case& c : {Case{4, 4, 4, true}, Case{2, 4, 5, false}, Case{9, 9, 5, true}})
    {
        record.RaiseHighestRound(c.raise);
        EXPECT_EQ(record.m_HighestRoundCompleted, c.highest);
        EXPECT_EQ(record.HasCompletedRound(c.asked), c.completed);
    }
}

TEST(PlayerRecordsTest, ResetCurrentGameRestoresDefaultsAndScratchIsApart)
{
    CStats stats;
    stats.GetCurrentGame().m_PointsScored = 500;
    stats.GetCurrentGame().m_UsedCheat = true;
    stats.GetSuspendScratch().CopyFrom(stats.GetCurrentGame());
    stats.ResetCurrentGame();
    EXPECT_EQ(stats.GetCurrentGame().m_PointsScored, 0u);
    EXPECT_FALSE(stats.GetCurrentGame().m_UsedCheat);
    EXPECT_EQ(stats.GetSuspendScratch().m_PointsScored, 500u);
}
