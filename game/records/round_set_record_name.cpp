#include "game/records/round_set_record_name.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/virtual_array.h"
#include "game/records/stats.h"

namespace {
// The round-set library lives above the records: it is reached through
// the list registry by its display name.
VirtualArray* FindRoundSetList()
{
    CListRegistry& lists = GetListRegistry();
    const int32_t entry = lists.Find("Round Sets", -1);
    return entry >= 0 ? lists.GetEntry(static_cast<uint32_t>(entry)).list : nullptr;
}
} // namespace

// The key is the name as text, every character kept: a name of Western
// letters keys the record it always did (which a file of records holds in
// Latin-1), and a name in other letters keys one of its own. Two names are
// compared as the keys they make: a set whose file is named in Latin-1
// ("Caf\xE9") in one Rounds folder and one named in UTF-8 in another make
// the same key.
CString RoundSetRecordName(const CString& itemName)
{
    const CFileNameView item(itemName.GetText());
    const CString recordName = ExactTextOfFileName(item.FilePart());
    VirtualArray* sets = item.HasFolder() ? FindRoundSetList() : nullptr;
    if (sets == nullptr)
        return recordName;
    bool listedBefore = true;
    for (uint32_t i = 0; i < sets->GetCount(); i++)
    {
        const CFileNameView listed = sets->GetName(i);
        if (listed == item)
        {
            listedBefore = false;
            continue;
        }
        const CString listedRecordName = ExactTextOfFileName(listed.FilePart());
        const bool sharesTheName = listed.HasFolder() ? listedBefore && listedRecordName.Compare(recordName) == 0
                                                      : listedRecordName.CompareNoCase(recordName) == 0;
        if (sharesTheName)
            return ExactTextOfFileName(item);
    }
    return recordName;
}

bool IsRecordNameOfListedSet(const CString& recordName)
{
    VirtualArray* sets = FindRoundSetList();
    if (sets == nullptr)
        return false;
    for (uint32_t i = 0; i < sets->GetCount(); i++)
    {
        if (RoundSetRecordName(CString(sets->GetName(i).SystemBytes())).Compare(recordName) == 0)
            return true;
    }
    return false;
}

CString RoundSetRecordNameAt(int32_t index)
{
    if (index < 0)
        return RoundSetRecordName(GetStats().GetRoundSetName());
    VirtualArray* sets = FindRoundSetList();
    if (sets == nullptr || static_cast<uint32_t>(index) >= sets->GetCount())
        return CString();
    return RoundSetRecordName(CString(sets->GetName(static_cast<uint32_t>(index)).SystemBytes()));
}
