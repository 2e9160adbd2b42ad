#include <gtest/gtest.h>

#include <string>

#include "engine/core/lists/listed_name_match.h"

// A list takes a name once in any letter case, by Unicode's case folding,
// and in either form of its accents; names that only look alike in some
// fonts, or differ by a letter, are two.

namespace listed_name_match {

struct NamePair
{
    const char* what;
    const char16_t* listed;
    const char16_t* typed;
    bool same;
};

const NamePair kPairs[] = {
    {"ASCII letter case", u"Mine", u"mINE", true},
    {"a Latin-1 capital", u"Caf\u00E9", u"CAF\u00C9", true},
    {"a capital typed with its accent apart", u"Caf\u00E9", u"CAFE\u0301", true},
    {"a digraph's title case", u"\u01C6emal", u"\u01C5emal", true},
    {"a digraph's capital", u"\u01C6emal", u"\u01C4emal", true},
    {"Greek capital omega", u"\u03C9x", u"\u03A9x", true},
    {"Greek final sigma", u"\u03BB\u03CC\u03B3\u03BF\u03C2", u"\u039B\u038C\u0393\u039F\u03A3", true},
    {"Cyrillic capitals", u"\u0443\u0440\u043E\u0432\u043D\u0438", u"\u0423\u0420\u041E\u0412\u041D\u0418", true},
    {"the German sharp s", u"Stra\u00DFe", u"STRASSE", true},
    {"another letter", u"Caf\u00E9", u"Cafe", false},
    {"Latin and Cyrillic look-alikes", u"Cap", u"\u0421\u0430\u0440", false},
    {"an emoji and another", u"\U0001F3B2", u"\U0001F3B3", false},
};

TEST(ListedNameMatch, NamesMatchInAnyLetterCaseByUnicodesFoldingAndInEitherFormOfTheirAccents)
{
    for (const NamePair& pair : kPairs)
    {
        EXPECT_EQ(IsSameListedName(CString(pair.listed), CString(pair.typed)), pair.same) << pair.what;
        EXPECT_EQ(IsSameListedName(CString(pair.typed), CString(pair.listed)), pair.same) << pair.what;
    }
}

// Files' names are bytes: a name on disk in Latin-1, or with its accent
// apart, matches the name a person types.
TEST(ListedNameMatch, FilesNamesMatchAsTheirTexts)
{
    const struct
    {
        const char* what;
        const char* onDisk;
        const char* typed;
        bool same;
    } names[] = {
        {"Latin-1 on disk", "Caf\xE9", "CAF\xC3\x89", true},
        {"decomposed on disk", "Cafe\xCC\x81", "Caf\xC3\xA9", true},
        {"a digraph in another case",
         "\xC7\x86"
         "emal",
         "\xC7\x85"
         "emal",
         true},
        {"Greek in another case", "\xCF\x89x", "\xCE\xA9x", true},
        {"another name", "Caf\xC3\xA9", "Cafe", false},
    };
    for (const auto& name : names)
        EXPECT_EQ(IsSameListedFileName(CFileNameView(name.onDisk), CFileNameView(name.typed)), name.same) << name.what;
}

} // namespace listed_name_match
