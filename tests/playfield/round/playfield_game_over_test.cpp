/*
 * Checks what happens to a game's score and records when it ends, is cheated in or is suspended,
 * and the texts shown about it. The tests start a game on the fixture's playfield, write the
 * wanted numbers straight into the current game's statistics, then end, suspend or resume it.
 * Results are read from three places: the calls and messages the playfield hooks noted, the
 * records in memory, and a second CStats that reloads the records file. A last test, apart from
 * the playfield, covers the long date format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/core/settings/paths.h"
#include "engine/graphics/slides/text_substitution_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "game/playfield/round/long_date.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "tests/support/playfield/playfield_fixtures.h"

namespace {

class PlayfieldGameOverTest : public PlayfieldTest
{
protected:
    // A second player (before the guest) whose record of the set holds n
    // archived games of the points at difficulty 1.
    static void AddOtherPlayerGames(uint32_t n, uint32_t points)
    {
        CStats& stats = GetStats();
        CPlayerStats* other = new CPlayerStats;
        other->m_Name = "Other";
        // The players are reached through the class's property table. AppendElement answers the
        // untyped address of the new slot, and the player's pointer is stored there.
        const ArrayProperty* players = static_cast<const ArrayProperty*>(CStats::SGetClassInfo()->FindProperty("Players"));
        *static_cast<CObject**>(players->AppendElement(&stats)) = other;
        ArchiveGames(*other->GetRoundSetStats(RoundSetRecordName(stats.GetRoundSetName())), n, points);
    }

    // The difficulty matches that of EndGameWith, so these games compete with the one under test
    // in the same ranking.
    static void ArchiveGames(CPlayerStatsForRoundSet& record, uint32_t n, uint32_t points)
    {
        CGameStats game;
        game.m_PointsScored = points;
        game.m_LevelOfDifficulty = 1;
        for (uint32_t i = 0; i < n; i++)
            record.ArchiveGame(game);
    }

    // A game of difficulty 1 on round 2 that scored the points, over.
    void EndGameWith(uint32_t points, bool cheated = false)
    {
        ASSERT_TRUE(m_pPlayfield->NewGame(2, 1, false, false, false, false));
        // The numbers are filled in after NewGame, which starts the current game's statistics
        // afresh, and before EndGame, which works from them. ShowGameOverScore comes last and
        // decides between menu and statistics window.
        CGameStats& game = GetStats().GetCurrentGame();
        game.m_PointsScored = points;
        game.m_UsedCheat = cheated;
        game.m_BricksDestroyed = 12;
        m_pPlayfield->EndGame(0);
        m_pPlayfield->ShowGameOverScore();
    }

    // The hooks' log of calls in the order they came; tests read it to see which screen was
    // opened.
    static const std::vector<std::string>& Calls() { return ScopedPlayfieldHooks::s_Calls; }
    static bool Called(const std::string& call)
    {
        return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
    }
    // Looks the record up on each use, so a test sees the present state without keeping a
    // reference across a new game.
    static CPlayerStatsForRoundSet& Record() { return *GetStats().GetCurrentRoundSetStats(); }
    // The current player's record of the set as the records file holds it.
    static const CSuspendedGameStats* SavedSuspendedGame(CStats& reread)
    {
        // Reload fills the caller's own CStats from the file, so memory that was changed but never
        // saved cannot pass the test. The answer points into that object, which must therefore
        // outlive its use. It is null when no game is suspended.
        reread.Reload();
        return reread.GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(GetStats().GetRoundSetName()))->m_pSuspendedGame;
    }
};

// A game of zero points leaves no trace: no statistics window, no archived game, and no finished
// game in the player's or everyone's totals.
TEST_F(PlayfieldGameOverTest, GameWithoutPointsGoesBackToTheMenuUnrecorded)
{
    EndGameWith(0);
    EXPECT_TRUE(Called("GoToMainMenu"));
    EXPECT_FALSE(Called("OpenStatisticsWindow"));
    EXPECT_EQ(Record().m_CareerTotals.m_GamesFinished, 0u);
    EXPECT_EQ(GetStats().m_AllPlayersTotals.m_GamesFinished, 0u);
    EXPECT_EQ(Record().m_AllGamesPlayedCount, 0u);
}

// 60 games of 5000 and 3 of 4000 lie ahead, so the score ranks 60 + 3 + 1 = 64. That is far down
// among everyone's games, but the player's own record holds just 3, so the game is still archived.
TEST_F(PlayfieldGameOverTest, ScoreRanksAmongEveryonesGamesAndIsArchived)
{
    AddOtherPlayerGames(60, 5000);
    ArchiveGames(Record(), 3, 4000);
    EndGameWith(1234);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 1,234 ranks number 64 in the high scores list.");
    ASSERT_EQ(Record().m_AllGamesPlayedCount, 4u);
    // The window gets the archived entry itself, not the current game. It is the fourth and
    // lowest, hence index 3.
    EXPECT_EQ(ScopedPlayfieldHooks::s_pStatisticsGame, Record().m_AllGamesPlayed[3]);
    EXPECT_EQ(ScopedPlayfieldHooks::s_pStatisticsGame->m_PointsScored, 1234u);
    EXPECT_EQ(ScopedPlayfieldHooks::s_pStatisticsGame->m_EndingRoundNumber, 2u);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsDifficulty, 1u);
    // Play is left before the window opens, and nothing follows these two calls.
    const std::vector<std::string> tail(Calls().end() - 2, Calls().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"LeavePlay", "OpenStatisticsWindow"}));
    // The archived game is in the file, not only in memory.
    CStats reread;
    reread.Reload();
    EXPECT_EQ(reread.GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(GetStats().GetRoundSetName()))->m_AllGamesPlayedCount, 4u);
}

// With no earlier games the score is first in the list and the player's best, which adds the
// second half of the sentence. Totals, bests and everyone's totals are updated from the same game.
TEST_F(PlayfieldGameOverTest, FirstGameIsThePersonalBest)
{
    EndGameWith(1234);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 1,234 ranks number 1 in the high scores list and is your personal best.");
    EXPECT_EQ(Record().m_CareerTotals.m_PointsScored, 1234u);
    EXPECT_EQ(Record().m_CareerBest.m_BricksDestroyed, 12u);
    EXPECT_EQ(GetStats().m_AllPlayersTotals.m_GamesFinished, 1u);
}

// Cheating keeps a game out of the archive and gives the window no game to point at, but its
// points still enter the career totals, and the career best takes over the cheat mark.
TEST_F(PlayfieldGameOverTest, CheatedGameIsNotArchivedButCounted)
{
    EndGameWith(1234, true);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 1,234 does not qualify you for the high scores list because you cheated.");
    EXPECT_EQ(ScopedPlayfieldHooks::s_pStatisticsGame, nullptr);
    EXPECT_EQ(Record().m_AllGamesPlayedCount, 0u);
    EXPECT_EQ(Record().m_CareerTotals.m_PointsScored, 1234u);
    EXPECT_TRUE(Record().m_CareerBest.m_UsedCheat);
}

// Scores from 2^31 on are told whole, not as negative numbers.
TEST_F(PlayfieldGameOverTest, ScoresBeyondTwoToTheThirtyFirstAreToldWhole)
{
    // Read as a signed 32-bit number, 3,000,000,000 would show as -1,294,967,296, and
    // 4,294,967,295, the largest unsigned value, as -1. The second game is a cheated one so that
    // the other wording is covered too.
    EndGameWith(3000000000u);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 3,000,000,000 ranks number 1 in the high scores list and is your personal best.");
    EndGameWith(4294967295u, true);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 4,294,967,295 does not qualify you for the high scores list because you cheated.");
}

// Here 50 better games of the other player and 25 of the player's own leave no place in either
// list. The own count stays at 25, so the game was not archived and then dropped as a side effect
// of replacing another.
TEST_F(PlayfieldGameOverTest, ScoreBelowBothListsIsNotArchived)
{
    AddOtherPlayerGames(50, 5000);
    ArchiveGames(Record(), 25, 4000);
    EndGameWith(1234);
    EXPECT_EQ(ScopedPlayfieldHooks::s_StatisticsMessage,
              "Your score of 1,234 is not high enough to qualify you for the high scores list.");
    EXPECT_EQ(ScopedPlayfieldHooks::s_pStatisticsGame, nullptr);
    EXPECT_EQ(Record().m_AllGamesPlayedCount, 25u);
}

// Three situations in turn: a game in play loses its points, a game already over keeps them, and
// outside play nothing is marked. The argument decides whether the player is told.
TEST_F(PlayfieldGameOverTest, CheatZeroesAGameInPlayOnly)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    GetStats().GetCurrentGame().m_PointsScored = 700;
    // With false the score falls from 700 to 0 and the mark is set, but no line appears in the
    // message box.
    m_pPlayfield->MarkCheatUsed(false);
    EXPECT_EQ(m_pPlayfield->GetScore(), 0u);
    EXPECT_TRUE(GetStats().GetCurrentGame().m_UsedCheat);
    const std::vector<std::string> lines = BoxLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "You are cheating"), lines.end());

    GetStats().GetCurrentGame().m_PointsScored = 900;
    // The game is over now, so 900 stays. True brings up the message, once.
    m_pPlayfield->EndGame(0);
    m_pPlayfield->MarkCheatUsed(true);
    EXPECT_EQ(m_pPlayfield->GetScore(), 900u);
    EXPECT_EQ(BoxLines(), std::vector<std::string>{"You are cheating"});

    // With the hooks reporting that no play is on, even a fresh game keeps its 300 points and
    // stays unmarked. NewGame has cleared the mark left from before.
    ScopedPlayfieldHooks::s_InPlay = false;
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    GetStats().GetCurrentGame().m_PointsScored = 300;
    m_pPlayfield->MarkCheatUsed(true);
    EXPECT_EQ(m_pPlayfield->GetScore(), 300u);
    EXPECT_FALSE(GetStats().GetCurrentGame().m_UsedCheat);
}

class PlayfieldSuspendTest : public PlayfieldGameOverTest
{
protected:
    void SetUp() override
    {
        PlayfieldGameOverTest::SetUp();
        // Adds ten rounds with the indices 3 to 12, so that a game can be suspended late in the
        // set. m_Rounds owns them and the round set is handed plain pointers.
        for (int32_t i = 3; i < 13; i++)
        {
            m_Rounds.push_back(std::make_unique<CTestRound>("More", std::vector<TestBrickKind>{TestBrickKind::Required}));
            m_pRoundSet->AddRound(m_Rounds.back().get());
        }
    }
};

// What is saved is the state at the start of the round, held in the suspend scratch, and not the
// present one: 5500 points and 2 balls, although the game now has 6100 and 3.
TEST_F(PlayfieldSuspendTest, SuspendedGameResumesAtTheStartOfItsRound)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(12, 1, false, false, false, false));
    CGameStats& game = GetStats().GetCurrentGame();
    // The round started with these points and 2 balls; 3 in reserve now.
    GetStats().GetSuspendScratch().m_PointsScored = 5500;
    game.m_PointsScored = 6100;
    m_pPlayfield->m_BallsInReserve = 3;
    ASSERT_TRUE(m_pPlayfield->SuspendGame());

    CStats reread;
    const CSuspendedGameStats* saved = SavedSuspendedGame(reread);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_BallsLeft, 2u);
    EXPECT_EQ(saved->m_EndingRoundNumber, 12u);
    EXPECT_EQ(saved->m_PointsScored, 5500u);
    EXPECT_NE(saved->m_EndTime, 0);

    // A different game is started in between, so that the round, balls and score found afterwards
    // can come only from the saved record.
    ASSERT_TRUE(m_pPlayfield->NewGame(0, 1, false, false, false, false));
    ASSERT_TRUE(m_pPlayfield->ResumeGame());
    EXPECT_EQ(m_pPlayfield->m_RoundIndex, 12);
    EXPECT_EQ(m_pPlayfield->m_BallsInReserve, 2u);
    EXPECT_EQ(m_pPlayfield->GetScore(), 5500u);
    // Resuming uses the record up, in memory and in the file, so one suspended game cannot be
    // resumed twice. The scratch is filled again, ready for another suspension in the same round.
    EXPECT_EQ(Record().m_pSuspendedGame, nullptr);
    EXPECT_EQ(GetStats().GetSuspendScratch().m_BallsLeft, 2u);
    CStats afterResume;
    EXPECT_EQ(SavedSuspendedGame(afterResume), nullptr);
}

// A record naming what the game cannot start changes nothing.
TEST_F(PlayfieldSuspendTest, UnplayableSuspendedGamesDoNotResume)
{
    const struct
    {
        const char* name;
        bool present;
        uint32_t round;
        // The set has 13 rounds, so index 99 is beyond its end. The last case names a round that
        // exists and fails by its difficulty alone.
        uint32_t difficulty;
    } cases[] = {{"none", false, 0, 1}, {"round 99", true, 99, 1}, {"difficulty 9", true, 1, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_pPlayfield->NewGame(2, 1, false, false, false, false));
        GetStats().GetCurrentGame().m_PointsScored = 77;
        // The record holds a plain pointer. It is deleted before being replaced, or the one left
        // by the previous case would leak; deleting null is harmless.
        delete Record().m_pSuspendedGame;
        Record().m_pSuspendedGame = nullptr;
        if (c.present)
        {
            Record().m_pSuspendedGame = new CSuspendedGameStats;
            Record().m_pSuspendedGame->m_EndingRoundNumber = c.round;
            Record().m_pSuspendedGame->m_LevelOfDifficulty = c.difficulty;
        }
        EXPECT_FALSE(m_pPlayfield->ResumeGame());
        // A refused resume leaves the running game on round 2 with 77 points, and the suspended
        // record, where there was one, still in place.
        EXPECT_EQ(m_pPlayfield->m_RoundIndex, 2);
        EXPECT_EQ(m_pPlayfield->GetScore(), 77u);
        EXPECT_EQ(Record().m_pSuspendedGame != nullptr, c.present);
    }
}

// Neither the program folder (read-only) nor the player's config folder (it
// cannot be made: a file stands where it would go) takes the records.
TEST_F(PlayfieldSuspendTest, SuspendThatCannotBeSavedAnswersFalseAndKeepsTheRecord)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(1, 1, false, false, false, false));
    // The file has to be written while the folder still accepts it, before its mode is changed.
    m_Folder.WriteFile("not a folder", "");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv gave.
    const std::string oldConfigHome = configHome != nullptr ? configHome : "";
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", Absolute("not a folder").c_str(), 1), 0);
    ASSERT_EQ(chmod(Absolute("").c_str(), 0555), 0);
    const bool saved = m_pPlayfield->SuspendGame();
    // The mode and the environment are put back before any result is checked, so that a failed
    // check cannot leave the folder read-only or the variable bent for later tests.
    ASSERT_EQ(chmod(Absolute("").c_str(), 0755), 0);
    if (configHome != nullptr)
        setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(saved);
    // Only the write failed: the suspended game remains in memory, with its round 1.
    ASSERT_NE(Record().m_pSuspendedGame, nullptr);
    EXPECT_EQ(Record().m_pSuspendedGame->m_EndingRoundNumber, 1u);
}

// The tags describe the career as if the running game were already finished, though EndGame was
// not called: 5000 + 1234 = 6,234 points, 4 + 1 = 5 games, and 3600 + 61 = 3661 seconds, shown as
// 01:01:01. The longest game is the greater of 30 and 61 seconds.
TEST_F(PlayfieldSuspendTest, EndScreenTagsAddThisGameToTheCareer)
{
    ASSERT_TRUE(m_pPlayfield->NewGame(1, 2, false, false, false, false));
    CGameStats& game = GetStats().GetCurrentGame();
    game.m_PointsScored = 1234;
    game.m_SecondsPlayed = 61.0f;
    game.m_BallsLost = 2;
    Record().m_CareerTotals.m_PointsScored = 5000;
    Record().m_CareerTotals.m_GamesFinished = 4;
    Record().m_CareerTotals.m_SecondsPlayed = 3600.0f;
    Record().m_CareerBest.m_SecondsPlayed = 30.0f;
    const ArrayProperty* rings = static_cast<const ArrayProperty*>(
        CPlayerStatsForRoundSet::SGetClassInfo()->FindProperty("Most Rings Found Each Round"));
    // The elements of this property are plain uint32_t values, so the slot is cast to that type
    // and not to an object pointer.
    for (uint32_t found : {7u, 2u})
        *static_cast<uint32_t*>(rings->AppendElement(&Record())) = found;
    m_Rounds[0]->m_Note1 = "no rings here: the tutorial";
    GetStats().GetCurrentPlayer()->m_Name = "Ines";

    TextSubstitutionList tags;
    m_pPlayfield->FillStatsTags(tags);
    EXPECT_EQ(tags.GetCount(), 13u);
    const struct
    {
        const char* tag;
        const char* value;
    } cases[] = {{"%s[roundPack]", "Test Set"},
                 {"%s[difficulty]", "Hard"},
                 {"%s[score]", "1,234"},
                 {"%s[playerName]", "Ines"},
                 {"%s[Rings]", "7"},
                 {"%s[TotalRings]", "60"},
                 {"%s[careerScore]", "6,234"},
                 {"%s[ballsLost]", "2"},
                 {"%s[longestGame]", "00:01:01"},
                 {"%s[totalGames]", "5"},
                 {"%s[totalTimePlayed]", "01:01:01"}};
    for (const auto& c : cases)
        EXPECT_STREQ(tags.Apply(CString(c.tag)).GetText(), c.value) << c.tag;
    // The date depends on the day of the run, so it is compared with the formatter's own answer
    // instead of a fixed text.
    CString date;
    FormatCurrentDate(date);
    EXPECT_STREQ(tags.Apply(CString("%s[currentDate]")).GetText(), date.GetText());
}

TEST(LongDateTest, EnglishLongDateInLocalTime)
{
    const char* previous = std::getenv("TZ");
    const std::string saved = previous != nullptr ? previous : "";
    // Both times below are midnight in UTC, where a zone to the west would still show the day
    // before. The zone is therefore fixed, and tzset makes the C library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    const struct
    {
        int64_t seconds;
        // The day is written without a leading zero, as January 3 shows.
        const char* text;
    } cases[] = {{1796860800, "Thursday, December 10, 2026"}, {1767398400, "Saturday, January 3, 2026"}};
    for (const auto& c : cases)
    {
        CString text;
        FormatLongDate(text, c.seconds);
        EXPECT_STREQ(text.GetText(), c.text);
    }
    // An unset TZ and an empty one are different settings, so a variable that was missing is
    // removed again. The second tzset brings the library back to the old zone.
    if (previous != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
