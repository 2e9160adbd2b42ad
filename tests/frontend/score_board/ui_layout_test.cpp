/*
 * Checks the score board and side panel layouts through their reflected property tables, their
 * text form and the global getters. Default-built layouts are compared with literal keys, texts
 * and coordinates, so a renamed, reordered or re-defaulted property fails here. A changed layout
 * then goes out to text and back into a second object. The last test uses the shared layout behind
 * the getters, so it forgets that layout before and after itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/class_info.h"
#include "engine/object/properties/property.h"
#include "game/frontend/score_board/ui_layout.h"
#include "tests/support/files/object_forms.h"

namespace {

// Returns an AssertionResult rather than a bool so that a failed EXPECT_TRUE prints both the
// actual and the expected coordinates.
testing::AssertionResult IsPoint(const CPoint& point, int32_t x, int32_t y)
{
    if (point.x == x && point.y == y)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << point.x << ", " << point.y << ") is not (" << x << ", " << y << ")";
}

} // namespace

TEST(ScoreBoardLayout, EveryKeyHoldsItsBuiltInDefault)
{
    struct Row
    {
        const char* key;
        const char* text;
    };
    // References of none are item 0, written as the empty name.
    const Row rows[] = {
        {"Time Label", "Time"},
        {"Time Label Position", "780,191"},
        {"Time Position", "780,201"},
        {"Score Label", "Score"},
        {"Score Label Position", "780,230"},
        {"Score Position", "780,240"},
        {"Speed Label", "Speed"},
        {"Speed Label Position", "780,270"},
        {"Speed Position", "780,280"},
        {"Balls Label", "Quellorbs"},
        {"Balls Label Position", "780,309"},
        {"Balls Position", "780,319"},
        {"Coins Label", "Rings"},
        {"Coins Label Position", "780,348"},
        {"Coins Position", "780,358"},
        {"Coins On Level Label", ""},
        {"Coins OnLevel Label Position", "680,348"},
        {"Coins On Level Format", "%d[PickedUpCount]/5"},
        {"Coins On Level Position", "680,358"},
        {"Round Name Print Position", "664,380"},
        {"Round Name Box Position", "661,360"},
        {"Round Name Box Size", "119,60"},
        {"Numbers Font", ""},
        {"Label Font", ""},
        {"Highlighted Numbers Font", ""},
        {"Level Name Font", ""},
        {"Number Changed Effect", ""},
        {"Numbers Flash Duration", "2.5"},
        {"Changed Effect Offset", "-15,8"},
    };
    CScoreBoardLayout layout;
    const CClassInfo* info = CScoreBoardLayout::SGetClassInfo();
    // The reflected base's own properties come first.
    const uint32_t first = CObject::SGetClassInfo()->GetPropertyCount();
    // Fatal on a mismatch, because the loop below indexes properties by row. Row i is compared
    // with property first + i, so the table's order is checked as well as its contents.
    ASSERT_EQ(info->GetPropertyCount(), first + std::size(rows));
    for (uint32_t i = 0; i < std::size(rows); i++)
    {
        const Property* property = info->GetProperty(first + i);
        EXPECT_STREQ(property->GetName(), rows[i].key);
        CString text;
        property->ToText(&layout, text);
        EXPECT_STREQ(text.GetText(), rows[i].text) << rows[i].key;
    }
    // The text form shows only an empty name; this checks the stored reference itself.
    EXPECT_EQ(layout.m_NumbersFont, 0);
    EXPECT_FLOAT_EQ(layout.m_NumbersFlashDuration, 2.5f);
}

TEST(UILayout, NestedPartsHoldTheBoxDefaults)
{
    CUILayout layout;
    EXPECT_TRUE(IsPoint(layout.m_AdvertisementLayout.m_Position, 649, 16));
    EXPECT_TRUE(IsPoint(layout.m_AdvertisementLayout.m_Size, 144, 146));
    EXPECT_TRUE(IsPoint(layout.m_Tessivue.m_Position, 648, 418));
    EXPECT_TRUE(IsPoint(layout.m_Tessivue.m_Size, 143, 166));
    const CClassInfo* info = CUILayout::SGetClassInfo();
    const uint32_t first = CObject::SGetClassInfo()->GetPropertyCount();
    ASSERT_EQ(info->GetPropertyCount(), first + 3u);
    EXPECT_STREQ(info->GetProperty(first)->GetName(), "ScoreBoard Layout");
    EXPECT_STREQ(info->GetProperty(first + 1)->GetName(), "Advertisement Layout");
    EXPECT_STREQ(info->GetProperty(first + 2)->GetName(), "Tessivue");
}

TEST(UILayout, AFileWrittenAndReadBackIsTheSameBytes)
{
    CUILayout layout;
    // One value changes in each of the three parts, covering points, a string and a float. None
    // equals its default, so a part that is skipped on reading cannot pass by keeping what it was
    // built with.
    layout.m_ScoreBoardLayout.m_ScorePosition = CPoint{700, 250};
    layout.m_ScoreBoardLayout.m_CoinsOnLevelLabel = "Found";
    layout.m_ScoreBoardLayout.m_NumbersFlashDuration = 1.25f;
    layout.m_AdvertisementLayout.m_Position = CPoint{10, 20};
    layout.m_Tessivue.m_Size = CPoint{100, 90};
    const std::string written = ObjectText(&layout);
    CUILayout readBack;
    ASSERT_TRUE(ReadObjectText(&readBack, written));
    // Comparing the whole text also covers values not checked one by one below, such as the
    // "Found" label and the 1.25 duration.
    EXPECT_EQ(ObjectText(&readBack), written);
    EXPECT_TRUE(IsPoint(readBack.m_ScoreBoardLayout.m_ScorePosition, 700, 250));
    EXPECT_TRUE(IsPoint(readBack.m_AdvertisementLayout.m_Position, 10, 20));
    EXPECT_TRUE(IsPoint(readBack.m_Tessivue.m_Size, 100, 90));
    // This key joins "OnLevel", unlike its neighbours' "On Level"; the written text must keep that
    // spelling.
    EXPECT_NE(written.find("Coins OnLevel Label Position"), std::string::npos);
}

TEST(UILayout, WithoutTheGeneralObjectTheDefaultsStand)
{
    ForgetUILayout();
    // Capture starts before the first getter call, since the getters are what print the message.
    testing::internal::CaptureStderr();
    const CScoreBoardLayout& layout = GetScoreBoardLayout();
    EXPECT_TRUE(IsPoint(layout.m_ScorePosition, 780, 240));
    EXPECT_TRUE(IsPoint(GetAdvertisementLayout().m_Position, 649, 16));
    EXPECT_TRUE(IsPoint(GetTessivueLayout().m_Position, 648, 418));
    const std::string said = testing::internal::GetCapturedStderr();
    // One line, once.
    EXPECT_NE(said.find("UI Layout"), std::string::npos);
    // The first newline must be the last character: "abc\n" has size 4 and its newline at 3. A
    // second message would put a newline earlier. Empty output would also satisfy this, as npos
    // equals size 0 minus 1, so the check above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1);
    ForgetUILayout();
}
