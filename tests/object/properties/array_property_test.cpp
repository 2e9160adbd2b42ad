/*
 * Drives array properties and checks the raw members they manage. The helpers fetch the array
 * properties of CTestComposite from its class info; a test then resizes or fills an object through
 * the property and looks at the object's own count, capacity and data. The text tests work the
 * other way and build the object from lines. The last test describes a plain struct by hand, which
 * shows that an array property works from member offsets and needs no CObject.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"

namespace
{
// The lookup result is cast and dereferenced unchecked, so the name must be that of an
// ArrayProperty registered by CTestComposite.
const ArrayProperty& Scores()
{
    return *static_cast<const ArrayProperty*>(CTestComposite::SGetClassInfo()->FindProperty("Scores"));
}

const ArrayProperty& Names()
{
    return *static_cast<const ArrayProperty*>(CTestComposite::SGetClassInfo()->FindProperty("Names"));
}

const ArrayProperty& Shapes()
{
    return *static_cast<const ArrayProperty*>(CTestComposite::SGetClassInfo()->FindProperty("Shapes"));
}

// Copies the range from the raw pointer and count. An empty array may hold a null pointer, and
// null plus 0 is still a valid empty range.
std::vector<int32_t> ScoresOf(const CTestComposite& object)
{
    return std::vector<int32_t>(object.m_pScores, object.m_pScores + object.m_ScoreCount);
}

std::vector<std::string> NamesOf(const CTestComposite& object)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < object.m_NameCount; i++)
        names.push_back(object.m_pNames[i]);
    return names;
}

// An object of the test class as read from its class line, "{" and the
// given property lines.
std::unique_ptr<CObject> Read(const std::string& lines)
{
    // The closing brace follows the given lines directly, so they must end with their own line
    // break.
    return ObjectFromText("CTestComposite\r\n{\r\n" + lines + "}\r\n");
}

// The reference points into the object that the unique_ptr owns, so callers rule out null first
// and keep the pointer alive.
const CTestComposite& AsComposite(const std::unique_ptr<CObject>& object)
{
    return static_cast<const CTestComposite&>(*object);
}

// One resize. For {1, 2, 3, 4} going to count 3 at position 1, the element at index 1 leaves and
// {1, 3, 4} remains.
struct SetCountCase
{
    // Becomes part of the GoogleTest name, so it must be unique and hold no spaces.
    const char* name;
    std::vector<int32_t> start;
    uint32_t count;
    // Index at which elements are inserted or removed; -1 works at the end.
    int32_t position;
    // When true, the capacity becomes the count itself. Otherwise outgrowing the capacity reserves
    // twice the new count, so 21 gives 42.
    bool exact;
    std::vector<int32_t> expected;
    // Shrinking keeps a small block (20 stays 20 at count 0) but gives back a large one (100 drops
    // to 5 at count 5).
    uint32_t expectedCapacity;
};

// Values start at 100, so none can be mistaken for the default 7.
std::vector<int32_t> Numbered(uint32_t n)
{
    std::vector<int32_t> values;
    for (uint32_t i = 0; i < n; i++)
        values.push_back(static_cast<int32_t>(i + 100));
    return values;
}

std::vector<int32_t> NumberedThenDefault(uint32_t n, uint32_t defaults)
{
    std::vector<int32_t> values = Numbered(n);
    values.insert(values.end(), defaults, 7);
    return values;
}

class ArraySetCount : public testing::TestWithParam<SetCountCase>
{
};

// New elements take the element's default, 7.
const SetCountCase kSetCountCases[] = {
    {"GrowingFromEmptyDoublesTheNeed", {}, 1, -1, false, {7}, 2},
    {"GrowingPastAFullCapacityDoubles", Numbered(20), 21, -1, false, NumberedThenDefault(20, 1), 42},
    {"ShrinkingFarBelowALargeCapacityGivesMemoryBack", Numbered(100), 5, -1, false, Numbered(5), 5},
    {"ShrinkingASmallCapacityKeepsIt", Numbered(20), 0, -1, false, {}, 20},
    {"ExactMakesTheCapacityTheCount", {1, 2, 3}, 5, -1, true, {1, 2, 3, 7, 7}, 5},
    {"RemovingInTheMiddleKeepsTheOrder", {1, 2, 3, 4}, 3, 1, false, {1, 3, 4}, 4},
    {"RemovingAtTheFront", {1, 2, 3, 4}, 2, 0, false, {3, 4}, 4},
    {"InsertingInTheMiddleDefaultsTheNewOnes", {1, 2, 3}, 5, 1, false, {1, 7, 7, 2, 3}, 10},
    {"InsertingAtTheFront", {1, 2}, 3, 0, false, {7, 1, 2}, 6},
    {"APositionPastTheEndAppends", {1, 2}, 3, 9, false, {1, 2, 7}, 6},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArraySetCount, testing::ValuesIn(kSetCountCases),
                         [](const testing::TestParamInfo<SetCountCase>& info) { return info.param.name; });
}

TEST_P(ArraySetCount, ResizesAsSpecified)
{
    const SetCountCase& c = GetParam();
    CTestComposite object;
    object.SetDefaults();
    // Exact sizing pins the starting capacity. With the doubling rule 20 elements would get room
    // for 40, and growing to 21 would not have to reallocate.
    Scores().SetCount(&object, static_cast<uint32_t>(c.start.size()), -1, true);
    for (uint32_t i = 0; i < c.start.size(); i++)
        object.m_pScores[i] = c.start[i];

    Scores().SetCount(&object, c.count, c.position, c.exact);
    EXPECT_EQ(ScoresOf(object), c.expected);
    EXPECT_EQ(object.m_ScoreCapacity, c.expectedCapacity);
    // The pointer may be null only when no capacity is held. A count of 0 is not enough, as the
    // case going from 20 to 0 keeps its block.
    EXPECT_EQ(object.m_pScores == nullptr, c.expectedCapacity == 0);
}

TEST(ArrayProperty, OwningElementsSurviveInsertsAndRemovals)
{
    CTestComposite object;
    object.SetDefaults();
    Names().SetCount(&object, 3);
    Names().GetElementProperty()->FromText(Names().GetElement(&object, 2), "Cy", nullptr);
    // Two defaults go in at index 1 and move "Cy" from 2 to 4; the next call drops index 0 and
    // leaves it at 3.
    Names().SetCount(&object, 5, 1);
    Names().SetCount(&object, 4, 0);
    EXPECT_EQ(NamesOf(object), (std::vector<std::string>{"nobody", "nobody", "nobody", "Cy"}));

    // Nothing here deletes the circle: once stored, it belongs to the array.
    CTestCircle* circle = new CTestCircle();
    *static_cast<CObject**>(Shapes().AppendElement(&object)) = circle;
    // Two slots are added and then removed in front of the circle. The same address must come
    // back, so moving an element must neither clone nor delete its object.
    Shapes().SetCount(&object, 3, 0);
    Shapes().SetCount(&object, 1, 0);
    ASSERT_EQ(object.m_ShapeCount, 1u);
    EXPECT_EQ(object.m_pShapes[0], circle);
}

TEST(ArrayProperty, TextForms)
{
    struct Case
    {
        const char* name;
        const char* lines;
        std::vector<int32_t> scores;
    };
    // The count line is a starting size and not a limit: 5 with two element lines leaves three
    // defaults, 2 with four lines grows to four. The Score=9 inside the unknown key's block must
    // be skipped along with that block.
    const Case cases[] = {
        {"one element, no count", "Scores=Array\r\n{\r\nScore=4\r\n}\r\n", {4}},
        {"count above the element lines", "Scores=Array\r\n{\r\nItem Count=5\r\nScore=1\r\nScore=2\r\n}\r\n",
         {1, 2, 7, 7, 7}},
        {"element lines beyond the count", "Scores=Array\r\n{\r\nItem Count=2\r\nScore=1\r\nScore=2\r\nScore=3\r\nScore=4\r\n}\r\n",
         {1, 2, 3, 4}},
        {"Array Count", "Scores=Array\r\n{\r\nArray Count=2\r\nScore=1\r\n}\r\n", {1, 7}},
        {"blank lines inside the block", "Scores=Array\r\n\r\n{\r\n\r\nItem Count=2\r\n\r\nScore=1\r\n  \r\nScore=2\r\n\r\n}\r\n",
         {1, 2}},
        {"a block after an unknown key", "Scores=Array\r\n{\r\nOld=CThing\r\n{\r\nScore=9\r\n}\r\nScore=1\r\n}\r\n",
         {1}},
        {"flat element lines", "Score=5\r\nScore=6\r\n", {5, 6}},
        {"a value without its block", "Scores=Array\r\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The added Outline line shows where the array stopped reading; an array that read too far
        // would swallow it.
        std::unique_ptr<CObject> object = Read(std::string(c.lines) + "Outline=1, 2\r\n");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(ScoresOf(AsComposite(object)), c.scores);
        // The owner's lines after the array are still its own.
        EXPECT_EQ(AsComposite(object).m_Outline.GetCount(), 1u);
    }
}

TEST(ArrayProperty, WritesTheCountOnlyForTwoOrMoreElements)
{
    CTestComposite object;
    object.SetDefaults();
    *static_cast<int32_t*>(Scores().AppendElement(&object)) = 4;
    // No count line stands between the brace and the single element.
    EXPECT_NE(ObjectText(&object).find("\tScores=Array\r\n\t{\r\n\t\tScore=4\r\n\t}\r\n"), std::string::npos);

    Scores().SetCount(&object, 0);
    Names().SetCount(&object, 0);
    EXPECT_NE(ObjectText(&object).find("\tScores=Array\r\n\t{\r\n\t}\r\n"), std::string::npos);
}

TEST(ArrayProperty, FlatObjectPointerLinesAppendElements)
{
    std::unique_ptr<CObject> object =
        Read("Shape=CTestCircle\r\n{\r\nRadius=3\r\n}\r\nShape=TestSquare\r\n{\r\nSide Length=2\r\n}\r\n");
    ASSERT_NE(object, nullptr);
    const CTestComposite& read = AsComposite(object);
    ASSERT_EQ(read.m_ShapeCount, 2u);
    EXPECT_EQ(static_cast<CTestCircle*>(read.m_pShapes[0])->m_Radius, 3.0f);
    EXPECT_EQ(static_cast<CTestSquare*>(read.m_pShapes[1])->m_SideLength, 2);
}

TEST(ArrayProperty, BinaryCountsBeyondTheDataAreRefused)
{
    CTestComposite object;
    object.SetDefaults();
    const std::string bytes = ObjectBinary(&object);
    // The scores' count follows the header and the empty dynamic values.
    const size_t countAt = 12;
    // Makes sure the offset lands on the zero count; otherwise a refusal could come from damage to
    // some other field.
    ASSERT_EQ(bytes.substr(countAt, 4), LittleEndianWord(0));
    // With four-byte elements the first two counts overflow a 32-bit byte size, while 1000 asks
    // for 4000 bytes without overflowing.
    for (uint32_t count : {0xFFFFFFFFu, 0x7FFFFFFFu, 1000u})
    {
        SCOPED_TRACE(count);
        std::string damaged = bytes;
        damaged.replace(countAt, 4, LittleEndianWord(count));
        CTestComposite read;
        EXPECT_FALSE(ReadObjectBinary(&read, damaged));
    }
}

TEST(ArrayProperty, TextElementsLiveInRawPooledStorage)
{
    struct CTitles
    {
        uint32_t count;
        uint32_t capacity;
        CString* data;
    };
    // The offsets are relative to CTitles, so the calls below take &value where an object would
    // normally go.
    const ArrayProperty titles(
        "Titles", CPropertyMember<uint32_t>{offsetof(CTitles, count), 4},
        CPropertyMember<uint32_t>{offsetof(CTitles, capacity), 4},
        CPropertyMember<CString*>{offsetof(CTitles, data), sizeof(CString*)}, "m_pTitles", true,
        new TextProperty("Title", ArrayElementMember<CString>(), EDITOR_EDITABLE, "Untitled"), EDITOR_EDITABLE);
    CTitles value;
    // The struct has no constructor, so its members are indeterminate until this call.
    titles.ConstructValue(&value);
    const char* const texts[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (const char* text : texts)
        titles.GetElementProperty()->FromText(titles.AppendElement(&value), text, nullptr);
    // Removing index 1 drops "Beta", then two defaults go in front. Growing to 40 needs a larger
    // block, and the five strings must survive the move.
    titles.SetCount(&value, 3, 1);
    titles.SetCount(&value, 5, 0);
    titles.SetCount(&value, 40);

    std::vector<std::string> kept;
    for (uint32_t i = 0; i < 5; i++)
        kept.push_back(value.data[i].GetText());
    EXPECT_EQ(kept, (std::vector<std::string>{"Untitled", "Untitled", "Alpha", "Gamma", "Delta"}));
    titles.SetCount(&value, 1);
    EXPECT_STREQ(value.data[0].GetText(), "Untitled");
    // Must be called by hand, since CTitles has no destructor to release the strings and their
    // block.
    titles.DestroyValue(&value);
    EXPECT_EQ(value.data, nullptr);
}
