#pragma once

#include <cstdint>

#include "engine/platform/files/system_bytes.h"
#include "engine/platform/files/save_result.h"

// Stores finished bytes under a data name, the one way every saved file
// (object files, frame caches, rewritten images) reaches the disk. A loose
// file is saved durably: written beside its target, flushed and moved
// over it, so a failure leaves the old file as it was. Archive members,
// members appended to an archive and memory files are written in place.
// OPEN_CREATE_FOLDERS makes the target's folders; OPEN_CLEAR_READ_ONLY
// lets a read-only target be replaced; OPEN_REBUILDABLE moves a loose file
// into place whole without waiting for the disk, and is refused when it
// would leave the disk with less than a margin kept for a person's saves.
// A relative name that climbs out of its root ("..") is refused. Failed,
// with the system's reason, when nothing was stored.
SaveResult StoreDataFile(CSystemBytes fileName, uint32_t flags, const uint8_t* bytes, uint32_t size);

// Keeps a file's bytes as they stand (compressed or not) before the program
// replaces them with its own form of the same content, under the first free
// name "<file>.before-update-N": a copy kept from an earlier update, or from
// an earlier hand edit, is never overwritten. Failed when the copy could
// not be made; the file must then be left as it is.
SaveResult KeepFileCopy(const char* fileName);
