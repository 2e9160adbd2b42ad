#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"
#include "engine/object/libraries/resource_library.h"
#include "game/bricks/round_sets/round_set.h"

// "Round Sets": the shipped sets and, from "./Rounds/", the players' own.
CResourceLibrary<CRoundSet>& GetRoundSetLibrary();

// The set the player records name, loaded on first use; none while the
// library holds no set that reads. When the named set's file does not read
// (a player's set damaged since it was chosen), the standard set, or the
// first that reads, becomes the current one, with one notice naming the
// damaged file.
CRoundSet* GetCurrentRoundSet();
// The set the player records name, when its file reads; none otherwise,
// without a notice and without choosing another.
CRoundSet* FindNamedRoundSet();
// Whether any set of the library reads: without one no game can start.
bool HasReadableRoundSet();
// The file of the library's set: what the set list shows for a set whose
// file does not read.
CString RoundSetFileName(uint32_t index);
// Whether a set the set list shows is named so, by its own name or by the
// name of its file in a person's Rounds folder (IsSameListedName, the name
// a text): a second set of that name would stand as a row no one can tell
// from the first, or take the file's place.
bool IsRoundSetNameListed(const CString& name);
// Makes the library's set at the index the current one; the player's
// per-set records follow it.
void SelectRoundSet(uint32_t index);
// Whether the current set is the game's own "Vantrell Pellucine Standard";
// never when the library lacks it. Looked up once a run.
bool IsStandardRoundSet();
