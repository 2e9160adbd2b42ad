/*
 * Exercises caret movement, capital letters and code points on 16-bit text. Each caret case lists
 * its boundaries once, and three routes must agree with that list: stepping right from 0, stepping
 * left from the end, and asking about each position by itself. The remaining tests check single
 * code points, first their capitals and then the way into a string and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/strings/text_characters.h"

namespace {

// Positions count 16-bit units, so an emoji written as a pair takes two. The list holds both ends
// of the text, 0 and its length.
struct BoundaryCase
{
    const char* what;
    std::u16string text;
    // Every position a caret may stand at, in order.
    std::vector<uint32_t> boundaries;
};

// The positions a caret takes stepping right from 0, and left from the end.
std::vector<uint32_t> StepsRight(const CString& text)
{
    // Each step starts from the boundary found last, so one wrong step shows in the rest of the
    // list. The loop ends only if each call moves forward.
    std::vector<uint32_t> steps{0};
    while (steps.back() < text.GetLength())
        steps.push_back(NextCharacterBoundary(text, steps.back()));
    return steps;
}

// Each position goes in at the front, which leaves the list ascending and lets it be compared with
// the same boundaries as the walk to the right.
std::vector<uint32_t> StepsLeft(const CString& text)
{
    std::vector<uint32_t> steps{text.GetLength()};
    while (steps.front() > 0)
        steps.insert(steps.begin(), PreviousCharacterBoundary(text, steps.front()));
    return steps;
}

} // namespace

TEST(TextCharacters, ACaretStepsOverPairsAndLettersWithTheirMarksWhole)
{
    // In "x", emoji, "y" the emoji covers units 1 and 2, so 2 is no boundary. Three regional
    // indicators after 'Z' make one flag from 1 to 5 and a lone one from 5 to 7. The family is
    // three pairs and two joiners, 8 units, and reaches from 1 to 9.
    const BoundaryCase cases[] = {
        {"plain letters", u"abc", {0, 1, 2, 3}},
        {"an emoji", u"x\U0001F600y", {0, 1, 3, 4}},
        {"two emoji", u"\U0001F600\U0001F601", {0, 2, 4}},
        {"an accent", u"e\u0301x", {0, 2, 3}},
        {"two marks on an emoji", u"\U0001F600\u0301\u0302a", {0, 4, 5}},
        {"a mark with no letter before it", u"\u0301a", {0, 1, 2}},
        {"a lone half of a pair is a character", u"a\xD83D" u"b", {0, 1, 2, 3}},
        {"flags pair their regional indicators from the run's start", u"Z\U0001F1EB\U0001F1F7\U0001F1EB",
         {0, 1, 5, 7}},
        {"two flags between words", u"ab\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA cd", {0, 1, 2, 6, 10, 11, 12, 13}},
        {"a skin tone stays with its emoji", u"x\U0001F44D\U0001F3FDy", {0, 1, 5, 6}},
        {"a family joined by zero-width joiners is one",
         u"a\U0001F468\u200D\U0001F469\u200D\U0001F467", {0, 1, 9}},
        {"a spacing vowel sign stays with its letter", u"x\u0915\u093F", {0, 1, 3}},
        {"a Hangul syllable typed as its jamo is one", u"\u1100\u1161\u11A8a", {0, 3, 4}},
        {"a prepended sign joins the letter after it", u"a\u0600b", {0, 1, 3}},
        {"a Windows line break is one, other controls stand alone", u"a\r\n\t\u0301", {0, 1, 3, 4, 5}},
    };
    for (const BoundaryCase& test : cases)
    {
        // The string is built from a pointer and ends at the first zero character, so a case
        // cannot contain one.
        const CString text(test.text.c_str());
        EXPECT_EQ(StepsRight(text), test.boundaries) << test.what;
        EXPECT_EQ(StepsLeft(text), test.boundaries) << test.what << ", stepping left";
        // Runs up to and including the length, since the end is a boundary too. Positions inside a
        // character have to be refused here, which the two walks alone would not show.
        for (uint32_t at = 0; at <= text.GetLength(); at++)
        {
            const bool boundary =
                std::find(test.boundaries.begin(), test.boundaries.end(), at) != test.boundaries.end();
            EXPECT_EQ(IsCharacterBoundary(text, at), boundary) << test.what << " at " << at;
        }
    }
}

TEST(TextCharacters, EveryLetterThatHasACapitalGetsIt)
{
    // The sharp s has the capital sharp s of its own.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {'a', 'A'},       {'Z', 'Z'},       {0xE9, 0xC9},     {0xFF, 0x178},    {0xF7, 0xF7},
        {0xDF, 0x1E9E},     {0x101, 0x100},   {0x100, 0x100},   {0x17E, 0x17D},   {0x3C9, 0x3A9},
        {0x3C2, 0x3A3},   {0x3AC, 0x386},   {0x436, 0x416},   {0x451, 0x401},   {0x1EA1, 0x1EA0},
        {'1', '1'},       {0x1F600, 0x1F600}, {0x1C6, 0x1C4},  {0x1C5, 0x1C4},   {0x131, 'I'},
        {0x24D0, 0x24B6}, {0x10428, 0x10400}, {0xD800, 0xD800}, {0x110000, 0x110000},
    };
    // A value without a capital comes back unchanged. That holds for digits and the division sign
    // 0xF7, and also for 0xD800, half of a pair, and 0x110000, which is past the last code point.
    // The mixed-case letter 0x1C5 goes to the same full capital as its small form 0x1C6.
    for (const auto& [letter, capital] : cases)
        EXPECT_EQ(UpperCaseLetter(letter), capital)
            << std::hex << "U+" << letter << " becomes U+" << UpperCaseLetter(letter) << " in capitals, not U+" << capital;
}

TEST(TextCharacters, ACodePointBeyondSixteenBitsIsWrittenAsItsPair)
{
    // 0xFFFF is the last value that fits in one unit, 0x10000 the first that needs two, and
    // 0x10FFFF the last code point there is.
    for (uint32_t code : {0x41u, 0xE9u, 0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu})
    {
        const CString text = CodePointText(code);
        uint32_t units = 0;
        // The call also reports through units how many it read. That has to equal the length of
        // the text, so nothing is left over behind the code point.
        EXPECT_EQ(CodePointAt(text.GetUnits(), text.GetLength(), 0, units), code) << std::hex << code;
        EXPECT_EQ(units, text.GetLength()) << std::hex << code;
        EXPECT_EQ(text.GetLength(), code > 0xFFFF ? 2u : 1u) << std::hex << code;
    }
}
