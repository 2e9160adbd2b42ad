#pragma once

#include "engine/core/files/file_name.h"
#include "engine/core/strings/ref_string.h"

class CPlayerStats;
class CStats;

// Records whose set is listed no more: an earlier version's record, kept
// under the set's file name alone or under the absolute path of the
// person's Rounds folder (round_set_record_name.h), or the record of a file
// renamed since (to another letter case by Unicode's folding, in any
// letters, to the other accent form or to Latin-1 bytes) or moved to
// another of the places the game knows (the person's Rounds folder, the
// program folder's, the data folder).
//
// Such a record goes to the set that reads as it, once and only when that
// set is the one listed set that does and holds no record of its own: the
// sets of its own place are asked first, and only where none of them reads
// as it the sets of every place. From then on it is that set's, under the
// set's own record name. Where several sets could take it, none does and
// the person is told which: which of the files the person meant is not
// the game's to guess. Where the one set that reads as it holds a record of
// its own, it keeps its own, and the person is told why the other stays
// apart. A record no set reads as stays as it is, for its
// file may come back. A record some listed set names is never taken, so
// nothing that comes, goes or is renamed beside a set moves its record.
//
// The chosen round set follows the same rules: it stays with its file
// wherever the file's record goes, and where its record is kept apart the
// game starts on the standard set, which the same notice says.

// Gives the player's records no listed set names to the sets that read as
// them.
void AdoptLeftRecords(CPlayerStats& player);

// The records as read from the records file: those an earlier version kept
// under an absolute path now go by their place (CurrentRecordName). Of
// records naming one file, the first the player has is the file's: the
// others are set aside (SetAsideRecordName), kept in the records file, and
// the person is told when told is true.
void NameRecordsByTheirPlaces(CStats& stats, bool told);

// The chosen set once the records are read: a name that no listed set
// spells as it is (a path to the person's folder spelt otherwise, a file
// renamed or moved) finds the file its record went to, or the one set that
// reads as it; else the standard set stands in, the records file keeps
// naming the chosen one, and where several sets read as it the person is
// told so.
void FindTheChosenSet(CStats& stats);

// A set made by "New" starts a record of its own: every player's record
// that names its file, or that it would take (a record left by a removed
// set of that name), is set aside under SetAsideRecordName, still kept in
// the records file.
void SetAsideRecordsLeftFor(CFileNameView itemName);

// Whether a player keeps a record under the set's record name, in the
// records file when the records in use are still being read.
bool IsRoundSetRecordKept(CFileNameView itemName);
