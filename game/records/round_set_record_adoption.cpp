#include "game/records/round_set_record_adoption.h"

#include <algorithm>
#include <vector>

#include "engine/core/lists/virtual_array.h"
#include "engine/core/program/error_report.h"
#include "engine/core/program/notice_text.h"
#include "game/records/player_stats.h"
#include "game/records/round_set_record_name.h"
#include "game/records/stats.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

struct ListedSet
{
    CString itemName;
    CString recordName;
    // Read only where a record is left to give out.
    RecordPlace place;
    // It holds a record of its own: it takes no other.
    bool holdsRecord = false;
};

std::vector<ListedSet> ListedSets(VirtualArray& sets)
{
    std::vector<ListedSet> listed(sets.GetCount());
    for (uint32_t i = 0; i < sets.GetCount(); i++)
    {
        listed[i].itemName = CSystemCallBytes::Of(sets.GetName(i).SystemBytes());
        listed[i].recordName = RoundSetRecordName(listed[i].itemName);
    }
    return listed;
}

bool IsNamedByAListedSet(const std::vector<ListedSet>& listed, const CString& recordName)
{
    for (const ListedSet& set : listed)
    {
        if (set.recordName.Compare(recordName) == 0)
            return true;
    }
    return false;
}

// The listed sets that read as the record, in its folder.
std::vector<ListedSet*> SetsReadingAs(std::vector<ListedSet>& listed, const CString& recordName)
{
    std::vector<ListedSet*> reading;
    const RecordPlace record = PlaceOfRecordName(recordName);
    for (ListedSet& set : listed)
    {
        if (ReadsAsRecordOf(set.place, record))
            reading.push_back(&set);
    }
    return reading;
}

void TellOfRecordLeftApart(const CPlayerStats& player, const CString& recordName, const ListedSet& first,
                           const ListedSet& second)
{
    CString notice;
    FormatNotice(notice,
                 {player.m_Name, RecordNameAsRead(recordName), CFileNameView(first.itemName.GetText()),
                  CFileNameView(second.itemName.GetText())},
                 "The records of \"%s\" for the round set once named \"%s\" are kept apart: the sets \"%s\" and "
                 "\"%s\" both read as that name, and neither takes them: they stay in the records file.",
                 kFileNamePlace, kFileNamePlace, kFileNamePlace, kFileNamePlace);
    ShowDataNoticeOnce(notice, NoticeFor::Person);
}

} // namespace

void AdoptLeftRecords(CPlayerStats& player)
{
    VirtualArray* sets = FindRoundSetList();
    if (sets == nullptr)
        return;
    std::vector<ListedSet> listed = ListedSets(*sets);
    std::vector<CPlayerStatsForRoundSet*> left;
    for (uint32_t i = 0; i < player.m_RoundSetCount; i++)
    {
        CPlayerStatsForRoundSet* record = player.m_RoundSets[i];
        if (record == nullptr)
            continue;
        if (!IsNamedByAListedSet(listed, record->m_RoundSetName))
            left.push_back(record);
    }
    if (left.empty())
        return;
    for (ListedSet& set : listed)
    {
        set.place = PlaceOfRecordName(set.recordName);
        set.holdsRecord = player.FindRoundSetRecord(set.recordName) != nullptr;
    }
    // Every set reading as a record counts, whether or not it holds one:
    // which of two sets goes without a record first must not decide which
    // takes it later.
    for (CPlayerStatsForRoundSet* record : left)
    {
        const std::vector<ListedSet*> reading = SetsReadingAs(listed, record->m_RoundSetName);
        const bool oneGoesWithout = std::any_of(reading.begin(), reading.end(),
                                                [](const ListedSet* set) { return !set->holdsRecord; });
        if (reading.size() == 1 && oneGoesWithout)
        {
            record->m_RoundSetName = reading[0]->recordName;
            reading[0]->holdsRecord = true;
        }
        else if (reading.size() > 1 && oneGoesWithout)
        {
            TellOfRecordLeftApart(player, record->m_RoundSetName, *reading[0], *reading[1]);
        }
    }
}

void SetAsideRecordsLeftFor(CFileNameView itemName)
{
    VirtualArray* sets = FindRoundSetList();
    const std::vector<ListedSet> listed = sets != nullptr ? ListedSets(*sets) : std::vector<ListedSet>();
    const CString recordName = RoundSetRecordName(CString(CSystemCallBytes::Of(itemName.SystemBytes())));
    const RecordPlace place = PlaceOfRecordName(recordName);
    CStats& stats = GetStats();
    for (uint32_t p = 0; p < stats.GetPlayerCount(); p++)
    {
        CPlayerStats* player = stats.GetPlayer(p);
        for (uint32_t i = 0; i < player->m_RoundSetCount; i++)
        {
            CPlayerStatsForRoundSet* record = player->m_RoundSets[i];
            if (record == nullptr)
                continue;
            const CString& name = record->m_RoundSetName;
            const bool leftForIt = name.Compare(recordName) == 0 ||
                                   (!IsNamedByAListedSet(listed, name) &&
                                    ReadsAsRecordOf(place, PlaceOfRecordName(name)));
            if (leftForIt)
                record->m_RoundSetName = SetAsideRecordName(name);
        }
    }
}

namespace {

bool AnyPlayerKeeps(CStats& stats, const CString& recordName)
{
    for (uint32_t p = 0; p < stats.GetPlayerCount(); p++)
    {
        if (stats.GetPlayer(p)->FindRoundSetRecord(recordName) != nullptr)
            return true;
    }
    return false;
}

} // namespace

// The round sets are listed as the records start (the chosen set is named
// by its item): a listing made then asks the file.
bool IsRoundSetRecordKept(CFileNameView itemName)
{
    const CString recordName = RoundSetRecordName(CString(CSystemCallBytes::Of(itemName.SystemBytes())));
    if (AreRecordsReadWhole())
        return AnyPlayerKeeps(GetStats(), recordName);
    CStats aside;
    return CStats::ReadFileAside(aside) && AnyPlayerKeeps(aside, recordName);
}
