#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

// The name a round set's record is kept under in each player's records,
// from the set's item name: the set file's name without its folder, which
// is what stored records hold. A person's set whose file name is also the
// name of a listed set that stands in no folder (one that comes with the
// game, "Vantrell Pellucine Standard"), or the file name, spelt alike, of a
// person's set listed before it (the same name in the program's and the
// person's own Rounds folder), is kept under its whole item name instead,
// which holds a folder no set's name can: two sets never share a record,
// and the game's own keep the one they always had. Sets whose names differ
// only in letter case ("Mine" and "mine") keep their records apart by
// their spelling.
CString RoundSetRecordName(const CString& itemName);
// Whether a listed set keeps its record under exactly that name.
bool IsRecordNameOfListedSet(const CString& recordName);
// The record name of the listed set at the index (of none beyond the list),
// or of the chosen set for a negative index.
CString RoundSetRecordNameAt(int32_t index);
