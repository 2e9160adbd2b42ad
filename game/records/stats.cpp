#include "game/records/stats.h"

#include <cstdlib>

#include "engine/core/localization/localized_string.h"
#include "engine/core/program/error_report.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/compound/registered_list_item_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/records/round_set_record_name.h"

VP_IMPLEMENT_CLASS(CStats, CObject, 1.0f)

namespace {

CLocalizedString s_GuestName("Anonymous Guest");

} // namespace

const char* const kStandardRoundSet = "Vantrell Pellucine Standard";

void CStats::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new ArrayProperty(
        "Players", VP_MEMBER(m_PlayerCount), VP_MEMBER(m_PlayerCapacity), VP_MEMBER(m_Players), "m_Players", true,
        new ObjectPointerProperty("Player", ArrayElementMember<CObject*>(), CPlayerStats::SGetClassInfo(),
                                  EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE));
    classInfo->AddProperty(
        new UnsignedIntProperty("Current Player", VP_MEMBER(m_CurrentPlayer), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(new UnsignedIntProperty("Program Launches Since Version Check",
                                                   VP_MEMBER(m_ProgramLaunchesSinceVersionCheck), EDITOR_EDITABLE, 3,
                                                   nullptr, 0, 0));
    // The round sets live above the records: their library is reached by
    // its name. A set the library no longer holds reads as the standard one,
    // and the file keeps its name; that the standard one exists, the program
    // checks once at start (RequireDefaults), so records may be made before
    // and without sets.
    RegisteredListItemProperty* roundSet = new RegisteredListItemProperty(
        "Round Set", VP_MEMBER(m_RoundSet), "Round Sets", EDITOR_EDITABLE, kStandardRoundSet, nullptr, false);
    roundSet->SetFallbackToDefault(true);
    roundSet->SetDefaultMayBeMissing(true);
    roundSet->KeepMissingNameIn(VP_MEMBER(m_MissingRoundSetName));
    // A set found only in another letter case may be another file: which
    // one the name means is found by the records' rules once they are read
    // (FindTheChosenSet).
    roundSet->SetNamesExactly(true);
    classInfo->AddProperty(roundSet);
    classInfo->AddProperty(
        new NestedObjectProperty("All Players Totals", VP_MEMBER(m_AllPlayersTotals), EDITOR_EDITABLE));
    classInfo->AddProperty(new NestedObjectProperty("All Players Best", VP_MEMBER(m_AllPlayersBest), EDITOR_EDITABLE));
    classInfo->AddProperty(new NestedObjectProperty("Current Game", VP_MEMBER(m_CurrentGame), EDITOR_EDITABLE));
}

CStats::CStats()
{
    ConstructProperties(SGetClassInfo());
    SetDefaults();
}

CStats::~CStats()
{
    DestroyProperties(SGetClassInfo());
}

CString CStats::GetRoundSetName() const
{
    CString name;
    SGetClassInfo()->FindProperty("Round Set")->ToText(this, name);
    // With no sets made yet the records keep the standard set's record.
    if (name.IsEmpty())
        name = kStandardRoundSet;
    return name;
}

void CStats::SetRoundSet(int32_t index)
{
    m_RoundSet = index;
    m_MissingRoundSetName.Empty();
}

void CStats::StandInRoundSet(int32_t index)
{
    if (m_MissingRoundSetName.IsEmpty())
        SGetClassInfo()->FindProperty("Round Set")->ToText(this, m_MissingRoundSetName);
    m_RoundSet = index;
}

void CStats::RequireDefaults()
{
    CStats stats;
    static_cast<const ListItemProperty*>(SGetClassInfo()->FindProperty("Round Set"))->RequireDefault(&stats);
    CPlayerStats player;
    static_cast<const ListItemProperty*>(CPlayerStats::SGetClassInfo()->FindProperty("Ship Art"))
        ->RequireDefault(&player);
}

CPlayerStatsForRoundSet* CStats::GetCurrentRoundSetStats()
{
    return GetCurrentPlayer()->GetRoundSetStats(RoundSetRecordName(GetRoundSetName()));
}

void CStats::ApplyPlayerRules()
{
    // A hand-edited file may leave a player slot empty; every user of the
    // list expects a profile in each.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_PlayerCount; i++)
    {
        if (m_Players[i] != nullptr)
            m_Players[kept++] = m_Players[i];
    }
    m_PlayerCount = kept;
    if (m_PlayerCount == 0)
    {
        CPlayerStats* guest = new CPlayerStats;
        guest->m_Name = s_GuestName.GetText();
        const ArrayProperty* players = static_cast<const ArrayProperty*>(SGetClassInfo()->FindProperty("Players"));
        *static_cast<CObject**>(players->AppendElement(this)) = guest;
    }
    if (m_CurrentPlayer >= m_PlayerCount)
        m_CurrentPlayer = m_PlayerCount - 1;
}

namespace {

CStats* s_pStats = nullptr;
bool s_ReadWhole = false;
bool s_SaveAtExitRegistered = false;
bool s_SavedAtExit = false;
bool s_RecordsSavedAtExit = true;

} // namespace

CStats& GetStats()
{
    // After the exit save a late user finds the records read afresh, and
    // they are not saved again.
    if (s_pStats == nullptr)
    {
        s_ReadWhole = false;
        s_pStats = new CStats;
        s_pStats->Reload();
        s_ReadWhole = true;
        if (!s_SaveAtExitRegistered)
        {
            std::atexit(&CStats::SaveAtExit);
            s_SaveAtExitRegistered = true;
        }
    }
    return *s_pStats;
}

bool AreRecordsRead()
{
    return s_pStats != nullptr;
}

bool AreRecordsReadWhole()
{
    return s_pStats != nullptr && s_ReadWhole;
}

void CStats::SaveAtExit()
{
    if (s_SavedAtExit || s_pStats == nullptr)
        return;
    s_SavedAtExit = true;
    // After a fatal report the records may be half made: the file keeps
    // what the last good save wrote.
    if (s_RecordsSavedAtExit && !IsFatalExitInProgress())
    {
        EndFatalExitsAtOnce();
        s_pStats->SaveAsTheProgramEnds();
    }
    delete s_pStats;
    s_pStats = nullptr;
}

void CStats::EndProgramRun()
{
    if (s_pStats == nullptr)
        return;
    if (s_RecordsSavedAtExit)
        s_pStats->SaveAsTheProgramEnds();
    delete s_pStats;
    s_pStats = nullptr;
}

void SetRecordsSavedAtExit(bool saved)
{
    s_RecordsSavedAtExit = saved;
}
