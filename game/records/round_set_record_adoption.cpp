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
    uint32_t index = 0;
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
        listed[i].index = i;
        listed[i].itemName = CSystemCallBytes::Of(sets.GetName(i).SystemBytes());
        listed[i].recordName = RoundSetRecordName(listed[i].itemName);
    }
    return listed;
}

void ReadPlaces(std::vector<ListedSet>& listed)
{
    for (ListedSet& set : listed)
        set.place = PlaceOfRecordName(set.recordName);
}

const ListedSet* SetNaming(const std::vector<ListedSet>& listed, const CString& recordName)
{
    for (const ListedSet& set : listed)
    {
        if (set.recordName.Compare(recordName) == 0)
            return &set;
    }
    return nullptr;
}

// The listed sets that read as the record: those of its own place where
// any does (a file renamed there), else those of every place (a file moved
// from one to another).
std::vector<ListedSet*> SetsReadingAs(std::vector<ListedSet>& listed, const CString& recordName)
{
    std::vector<ListedSet*> inItsPlace;
    std::vector<ListedSet*> elsewhere;
    const RecordPlace record = PlaceOfRecordName(recordName);
    for (ListedSet& set : listed)
    {
        if (ReadsAsRecordOf(set.place, record))
            inItsPlace.push_back(&set);
        else if (ReadsAlike(set.place, record))
            elsewhere.push_back(&set);
    }
    return inItsPlace.empty() ? elsewhere : inItsPlace;
}

// "A", "B" and "C", each set by its file's name as the person reads it.
CString NamesOf(const std::vector<ListedSet*>& sets)
{
    CString names;
    for (size_t i = 0; i < sets.size(); i++)
    {
        if (i > 0)
            names += i + 1 == sets.size() ? " and " : ", ";
        AppendNotice(names, {CFileNameView(sets[i]->itemName.GetText())}, "\"%s\"", kFileNamePlace);
    }
    return names;
}

// The one set that takes what a name left: the only set reading as it,
// holding no record of its own; null where several read as it or the one
// that does holds its own.
ListedSet* TakerAmong(const std::vector<ListedSet*>& reading)
{
    return reading.size() == 1 && !reading[0]->holdsRecord ? reading[0] : nullptr;
}

// Why no set reading as a name takes it: several do, or the one that does
// holds a record of its own. What the name left is, for several sets, what
// none of them takes ("takes them", "is taken for it").
CString WhyNoneTakes(const std::vector<ListedSet*>& reading, const char* noneTakes)
{
    CString why;
    if (reading.size() == 1)
    {
        AppendNotice(why, {NamesOf(reading)}, "the set %s reads as that name but holds records of its own",
                     kFileNamePlace);
        return why;
    }
    const bool two = reading.size() == 2;
    AppendNotice(why, {NamesOf(reading)}, "the sets %s %s read as that name, and %s %s", kFileNamePlace,
                 two ? "both" : "all", two ? "neither" : "none", noneTakes);
    return why;
}

// Every set that reads as the name is told of, and why none takes it;
// where it was the chosen set's, the person learns that the game starts on
// the standard set.
void TellOfNameLeftApart(const CPlayerStats* player, const CString& recordName, const std::vector<ListedSet*>& sets,
                         bool chosen)
{
    CString notice;
    if (player != nullptr)
    {
        FormatNotice(notice, {player->m_Name, RecordNameAsRead(recordName), WhyNoneTakes(sets, "takes them")},
                     "The records of \"%s\" for the round set once named \"%s\" are kept apart: %s: they stay in the "
                     "records file.",
                     kFileNamePlace, kFileNamePlace, kFileNamePlace);
    }
    else
    {
        FormatNotice(notice, {RecordNameAsRead(recordName), WhyNoneTakes(sets, "is taken for it")},
                     "The round set once named \"%s\" is kept apart: %s.", kFileNamePlace, kFileNamePlace);
    }
    if (chosen)
    {
        notice.AppendFormat(" It was the round set chosen last: the game starts on the standard set, \"%s\", until "
                            "another is chosen.",
                            kStandardRoundSet);
    }
    ShowDataNoticeOnce(notice, NoticeFor::Person);
}

// The record name of the chosen set while the standard set stands in for
// it and the player is the one who plays it; empty otherwise.
CString ChosenRecordLeftApart(CStats& stats, const CPlayerStats& player)
{
    if (stats.m_MissingRoundSetName.IsEmpty() || stats.m_CurrentPlayer >= stats.GetPlayerCount() ||
        stats.GetCurrentPlayer() != &player)
        return CString();
    return RoundSetRecordName(stats.m_MissingRoundSetName);
}

