/*
 * Holds the scalar property kinds to fixed results for text, display units, defaults, setters,
 * binary streams and cloning. One test class registers properties over its members, with different
 * mixes of range, converter and named values; the fixture puts an object of it into its default
 * state and reaches the properties by name through the class info. The conversion tests push text
 * in through FromText or SetFromDisplayText and then look at the member or at what ToText gives
 * back. Tests of names, ranges and clones build free-standing properties with hand-made member
 * offsets instead, so they depend on no registration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int64_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/object.h"
#include "engine/object/object_stream.h"
#include "engine/object/properties/scalars/string_property.h"
#include "engine/object/properties/scalars/unit_converter.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "tests/support/files/name_bytes.h"

class CTestScalars : public CObject
{
    VP_DECLARE_CLASS(CTestScalars)
public:
    CTestScalars() { ConstructProperties(SGetClassInfo()); }
    ~CTestScalars() override { DestroyProperties(SGetClassInfo()); }

    // Counts its calls so that a test can tell a write that went through the setter from one that
    // stored straight into m_Score.
    void SetScore(int32_t score)
    {
        m_Score = score;
        m_SetterCalls++;
    }

    int32_t m_Score;
    int32_t m_Percent;
    int32_t m_ActionIndex;
    uint32_t m_RepeatLimit;
    uint32_t m_PlainCount;
    bool m_Visible;
    bool m_Quiet;
    // Starts at 0 here because the one property over this word, Shadow, writes only its mask bit;
    // the other bits would get no value from it.
    uint32_t m_Flags = 0;
    char* m_pName;
    float m_Stop;
    float m_PointSize;
    float m_Unbounded;
    float m_Angle;
    int64_t m_StartTime;
    int32_t m_SetterCalls = 0;
};

VP_IMPLEMENT_CLASS(CTestScalars, CObject, 1.0f)

void CTestScalars::RegisterProperties(CClassInfo* classInfo)
{
    // A minimum and maximum of 0 and 0 mean no range, so -12 is read and kept although it lies
    // below 0.
    classInfo->AddProperty(
        new IntProperty("Score Value", VP_MEMBER(m_Score), EDITOR_EDITABLE, 0, VP_SETTER(SetScore), 0, 0));
    classInfo->AddProperty(new IntProperty("Percent", VP_MEMBER(m_Percent), EDITOR_EDITABLE, 50, nullptr, 0, 100));
    // Only the part after the slash is the name to search for; "Debug" becomes the group. The test
    // below finds this property as "Next Action Index".
    IntProperty* actionIndex = new IntProperty("Debug/Next Action Index", "0 Based", VP_MEMBER(m_ActionIndex),
                                               EDITOR_EDITABLE, 0, nullptr, 0, 0);
    actionIndex->SetConverter(&g_OneBasedConverter);
    actionIndex->SetUnitText("");
    classInfo->AddProperty(actionIndex);
    UnsignedIntProperty* repeatLimit = new UnsignedIntProperty("Repeat Limit", VP_MEMBER(m_RepeatLimit),
                                                               EDITOR_EDITABLE, 1, nullptr, 1, 9999999);
    // The named 0 lies below the minimum of 1 and is still a legal value: reading "0" or
    // "unlimited" keeps 0, while an unnamed number is clamped, as 20000000 is to 9999999.
    repeatLimit->AddNamedValue(0, "Unlimited");
    classInfo->AddProperty(repeatLimit);
    classInfo->AddProperty(
        new UnsignedIntProperty("Plain Count", VP_MEMBER(m_PlainCount), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(new BoolProperty("Visible", VP_MEMBER(m_Visible), EDITOR_EDITABLE, false, nullptr));
    classInfo->AddProperty(new BoolProperty("Quiet", VP_MEMBER(m_Quiet), EDITOR_EDITABLE, true, nullptr));
    // Acts on the property added last, so it has to stay directly behind the line that adds Quiet;
    // another AddProperty in between would take the setting instead.
    classInfo->GetLastProperty()->SetAlwaysWrite(false);
    classInfo->AddProperty(new BitFlagProperty("Shadow", VP_MEMBER(m_Flags), 0x10, EDITOR_EDITABLE, false, nullptr));
    classInfo->AddProperty(new StringProperty("Name", VP_MEMBER(m_pName), EDITOR_EDITABLE, "game", nullptr));
    FloatProperty* stop = new FloatProperty("Stop", "After Loop", VP_MEMBER(m_Stop), EDITOR_EDITABLE, 0.0f, nullptr,
                                            0.0f, 999999.0f, 0.25f);
    // Both named values are below the minimum of 0. Reading -1 or -2 keeps them, while -5 has no
    // name and is clamped to 0.
    stop->AddNamedValue(-1.0f, "At End");
    stop->AddNamedValue(-2.0f, "Never");
    classInfo->AddProperty(stop);
    classInfo->AddProperty(
        new FloatProperty("Point Size", VP_MEMBER(m_PointSize), EDITOR_EDITABLE, 12.0f, nullptr, 3.0f, 72.0f, 1.0f));
    FloatProperty* unbounded =
        new FloatProperty("Unbounded", VP_MEMBER(m_Unbounded), EDITOR_EDITABLE, 0.0f, nullptr, 0.0f, 0.0f, 0.0f);
    // Without a range the name serves writing but not reading: a stored -2 is written as "Never",
    // yet the text "Never" is read as a number and gives 0.
    unbounded->AddNamedValue(-2.0f, "Never");
    classInfo->AddProperty(unbounded);
    FloatProperty* angle = new FloatProperty("Turning Rate", "Radians", VP_MEMBER(m_Angle), EDITOR_EDITABLE, 0.0f,
                                             nullptr, 0.0f, 0.0f, 1.0f);
    // The member stays in radians. The converter works on display text only; ToText and FromText
    // go on using the stored radians.
    angle->SetConverter(&g_DegreesConverter);
    angle->SetUnitText("Degrees");
    classInfo->AddProperty(angle);
    classInfo->AddProperty(
        new Int64Property("Start Time", VP_MEMBER(m_StartTime), EDITOR_HIDDEN, 0, nullptr, 0, 0, 1));
}

namespace
{
class ScalarProperties : public ::testing::Test
{
protected:
    ScalarProperties() { m_Object.SetDefaults(); }

    // Takes the name without its group. The callers use the result at once, so the name has to be
    // one that RegisterProperties adds.
    const Property* Find(const char* name) { return CTestScalars::SGetClassInfo()->FindProperty(name); }

    std::string TextOf(const char* name)
    {
        CString text;
        Find(name)->ToText(&m_Object, text);
        return text.GetText();
    }

    void Read(const char* name, const char* text) { Find(name)->FromText(&m_Object, text, nullptr); }

    CTestScalars m_Object;
};
}

TEST_F(ScalarProperties, TextIsReadAsDecimalAndWrittenBack)
{
    struct Case
    {
        const char* property;
        const char* text;
        const char* written;
    };
    // Numbers are decimal and reading stops at the first character that does not fit: "12abc"
    // gives 12, "0x1F" gives 0. Integers too large for the type end at its limit, so 99999999999
    // becomes 2147483647, but an unsigned "-1" wraps to 4294967295. A bool is read as a number and
    // any nonzero one is true, which makes "TRUE" false. Floats refuse "inf", "nan" and
    // hexadecimal, giving 0 for each.
    const Case cases[] = {
        {"Score Value", "-12", "-12"},
        {"Score Value", "12abc", "12"},
        {"Score Value", "abc", "0"},
        {"Score Value", "0x1F", "0"},
        {"Score Value", "99999999999", "2147483647"},
        {"Percent", "150", "100"},
        {"Percent", "-5", "0"},
        {"Repeat Limit", "Unlimited", "Unlimited"},
        {"Repeat Limit", "unlimited", "Unlimited"},
        {"Repeat Limit", "0", "Unlimited"},
        {"Repeat Limit", "20000000", "9999999"},
        {"Repeat Limit", "20", "20"},
        {"Plain Count", "-1", "4294967295"},
        {"Plain Count", "4294967295", "4294967295"},
        {"Visible", "1", "1"},
        {"Visible", "2", "1"},
        {"Visible", "-1", "1"},
        {"Visible", "TRUE", "0"},
        {"Visible", "", "0"},
        {"Name", "Red Brick", "Red Brick"},
        {"Name", "", ""},
        {"Stop", "Never", "Never"},
        {"Stop", "never", "Never"},
        {"Stop", "-2", "Never"},
        {"Stop", "-1", "At End"},
        {"Stop", "-5", "0"},
        {"Stop", "2.5", "2.5"},
        {"Point Size", "100", "72"},
        {"Point Size", "1", "3"},
        {"Point Size", "12", "12"},
        {"Unbounded", "Never", "0"},
        {"Unbounded", "-2", "Never"},
        {"Turning Rate", "inf", "0"},
        {"Turning Rate", "nan", "0"},
        {"Stop", "0x10", "0"},
        {"Plain Count", "0x10", "0"},
        {"Start Time", "0x10", "0"},
        {"Turning Rate", "0.2", "0.2"},
        {"Start Time", "132223104000000123", "132223104000000123"},
        {"Start Time", "-99999999999999999999", "-9223372036854775808"},
        {"Start Time", "99999999999999999999", "9223372036854775807"},
    };
    for (const Case& c : cases)
    {
        // The rows share one object, and each read replaces what an earlier row left in the same
        // property.
        Read(c.property, c.text);
        EXPECT_EQ(c.written, TextOf(c.property)) << c.property << " read from \"" << c.text << "\"";
    }
}

TEST_F(ScalarProperties, BitFlagOwnsOnlyItsMaskBits)
{
    // 0x13 is the mask bit 0x10 plus 0x03, which belongs to no property. Clearing Shadow must
    // leave 0x03 behind.
    m_Object.m_Flags = 0x13;
    EXPECT_EQ("1", TextOf("Shadow"));
    Read("Shadow", "0");
    EXPECT_EQ(0x03u, m_Object.m_Flags);
    // Any nonzero number sets the single mask bit. The 7 itself is not stored, or the word would
    // not come back to 0x13.
    Read("Shadow", "7");
    EXPECT_EQ(0x13u, m_Object.m_Flags);
    EXPECT_FALSE(Find("Shadow")->IsDefault(&m_Object));
    EXPECT_EQ(0x10u, Find("Shadow")->GetBitMask());
}

TEST_F(ScalarProperties, EmptyStringIsReadAsEmptyTextAndDiffersFromItsDefault)
{
    Read("Name", "");
    // Empty text is stored as a real empty string and not as a null pointer, which is why it
    // differs from the default "game".
    ASSERT_NE(nullptr, m_Object.m_pName);
    EXPECT_STREQ("", m_Object.m_pName);
    EXPECT_FALSE(Find("Name")->IsDefault(&m_Object));
    Read("Name", "game");
    EXPECT_TRUE(Find("Name")->IsDefault(&m_Object));

    // With offset 0 the address of a plain local variable can stand for the whole object. The
    // default here is null, and both a null value and one read from empty text count as equal to
    // it.
    StringProperty noDefault("Nothing", CPropertyMember<char*>{0, sizeof(char*)}, EDITOR_EDITABLE, nullptr, nullptr);
    char* value = nullptr;
    EXPECT_TRUE(noDefault.IsDefault(&value));
    noDefault.FromText(&value, "", nullptr);
    EXPECT_TRUE(noDefault.IsDefault(&value));
    // No object owns this value, so the test has to release it by hand; the pointer is null
    // afterwards.
    noDefault.DestroyValue(&value);
    EXPECT_EQ(nullptr, value);
}

TEST_F(ScalarProperties, BoolEqualToDefaultIsLeftOutOnlyWithoutAlwaysWrite)
{
    // Visible holds its default and is still written, because always-write is on unless switched
    // off. Quiet has it switched off and is left out until its value changes.
    EXPECT_TRUE(Find("Visible")->ShouldWrite(&m_Object));
    EXPECT_FALSE(Find("Quiet")->ShouldWrite(&m_Object));
    m_Object.m_Quiet = false;
    EXPECT_TRUE(Find("Quiet")->ShouldWrite(&m_Object));
}

TEST_F(ScalarProperties, DisplayTextPassesTheConverterWithoutClamping)
{
    const IntProperty* percent = static_cast<const IntProperty*>(Find("Percent"));
    // FromText would clamp 150 to the maximum of 100, but the display path stores the number as it
    // was entered.
    percent->SetFromDisplayText(&m_Object, "150");
    EXPECT_EQ(150, m_Object.m_Percent);

    const IntProperty* actionIndex = static_cast<const IntProperty*>(Find("Next Action Index"));
    EXPECT_EQ(1, actionIndex->GetConverter()->ToDisplay(0));
    // The display counts from one and the member from zero, so an entered 5 is stored as 4.
    actionIndex->SetFromDisplayText(&m_Object, "5");
    EXPECT_EQ(4, m_Object.m_ActionIndex);

    const FloatProperty* angle = static_cast<const FloatProperty*>(Find("Turning Rate"));
    angle->SetFromDisplayText(&m_Object, "180");
    EXPECT_EQ(3.14159274f, m_Object.m_Angle);
    // Floats near 90 lie about 0.0000076 apart, so this literal rounds to exactly 90.0f and the
    // comparison is an exact one.
    EXPECT_EQ(89.99999756f, angle->GetConverter()->ToDisplay(1.57079637f));
    // The text form shows the stored radians, with six significant digits, and not the 180 that
    // was entered.
    EXPECT_EQ("3.14159", TextOf("Turning Rate"));

    const Int64Property* startTime = static_cast<const Int64Property*>(Find("Start Time"));
    // The number is odd and beyond 2 to the 53rd, so a detour through a double would change its
    // last digits.
    startTime->SetFromDisplayText(&m_Object, "132223104000000123");
    EXPECT_EQ(132223104000000123, m_Object.m_StartTime);
}

// An unsigned count shown past the signed integers is stored as shown, and
// a converter's shift wraps on the 32-bit word as the stored value does.
TEST_F(ScalarProperties, AnUnsignedCountIsStoredAsShownUpToItsLargest)
{
    const UnsignedIntProperty* plain = static_cast<const UnsignedIntProperty*>(Find("Plain Count"));
    const struct
    {
        const char* shown;
        uint32_t stored;
    } cases[] = {{"4000000000", 4000000000u}, {"4294967295", 4294967295u}, {"2147483648", 2147483648u}, {"7", 7u}};
    for (const auto& test : cases)
    {
        plain->SetFromDisplayText(&m_Object, test.shown);
        EXPECT_EQ(m_Object.m_PlainCount, test.stored) << test.shown;
    }
    // Both lines cross the end of the 32-bit word: -1 plus one is 0, and INT32_MIN less one comes
    // round to INT32_MAX.
    EXPECT_EQ(g_OneBasedConverter.ToDisplay(-1), 0);
    EXPECT_EQ(g_OneBasedConverter.FromDisplay(INT32_MIN), INT32_MAX);
}

TEST(UnitConverters, SharedInstancesConvertBothWays)
{
    uint32_t degreesBits = 0;
    const float degrees = g_DegreesConverter.ToDisplay(1.0f);
    // Comparing the bits pins the exact float. It is one step below the float nearest to 180
    // divided by pi, so a conversion computed differently could miss it.
    memcpy(&degreesBits, &degrees, sizeof degreesBits);
    EXPECT_EQ(0x42652EE0u, degreesBits);
    EXPECT_EQ(50.0f, g_PercentConverter.ToDisplay(0.5f));
    EXPECT_EQ(0.25f, g_PercentConverter.FromDisplay(25.0f));
    EXPECT_EQ(-1, g_OneBasedConverter.FromDisplay(0));
    EXPECT_EQ(7, g_IdentityIntConverter.ToDisplay(7));
    EXPECT_EQ(INT64_MAX, g_IdentityInt64Converter.FromDisplay(INT64_MAX));
}

TEST_F(ScalarProperties, SettersServeTextAndCopiesButNotDefaultsOrBinary)
{
    const Property* score = Find("Score Value");
    m_Object.m_SetterCalls = 0;
    Read("Score Value", "7");
    EXPECT_EQ(1, m_Object.m_SetterCalls);

    CTestScalars other;
    other.SetDefaults();
    other.m_Score = 9;
    // The copy goes through the setter of the receiving object: its count rises to 2, and the
    // score becomes the 9 of the other object.
    score->CopyValue(&m_Object, &other, score);
    EXPECT_EQ(2, m_Object.m_SetterCalls);
    EXPECT_EQ(9, m_Object.m_Score);

    // Puts the score back to 0 without calling the setter, so the 9 found at the end can only have
    // come from the stream.
    score->SetDefault(&m_Object);
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    score->WriteBinary(&other, stream);
    // Writing left the position behind the value; the same stream has to be rewound before it can
    // be read.
    stream.Seek(0);
    EXPECT_TRUE(score->ReadBinary(&m_Object, stream));
    EXPECT_EQ(9, m_Object.m_Score);
    EXPECT_EQ(2, m_Object.m_SetterCalls);
}

TEST_F(ScalarProperties, FullNameSplitsAtTheFirstSlash)
{
    struct Case
    {
        const char* fullName;
        const char* group;
        const char* name;
    };
    const Case cases[] = {
        {"Layers/Background Image", "Layers", "Background Image"},
        {"Score Value", "", "Score Value"},
        {"Particles/Break/Gen", "Particles", "Break/Gen"},
    };
    for (const Case& c : cases)
    {
        // Only the name is looked at, so the offset and size are never applied to an object. Later
        // slashes stay in the name, as in "Break/Gen".
        IntProperty property(c.fullName, CPropertyMember<int32_t>{0, 4}, EDITOR_EDITABLE, 0, nullptr, 0, 0);
        EXPECT_STREQ(c.group, property.GetGroup().GetText()) << c.fullName;
        EXPECT_STREQ(c.name, property.GetName()) << c.fullName;
    }
}

TEST_F(ScalarProperties, CloneOfACloneKeepsEveryField)
{
    UnsignedIntProperty original("Limits/Repeat Limit", "Times", CPropertyMember<uint32_t>{4, 4}, EDITOR_READ_ONLY,
                                 3, nullptr, 1, 50);
    original.AddNamedValue(0, "Unlimited");
    original.SetHelpText("How often");
    original.SetLegacyName("Repeat");
    original.SetOmitWhenDefault(true);
    original.SetAlwaysWrite(false);
    original.SetRegistration(5, 6);

    Property* clone = original.Clone();
    Property* cloneOfClone = clone->Clone();
    // The first clone goes before the second is examined, so anything the second merely borrowed
    // from it would be gone by now.
    delete clone;
    const UnsignedIntProperty* copy = static_cast<const UnsignedIntProperty*>(cloneOfClone);
    EXPECT_STREQ("Repeat Limit", copy->GetName());
    EXPECT_STREQ("Limits", copy->GetGroup().GetText());
    EXPECT_STREQ("Times", copy->GetUnitText().GetText());
    EXPECT_STREQ("How often", copy->GetHelpText().GetText());
    EXPECT_STREQ("Repeat", copy->GetLegacyName().GetText());
    EXPECT_TRUE(copy->GetOmitWhenDefault());
    EXPECT_FALSE(copy->GetAlwaysWrite());
    EXPECT_EQ(5, copy->GetFirstRegistrationWord());
    EXPECT_EQ(6, copy->GetSecondRegistrationWord());
    EXPECT_EQ(EDITOR_READ_ONLY, copy->GetEditorMode());
    EXPECT_EQ(4, copy->GetValueOffset());
    EXPECT_EQ(50u, copy->GetMaximum());
    ASSERT_NE(nullptr, copy->GetNamedValues());
    // The copy must have a named value list of its own; a shared one would tie it to the lifetime
    // of the original.
    EXPECT_NE(original.GetNamedValues(), copy->GetNamedValues());
    EXPECT_STREQ("Unlimited", BytesOf(copy->GetNamedValues()->GetName(0)));
    delete cloneOfClone;
}

TEST_F(ScalarProperties, UnsignedRangeDefaultsDependOnTheConstructor)
{
    UnsignedIntProperty plain("Plain", CPropertyMember<uint32_t>{0, 4}, EDITOR_EDITABLE, 0, nullptr, 0, 0);
    // Equal ends, here 7 and 7, stand for no range in this constructor too, but its open maximum
    // is one lower than that of the constructor without a unit.
    UnsignedIntProperty withUnit("Units", "Pixels", CPropertyMember<uint32_t>{0, 4}, EDITOR_EDITABLE, 0, nullptr, 7, 7);
    EXPECT_EQ(0u, plain.GetMinimum());
    EXPECT_EQ(0xFFFFFFFFu, plain.GetMaximum());
    EXPECT_EQ(0u, withUnit.GetMinimum());
    EXPECT_EQ(0xFFFFFFFEu, withUnit.GetMaximum());
}

TEST_F(ScalarProperties, DynamicIntegerAnswersItsDefaultUntilSet)
{
    // The value has no member behind it and is attached to an object only when set. Until then,
    // and again after removal, the property answers its default of 3.
    IntProperty* lives = new IntProperty("Lives", DynamicValueMember<int32_t>(), EDITOR_EDITABLE, 3, nullptr, 0, 0);
    AttachDynamicProperty attach(lives, CTestScalars::SGetClassInfo(), 0, nullptr);
    EXPECT_EQ(3, lives->GetDynamicValue(&m_Object));
    EXPECT_FALSE(lives->HasValue(&m_Object));
    lives->SetDynamicValue(&m_Object, 8);
    EXPECT_TRUE(lives->HasValue(&m_Object));
    EXPECT_EQ(8, lives->GetDynamicValue(&m_Object));
    EXPECT_TRUE(lives->RemoveValue(&m_Object));
    // Nothing is left to remove the second time, which is reported as false and not treated as an
    // error.
    EXPECT_FALSE(lives->RemoveValue(&m_Object));
    EXPECT_EQ(3, lives->GetDynamicValue(&m_Object));
}

TEST_F(ScalarProperties, XmlElementsHaveNoBlanksInTheirTags)
{
    // Each character a tag cannot hold becomes one underscore and none are merged: the question
    // mark and blank give two, and the ampersand with its two blanks gives three.
    IntProperty property("Odd? Tom & Jerry's", CPropertyMember<int32_t>{0, 4}, EDITOR_EDITABLE, 0, nullptr, 0, 0);
    int32_t value = 12;
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(), OPEN_READ | OPEN_WRITE | OPEN_CREATE);
    property.WriteXmlElement(&value, stream);
    // The string gets the size of the stream first, because Read fills memory that must already be
    // there.
    std::string xml(stream.GetSize(), '\0');
    stream.Seek(0);
    stream.Read(xml.data(), static_cast<uint32_t>(xml.size()));
    EXPECT_EQ("<Odd__Tom___Jerry_s>12</Odd__Tom___Jerry_s>\r\n", xml);
}
