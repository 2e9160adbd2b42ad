#include <gtest/gtest.h>

#include <string>

#include "engine/core/program/notice_text.h"
#include "tests/support/sessions/typed_text_steps.h"

// A notice sets each file's name at its own place, as the person reads it,
// and quotes what a file holds as it stands, a control byte in it showing
// as the replacement character: no quoted text takes a name's place.

// Each place of a message's format takes its name in turn, as the person
// reads it, a wide name making the message wide.
TEST(NoticeText, EachPlaceOfAMessageTakesItsNameAsShown)
{
    CString text;
    FormatNotice(
        text, {CFileNameView("Rounds/\xD0\x97\xD0\xB8\xD0\xBC\xD0\xB0.VantrellZK"), CFileNameView("Common/Tab\there")},
        "\"%s\" names \"%s\".", kFileNamePlace, kFileNamePlace);
    EXPECT_EQ(Units(text), u"\"Rounds/\u0417\u0438\u043C\u0430.VantrellZK\" names \"Common/Tab\uFFFDhere\".");
}

// A text read from a damaged file, quoted before the name's place, holds
// every byte a place could once be told by, or is as empty as the place's
// own text: the name still lands at its place, and the quote's control
// bytes show as the replacement character.
TEST(NoticeText, AQuotedTextHoldingControlBytesNeverTakesANamesPlace)
{
    const struct
    {
        const char* what;
        const char* quoted;
        std::u16string shown;
    } cases[] = {
        {"the bytes 01 02", "CPlayerSt\x01\x02garbage", u"CPlayerSt\uFFFD\uFFFDgarbage"},
        {"a tab, a line feed, DEL", "a\tb\nc\x7F", u"a\uFFFDb\uFFFDc\uFFFD"},
        {"a C1 byte", "x\x85y", u"x\uFFFDy"},
        {"Latin-1 letters", "Caf\xE9", u"Caf\u00E9"},
        {"an empty text, read as a name's place where a place is known by its text", "", u""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CString text;
        FormatNotice(text, {CFileNameView("Stats.dat")}, "The class \"%s\" is used in \"%s\".", c.quoted,
                     kFileNamePlace);
        EXPECT_EQ(Units(text), u"The class \"" + c.shown + u"\" is used in \"Stats.dat\".");
        AppendNotice(text, {CFileNameView("Two.dat")}, " \"%s\" %s", kFileNamePlace, c.quoted);
        EXPECT_EQ(Units(text), u"The class \"" + c.shown + u"\" is used in \"Stats.dat\". \"Two.dat\" " + c.shown);
    }
}

// Numbers, widths and a place taking a text made for the person are
// written as the C library writes them, the text set as it stands.
TEST(NoticeText, NumbersWidthsAndTextsAreWrittenAsFormatted)
{
    const CString reason(u"the folder \u0423 could not be made");
    CString text;
    FormatNotice(text, {CFileNameView("a.txt"), reason}, "%s: %s; %d%% %5.2f %-3s| %03u %lld %zu %*d %c",
                 kFileNamePlace, kFileNamePlace, 42, 1.5, "ab", 7u, 1LL << 40, static_cast<size_t>(9), 4, 5, 'Z');
    EXPECT_EQ(Units(text), u"a.txt: the folder \u0423 could not be made; 42% "
                           u" 1.50 ab | 007 1099511627776 9    5 Z");
}
