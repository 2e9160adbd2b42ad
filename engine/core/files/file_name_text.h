#pragma once

#include "engine/core/strings/ref_string.h"

// The one meeting of a file's name and a text a person reads or types.
//
// A name (a path, or a part of one) is held in an 8-bit string as the
// system spells it, in UTF-8 (engine/platform/files/path_resolution.h), so
// that it leads back to its file byte for byte whatever its letters. A text
// is the engine's own (Latin-1 bytes, or UTF-16 units where a letter does
// not fit a byte). A name is shown, compared with a typed one or kept as a
// record's key as its text; a typed text becomes a name only here.

// The name as a person reads it: "Уровни" for the bytes of "Уровни", 8-bit
// when every letter fits a byte, so a name of Western letters reads as the
// same text it always did.
CString TextOfFileName(const char* name);

// The name a typed text makes: composed first (NFC, text_normalization.h),
// so that an accent typed apart from its letter makes the same file, then
// in UTF-8. A lone surrogate (no character at all) becomes U+FFFD.
CString FileNameOfText(const CString& text);

// A message naming a file is formatted as 8-bit text, where a name in other
// letters would not fit: the format gets kFileNamePlace for the name's
// "%s", and PutFileName then sets the name there as the person reads it.
extern const char* const kFileNamePlace;
void PutFileName(CString& text, const char* name);
