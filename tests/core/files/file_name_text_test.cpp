#include <gtest/gtest.h>

#include <string>

#include "engine/core/files/file_name_text.h"
#include "tests/support/sessions/typed_text_steps.h"
#include "tests/support/files/name_bytes.h"

// A name reads as its person spelt it, whatever its letters, and a control
// character in it shows as the replacement character, so that it never
// cuts a row into cells nor breaks a line.

TEST(FileNameText, ANameReadsAsSpeltItsControlCharactersShownAsTheReplacementCharacter)
{
    const struct
    {
        const char* what;
        const char* bytes;
        std::u16string shown;
        bool eightBit;
    } cases[] = {
        {"Latin-1 accented letters", "Caf\xC3\xA9 No\xC3\xAB\x6C \xC3\x86r\xC3\xB8", u"Caf\u00E9 No\u00EBl \u00C6r\u00F8", true},
        {"Cyrillic", "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBD\xD0\xB8", u"\u0423\u0440\u043E\u0432\u043D\u0438", false},
        {"Greek", "\xCF\x89x \xCE\xA9x", u"\u03C9x \u03A9x", false},
        {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C", false},
        {"an emoji", "\xF0\x9F\x8E\xB2 Dice", u"\U0001F3B2 Dice", false},
        {"a flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", u"\U0001F1EB\U0001F1F7", false},
        {"a snowflake", "\xD0\x9B\xD1\x91\xD0\xB4 \xE2\x9D\x84", u"\u041B\u0451\u0434 \u2744", false},
        {"a tab", "tab\tname", u"tab\uFFFDname", false},
        {"a line feed and a carriage return", "new\nline\r", u"new\uFFFDline\uFFFD", false},
        {"DEL and a C1 control in UTF-8", "a\x7F" "b\xC2\x85" "c", u"a\uFFFDb\uFFFDc", false},
        {"a Latin-1 byte that is no UTF-8", "Caf\xE9", u"Caf\u00E9", true},
        {"a lone byte of a C1 control", "x\x85y", u"x\uFFFDy", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CString shown = TextOfFileName(CFileNameView(c.bytes));
        EXPECT_EQ(Units(shown), c.shown) << Shown(shown);
        // A name of Western letters reads as the 8-bit text it always did.
        EXPECT_EQ(!shown.IsWide(), c.eightBit);
    }
}

// Kept or compared, a name is every character it holds: two names never
// give one text.
TEST(FileNameText, TheExactTextKeepsEveryCharacter)
{
    EXPECT_EQ(Units(ExactTextOfFileName(CFileNameView("tab\tname\n")).KeptText()), u"tab\tname\n");
    EXPECT_EQ(Units(ExactTextOfFileName(CFileNameView("Caf\xC3\xA9")).KeptText()), u"Caf\u00E9");
    EXPECT_NE(Units(ExactTextOfFileName(CFileNameView("a\tb")).KeptText()),
              Units(ExactTextOfFileName(CFileNameView("a\nb")).KeptText()));
}

// A typed text makes the name its letters spell, composed, in UTF-8.
TEST(FileNameText, ATypedTextMakesItsNameInUtf8)
{
    EXPECT_STREQ(BytesOf(FileNameOfText(CString(u"Cafe\u0301"))), "Caf\xC3\xA9");
    EXPECT_STREQ(BytesOf(FileNameOfText(CString(u"\u0423\u0440"))), "\xD0\xA3\xD1\x80");
    EXPECT_STREQ(BytesOf(FileNameOfText(CString("No\xEBl"))), "No\xC3\xAB\x6C");
}
