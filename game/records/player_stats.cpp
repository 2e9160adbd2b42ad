/*
 * Keeps a player's progress on two levels: a profile lists records by round set, and each record
 * holds checkpoints, rings, career figures and archived games. The lists are raw arrays with
 * separate counts; reading indexes them directly, while growing goes through the ArrayProperty
 * found by its registered name. Renaming such a property therefore means changing its lookup too.
 * A round-set record is reached by name, and asking for one can rename left-over records or add a
 * new one, so GetRoundSetStats is not a plain read, unlike FindRoundSetRecord.
 */
#include "game/records/player_stats.h"

#include <algorithm>

#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "game/records/round_set_record_adoption.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "game/records/counter_property.h"

VP_IMPLEMENT_CLASS(CPlayerStatsForRoundSet, CObject, 1.0f)
VP_IMPLEMENT_CLASS(CPlayerStats, CObject, 1.0f)

const char* const kDefaultShipArt = "Default Player Ship";

void CPlayerStatsForRoundSet::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new TextProperty("Round Set Name", VP_MEMBER(m_RoundSetName), EDITOR_EDITABLE, "", TextBound::kName));
    AddCounterProperty(classInfo, "Last Selected Check Point", VP_MEMBER(m_LastSelectedCheckPoint));
    AddCounterProperty(classInfo, "Consecutive Game Overs On Same Check Point",
               VP_MEMBER(m_ConsecutiveGameOversOnSameCheckPoint));
    AddCounterProperty(classInfo, "Last Selected Starting Round", VP_MEMBER(m_LastSelectedStartingRound));
    classInfo->AddProperty(new ObjectPointerProperty("Suspended Game", VP_MEMBER(m_pSuspendedGame),
                                                     CSuspendedGameStats::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new NestedObjectProperty("Career Totals", VP_MEMBER(m_CareerTotals), EDITOR_EDITABLE));
    classInfo->AddProperty(new NestedObjectProperty("Career Best", VP_MEMBER(m_CareerBest), EDITOR_EDITABLE));
    classInfo->AddProperty(
        new ArrayProperty("All Games Played", VP_MEMBER(m_AllGamesPlayedCount), VP_MEMBER(m_AllGamesPlayedCapacity),
                          VP_MEMBER(m_AllGamesPlayed), "m_AllGamesPlayed", true,
                          new ObjectPointerProperty("Game Stats", ArrayElementMember<CObject*>(),
                                                    CGameStats::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_EDITABLE));
    AddCounterProperty(classInfo, "Highest Round Completed", VP_MEMBER(m_HighestRoundCompleted));
    // The element default of 0 matters to RecordRingsFound, which can grow the list past rounds
    // that have no result yet.
    classInfo->AddProperty(new ArrayProperty(
        "Most Rings Found Each Round", VP_MEMBER(m_MostRingsFoundCount), VP_MEMBER(m_MostRingsFoundCapacity),
        VP_MEMBER(m_MostRingFoundPerRound), "m_MostRingFoundPerRound", true,
        new UnsignedIntProperty("Most Rings Found", ArrayElementMember<uint32_t>(), EDITOR_EDITABLE, 0, nullptr, 0, 0),
        EDITOR_EDITABLE));
}

CPlayerStatsForRoundSet::CPlayerStatsForRoundSet()
{
    // The two nested career objects have already run their own constructors here; the counts and
    // array pointers have no initialisers and rely on these calls.
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPlayerStatsForRoundSet::~CPlayerStatsForRoundSet()
{
    DestroyProperties(SGetClassInfo());
}

void CPlayerStatsForRoundSet::RaiseHighestRound(uint32_t round)
{
    m_HighestRoundCompleted = std::max(m_HighestRoundCompleted, round);
}

void CPlayerStatsForRoundSet::SetLastCheckPoint(uint32_t checkPoint)
{
    // Choosing the same checkpoint again must not clear the streak: two game overs on checkpoint 3
    // stay two when 3 is set again, and drop to 0 when 4 is set.
    if (checkPoint == m_LastSelectedCheckPoint)
        return;
    m_LastSelectedCheckPoint = checkPoint;
    m_ConsecutiveGameOversOnSameCheckPoint = 0;
}

uint32_t CPlayerStatsForRoundSet::TotalRingsFound() const
{
    uint32_t total = 0;
    // The limit applies to the sum alone and leaves the stored counts as they are: 5, 7 and 2 give
    // 5 + 5 + 2 = 12.
    for (uint32_t i = 0; i < m_MostRingsFoundCount; i++)
        total += std::min(m_MostRingFoundPerRound[i], kRingsPerRound);
    return total;
}

uint32_t CPlayerStatsForRoundSet::GetRingsFound(uint32_t round) const
{
    return round < m_MostRingsFoundCount ? m_MostRingFoundPerRound[round] : 0;
}

void CPlayerStatsForRoundSet::RecordRingsFound(uint32_t round, uint32_t count)
{
    // New entries come defaulted to 0.
    if (round >= m_MostRingsFoundCount)
        static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Most Rings Found Each Round"))
            ->SetCount(this, round + 1);
    // The entry exists by now: with two entries, round 4 grows the list to five, and rounds 2 and
    // 3 read 0. The count is stored without a limit, as TotalRingsFound applies its own.
    m_MostRingFoundPerRound[round] = std::max(m_MostRingFoundPerRound[round], count);
}

uint32_t CPlayerStatsForRoundSet::CountHigherScores(uint32_t points, uint32_t difficulty) const
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_AllGamesPlayedCount; i++)
    {
        // A slot may be null and is passed over. For 500 points at difficulty 2, archived games of
        // 700 at 2, 500 at 2 and 900 at 1 give a count of 1.
        const CGameStats* game = m_AllGamesPlayed[i];
        if (game != nullptr && game->m_PointsScored > points && game->m_LevelOfDifficulty == difficulty)
            count++;
    }
    return count;
}

