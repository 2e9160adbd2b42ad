#pragma once

#include <cstdint>
#include <string>

#include "engine/core/strings/ref_string.h"

class VirtualArray;

// The name a round set's record is kept under in each player's records:
// the record of one file, never of a name that other files may come to
// read as.
//
// A set the game brings, in its data folder (an item name relative to it),
// keeps its record under "Data/" and that item name; a set in a Rounds
// folder (the person's, or the program's beside it: "./Rounds/" or an
// absolute path) under its whole item name, the folder included. Either is spelt as the system spells the
// file, byte for byte: a byte that is no part of a UTF-8 character stands
// as a lone low surrogate (U+DC80 and up), which no UTF-8 name gives, so
// "Caf\xE9" written in Latin-1 and "Café" in UTF-8 are two records, as
// they are two files. So a set of the same name in the other folder, a
// twin copied in beside a set, or a set gone from the list takes or moves
// no record.
//
// Earlier versions kept a record under the set's file name alone (the
// name's text: Latin-1 where it fit, in whatever letter case and accent
// form the file had then), or, for a set of a Rounds folder named as
// another listed set, under its whole item name without that spelling of
// bytes. A record whose set is listed no more (one of those, or one whose
// file was renamed since) is left to the set that reads as it
// (round_set_record_adoption.h).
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
    // Its set's folder as the record names it ("Data" for the game's data
    // folder and every folder within it); empty for an earlier version's record, named by its file name
    // alone, which any folder's set may read as.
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

// The name a record is kept under once it is set aside: its set gone, and a
// set made since under its name, which starts a record of its own. It stays
// in the records file, read by no set.
CString SetAsideRecordName(const CString& recordName);
