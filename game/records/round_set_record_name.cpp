#include "game/records/round_set_record_name.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/files/file_name.h"
#include "engine/core/lists/list_registry.h"
#include "engine/core/lists/listed_name_match.h"
#include "engine/core/lists/virtual_array.h"
#include "engine/core/strings/utf8_text.h"
#include "game/records/stats.h"
#include "engine/file_layer_only/system_call_bytes.h"

namespace {

// The game's data folder, as a record names it; a Rounds folder is named
// by a place that starts with "./" or "$", so the two never meet. The data
// folder is one place, its sub-folders included: the game's sets move
// between them from one version to the next.
const char* const kDataFolder = "Data";
// The person's Rounds folder, wherever their data folder lies: the form in
// which the person's own folders are told of, which no path of the system
// spells.
const char* const kPersonsRoundsFolder = "$XDG_DATA_HOME/Vantrell Pellucine/Rounds";
const char* const kSetAsidePrefix = "Removed/";

// The name's bytes as a text that gives them back: UTF-8 read as its
// characters, any other byte kept apart as a lone low surrogate.
CString ExactRecordText(const char* bytes)
{
    return TextFromUtf8(bytes, LoneByte::KeptApart);
}

// A lone byte of a record name as the letter a person reads it as: its
// Latin-1 letter, as the file's name is shown.
CString ReadableText(const CString& recordText)
{
    CString text = recordText;
    for (uint32_t i = 0; i < text.GetLength(); i++)
    {
        const char16_t unit = text.GetAtUnchecked(i);
        if (unit >= kLoneByteBase + 0x80 && unit <= kLoneByteBase + 0xFF)
            text.SetAt(i, static_cast<char16_t>(unit - kLoneByteBase));
    }
    return text;
}

int32_t LastSeparator(const CString& text)
{
    return text.IsEmpty() ? -1 : text.FindChar('/', text.GetLength() - 1, false);
}

// The record name without its place.
CString FilePartOfRecordName(const CString& recordName)
{
    const int32_t separator = LastSeparator(recordName);
    if (separator < 0)
        return recordName;
    CString name;
    recordName.Mid(name, static_cast<uint32_t>(separator) + 1);
    return name;
}

// The program folder's Rounds folder names its sets "./Rounds/..."; the
// person's own, and the last version's records of it, by an absolute path.
bool IsInTheProgramsRoundsFolder(const CString& name)
{
    return name.CompareN("./", 2) == 0;
}

bool IsAbsolute(const CString& name)
{
    return name.GetAt(0) == '/';
}

bool StartsWithPlace(const CString& recordName, const char* place)
{
    const uint32_t length = static_cast<uint32_t>(strlen(place));
    return recordName.CompareN(place, length) == 0 && recordName.GetAt(length) == '/';
}

CString InPlace(const char* place, const CString& name)
{
    CString recordName(place);
    recordName += "/";
    recordName += name;
    return recordName;
}

} // namespace

VirtualArray* FindRoundSetList()
{
    CListRegistry& lists = GetListRegistry();
    const int32_t entry = lists.Find("Round Sets", -1);
    return entry >= 0 ? lists.GetEntry(static_cast<uint32_t>(entry)).list : nullptr;
}

CString RoundSetRecordName(const CString& itemName)
{
    const CString exact = ExactRecordText(itemName.GetText());
    if (IsInTheProgramsRoundsFolder(itemName) || IsAbsolute(itemName))
        return CurrentRecordName(exact);
    return InPlace(kDataFolder, exact);
}

CString CurrentRecordName(const CString& recordName)
{
    return IsAbsolute(recordName) ? InPlace(kPersonsRoundsFolder, FilePartOfRecordName(recordName)) : recordName;
}

CString RoundSetRecordNameAt(int32_t index)
{
    if (index < 0)
        return RoundSetRecordName(GetStats().GetRoundSetName());
    VirtualArray* sets = FindRoundSetList();
    if (sets == nullptr || static_cast<uint32_t>(index) >= sets->GetCount())
        return CString();
    return RoundSetRecordName(CString(CSystemCallBytes::Of(sets->GetName(static_cast<uint32_t>(index)).SystemBytes())));
}

CString RecordNameAsRead(const CString& recordName)
{
    return ReadableText(FilePartOfRecordName(recordName));
}

RecordPlace PlaceOfRecordName(const CString& recordName)
{
    RecordPlace place;
    if (IsSetAsideRecordName(recordName))
    {
        place.setAside = true;
        return place;
    }
    const CString current = CurrentRecordName(recordName);
    const int32_t separator = LastSeparator(current);
    if (StartsWithPlace(current, kDataFolder))
        place.folder = kDataFolder;
    else if (separator >= 0)
        current.Left(place.folder, static_cast<uint32_t>(separator));
    place.reading = ListedNameKey(RecordNameAsRead(current));
    return place;
}

bool ReadsAsRecordOf(const RecordPlace& set, const RecordPlace& record)
{
    return ReadsAlike(set, record) && (record.folder.IsEmpty() || record.folder.Compare(set.folder) == 0);
}

bool ReadsAlike(const RecordPlace& set, const RecordPlace& record)
{
    return !set.setAside && !record.setAside && set.reading == record.reading;
}

bool IsSetAsideRecordName(const CString& recordName)
{
    return recordName.CompareN(kSetAsidePrefix, static_cast<uint32_t>(strlen(kSetAsidePrefix))) == 0;
}

CString SetAsideRecordName(const CString& recordName)
{
    CString setAside(kSetAsidePrefix);
    setAside += recordName;
    return setAside;
}