void AdoptLeftRecordsOf(CPlayerStats& player, const CString& chosen)
{
    VirtualArray* sets = FindRoundSetList();
    if (sets == nullptr)
        return;
    std::vector<ListedSet> listed = ListedSets(*sets);
    std::vector<CPlayerStatsForRoundSet*> left;
    for (uint32_t i = 0; i < player.m_RoundSetCount; i++)
    {
        CPlayerStatsForRoundSet* record = player.m_RoundSets[i];
        if (record != nullptr && SetNaming(listed, record->m_RoundSetName) == nullptr)
            left.push_back(record);
    }
    if (left.empty())
        return;
    ReadPlaces(listed);
    for (ListedSet& set : listed)
        set.holdsRecord = player.FindRoundSetRecord(set.recordName) != nullptr;
    // Every set reading as a record counts, whether or not it holds one:
    // which of two sets goes without a record first must not decide which
    // takes it later. A record no set reads as stays as it is: its file may
    // come back.
    for (CPlayerStatsForRoundSet* record : left)
    {
        const std::vector<ListedSet*> reading = SetsReadingAs(listed, record->m_RoundSetName);
        if (ListedSet* taker = TakerAmong(reading))
        {
            record->m_RoundSetName = taker->recordName;
            taker->holdsRecord = true;
        }
        else if (!reading.empty())
        {
            TellOfNameLeftApart(&player, record->m_RoundSetName, reading, record->m_RoundSetName.Compare(chosen) == 0);
        }
    }
}

void TellOfRecordSetAside(const CPlayerStats& player, const CString& recordName)
{
    CString notice;
    FormatNotice(notice, {player.m_Name, RecordNameAsRead(recordName)},
                 "The records of \"%s\" hold more than one record of the round set \"%s\", under one name or under "
                 "several paths to its folder: the first is the set's, and the others are set aside: they stay in the "
                 "records file.",
                 kFileNamePlace, kFileNamePlace);
    ShowDataNoticeOnce(notice, NoticeFor::Person);
}

} // namespace

void AdoptLeftRecords(CPlayerStats& player)
{
    AdoptLeftRecordsOf(player, AreRecordsRead() ? ChosenRecordLeftApart(GetStats(), player) : CString());
}

void NameRecordsByTheirPlaces(CStats& stats, bool told)
{
    for (uint32_t p = 0; p < stats.GetPlayerCount(); p++)
    {
        // A hand-edited file may leave a slot empty; records read aside
        // keep it.
        if (stats.GetPlayer(p) == nullptr)
            continue;
        CPlayerStats& player = *stats.GetPlayer(p);
        std::vector<CString> named;
        for (uint32_t i = 0; i < player.m_RoundSetCount; i++)
        {
            CPlayerStatsForRoundSet* record = player.m_RoundSets[i];
            if (record == nullptr || IsSetAsideRecordName(record->m_RoundSetName))
                continue;
            const CString current = CurrentRecordName(record->m_RoundSetName);
            const bool taken = std::any_of(named.begin(), named.end(),
                                           [&current](const CString& name) { return name.Compare(current) == 0; });
            if (!taken)
            {
                named.push_back(current);
                record->m_RoundSetName = current;
                continue;
            }
            if (told)
                TellOfRecordSetAside(player, current);
            record->m_RoundSetName = SetAsideRecordName(record->m_RoundSetName);
        }
    }
}

void FindTheChosenSet(CStats& stats)
{
    VirtualArray* sets = FindRoundSetList();
    if (stats.m_MissingRoundSetName.IsEmpty() || sets == nullptr)
        return;
    std::vector<ListedSet> listed = ListedSets(*sets);
    const CString chosen = RoundSetRecordName(stats.m_MissingRoundSetName);
    if (const ListedSet* named = SetNaming(listed, chosen))
    {
        stats.SetRoundSet(static_cast<int32_t>(named->index));
        return;
    }
    CPlayerStats& player = *stats.GetCurrentPlayer();
    if (const CPlayerStatsForRoundSet* record = player.FindRoundSetRecord(chosen))
    {
        AdoptLeftRecordsOf(player, chosen);
        if (const ListedSet* taker = SetNaming(listed, record->m_RoundSetName))
            stats.SetRoundSet(static_cast<int32_t>(taker->index));
        return;
    }
    // No record of it is kept: the one set reading as it is chosen, even
    // one holding a record, which may be the chosen set's own taken by its
    // renamed file before the chosen set was looked for.
    ReadPlaces(listed);
    const std::vector<ListedSet*> reading = SetsReadingAs(listed, chosen);
    if (reading.size() == 1)
        stats.SetRoundSet(static_cast<int32_t>(reading[0]->index));
    else if (reading.size() > 1)
        TellOfNameLeftApart(nullptr, chosen, reading, true);
}

void SetAsideRecordsLeftFor(CFileNameView itemName)
{
    VirtualArray* sets = FindRoundSetList();
    std::vector<ListedSet> listed = sets != nullptr ? ListedSets(*sets) : std::vector<ListedSet>();
    ReadPlaces(listed);
    const CString recordName = RoundSetRecordName(CString(CSystemCallBytes::Of(itemName.SystemBytes())));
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
            bool leftForIt = name.Compare(recordName) == 0;
            if (!leftForIt && SetNaming(listed, name) == nullptr)
            {
                const std::vector<ListedSet*> reading = SetsReadingAs(listed, name);
                leftForIt = std::any_of(reading.begin(), reading.end(), [&recordName](const ListedSet* set) {
                    return set->recordName.Compare(recordName) == 0;
                });
            }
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
        const CPlayerStats* player = stats.GetPlayer(p);
        if (player != nullptr && player->FindRoundSetRecord(recordName) != nullptr)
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
