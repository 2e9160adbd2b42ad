#pragma once

#include <string>

#include "engine/core/strings/ref_string.h"

// The engine's text (Latin-1 bytes or UTF-16 units) and UTF-8, the form
// Unicode's rules and the system's names take.

// The text in UTF-8; false where it holds a lone surrogate (half of a
// character, as a damaged file may give), which is no Unicode and is
// written as U+FFFD, the replacement character.
bool TextToUtf8(const CString& text, std::string& utf8);
// The same for a text shown by the system (a box, a title): half a
// character is shown as the replacement character.
std::string ShownAsUtf8(const CString& text);

// How a byte that is no part of a UTF-8 character is taken: as its Latin-1
// letter (as it is shown), or kept apart from every character as a lone
// low surrogate, U+DC80 and up, which no UTF-8 gives (for a text that must
// give the bytes back, a key).
enum class LoneByte
{
    Latin1Letter,
    KeptApart,
};
constexpr char16_t kLoneByteBase = 0xDC00;

// UTF-8 as the engine's text, 8-bit when every character fits a byte.
CString TextFromUtf8(const std::string& utf8, LoneByte lone = LoneByte::Latin1Letter);
