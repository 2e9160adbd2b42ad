/*
 * Exercises printf-style formatting, token filling, clock times and digit grouping on CString.
 * Formatted results are compared with fixed text, or with what the C library prints where the
 * result is long or depends on the platform. The token tests change a text that already holds a
 * token such as %d, one fill at a time, so the order of the fills decides the outcome. The
 * separators of clock times come from a registry shared by the process, and the test that changes
 * them puts them back.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/localization/localized_string.h"
#include "engine/core/strings/string_format.h"

namespace {

// What the C library prints, for comparing long results.
std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints twice: the first pass writes nothing and gives the length, the second fills a buffer one
// byte longer for the terminator. A va_list is spent by one pass, so the measuring pass works on a
// copy.
std::string Printed(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measured;
    va_copy(measured, args);
    int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return buffer.data();
}

// EstimateFormattedLength takes a va_list, so this turns ordinary arguments into one.
uint32_t Estimate(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    uint32_t length = EstimateFormattedLength(format, args);
    va_end(args);
    return length;
}

// Returns a pointer to the registered string itself, so a test can change it through the result,
// or null when no entry has this comment. Entries without a comment are passed over because strcmp
// must not be given null.
CString* FindRegisteredText(const char* comment)
{
    for (const CLocalizedStringEntry& entry : GetLocalizedStringRegistry()) {
        if (entry.pComment != nullptr && std::strcmp(entry.pComment, comment) == 0)
            return entry.pText;
    }
    return nullptr;
}

} // namespace

TEST(StringFormat, FormatReplacesTheText)
{
    CString text("old");
    EXPECT_EQ(text.Format("%s=%d", "lives", 3), 7);
    EXPECT_STREQ(text.GetText(), "lives=3");
    // The new storage is made to measure: seven characters and no room to spare.
    EXPECT_EQ(text.GetSpareCapacity(), 0u);
}

TEST(StringFormat, LongResultsAreMeasuredExactly)
{
    int local = 0;
    void* pointer = &local;
    CString huge;
    // 1e300 has 301 digits before the point. With the point and six decimals that makes 308
    // characters, far more than a usual fixed buffer for a number.
    huge.Format("%f", 1e300);
    EXPECT_EQ(std::string(huge.GetText()), Printed("%f", 1e300));
    CString precise;
    precise.Format("%.80f", 1.0 / 3.0);
    EXPECT_EQ(std::string(precise.GetText()), Printed("%.80f", 1.0 / 3.0));
    CString address;
    // The look of %p differs between C libraries, so the expected text is printed and not spelled
    // out.
    address.Format("%p", pointer);
    EXPECT_EQ(std::string(address.GetText()), Printed("%p", pointer));
    EXPECT_EQ(Estimate("%f", 1e300), Printed("%f", 1e300).size());
    // Three characters for the string and one for the doubled percent sign.
    EXPECT_EQ(Estimate("%s%%", "abc"), 4u);
}

TEST(StringFormat, FormatWritesInPlaceWhenTheRoomSuffices)
{
    CString text;
    text.Reserve(64);
    // Kept to compare addresses: the nine characters of the result fit in the 64 reserved, so the
    // storage must stay where it is.
    const char* storage = text.GetText();
    text.Format("%d apples", 12);
    EXPECT_EQ(text.GetText(), storage);
    EXPECT_STREQ(text.GetText(), "12 apples");
}

TEST(StringFormat, FormatOfASharedStringLeavesTheCopy)
{
    CString text("shared text");
    CString copy(text);
    text.Format("%d", 5);
    EXPECT_STREQ(copy.GetText(), "shared text");
    EXPECT_STREQ(text.GetText(), "5");

    CString fromCopy(copy);
    // The argument points into storage that fromCopy shares at this moment, so the old text has to
    // stay readable until the new one is written.
    fromCopy.Format("[%s]", copy.GetText());
    EXPECT_STREQ(fromCopy.GetText(), "[shared text]");
}

TEST(StringFormat, EmptyResultEmptiesOnlyThisString)
{
    CString text("abc");
    CString copy(text);
    // An empty result gives length 0 and must not touch the characters that the copy still uses.
    EXPECT_EQ(text.Format("%s", ""), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(copy.GetText(), "abc");
}

TEST(StringFormat, FormatMakesAWideStringNarrow)
{
    CString text(u"\u4E2D\u4E2D\u4E2D");
    text.Format("%d", 42);
    EXPECT_FALSE(text.IsWide());
    EXPECT_STREQ(text.GetText(), "42");
}

TEST(StringFormat, AppendFormatAddsTheResult)
{
    CString text("Round ");
    // The answer counts the added characters, 7 for "3 of 10", and not the whole length of 13.
    EXPECT_EQ(text.AppendFormat("%d of %d", 3, 10), 7);
    EXPECT_STREQ(text.GetText(), "Round 3 of 10");

    CString reserved("x");
    reserved.Reserve(32);
    const char* storage = reserved.GetText();
    reserved.AppendFormat("%s", "yz");
    EXPECT_EQ(reserved.GetText(), storage);
    EXPECT_STREQ(reserved.GetText(), "xyz");

    CString wide(u"\u4E2D");
    // The string stays wide, so the printed digit is widened before it is added.
    wide.AppendFormat("%d", 7);
    EXPECT_EQ(std::u16string(wide.GetWideText()), u"\u4E2D7");
}

TEST(StringFormat, AppendFormatMayReadItsOwnTextWhenItGrows)
{
    CString text("ab");
    // The argument is the string's own text, and growing may move it. The old storage must stay
    // alive until the result "-ab" has been written.
    text.AppendFormat("-%s", text.GetText());
    EXPECT_STREQ(text.GetText(), "ab-ab");
}

TEST(StringTokens, IntegerTokensFillInOrder)
{
    struct Case {
        const char* text;
        int32_t value;
        bool zeroFill;
        int32_t width;
        const char* expected;
        bool filled;
    };
    // The first %d or %i is taken even when a %u stands before it, as "%u and 1" shows. A doubled
    // percent sign in front of the token becomes a single one. Without a token the answer is
    // false, yet the first doubled sign in the text is still reduced while a later one stays.
    const Case cases[] = {
        {"Score: %d", 42, false, 0, "Score: 42", true},
        {"100%% of %d", 5, false, 0, "100% of 5", true},
        {"Time %u", 7, true, 3, "Time 007", true},
        {"%i left", -3, false, 4, "  -3 left", true},
        {"%u and %d", 1, false, 0, "%u and 1", true},
        {"%d and %d", 1, false, 0, "1 and %d", true},
        {"no token", 1, false, 0, "no token", false},
        {"50%% and 10%%", 1, false, 0, "50% and 10%%", false},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(text.FillIntToken(c.value, c.zeroFill, c.width), c.filled) << c.text;
        EXPECT_STREQ(text.GetText(), c.expected) << c.text;
    }
}

TEST(StringTokens, SecondFillOfOneTokenAnswersFalse)
{
    CString text("Score: %d");
    EXPECT_TRUE(text.FillIntToken(42));
    // The first fill used up the only token, so the second finds none and leaves the text as it
    // is.
    EXPECT_FALSE(text.FillIntToken(43));
    EXPECT_STREQ(text.GetText(), "Score: 42");
}

TEST(StringTokens, WideWidthsPrintWithoutOverflow)
{
    CString text("[%d]");
    EXPECT_TRUE(text.FillIntToken(1, false, 300));
    // 300 columns and the two brackets. The number is aligned to the right, so its digit stands at
    // 300, just before the closing bracket.
    EXPECT_EQ(text.GetLength(), 302u);
    EXPECT_EQ(text.GetAt(300), u'1');
}

TEST(StringTokens, FloatTokensUseTheBuiltFormat)
{
    struct Case {
        const char* text;
        float value;
        bool zeroFill;
        int32_t width;
        int32_t precision;
        const char* expected;
    };
    // With width and precision both 0 the number prints in its short form, 2.5. A width alone
    // brings the precision of 0 into force, so 2.7 in five columns rounds to 3. For %g the
    // precision counts significant digits, so 1.23456 with 3 becomes 1.23. A %f is filled before a
    // %g that stands earlier.
    const Case cases[] = {
        {"x=%f", 2.5f, false, 0, 0, "x=2.5"},
        {"x=%f", 2.7f, false, 5, 0, "x=    3"},
        {"x=%f", 2.7f, true, 6, 2, "x=002.70"},
        {"x=%f", 2.5f, false, 0, 2, "x=2.50"},
        {"x=%g", 1.23456f, false, -1, 3, "x=1.23"},
        {"%g and %f", 0.5f, false, 0, 0, "%g and 0.5"},
        {"%%: %g", 0.25f, false, 0, 0, "%: 0.25"},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_TRUE(text.FillFloatToken(c.value, c.zeroFill, c.width, c.precision)) << c.text;
        EXPECT_STREQ(text.GetText(), c.expected) << c.text;
    }
    CString none("none");
    EXPECT_FALSE(none.FillFloatToken(1.0f));
}

TEST(StringTokens, StringTokensAndAppendedTokens)
{
    CString greeting("Hi %s, %s!");
    // Each call fills the leftmost %s still there, so the names go in order and the third call
    // finds no token.
    EXPECT_TRUE(greeting.FillStringToken("Ann"));
    EXPECT_TRUE(greeting.FillStringToken(CString("Bob")));
    EXPECT_FALSE(greeting.FillStringToken("Cy"));
    EXPECT_STREQ(greeting.GetText(), "Hi Ann, Bob!");

    CString text("x=");
    // Zero-filled to two columns, 5 gives "05". The 0.5 follows directly, which makes "050.5".
    EXPECT_TRUE(text.AppendInt(5, true, 2));
    EXPECT_TRUE(text.AppendFloat(0.5f));
    EXPECT_STREQ(text.GetText(), "x=050.5");

    // The first integer token of the whole text is filled, not the appended.
    CString earlier("a %d ");
    // The call adds a token of its own, giving "a %d %d", and then fills the leftmost, so the
    // added one is left over.
    earlier.AppendInt(7);
    EXPECT_STREQ(earlier.GetText(), "a 7 %d");
}

TEST(StringTime, HoursMinutesSeconds)
{
    struct Case {
        float seconds;
        const char* expected;
    };
    // Fractions of a second are cut off, not rounded: 3725.5 is one hour, two minutes and 5.5
    // seconds and shows 05, and 59.9 stays 59. Two digits are the least for hours, so 100 hours
    // take three. Times too large to count stop at the largest int32_t for the hours.
    const Case cases[] = {
        {3725.5f, "01:02:05"},
        {59.9f, "00:00:59"},
        {0.0f, "00:00:00"},
        {360000.0f, "100:00:00"},
        // Times no clock shows, as a damaged records file may hold them.
        {-5.0f, "00:00:00"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
        {-std::numeric_limits<float>::infinity(), "00:00:00"},
        {1e30f, "2147483647:59:59"},
        {std::numeric_limits<float>::infinity(), "2147483647:59:59"},
    };
    for (const Case& c : cases) {
        CString text;
        text.FormatHoursMinutesSeconds(c.seconds);
        EXPECT_STREQ(text.GetText(), c.expected) << c.seconds;
    }
}

TEST(StringTime, SeparatorsAreLocalizable)
{
    CString* hours = FindRegisteredText("Hours:Minutes separator");
    CString* minutes = FindRegisteredText("Minutes:Seconds separator");
    // These checks end the test on a missing entry, before the pointers are written through.
    ASSERT_NE(hours, nullptr);
    ASSERT_NE(minutes, nullptr);
    ASSERT_NE(FindRegisteredText("suffix indicating seconds"), nullptr);
    *hours = "h";
    *minutes = "m";
    CString text;
    text.FormatHoursMinutesSeconds(3725.5f);
    *hours = ":";
    *minutes = ":";
    // The result was taken while the separators were changed. They are restored before this check
    // because other tests in the same process read the same strings.
    EXPECT_STREQ(text.GetText(), "01h02m05");
}

TEST(StringTime, MinutesSecondsAndHundredths)
{
    CString text;
    // 125.25 is two minutes, 5 seconds and 25 hundredths. A quarter and a half are exact in a
    // float, so no rounding blurs the last field.
    text.FormatMinutesSeconds("%d:%02d:%02d", 125.25f);
    EXPECT_STREQ(text.GetText(), "2:05:25");
    text.FormatMinutesSeconds("%d:%02d:%02d", 59.5f);
    EXPECT_STREQ(text.GetText(), "0:59:50");
}

TEST(StringGrouping, ThousandsAreSeparatedByCommas)
{
    struct Case {
        int64_t value;
        const char* expected;
    };
    // A group of three right behind the sign gets no comma, so -123456 is "-123,456" and not
    // "-,123,456". INT64_MIN is listed because its positive counterpart does not fit in an
    // int64_t, so it cannot simply be negated and printed.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {-123, "-123"},
        {-123456, "-123,456"},
        {-1500, "-1,500"},
        {INT32_MIN, "-2,147,483,648"},
        {2147483648LL, "2,147,483,648"},
        {4000000000LL, "4,000,000,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        // A shown score passes 2^32: the largest score times 57.
        {4294967295LL * 57, "244,813,135,815"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        CString text;
        text.FormatGrouped(c.value);
        EXPECT_STREQ(text.GetText(), c.expected) << c.value;
    }
}
