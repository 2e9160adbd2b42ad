#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/strings/ref_string.h"
#include "engine/platform/files/directory_search.h"

// Files whose names read alike.
//
// Names keep their own bytes (engine/platform/files/path_resolution.h), so
// one folder may hold entries whose names read as one text: "Caf\xE9" that
// an earlier version of the game, or another system, wrote in Latin-1,
// "Café" in UTF-8, and "Cafe\u0301" with its accent written apart. Listed
// each, they would stand as rows no one can tell apart and share one
// record, while a name shown or stored would lead to one of them only. So
// a listing keeps one of them and passes over the others, naming each: the
// one the program already keeps something under (a set's record: a set the
// person played or made is never passed over for a file copied in later),
// then the spelling not in UTF-8 (an earlier version of the game wrote its
// sets so, and the record that reads as the set is that file's), then the
// composed UTF-8 spelling, then any other; of two spelt alike, the first
// by its bytes.

// The name as a person reads it, in UTF-8 and composed (NFC): a byte that
// is no part of a UTF-8 character is its Latin-1 letter, as it is shown.
std::string ComposedReading(const std::string& name);

// Whether another spelling of the name could read as it does: it holds a
// byte beyond ASCII.
bool MayBeSpeltOtherwise(const std::string& name);

struct PassedOverTwin
{
    std::string name; // the entry passed over
    std::string kept; // the one listed in its place
};

// Whether the program keeps something under the entry of that name.
using IsEntryNamedElsewhere = std::function<bool(const std::string& name)>;

// Drops from a folder's entries each one whose name reads as another's that
// is kept; the others keep their order. Answers what was dropped.
std::vector<PassedOverTwin> KeepOneOfEachReading(std::vector<FolderEntry>& entries,
                                                 const IsEntryNamedElsewhere& isNamed = nullptr);

// The notice naming an entry passed over, and the one listed in its place,
// by their paths as the listing offers them, each shown as the person reads
// it, with how each is spelt.
CString PassedOverTwinNotice(const std::string& passedOver, const std::string& kept);
