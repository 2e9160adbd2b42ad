/*
 * Checks that differently typed spellings of a name come out of NormalizedText as one composed
 * text. A table pairs typed with expected units, and a second test looks at how the result is
 * stored: 8-bit once composition leaves only Latin-1 characters.
 */
#include <gtest/gtest.h>

#include "engine/core/strings/text_normalization.h"

#include <string>

namespace {

// Widens its own by-value parameter, so results stored in 8 or 16 bits compare alike.
std::u16string UnitsOf(CString text)
{
    text.MakeWide();
    return std::u16string(text.GetWideText(), text.GetLength());
}

struct NormalizationCase
{
    const char* what;
    const char16_t* typed;
    const char16_t* kept;
};

// In the last row the e and its accent would compose on their own, yet stay apart: one unpaired
// surrogate leaves the whole text untouched.
const NormalizationCase kNormalizationCases[] = {
    {"a decomposed accent composes", u"Cafe\u0301", u"Caf\u00E9"},
    {"a composed name stays", u"Caf\u00E9", u"Caf\u00E9"},
    {"two accents on one letter compose in order", u"a\u0323\u0302", u"\u1EAD"},
    {"a Hangul syllable typed as its letters is one", u"\u1100\u1161\u11A8", u"\uAC01"},
    {"Cyrillic with a decomposed breve", u"\u0438\u0306", u"\u0439"},
    {"an emoji beyond sixteen bits is kept", u"x\U0001F600\u0301", u"x\U0001F600\u0301"},
    {"a lone surrogate leaves the text as it is", u"e\u0301\xD800", u"e\u0301\xD800"},
};

TEST(TextNormalization, EachSpellingOfANameHasOneComposedForm)
{
    for (const NormalizationCase& entry : kNormalizationCases) {
        const CString kept = NormalizedText(CString(entry.typed));
        EXPECT_EQ(UnitsOf(kept), std::u16string(entry.kept)) << entry.what;
    }
}

TEST(TextNormalization, ATextWhoseCharactersFitAByteComesBackEightBit)
{
    const CString kept = NormalizedText(CString(u"Cafe\u0301"));
    EXPECT_FALSE(kept.IsWide()) << "a composed Latin-1 name stayed 16-bit";
    EXPECT_STREQ(kept.GetText(), "Caf\xE9");
}

}  // namespace
