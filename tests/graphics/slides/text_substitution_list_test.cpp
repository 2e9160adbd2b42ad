/*
 * Checks that tokens in a text are replaced by added values, with numbers grouped in thousands.
 * Apply takes the pairs one after another over the whole text, so the order of the Add calls can
 * change the result.
 */
#include <gtest/gtest.h>

#include "engine/graphics/slides/text_substitution_list.h"

TEST(TextSubstitutionList, IntegersAreGroupedAndEveryOccurrenceReplaced)
{
    TextSubstitutionList list;
    list.Add("%s[score]", 1234567);
    // Five billion does not fit in 32 bits, so this covers the 64-bit overload.
    list.Add("%s[careerScore]", int64_t{5000000000});
    EXPECT_STREQ(list.Apply("Score: %s[score] (%s[score])").GetText(), "Score: 1,234,567 (1,234,567)");
    EXPECT_STREQ(list.Apply("%s[careerScore]").GetText(), "5,000,000,000");
    EXPECT_STREQ(list.Apply("no tokens").GetText(), "no tokens");
}

TEST(TextSubstitutionList, PairsApplyInTheOrderTheyWereAdded)
{
    TextSubstitutionList list;
    // The first value holds the second key, which is replaced in turn; the
    // other way round it would stay.
    list.Add("%s[greeting]", CString("Hello %s[playerName]"));
    list.Add("%s[playerName]", CString("Ada"));
    list.Add("%s[level]", -1000);
    EXPECT_STREQ(list.Apply("%s[greeting]! %s[level]").GetText(), "Hello Ada! -1,000");

    TextSubstitutionList reversed;
    reversed.Add("%s[playerName]", CString("Ada"));
    reversed.Add("%s[greeting]", CString("Hello %s[playerName]"));
    EXPECT_STREQ(reversed.Apply("%s[greeting]").GetText(), "Hello %s[playerName]");
}

TEST(TextSubstitutionList, GrowsPastAnyStartingCapacity)
{
    TextSubstitutionList list;
    CString text;
    for (int32_t i = 0; i < 40; i++)
    {
        CString key;
        // The closing bracket keeps keys apart: "<3>" is not found inside "<39>".
        key.Format("<%d>", i);
        list.Add(key, i);
        text += key;
    }
    EXPECT_EQ(list.GetCount(), 40u);
    // The first and last pairs give "0" and "39", joined as "039".
    EXPECT_STREQ(list.Apply("<0><39>").GetText(), "039");
}
