#pragma once

#include <cstdint>

// A zip member's stored name is the archive maker's word, and names built
// from it (caches under "Cache/<folder>/<name>", files the editor writes
// beside the data) become paths on the person's disk. A name is kept only
// when it stays below the folder the archive is mounted at: not absolute
// ("/x", "\x"), and no ".." among its parts. Either separator
// counts, since names reach both the archive tree and the file system. A
// name holding a NUL byte is not kept either: from here on it is used as a
// C string, cut at the NUL, so the bytes checked would not be the name used.
bool IsMemberNameBelowMount(const char* name, uint32_t length);

// The same rule for a name built from member names (a folder and a file
// name joined): true when it has no ".." part and is not absolute.
bool IsNameBelowItsRoot(const char* name);
