#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/files/save_result.h"

// Every file the program saves (object files, settings, caches, records) is
// written the same way, so that a crash or a kill at any moment leaves either
// the old bytes or the new ones, never a torn file:
//
//   1. the bytes go to a temporary file beside the target (same folder, so the
//      rename below never crosses file systems);
//   2. that file is flushed to the disk (fsync), with the target's mode;
//   3. it is renamed over the target, which readers see in one step;
//   4. the folder is flushed, so that the rename itself survives a power cut.
//
// A target's temporary is named "." + a hash of its name + "-" + the
// program's process number (taken as it starts) + ".saving", so that it
// fits wherever the target's name fits, and two programs saving one file
// never write one temporary. A save first removes what a save of the same
// program killed half-way left under it, and each start removes what the
// runs before it left (RemoveLeftoverSaveTemporaries): leftovers never
// pile up.
//
// The rule for read-only entries is the layer's own: a read-only folder is
// never written into; a read-only target is refused unless the caller asks
// for it to be made writable, and then only the new file is writable (the
// old one's mode is never touched, so a failed save leaves it as it was).
// A target that is there but cannot be read (another user's, its read bits
// cleared) is never replaced, whatever the caller asks: the save is refused
// with the system's reason for the read.

// Whether a save waits for its bytes to reach the disk (steps 2 and 4). A
// file the program makes again from others whenever it is missing or
// unreadable (a compiled cache) is still moved into place whole, so no
// reader meets it half-written, but is not waited for: a power cut may lose
// it, and the next start rebuilds it. The wait is what a player felt, two
// disk flushes for every cache built while a round was playing.
enum class SaveFlush
{
    kToDisk,
    kRebuildable,
};

// Saves the bytes under an engine name (any letter case, either separator).
// The new file keeps the old one's permissions. Failed when nothing changed
// on disk (refused, or failed before the rename), with the system's reason.
SaveResult SaveFileDurably(const std::string& name, const void* bytes, size_t size, bool makeWritable,
                           SaveFlush flush = SaveFlush::kToDisk);

// Whether an entry's name (without its folder) is one of a save's
// temporaries: only those are the program's own to remove.
bool IsSaveTemporaryName(const std::string& name);
// How far a sweep of leftover temporaries reaches below its folder.
enum class SweepReach
{
    kFolderOnly,
    // Every folder below it too, as far as the game's listings of its
    // files walk (EnumerateFiles), and so saves reach: not into one whose
    // name begins with a dot, nor through a link to a folder outside it.
    kFoldersBelow,
};

// Removes the save temporaries (regular files of those names) in the
// folder, and in the folder of the file each link in it leads to, where a
// save through the link writes its temporary: what saves killed half-way
// left. Each folder is swept once, however many names reach it. Called
// while no other copy of the program may be saving there.
void RemoveLeftoverSaveTemporaries(const std::string& folder, SweepReach reach = SweepReach::kFolderOnly);

// The call that flushes a descriptor to the disk (fsync); tests put a
// counting stand-in here. Answers the call it replaces.
using FileSyncCall = int (*)(int descriptor);
FileSyncCall SetFileSyncCall(FileSyncCall call);
