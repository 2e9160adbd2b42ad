#include "game/bricks/round_sets/round_set_library.h"

#include "engine/core/files/file_name_text.h"
#include "engine/core/files/open_stream.h"
#include "engine/core/lists/listed_name_match.h"
#include "engine/core/program/error_report.h"
#include "game/records/round_set_record_adoption.h"
#include "game/records/stats.h"

namespace {

// A set whose file does not read, the game's own included, is no set: the
// set list shows it as damaged, another set is played, and without any
// the person is told there is nothing to play.
class CRoundSetLibrary : public CResourceLibrary<CRoundSet>
{
public:
    CRoundSetLibrary()
        : CResourceLibrary<CRoundSet>(LIBRARY_ROUND_SETS)
    {
    }

    bool UsersManageWithoutItems() const override { return true; }

    // The editor's lists name a set by its item, the set list by its own
    // name where it has one: a new set matching either would stand beside
    // the listed one as a row no one can tell from it.
    bool IsNameListed(CFileNameView name) override
    {
        return CResourceLibrary<CRoundSet>::IsNameListed(name) || IsRoundSetNameListed(TextOfFileName(name));
    }

    // A set a player has a record of is never passed over for a twin
    // copied in beside it, which would take its place and its record.
    bool IsItemNamedElsewhere(CFileNameView name) override { return IsRoundSetRecordKept(name); }
};

} // namespace

CResourceLibrary<CRoundSet>& GetRoundSetLibrary()
{
    static CRoundSetLibrary library;
    return library;
}

namespace {

// The standard set when it reads, else the first set that does; -1 when
// none reads.
int32_t FindReadableSet(CResourceLibrary<CRoundSet>& library)
{
    const int32_t standard = library.Find(kStandardRoundSet, -1);
    if (standard != -1 && library.GetItemObject(static_cast<uint32_t>(standard)) != nullptr)
        return standard;
    for (uint32_t i = 0; i < library.GetCount(); i++)
    {
        if (library.GetItemObject(i) != nullptr)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// An index beyond the list stands for the first set, as the library reads
// it; none for an empty library.
int32_t NamedSetIndex(CResourceLibrary<CRoundSet>& library)
{
    if (library.GetCount() == 0)
        return -1;
    const uint32_t chosen = static_cast<uint32_t>(GetStats().GetRoundSet());
    return chosen < library.GetCount() ? static_cast<int32_t>(chosen) : 0;
}

} // namespace

CRoundSet* FindNamedRoundSet()
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    const int32_t chosen = NamedSetIndex(library);
    return chosen >= 0 ? library.GetItemObject(static_cast<uint32_t>(chosen)) : nullptr;
}

bool HasReadableRoundSet()
{
    return FindReadableSet(GetRoundSetLibrary()) != -1;
}

CRoundSet* GetCurrentRoundSet()
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    if (CRoundSet* set = FindNamedRoundSet())
        return set;
    const int32_t chosenIndex = NamedSetIndex(library);
    if (chosenIndex < 0)
        return nullptr;
    const uint32_t chosen = static_cast<uint32_t>(chosenIndex);
    const int32_t fallback = FindReadableSet(library);
    if (fallback == -1)
        return nullptr;
    CRoundSet* set = library.GetItemObject(static_cast<uint32_t>(fallback));
    CString damaged;
    library.GetItemFilePath(chosen, damaged);
    CString name;
    set->GetDisplayName(name);
    CString notice("The round set \"");
    notice += TextOfFileName(CFileNameView(damaged.GetText()));
    notice += "\" cannot be read; \"";
    notice += name;
    notice += "\" is played instead.";
    // The person chose the set, and would otherwise find another played
    // without a word.
    ShowDataNotice(notice, NoticeFor::Person);
    GetStats().StandInRoundSet(fallback);
    return set;
}

CString RoundSetFileName(uint32_t index)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    CString path;
    library.GetItemFilePath(index, path);
    return TextOfFileName(CFileNameView(path.GetText()).FilePart());
}

// A person's set stands in a folder of its own, and its file's name is
// shown where it does not read.
bool IsRoundSetNameListed(const CString& name)
{
    CResourceLibrary<CRoundSet>& library = GetRoundSetLibrary();
    for (uint32_t i = 0; i < library.GetCount(); i++)
    {
        const CFileNameView itemName = library.GetName(i);
        if (IsAbsoluteDataName(itemName.SystemBytes()) && IsSameListedName(TextOfFileName(itemName.FilePart()), name))
            return true;
        CRoundSet* set = library.GetItemObject(i);
        if (set == nullptr)
            continue;
        CString shown;
        set->GetDisplayName(shown);
        if (IsSameListedName(shown, name))
            return true;
    }
    return false;
}

void SelectRoundSet(uint32_t index)
{
    GetStats().SetRoundSet(static_cast<int32_t>(index));
}

bool IsStandardRoundSet()
{
    static const int32_t standard = GetRoundSetLibrary().Find(kStandardRoundSet, -1);
    return standard != -1 && GetStats().GetRoundSet() == standard;
}
