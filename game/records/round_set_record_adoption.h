#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

class CPlayerStats;

// Records whose set is listed no more: an earlier version's record, kept
// under the set's file name alone (round_set_record_name.h), or the record
// of a file renamed since, to another letter case (by Unicode's folding, in
// any letters), to the other accent form or to Latin-1 bytes.
//
// Such a record goes to the set that reads as it, in its folder, once and
// only when that set is the one listed set that does and holds no record of
// its own; from then on it is that set's, under the set's own record name.
// Where two sets could take it, neither does and the person is told: which
// of two files the person meant is not the game's to guess. A record no set
// reads as stays as it is, for its file may come back. A record some
// listed set names is never taken, so nothing that comes, goes or is
// renamed beside a set moves its record.

// Gives the player's records no listed set names to the sets that read as
// them.
void AdoptLeftRecords(CPlayerStats& player);

// A set made by "New" starts a record of its own: every player's record
// that names its file, or that it would take (a record left by a removed
// set of that name), is set aside under SetAsideRecordName, still kept in
// the records file.
void SetAsideRecordsLeftFor(CFileNameView itemName);

// Whether a player keeps a record under the set's record name, in the
// records file when the records in use are still being read.
bool IsRoundSetRecordKept(CFileNameView itemName);
