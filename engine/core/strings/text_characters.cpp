#include "engine/core/strings/text_characters.h"

#include <algorithm>
#include <iterator>

#include "engine/core/strings/string_units.h"

namespace {

struct CodeRange
{
    uint32_t first;
    uint32_t last;
};

constexpr CodeRange kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

// Lower-case letters and their distance to the upper-case ones. A range
// with a step of 2 holds the lower-case letters of alternating pairs.
struct CaseRange
{
    uint32_t first;
    uint32_t last;
    uint32_t step;
    int32_t toUpper;
};

constexpr CaseRange kLowerCase[] = {
    {'a', 'z', 1, -32},
    {0x00E0, 0x00F6, 1, -32},
    {0x00F8, 0x00FE, 1, -32},
    {0x00FF, 0x00FF, 1, 0x0178 - 0x00FF},
    {0x0101, 0x012F, 2, -1},
    {0x0133, 0x0137, 2, -1},
    {0x013A, 0x0148, 2, -1},
    {0x014B, 0x0177, 2, -1},
    {0x017A, 0x017E, 2, -1},
    {0x03AC, 0x03AC, 1, 0x0386 - 0x03AC},
    {0x03AD, 0x03AF, 1, 0x0388 - 0x03AD},
    {0x03B1, 0x03C1, 1, -32},
    // Final sigma is a sigma.
    {0x03C2, 0x03C2, 1, 0x03A3 - 0x03C2},
    {0x03C3, 0x03CB, 1, -32},
    {0x03CC, 0x03CC, 1, 0x038C - 0x03CC},
    {0x03CD, 0x03CE, 1, 0x038E - 0x03CD},
    {0x0430, 0x044F, 1, -32},
    {0x0450, 0x045F, 1, -80},
    {0x0461, 0x0481, 2, -1},
    {0x048B, 0x04BF, 2, -1},
    {0x04C2, 0x04CE, 2, -1},
    {0x04CF, 0x04CF, 1, 0x04C0 - 0x04CF},
    {0x04D1, 0x052F, 2, -1},
    {0x1E01, 0x1E95, 2, -1},
    {0x1EA1, 0x1EFF, 2, -1},
};

// The unit before position starts a character that the unit at position
// belongs to.
bool JoinsThePrevious(CTextView units, uint32_t length, uint32_t position)
{
    const uint32_t unit = units[position];
    if (IsLowSurrogate(unit) && IsHighSurrogate(units[position - 1]))
        return true;
    uint32_t taken = 0;
    return IsCombiningMark(CodePointAt(units, length, position, taken));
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
    return std::any_of(std::begin(kCombiningMarks), std::end(kCombiningMarks),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

bool IsCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    if (position == 0 || position >= length)
        return true;
    return !JoinsThePrevious(text.GetUnits(), length, position);
}

uint32_t NextCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    if (position >= length)
        return length;
    const CTextView units = text.GetUnits();
    uint32_t next = position + 1;
    while (next < length && JoinsThePrevious(units, length, next))
        ++next;
    return next;
}

uint32_t PreviousCharacterBoundary(const CString& text, uint32_t position)
{
    const uint32_t length = text.GetLength();
    if (position == 0)
        return 0;
    const CTextView units = text.GetUnits();
    uint32_t previous = std::min(position, length) - 1;
    while (previous > 0 && JoinsThePrevious(units, length, previous))
        --previous;
    return previous;
}

uint32_t UpperCaseLetter(uint32_t code)
{
    for (const CaseRange& range : kLowerCase)
    {
        if (code >= range.first && code <= range.last && (code - range.first) % range.step == 0)
            return static_cast<uint32_t>(static_cast<int32_t>(code) + range.toUpper);
    }
    return code;
}
