#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

// The name a round set's record is kept under in each player's records,
// from the set's item name: the set file's name without its folder, which
// is what stored records hold. A set whose file name is also the name of
// another listed set that stands in no folder (one that comes with the
// game, "Vantrell Pellucine Standard") is kept under its whole item name
// instead, which holds a folder no set's name can: two sets never share a
// record, and the game's own keep the one they always had.
CString RoundSetRecordName(const CString& itemName);
// The record name of the listed set at the index (of none beyond the list),
// or of the chosen set for a negative index.
CString RoundSetRecordNameAt(int32_t index);
