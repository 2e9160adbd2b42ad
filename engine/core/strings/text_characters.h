#pragma once

#include <cstdint>

#include "engine/core/strings/ref_string.h"

// What a person takes for one character of a 16-bit text: a code point
// beyond U+FFFF takes two units (a surrogate pair), and an accent typed as
// a combining mark belongs to the letter before it. Editing, measuring and
// drawing go by these characters, so that no step leaves half of one.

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

// A mark drawn over the character before it (the combining diacritical
// blocks and the variation selectors).
bool IsCombiningMark(uint32_t code);

// A position between two characters: never inside a surrogate pair, never
// between a character and a combining mark of its own. 0 and the length
// are boundaries.
bool IsCharacterBoundary(const CString& text, uint32_t position);
// The boundary after the character at position (the length at the end),
// and the one before position (0 at the start).
uint32_t NextCharacterBoundary(const CString& text, uint32_t position);
uint32_t PreviousCharacterBoundary(const CString& text, uint32_t position);

// The upper-case form of a letter of the Latin, Greek and Cyrillic
// alphabets; any other code as it is.
uint32_t UpperCaseLetter(uint32_t code);
