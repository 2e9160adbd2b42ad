#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

// What a person takes for one character of a 16-bit text: Unicode's
// extended grapheme cluster (a code point beyond U+FFFF takes two units, an
// accent or a spacing vowel sign belongs to the letter before it, a flag is
// a pair of regional indicators, an emoji keeps its skin tone and the emoji
// joined to it, a Hangul syllable its jamo). Editing, measuring and drawing
// go by these characters, so that no step leaves half of one. The rules
// come from utf8proc, kept up to date with Unicode's, not from a table of
// our own.

constexpr uint32_t LAST_CODE_POINT = 0x10FFFF;

constexpr bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

constexpr bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

constexpr bool IsSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit < 0xE000;
}

// The code point whose units start at index (before the text's end), and
// how many units it takes; a lone surrogate is a code of its own.
uint32_t CodePointAt(CTextView text, uint32_t length, uint32_t index, uint32_t& units);

// The units of a code point (a valid one: no surrogate, at most U+10FFFF).
CString CodePointText(uint32_t code);

// A mark drawn over the character before it, taking no room of its own
// (Unicode's non-spacing and enclosing marks, the variation selectors among
// them).
bool IsCombiningMark(uint32_t code);

// A letter of any script, capital or small (Unicode's letter categories):
// "A", "é", "к", "ω", "日"; no digit, sign or mark.
bool IsLetter(uint32_t code);

// A position between two characters: never inside a surrogate pair or a
// grapheme cluster. 0 and the length are boundaries; a lone surrogate is a
// character of its own.
bool IsCharacterBoundary(const CString& text, uint32_t position);
// The boundary after the character at position (the length at the end),
// and the one before position (0 at the start).
uint32_t NextCharacterBoundary(const CString& text, uint32_t position);
uint32_t PreviousCharacterBoundary(const CString& text, uint32_t position);

// The capital of a letter that has one as a single code point, by
// utf8proc's mapping ("ǆ" gives "Ǆ", "ı" gives "I", "ß" the capital "ẞ");
// any other code as it is.
uint32_t UpperCaseLetter(uint32_t code);
