/*
 * Checks arrays of whole objects held by value, read from text and binary and resized in place.
 * Most cases go through a CTestComposite, whose "Levels" array grows freely while its
 * "Difficulties" array has a fixed set of named elements. Elements reduces an array to pairs of
 * numbers, so a single comparison covers count, order and defaulting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"

namespace
{
// Fetches the registered property for direct calls. The cast is unchecked, so "Levels" must stay
// registered as an ObjectArrayProperty.
const ObjectArrayProperty& Levels()
{
    return *static_cast<const ObjectArrayProperty*>(CTestComposite::SGetClassInfo()->FindProperty("Levels"));
}

// The "Outline" line comes after the caller's lines on purpose: it is read correctly only if the
// array stopped at its own end.
std::unique_ptr<CObject> Read(const std::string& lines)
{
    return ObjectFromText("CTestComposite\r\n{\r\n" + lines + "Outline=1, 2\r\n}\r\n");
}

// Each element as its "Bricks Destroyed" and "Rings".
std::vector<std::pair<int32_t, int32_t>> Elements(const CObjectValueArray<CTestStats>& array)
{
    std::vector<std::pair<int32_t, int32_t>> elements;
    for (uint32_t i = 0; i < array.m_Count; i++)
        elements.emplace_back(array.m_pItems[i].m_BricksDestroyed, array.m_pItems[i].m_Rings);
    return elements;
}

// Writes no "Rings" line, which leaves that field to show the element's default of 3.
std::string Element(const char* name, int32_t bricks)
{
    return std::string(name) + "=CTestStats\r\n{\r\nBricks Destroyed=" + std::to_string(bricks) + "\r\n}\r\n";
}
}

TEST(ObjectArrayProperty, TextForms)
{
    using Elements_t = std::vector<std::pair<int32_t, int32_t>>;
    // "Array Count" and "Item Count" both announce a size. Element lines fill announced slots
    // before adding more: 3 announced and one line of 5 give 5, 0, 0, while 1 announced and two
    // lines give two elements. The name on an element line does not matter in this array.
    struct Case
    {
        const char* name;
        std::string lines;
        Elements_t levels;
    };
    // Rings are never written below, so each element shows whether it was
    // defaulted (3) or not.
    const Case cases[] = {
        {"no count line appends", "Levels=Array\r\n{\r\n" + Element("Array Item", 1) + Element("Anything", 2) + "}\r\n",
         {{1, 3}, {2, 3}}},
        {"announced elements start from their defaults",
         "Levels=Array\r\n{\r\nArray Count=3\r\n" + Element("Array Item", 5) + "}\r\n", {{5, 3}, {0, 3}, {0, 3}}},
        {"more element lines than announced grow the array",
         "Levels=Array\r\n{\r\nItem Count=1\r\n" + Element("Array Item", 1) + Element("Array Item", 2) + "}\r\n",
         {{1, 3}, {2, 3}}},
        {"blank lines inside the block",
         "Levels=Array\r\n\r\n{\r\n\r\nArray Count=2\r\n\r\n" + Element("Array Item", 1) + "\r\n" +
             Element("Array Item", 2) + "\r\n}\r\n",
         {{1, 3}, {2, 3}}},
        {"a value without its block", "Levels=Array\r\n", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CObject> object = Read(c.lines);
        ASSERT_NE(object, nullptr);
        const CTestComposite& read = static_cast<const CTestComposite&>(*object);
        EXPECT_EQ(Elements(read.m_Levels), c.levels);
        // "1, 2" is a single point, so a count of 1 shows the line after the array was not
        // swallowed.
        EXPECT_EQ(read.m_Outline.GetCount(), 1u);
    }
}

TEST(ObjectArrayProperty, NamedElementsAreMatchedByNameInAnyOrder)
{
    // The announced count of 1 does not shrink the array. "easy" matches its slot whatever the
    // case, "Impossible" matches none and is dropped, and the middle slot, "Normal", gets no line
    // and keeps its defaults, giving 10, 0, 30.
    std::unique_ptr<CObject> object = Read("Difficulties=Array\r\n{\r\nArray Count=1\r\n" + Element("Hard", 30) +
                                           Element("Impossible", 99) + Element("easy", 10) + "}\r\n");
    ASSERT_NE(object, nullptr);
    const CTestComposite& read = static_cast<const CTestComposite&>(*object);
    EXPECT_EQ(Elements(read.m_Difficulties), (std::vector<std::pair<int32_t, int32_t>>{{10, 3}, {0, 3}, {30, 3}}));
}

TEST(ObjectArrayProperty, AnEmptyArrayIsWrittenWithItsCount)
{
    CTestComposite object;
    object.SetDefaults();
    EXPECT_TRUE(Levels().IsDefault(&object));
    // The array is written although it equals its default.
    EXPECT_NE(ObjectText(&object).find("\tLevels=Array\r\n\t{\r\n\t\tArray Count=0\r\n\t}\r\n"), std::string::npos);
}

TEST(ObjectArrayProperty, SetCountDoublesAFullCapacityAndNeverShrinks)
{
    CTestComposite object;
    object.SetDefaults();
    Levels().SetCount(&object, 2);
    EXPECT_EQ(object.m_Levels.m_Capacity, 4u);
    object.m_Levels.m_Capacity = 2;  // as after reading "Array Count=2"
    object.m_Levels.m_pItems[0].m_BricksDestroyed = 1;
    object.m_Levels.m_pItems[1].m_BricksDestroyed = 2;

    // The last argument is where elements are inserted or removed. Inserting at 1 moves the second
    // element to index 2 and leaves a defaulted one between; the new capacity 6 is twice the new
    // count, as 4 was for 2.
    Levels().SetCount(&object, 3, 1);
    EXPECT_EQ(object.m_Levels.m_Capacity, 6u);
    EXPECT_EQ(Elements(object.m_Levels), (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {0, 3}, {2, 3}}));
    // Marks the middle element, so that the removal below shows whole elements moving and not
    // being defaulted again.
    object.m_Levels.m_pItems[1].m_Rings = 8;

    // Removes one element at index 0: the marked one moves to the front with its 8, and the
    // capacity stays 6.
    Levels().SetCount(&object, 2, 0);
    EXPECT_EQ(object.m_Levels.m_Capacity, 6u);
    EXPECT_EQ(Elements(object.m_Levels), (std::vector<std::pair<int32_t, int32_t>>{{0, 8}, {2, 3}}));
}

TEST(ObjectArrayProperty, BinaryNamesAndCountsThatCannotBeUsedAreRefused)
{
    CTestComposite object;
    object.SetDefaults();
    object.m_Difficulties.m_pItems[1].m_Rings = 5;
    const std::string bytes = ObjectBinary(&object);
    CTestComposite read;
    ASSERT_TRUE(ReadObjectBinary(&read, bytes));
    EXPECT_EQ(read.m_Difficulties.m_pItems[1].m_Rings, 5);

    std::string renamed = bytes;
    // "Normal" and "Medium" have the same length, so only the element's name is damaged.
    const std::string stored = CountedString("Normal");
    renamed.replace(renamed.find(stored), stored.size(), CountedString("Medium"));
    EXPECT_FALSE(ReadObjectBinary(&read, renamed));

    std::string counted = bytes;
    // The word 3 may occur elsewhere, so it is searched for together with the first element's
    // name. Only its four bytes are then replaced.
    const std::string count = LittleEndianWord(3) + CountedString("Easy");
    counted.replace(counted.find(count), 4, LittleEndianWord(0xFFFFFFFF));
    EXPECT_FALSE(ReadObjectBinary(&read, counted));
}
