#include "engine/core/strings/text_characters.h"

#include <algorithm>

#include <utf8proc.h>

#include "engine/core/strings/string_units.h"

namespace {

int BoundClass(uint32_t code)
{
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(code))->boundclass;
}

// The rules break at position whatever comes before the code point before
// it, and need nothing earlier for the boundaries after it: after a control
// code or a line feed, after a carriage return not followed by a line feed,
// and after a code point of no class of its own (a letter, a digit, a
// space) unless what follows joins it (an accent, a joiner, a spacing
// vowel sign).
bool StartsAfresh(CTextView units, uint32_t length, uint32_t position, uint32_t before)
{
    uint32_t taken = 0;
    switch (BoundClass(before))
    {
    case UTF8PROC_BOUNDCLASS_CONTROL:
    case UTF8PROC_BOUNDCLASS_LF:
        return true;
    case UTF8PROC_BOUNDCLASS_CR:
        return position == length || units[position] != '\n';
    case UTF8PROC_BOUNDCLASS_OTHER:
    {
        if (position == length)
            return true;
        const int after = BoundClass(CodePointAt(units, length, position, taken));
        return after != UTF8PROC_BOUNDCLASS_EXTEND && after != UTF8PROC_BOUNDCLASS_ZWJ &&
               after != UTF8PROC_BOUNDCLASS_SPACINGMARK;
    }
    default:
        return false;
    }
}

// The last position at or before position that starts afresh, or 0: a
// search over a letter's text looks back a character or two, over a run
// of flags or emoji to the run's start.
uint32_t FreshStartBefore(CTextView units, uint32_t length, uint32_t position)
{
    uint32_t at = position;
    if (at > 0 && at < length && IsLowSurrogate(units[at]) && IsHighSurrogate(units[at - 1]))
        --at;
    while (at > 0)
    {
        uint32_t start = at - 1;
        if (start > 0 && IsLowSurrogate(units[start]) && IsHighSurrogate(units[start - 1]))
            --start;
        uint32_t taken = 0;
        if (StartsAfresh(units, length, at, CodePointAt(units, length, start, taken)))
            return at;
        at = start;
    }
    return 0;
}

// Walks the character boundaries from start (one where no earlier unit
// matters) towards the text's end, and gives the first for which stop says
// yes, or the length. Unicode's rules need the code points before each
// position (a regional indicator pairs with the one before it only if an
// even number of them came before), so every search walks from a fresh
// start.
template <typename Stop>
uint32_t WalkBoundaries(CTextView units, uint32_t length, uint32_t start, Stop stop)
{
    if (start >= length || stop(start))
        return std::min(start, length);
    utf8proc_int32_t state = UTF8PROC_BOUNDCLASS_START;
    uint32_t taken = 0;
    uint32_t before = CodePointAt(units, length, start, taken);
    for (uint32_t index = start + taken; index < length; index += taken)
    {
        const uint32_t after = CodePointAt(units, length, index, taken);
        const bool breaks = utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(before),
                                                             static_cast<utf8proc_int32_t>(after), &state);
        if (breaks && stop(index))
            return index;
        before = after;
    }
    return length;
}

} // namespace

uint32_t CodePointAt(CTextView text, uint32_t length, uint32_t index, uint32_t& units)
{
    const uint32_t unit = text[index];
    units = 1;
    if (IsHighSurrogate(unit) && index + 1 < length && IsLowSurrogate(text[index + 1]))
    {
        units = 2;
        return 0x10000 + ((unit - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    return unit;
}

CString CodePointText(uint32_t code)
{
    if (code <= 0xFFFF)
        return CString(static_cast<char16_t>(code), 1);
    const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                              static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
    CString text;
    text.Assign(pair, 2);
    return text;
}

bool IsCombiningMark(uint32_t code)
{
    if (code > LAST_CODE_POINT)
        return false;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME;
}

bool IsLetter(uint32_t code)
{
    if (code > LAST_CODE_POINT)
        return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(code)))
    {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

bool IsCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    if (position == 0 || position >= length)
        return true;
    const CTextView units = text.GetUnits();
    return WalkBoundaries(units, length, FreshStartBefore(units, length, position),
                          [position](uint32_t boundary) { return boundary >= position; }) == position;
}

uint32_t NextCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    if (position >= length)
        return length;
    const CTextView units = text.GetUnits();
    return WalkBoundaries(units, length, FreshStartBefore(units, length, position),
                          [position](uint32_t boundary) { return boundary > position; });
}

uint32_t PreviousCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    position = std::min(position, length);
    if (position == 0)
        return 0;
    const CTextView units = text.GetUnits();
    // The walk starts at a boundary before position.
    uint32_t previous = FreshStartBefore(units, length, position - 1);
    WalkBoundaries(units, length, previous, [position, &previous](uint32_t boundary) {
        if (boundary >= position)
            return true;
        previous = boundary;
        return false;
    });
    return previous;
}

uint32_t UpperCaseLetter(uint32_t code)
{
    if (code > LAST_CODE_POINT || IsSurrogate(code))
        return code;
    return static_cast<uint32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code)));
}
