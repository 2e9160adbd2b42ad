#pragma once

#include <cstdint>

// The most bytes a reader takes from one file of its kind. A reader of data
// a person can change or replace names its kind's bound and opens the file
// with it (CFile::Open): the size the file system or the archive's
// directory states is checked there, before a byte is read or a block is
// allocated. A file grown to gigabytes (zeros appended by a broken copy, a
// sparse file, a crafted pack) then costs nothing and is what it is, a
// damaged file, met with the answer its reader gives any damaged file.
// Each kind's bound stands far above its largest real file, so that no
// file the game or a person makes ever meets it.
struct ReadBound
{
    uint32_t largestBytes;

    bool Admits(uint64_t size) const { return size <= largestBytes; }
};

// For opens that read no outside data of a kind (writes, the program's own
// caches, readers that take a fixed header and bound the rest themselves).
constexpr ReadBound kAnySize{UINT32_MAX};

// The notice of a file refused for its size, once a name: a reader may try
// the same file again and again (a song the mixer restarts, a sound each
// time it plays), and its readers' own answers (a missing picture, a song
// passed over) would not say why.
void TellFileOverBound(const char* name);
