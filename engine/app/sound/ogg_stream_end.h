#pragma once

#include <cstdint>

class CFile;

// Where the last whole Ogg page of the file ends: the end of the song as
// the decoder is shown it. A song grown with zeros or junk (a broken copy,
// a disk that filled) keeps its pages in front; the decoder's own search
// for its last page steps back from the file's end a chunk at a time and
// reads again up to the end at every step, which costs time with the
// square of the tail's length (a minute for 64 MiB of zeros). This search
// reads the tail once, from the end backwards. A whole song ends at the
// file's end; a file without a page answers 0.
uint32_t FindOggStreamEnd(CFile& file);
