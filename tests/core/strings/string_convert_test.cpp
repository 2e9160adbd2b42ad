/*
 * Exercises CString as a number and as an escaped text. The number tests hand literals or table
 * rows to ToInt and ToFloat and read back what FromInt prints. The escape tests push 16-bit text
 * through EncodeForText into an 8-bit string and bring it back with DecodeFromText, which works in
 * place and leaves a wide string where it found a whole escape. Each test builds its own strings,
 * so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/strings/ref_string.h"

namespace {

// Takes the length from GetLength and not from a terminator, so a string with the right characters
// but a wrong length still fails the comparison.
std::u16string WideTextOf(const CString& text)
{
    return std::u16string(text.GetWideText(), text.GetLength());
}

CString Encoded(const CString& text)
{
    CString out;
    text.EncodeForText(out);
    return out;
}

} // namespace

TEST(CStringNumbers, ToIntReadsTheLeadingDecimalNumber)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"123", 123},
        {"-5", -5},
        {"  +7 apples", 7},
        {"abc", 0},
        {"", 0},
        {"0x1F", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // Out of range saturates instead of wrapping.
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).ToInt(), c.expected) << c.text;
}

TEST(CStringNumbers, WideTextReadsTheSameNumbers)
{
    EXPECT_EQ(CString(u"123").ToInt(), 123);
    // The 16-bit character after the digits ends the number just as a letter would, and the
    // leading blank is skipped.
    EXPECT_EQ(CString(u" -42\u4E2D").ToInt(), -42);
    EXPECT_EQ(CString(u"99999999999").ToInt(), INT32_MAX);
    EXPECT_DOUBLE_EQ(CString(u"2.5").ToFloat(), 2.5);
}

TEST(CStringNumbers, ToFloatReadsDecimalsOnly)
{
    // The exponent is part of the number, 1.5 times 100, and reading stops at the blank before
    // "m".
    EXPECT_DOUBLE_EQ(CString("1.5e2 m").ToFloat(), 150.0);
    EXPECT_DOUBLE_EQ(CString(" -0.25").ToFloat(), -0.25);
    // strtod would read this as 16, and would accept "inf" and "nan" too. Here the number ends at
    // the 'x' and leaves 0, and the two words count as no number.
    EXPECT_DOUBLE_EQ(CString("0x10").ToFloat(), 0.0);
    EXPECT_DOUBLE_EQ(CString("inf").ToFloat(), 0.0);
    EXPECT_DOUBLE_EQ(CString("nan").ToFloat(), 0.0);
}

TEST(CStringNumbers, FromIntWritesDigitsInTheRadix)
{
    struct Case {
        int32_t value;
        int32_t radix;
        const char* expected;
    };
    // Radix 10 prints a sign, while radix 16 prints the 32 bits as unsigned, so -1 becomes eight f
    // digits and not "-1".
    const Case cases[] = {
        {0, 10, "0"},
        {-5, 10, "-5"},
        {INT32_MIN, 10, "-2147483648"},
        {INT32_MAX, 10, "2147483647"},
        {255, 16, "ff"},
        {-1, 16, "ffffffff"},
        {5, 2, "101"},
    };
    for (const Case& c : cases) {
        // Starting from other text shows that FromInt replaces the old content and does not append
        // to it.
        CString text("old text");
        text.FromInt(c.value, c.radix);
        EXPECT_STREQ(text.GetText(), c.expected) << c.value << " radix " << c.radix;
    }
    CString smallest;
    smallest.FromInt(INT32_MIN);
    // Ten digits and the sign make 11 characters, the longest decimal an int32_t can have.
    EXPECT_EQ(smallest.GetLength(), 11u);
}

TEST(CStringNumbers, FromIntMakesAWideStringNarrowAndLeavesSharersAlone)
{
    CString wide(u"\u4E2D");
    wide.FromInt(12);
    EXPECT_FALSE(wide.IsWide());
    EXPECT_STREQ(wide.GetText(), "12");

    CString text("abc");
    CString copy(text);
    // The text shares its storage with the copy here, so it has to take storage of its own. That
    // has 11 places, and "7" uses one of them, which leaves the 10 spare ones expected below.
    text.FromInt(7);
    EXPECT_STREQ(copy.GetText(), "abc");
    // Room for any decimal, so counting up keeps the storage.
    EXPECT_EQ(text.GetSpareCapacity(), 10u);
}

TEST(CStringEscape, WideTextEncodesAsHexLowByteFirst)
{
    // 'A' is 0x0041 and is written 4100, then 0x4E2D is written 2D4E, four digits for each
    // character.
    EXPECT_STREQ(Encoded(CString(u"A\u4E2D")).GetText(), "UNICODE-HEX<41002D4E>");
}

TEST(CStringEscape, TextThatFitsInEightBitsIsWrittenPlain)
{
    CString narrow("plain");
    CString out = Encoded(narrow);
    // This compares the pointers, not the characters: text that needs no escape comes back sharing
    // the storage of the original.
    EXPECT_EQ(out.GetText(), narrow.GetText());

    CString wideLatin(u"caf\u00E9");
    CString plain = Encoded(wideLatin);
    EXPECT_FALSE(plain.IsWide());
    EXPECT_STREQ(plain.GetText(), "caf\xE9");

    // Reading looks for the escape's prefix as written, case and all: a
    // text that only resembles it stays plain.
    for (const char* resembling : {"unicode-hex<4100>", "UNICODE-HEX 4100>", "<41004200>"})
        EXPECT_STREQ(Encoded(CString(resembling)).GetText(), resembling);
}

TEST(CStringEscape, RoundTripsThroughEightBitText)
{
    // Texts that reading would decode into other characters: wide ones,
    // and 8-bit ones that hold the escape's prefix as typed.
    const CString texts[] = {
        CString(u"\u4E2D"),
        CString(u"Player \u4E2D\u6587 name"),
        CString(u"\uFFFF\u0100x"),
        CString(u"UNICODE-HEX<41002D4E>\u4E2D"),
        CString("UNICODE-HEX<41004200>"),
        CString("Zo\xEB UNICODE-HEX<4100> and UNICODE-HEX<"),
        CString(u"UNICODE-HEX<4100>"),
    };
    for (const CString& original : texts) {
        CString text = Encoded(original);
        EXPECT_FALSE(text.IsWide());
        // Searching from position 1 shows that an escape, if there is one, starts at 0 and covers
        // the whole text. A prefix typed inside the original has itself become hex digits by then.
        EXPECT_EQ(text.Find("UNICODE-HEX<", 1), -1) << text.GetText();
        text.DecodeFromText();
        CString expected(original);
        // Decoding gives 16-bit text, so an 8-bit original has to be widened before WideTextOf can
        // read both alike.
        expected.MakeWide();
        EXPECT_EQ(WideTextOf(text), WideTextOf(expected));
    }
}

TEST(CStringEscape, DecodingKeepsTheTextAroundEachEscape)
{
    // Digits are accepted in either case, as 4e and 4E show, and one escape may hold several
    // characters: eight digits give two.
    CString text("Name: UNICODE-HEX<2D4e>, again UNICODE-HEX<41002D4E>!");
    text.DecodeFromText();
    EXPECT_EQ(WideTextOf(text), u"Name: \u4E2D, again A\u4E2D!");
}

TEST(CStringEscape, DecodedTextIsNotDecodedAgain)
{
    // The escape holds the characters of "UNICODE-HEX<4100>".
    CString inner("UNICODE-HEX<4100>");
    inner.MakeWide();
    // Encoding turns the whole of this text into hex, the typed prefix included. One decoding
    // restores it. If the result were scanned again, the inner 4100 would wrongly shrink to "A".
    inner.Append(CString(u"\u4E2D"));
    CString text = Encoded(inner);
    text.DecodeFromText();
    EXPECT_EQ(WideTextOf(text), u"UNICODE-HEX<4100>\u4E2D");
}

TEST(CStringEscape, UnterminatedEscapeStaysAsItIs)
{
    CString text("abc UNICODE-HEX<4100");
    text.DecodeFromText();
    EXPECT_FALSE(text.IsWide());
    EXPECT_STREQ(text.GetText(), "abc UNICODE-HEX<4100");

    // The first escape is closed and decodes, which makes the string wide. The second has no
    // closing bracket and keeps its characters, digits included.
    CString partly("UNICODE-HEX<4100> then UNICODE-HEX<4200");
    partly.DecodeFromText();
    EXPECT_EQ(WideTextOf(partly), u"A then UNICODE-HEX<4200");
}

TEST(CStringEscape, DigitsPastTheLastWholeCharacterAreIgnored)
{
    // The first four digits make 'A'. The remaining 42 is half a character and is dropped.
    CString text("UNICODE-HEX<410042>");
    text.DecodeFromText();
    EXPECT_EQ(WideTextOf(text), u"A");

    // An escape without digits still counts as one, so the string turns wide although nothing is
    // in it.
    CString empty("UNICODE-HEX<>");
    empty.DecodeFromText();
    EXPECT_TRUE(empty.IsWide());
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringEscape, WideStringsAreNotDecoded)
{
    CString text(u"UNICODE-HEX<4100>");
    text.DecodeFromText();
    EXPECT_EQ(WideTextOf(text), u"UNICODE-HEX<4100>");
}
