/*
 * Describes a game's counters as named properties, formats its rounds for display, and folds one
 * game into a record of sums or of bests. Both merges change the object they are called on and
 * leave the game passed in as it was, so one finished game can go into a totals record and a bests
 * record in turn. Neither merge touches the start and end times.
 */
#include "game/records/game_stats.h"

#include <algorithm>

#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int64_property.h"
#include "game/records/counter_property.h"

VP_IMPLEMENT_CLASS(CGameStats, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CSuspendedGameStats, CGameStats, 1.0f)

void CGameStats::RegisterProperties(CClassInfo* classInfo)
{
    AddCounterProperty(classInfo, "Starting Round Number", VP_MEMBER(m_StartingRoundNumber));
    AddCounterProperty(classInfo, "Ending Round Number", VP_MEMBER(m_EndingRoundNumber));
    AddCounterProperty(classInfo, "Bricks Destroyed", VP_MEMBER(m_BricksDestroyed));
    AddCounterProperty(classInfo, "Coins Collected", VP_MEMBER(m_CoinsCollected));
    AddCounterProperty(classInfo, "Balls Lost", VP_MEMBER(m_BallsLost));
    AddCounterProperty(classInfo, "Points Scored", VP_MEMBER(m_PointsScored));
    classInfo->AddProperty(new FloatProperty("Seconds Played", VP_MEMBER(m_SecondsPlayed), EDITOR_EDITABLE, 0.0f,
                                             nullptr, 0.0f, 0.0f, 0.0f));
    classInfo->AddProperty(
        new Int64Property("Start Time", VP_MEMBER(m_StartTime), EDITOR_EDITABLE, 0, nullptr, 0, 0, 1));
    classInfo->AddProperty(new Int64Property("End Time", VP_MEMBER(m_EndTime), EDITOR_EDITABLE, 0, nullptr, 0, 0, 1));
    AddCounterProperty(classInfo, "Level Of Difficulty", VP_MEMBER(m_LevelOfDifficulty));
    classInfo->AddProperty(new BoolProperty("Used Cheat", VP_MEMBER(m_UsedCheat), EDITOR_EDITABLE, false, nullptr));
    AddCounterProperty(classInfo, "Games Finished", VP_MEMBER(m_GamesFinished));
}

CGameStats::CGameStats()
{
    // No counter has an initialiser in the class, so the starting values depend on these two
    // calls.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CGameStats::~CGameStats()
{
    DestroyProperties(SGetClassInfo());
}

CString CGameStats::FormatStartingRound() const
{
    CString text;
    // The cast matches the signed %d, and one is added for display: a stored 4 gives "5".
    text.Format("%d", static_cast<int32_t>(m_StartingRoundNumber) + 1);
    return text;
}

CString CGameStats::FormatEndingRound() const
{
    CString text;
    text.Format("%d", static_cast<int32_t>(m_EndingRoundNumber) + 1);
    return text;
}

void CGameStats::MergeSum(const CGameStats& game)
{
    m_StartingRoundNumber = 0;
    // A maximum even among sums: a record at 12 that takes in a game ended at 7 stays at 12.
    m_EndingRoundNumber = std::max(m_EndingRoundNumber, game.m_EndingRoundNumber);
    m_BricksDestroyed += game.m_BricksDestroyed;
    m_CoinsCollected += game.m_CoinsCollected;
    m_BallsLost += game.m_BallsLost;
    m_PointsScored += game.m_PointsScored;
    // Adds the game's own count, not one, so a game must carry 1 here to be counted once; one
    // carrying 0 adds its points but no game.
    m_GamesFinished += game.m_GamesFinished;
    m_SecondsPlayed += game.m_SecondsPlayed;
    m_LevelOfDifficulty = 0;
    m_UsedCheat = m_UsedCheat || game.m_UsedCheat;
}

void CGameStats::MergeBest(const CGameStats& game)
{
    m_StartingRoundNumber = 0;
    m_EndingRoundNumber = std::max(m_EndingRoundNumber, game.m_EndingRoundNumber);
    m_BricksDestroyed = std::max(m_BricksDestroyed, game.m_BricksDestroyed);
    m_CoinsCollected = std::max(m_CoinsCollected, game.m_CoinsCollected);
    m_BallsLost = std::max(m_BallsLost, game.m_BallsLost);
    m_PointsScored = std::max(m_PointsScored, game.m_PointsScored);
    // The hardest difficulty is kept, where MergeSum writes 0: Normal (1) and Insane (3) give 3.
    // Each field is compared by itself, so the best points may come from an easier game than this
    // difficulty suggests.
    m_LevelOfDifficulty = std::max(m_LevelOfDifficulty, game.m_LevelOfDifficulty);
    m_SecondsPlayed = std::max(m_SecondsPlayed, game.m_SecondsPlayed);
    m_UsedCheat = m_UsedCheat || game.m_UsedCheat;
    m_GamesFinished += game.m_GamesFinished;
}

void CSuspendedGameStats::RegisterProperties(CClassInfo* classInfo)
{
    AddCounterProperty(classInfo, "Balls Left", VP_MEMBER(m_BallsLeft));
}

CSuspendedGameStats::CSuspendedGameStats()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CSuspendedGameStats::~CSuspendedGameStats()
{
    DestroyProperties(SGetClassInfo());
}