CGameStats* CPlayerStatsForRoundSet::ArchiveGame(const CGameStats& game)
{
    // The list gets an object of its own, so later changes to the running game do not reach the
    // archived one.
    CGameStats* copy = new CGameStats;
    copy->CopyFrom(game);
    // AppendElement gives the address of the new slot, which is then filled with the copy. The
    // name must be exactly the registered one, since the result is used at once.
    const ArrayProperty* games = static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("All Games Played"));
    *static_cast<CObject**>(games->AppendElement(this)) = copy;
    return copy;
}

void CPlayerStats::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new TextProperty("Name", VP_MEMBER(m_Name), EDITOR_EDITABLE, "", TextBound::kName));
    // A ship the pictures no longer hold falls back to the default one,
    // whose presence the program checks once (CStats::RequireDefaults); the
    // file keeps naming the ship, which comes back with its pictures.
    LibraryItemProperty* shipArt = new LibraryItemProperty("Ship Art", VP_MEMBER(m_ShipArt), &GetSequenceList(),
                                                           EDITOR_EDITABLE, kDefaultShipArt, nullptr, false);
    shipArt->SetFallbackToDefault(true);
    shipArt->SetDefaultMayBeMissing(true);
    shipArt->KeepMissingNameIn(VP_MEMBER(m_MissingShipArt));
    classInfo->AddProperty(shipArt);
    // A new profile starts on 1, Normal, which is also what ParseDifficulty returns for unknown
    // text.
    AddCounterProperty(classInfo, "Last Selected Difficulty", VP_MEMBER(m_LastSelectedDifficulty), 1);
    classInfo->AddProperty(
        new ArrayProperty("Stats For Round Sets", VP_MEMBER(m_RoundSetCount), VP_MEMBER(m_RoundSetCapacity),
                          VP_MEMBER(m_RoundSets), "m_RoundSets", true,
                          new ObjectPointerProperty("Round Set", ArrayElementMember<CObject*>(),
                                                    CPlayerStatsForRoundSet::SGetClassInfo(), EDITOR_EDITABLE, nullptr),
                          EDITOR_EDITABLE));
}

CPlayerStats::CPlayerStats()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CPlayerStats::~CPlayerStats()
{
    DestroyProperties(SGetClassInfo());
}

void CPlayerStats::ChooseShip(int32_t ship)
{
    m_ShipArt = ship;
    // A name left here would keep the earlier missing ship in the records file in place of the new
    // choice.
    m_MissingShipArt.Empty();
}

CPlayerStatsForRoundSet* CPlayerStats::FindRoundSetRecord(const CString& recordName) const
{
    // Empty slots are skipped and the first match wins, so a later record under the same name is
    // not reached through this search.
    for (uint32_t i = 0; i < m_RoundSetCount; i++)
    {
        if (m_RoundSets[i] != nullptr && m_RoundSets[i]->m_RoundSetName.Compare(recordName) == 0)
            return m_RoundSets[i];
    }
    return nullptr;
}

// A set without a record of its own may be the one a record left behind
// reads as (an earlier version's, or its file's before a rename); the
// records are given out before a new one is made.
CPlayerStatsForRoundSet* CPlayerStats::GetRoundSetStats(const CString& recordName)
{
    if (CPlayerStatsForRoundSet* record = FindRoundSetRecord(recordName))
        return record;
    // Adoption renames records in place, which is why the same search is worth repeating. It has
    // to come before a new record is made: a set that already holds a record takes no other, so an
    // early new one would keep the player's left-over progress apart from its set.
    AdoptLeftRecords(*this);
    if (CPlayerStatsForRoundSet* record = FindRoundSetRecord(recordName))
        return record;
    CPlayerStatsForRoundSet* record = new CPlayerStatsForRoundSet;
    // The name is the key for later searches; without it the next request would miss this record
    // and append another.
    record->m_RoundSetName = recordName;
    const ArrayProperty* sets =
        static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Stats For Round Sets"));
    *static_cast<CObject**>(sets->AppendElement(this)) = record;
    return record;
}

CPlayerStatsForRoundSet* CPlayerStats::GetRoundSetStats(int32_t roundSetIndex)
{
    return GetRoundSetStats(RoundSetRecordNameAt(roundSetIndex));
}
