#pragma once

#include <string>

#include "engine/core/strings/ref_string.h"

// One spelling for one text. An accented letter can be typed or pasted as
// one code point ("é") or as its letter and a combining accent ("e" then
// U+0301); a person sees the same name either way. A name that becomes a
// file, or that is compared with the names already taken, goes through
// NormalizedText first (Unicode's composed form, NFC), so the two
// spellings make one file and one entry in every list.
//
// A text holding a lone surrogate (half of a character, as a damaged file
// may give) is not Unicode text and comes back as it is; so does a text
// already composed. The answer is 8-bit when every character fits a byte.
CString NormalizedText(const CString& text);

// UTF-8 in its composed form (NFC); false, and nothing set, where it holds
// no Unicode text.
bool ComposeUtf8(const std::string& utf8, std::string& composed);
