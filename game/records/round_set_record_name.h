#pragma once

#include <cstdint>
#include <string>

#include "engine/core/strings/ref_string.h"

class VirtualArray;

// The name a round set's record is kept under in each player's records:
// the record of one file, never of a name that other files may come to
// read as, and never of the path that reached its folder.
//
// A set lies in one of three places the game knows, and its record names
// the place and the file's name in it: "Data/" and its item name for a set
// the game brings in its data folder; "./Rounds/" and its file name for one
// in the program folder's Rounds folder; and "$XDG_DATA_HOME/Vantrell
// Pellucine/Rounds/" and its file name for one in the person's own (the
// person's data folder, wherever the home or XDG_DATA_HOME puts it). So the
// same folder reached by another spelling of its path, through a link,
// moved with XDG_DATA_HOME or copied with the whole home to another machine
// reads the same records. Each name is spelt as the system spells the
// file, byte for byte: a byte that is no part of a UTF-8 character stands
// as a lone low surrogate (U+DC80 and up), which no UTF-8 name gives, so
// "Caf\xE9" written in Latin-1 and "Café" in UTF-8 are two records, as they
// are two files. Only "/" parts a place from a file: a backslash is a
// letter of a name.
//
// Earlier versions kept a record under the set's file name alone (the
// name's text: Latin-1 where it fit, in whatever letter case and accent
// form the file had then), for a set of a Rounds folder named as another
// listed set under its whole item name without that spelling of bytes,
// and for a set of the person's Rounds folder under the folder's absolute
// path: such a record is the person's folder's file of that name
// (CurrentRecordName). A record whose set is listed no more (one of
// those, or one whose file was renamed or moved since) is left to the set
// that reads as it (round_set_record_adoption.h).
CString RoundSetRecordName(const CString& itemName);
// The record name of the listed set at the index (of none beyond the list),
// or of the chosen set for a negative index.
CString RoundSetRecordNameAt(int32_t index);
// The "Round Sets" list, which lives above the records; none in a program
// without it.
VirtualArray* FindRoundSetList();

// Where a record name's set lies, and the name it reads as, for finding the
// set a record left behind belongs to.
struct RecordPlace
{
    // Its set's place as the record names it ("Data" for the game's data
    // folder and every folder within it, "./Rounds", or the person's Rounds
    // folder); empty for an earlier version's record, named by its file
    // name alone, which a set of any place may read as.
    CString folder;
    // The file name as a person reads it, composed and case folded by
    // Unicode's rules (ListedNameKey).
    std::string reading;
    // A record set aside for good (SetAsideRecordName): no set reads as it.
    bool setAside = false;
};
RecordPlace PlaceOfRecordName(const CString& recordName);
// The file name a record names, as a person reads it.
CString RecordNameAsRead(const CString& recordName);
// Whether a set of the one place could be the one a record of the other
// names: in its folder, reading alike.
bool ReadsAsRecordOf(const RecordPlace& set, const RecordPlace& record);
// Whether the two read alike, wherever each lies: a set moved from one
// place to another.
bool ReadsAlike(const RecordPlace& set, const RecordPlace& record);

// The name a record read from the records file goes by now: one an earlier
// version kept under the absolute path of the person's Rounds folder is
// named by that folder's place; any other as it stands.
CString CurrentRecordName(const CString& recordName);
// Whether the record name is set aside (SetAsideRecordName).
bool IsSetAsideRecordName(const CString& recordName);

// The name a record is kept under once it is set aside: its set gone, and a
// set made since under its name, which starts a record of its own. It stays
// in the records file, read by no set.
CString SetAsideRecordName(const CString& recordName);
