/*
 * Turns objects into their text, binary and XML forms, reads text and binary back, and checks
 * exact bytes as well as what the readers refuse. A round trip reads a form into a second object
 * and writes that one again, so a loss on either way shows up as a difference. Malformed and
 * unusual input is mostly built by hand, from cut binary data to text without braces. The dynamic
 * Comment value gets tests of its own, because it is kept apart from the ordinary properties.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/files/memory_stream.h"
#include "engine/core/files/stream.h"
#include "engine/object/class_info.h"
#include "engine/object/class_registry.h"
#include "engine/object/dynamic_property_table.h"
#include "engine/object/object_files.h"
#include "engine/object/object_stream.h"
#include "tests/object/every_kind_object.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace
{
std::string FloatBytes(float value)
{
    uint32_t bits = 0;
    // Copies the bits as they are; a conversion would give the number instead. 27.0f becomes
    // 0x41D80000 and is written as the bytes 00 00 D8 41.
    memcpy(&bits, &value, 4);
    return LittleEndianWord(bits);
}

// Finds the property by name in the class's dynamic table; the cast relies on Comment being a text
// property. An object without a comment gives an empty text, which the test of the dynamic count
// depends on.
const CString& CommentOf(CObject* object)
{
    const Property* comment = object->GetClassInfo()->GetDynamicPropertyTable()->FindByName("Comment");
    return static_cast<const TextProperty*>(comment)->GetDynamicValue(object);
}

class ObjectForms : public ::testing::Test
{
protected:
    std::string Fixture(const char* name)
    {
        m_Folder.CopyFixture(std::string("object/") + name);
        return m_Folder.ReadFile(std::string("object/") + name);
    }

    ScopedTempFolder m_Folder;
};
}

TEST_F(ObjectForms, DefaultObjectWritesEveryPropertyInDeclarationOrder)
{
    CTestEveryKind object;
    object.SetDefaults();
    EXPECT_EQ("CTestEveryKind\r\n{\r\n"
              "\tName=game\r\n\tScore Value=10\r\n\tRepeat Limit=1\r\n\tVisible=1\r\n\tCasts Shadow=0\r\n"
              "\tStop=0\r\n\tTurning Rate=0\r\n\tStart Time=0\r\n\tTitle=Untitled\r\n}\r\n",
              ObjectText(&object));
}

TEST_F(ObjectForms, TextOfEveryKindRoundTripsByteForByte)
{
    const std::string fixture = Fixture("every_kind.txt");
    std::unique_ptr<CObject> object = ObjectFromText(fixture);
    ASSERT_NE(nullptr, object);
    CTestEveryKind* read = static_cast<CTestEveryKind*>(object.get());
    EXPECT_STREQ("Brick \"Red\"", read->m_pName);
    EXPECT_EQ(-12, read->m_Score);
    EXPECT_EQ(0u, read->m_RepeatLimit);
    EXPECT_FALSE(read->m_Visible);
    EXPECT_EQ(0x10u, read->m_Flags);
    EXPECT_EQ(-2.0f, read->m_Stop);
    EXPECT_EQ(1.5708f, read->m_Angle);
    EXPECT_EQ(132223104000000123, read->m_StartTime);
    // U+20AC, the euro sign, does not fit into one byte, so this shows that the title is decoded
    // into whole characters.
    EXPECT_EQ(0x20AC, read->m_Title.GetAt(2));
    EXPECT_STREQ("Checked by hand", CommentOf(read).GetText());

    EXPECT_EQ(fixture, ObjectText(read));
}

TEST_F(ObjectForms, BinaryOfEveryKindRoundTripsByteForByte)
{
    std::unique_ptr<CObject> source = ObjectFromText(Fixture("every_kind.txt"));
    ASSERT_NE(nullptr, source);
    const std::string bytes = ObjectBinary(source.get());
    ASSERT_GE(bytes.size(), 4u);
    // The binary form opens with the format number 27.0 as a little-endian float. The length 4
    // must be given, because the string starts with zero bytes and would otherwise end at the
    // first.
    EXPECT_EQ(std::string("\x00\x00\xD8\x41", 4), bytes.substr(0, 4));

    CTestEveryKind copy;
    ASSERT_TRUE(ReadObjectBinary(&copy, bytes));
    EXPECT_TRUE(copy.AllPropertiesEqual(*source));
    EXPECT_EQ(bytes, ObjectBinary(&copy));
}

TEST_F(ObjectForms, BinaryCutShortAtAnyByteIsRefused)
{
    std::unique_ptr<CObject> source = ObjectFromText(Fixture("every_kind.txt"));
    ASSERT_NE(nullptr, source);
    const std::string bytes = ObjectBinary(source.get());
    // Tries each shorter length, the empty one included. The full length is left out, since that
    // one has to be accepted.
    for (size_t length = 0; length < bytes.size(); length++)
    {
        CTestEveryKind copy;
        EXPECT_FALSE(ReadObjectBinary(&copy, bytes.substr(0, length))) << "cut at " << length;
    }
}

TEST_F(ObjectForms, BinaryWithOutsizedNameLengthsIsRefused)
{
    // Format and version are both right, so a refusal must come from the lengths that follow. The
    // next word counts the dynamic values: 1 leads to the name of a dynamic value, 0 straight to
    // the first property, a string.
    const std::string header = FloatBytes(27.0f) + FloatBytes(CTestEveryKind::SGetClassInfo()->GetVersion());
    // 400 bytes are enough for the lengths 150 and 300, so in those cases missing data cannot be
    // the reason for the refusal.
    const std::string plenty(400, 'x');
    const uint32_t lengths[] = {0xFFFFFFFFu, 150, 300};
    for (uint32_t length : lengths)
    {
        // A dynamic value whose name does not fit the name buffer.
        CTestEveryKind dynamicName;
        EXPECT_FALSE(ReadObjectBinary(&dynamicName, header + LittleEndianWord(1) + LittleEndianWord(length) + plenty))
            << length;
        // A string value longer than the data left.
        CTestEveryKind stringValue;
        EXPECT_FALSE(ReadObjectBinary(&stringValue, header + LittleEndianWord(0) + LittleEndianWord(length) + "short"))
            << length;
    }
}

TEST_F(ObjectForms, BinaryOfAnotherVersionOrFormatIsRefused)
{
    CTestEveryKind object;
    const float version = CTestEveryKind::SGetClassInfo()->GetVersion();
    // Three headers fail in turn: the right format with a class version one too low, the other
    // format 24 with the right version, and format 3 with nothing after it.
    EXPECT_FALSE(ReadObjectBinary(&object, FloatBytes(27.0f) + FloatBytes(version - 1.0f)));
    EXPECT_FALSE(ReadObjectBinary(&object, FloatBytes(24.0f) + LittleEndianWord(0) + FloatBytes(version)));
    EXPECT_FALSE(ReadObjectBinary(&object, FloatBytes(3.0f)));
}

TEST_F(ObjectForms, CommentIsWrittenAsOneLineDynamicBlock)
{
    CTestEveryKind object;
    object.SetDefaults();
    // Without a dynamic value the block is left out altogether, not written with a count of 0.
    EXPECT_EQ(std::string::npos, ObjectText(&object).find("Dynamic Properties"));

    const Property* comment = object.GetClassInfo()->GetDynamicPropertyTable()->FindByName("Comment");
    comment->FromText(comment->GetValueStorage(&object), "Left of the gate", nullptr);
    const std::string text = ObjectText(&object);
    // Position 0 pins the order too: the block stands right after the opening brace, before the
    // first ordinary property.
    EXPECT_EQ(0u, text.find("CTestEveryKind\r\n{\r\n\tDynamic Properties=1\r\n\t{\r\n"
                            "\t\tComment=Left of the gate\r\n\t}\r\n\tName=game\r\n"));

    std::unique_ptr<CObject> copy = ObjectFromText(text);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Left of the gate", CommentOf(copy.get()).GetText());
    EXPECT_EQ(text, ObjectText(copy.get()));
}

TEST_F(ObjectForms, CopiesGetDynamicValuesOfTheirOwn)
{
    CTestEveryKind object;
    object.SetDefaults();
    const Property* comment = object.GetClassInfo()->GetDynamicPropertyTable()->FindByName("Comment");
    comment->FromText(comment->GetValueStorage(&object), "original", nullptr);

    std::unique_ptr<CObject> copy(object.CreateSameClass());
    ASSERT_NE(nullptr, copy->GetDynamicValues());
    // With a shared set, the change made to the copy below would show in the original as well.
    EXPECT_NE(object.GetDynamicValues(), copy->GetDynamicValues());
    EXPECT_TRUE(copy->AllPropertiesEqual(object));
    comment->FromText(comment->GetValueStorage(copy.get()), "changed", nullptr);
    EXPECT_STREQ("original", CommentOf(&object).GetText());
    EXPECT_FALSE(copy->AllPropertiesEqual(object));

    copy->SetDefaults();
    // The defaults include no dynamic values, so the set itself goes away instead of staying
    // behind empty.
    EXPECT_EQ(nullptr, copy->GetDynamicValues());
}

TEST_F(ObjectForms, TolerantReaderSkipsWhatItDoesNotKnow)
{
    CTestEveryKind object;
    ASSERT_TRUE(ReadObjectText(&object, Fixture("tolerant_reader.txt")));
    EXPECT_EQ(42, object.m_Score);
    EXPECT_STREQ("Tolerant", object.m_pName);
    EXPECT_FALSE(object.m_Visible);
    EXPECT_EQ(1u, object.m_RepeatLimit);
}

TEST_F(ObjectForms, ReaderRefusesBrokenFrames)
{
    const char* broken[] = {
        "",                                         // nothing at all
        "CTestEveryKind\r\nName=x\r\n}\r\n",        // no opening brace
        "CNoSuchClassAnywhere\r\n{\r\n}\r\n",       // unknown class line
        "CTestEveryKind\r\n{\r\n\tName=x\r\n",      // data ends before the brace
        "CTestEveryKind\r\n{\r\n\tName=x\r\n} x\r\n", // text after the closing brace
    };
    for (const char* text : broken)
    {
        // A new object for each text, so nothing left from one refused read can affect the next.
        CTestEveryKind object;
        EXPECT_FALSE(ReadObjectText(&object, text)) << text;
    }
}

TEST_F(ObjectForms, ParentClassFileReadsIntoDerivedObjectButNotTheReverse)
{
    CTestEveryKind parent;
    parent.SetDefaults();
    parent.m_Score = 77;
    const std::string parentText = ObjectText(&parent);

    CTestEveryKindDerived derived;
    ASSERT_TRUE(ReadObjectText(&derived, parentText));
    EXPECT_EQ(77, derived.m_Score);
    // The parent's text has no line for this property, so it must hold its default after the read.
    EXPECT_EQ(5, derived.m_Extra);

    CTestEveryKind base;
    // The class line names the derived class, and a plain CTestEveryKind is not one, so the text
    // is refused although it would fill the base's properties.
    EXPECT_FALSE(ReadObjectText(&base, ObjectText(&derived)));
}

TEST_F(ObjectForms, DynamicPropertiesCountDecidesOnlyWhetherBlockFollows)
{
    struct Case
    {
        const char* text;
        const char* comment;
        int32_t score;
    };
    const Case cases[] = {
        // No values, and no line taken from the owner.
        {"CTestEveryKind\r\n{\r\n\tDynamic Properties=0\r\n\tScore Value=3\r\n}\r\n", "", 3},
        // The block decides: one valid line among others.
        {"CTestEveryKind\r\n{\r\n\tDynamic Properties=2\r\n\t{\r\n\t\tComment=kept\r\n\r\n\t\tno equals\r\n\t}\r\n"
         "\tScore Value=4\r\n}\r\n",
         "kept", 4},
        // A count without its block must not swallow the owner's lines.
        {"CTestEveryKind\r\n{\r\n\tDynamic Properties=1\r\n\tScore Value=5\r\n}\r\n", "", 5},
        // A top-level comment of "0" or nothing makes no value.
        {"CTestEveryKind\r\n{\r\n\tComment=0\r\n\tScore Value=6\r\n}\r\n", "", 6},
        {"CTestEveryKind\r\n{\r\n\tComment=by name\r\n\tScore Value=7\r\n}\r\n", "by name", 7},
    };
    // The score line comes after the dynamic part in each text, so a right score proves that the
    // reader stopped in time. In the second case the count says 2 but only one line is valid; the
    // block still ends at its own closing brace and 4 is read.
    for (const Case& c : cases)
    {
        CTestEveryKind object;
        ASSERT_TRUE(ReadObjectText(&object, c.text)) << c.text;
        EXPECT_STREQ(c.comment, CommentOf(&object).GetText()) << c.text;
        EXPECT_EQ(c.score, object.m_Score) << c.text;
    }
}

TEST_F(ObjectForms, UnexpectedBraceIsFatal)
{
    CTestEveryKind object;
    // The second opening brace stands where a property line is due. This ends the process instead
    // of returning false, so the read runs in a child.
    EXPECT_EXIT(ReadObjectText(&object, "CTestEveryKind\r\n{\r\n\t{\r\n}\r\n"), ::testing::ExitedWithCode(255),
                "Found unexpected '\\{' while parsing class \"CTestEveryKind\"");
}

TEST_F(ObjectForms, LineEndsInsideStringValuesBecomeBlanks)
{
    CTestEveryKind object;
    object.SetDefaults();
    object.m_pName = static_cast<char*>(std::realloc(object.m_pName, 16));
    // Written as it is, the brace would stand alone on its line and close the object early. Each
    // CR and each LF becomes one blank, so the pair after the a leaves two blanks and the single
    // LF leaves one.
    strcpy(object.m_pName, "a\r\n}\nb");
    const std::string text = ObjectText(&object);
    EXPECT_NE(std::string::npos, text.find("\tName=a  } b\r\n"));

    std::unique_ptr<CObject> copy = ObjectFromText(text);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("a  } b", static_cast<CTestEveryKind*>(copy.get())->m_pName);
    EXPECT_EQ(10, static_cast<CTestEveryKind*>(copy.get())->m_Score);
}

TEST_F(ObjectForms, TextFromOutsideNamingNoCreatableClassGivesNull)
{
    // The second text names CObject itself, which is refused just like a name that no class has.
    const std::string texts[] = {"CNoSuchClassAnywhere\r\n{\r\n}\r\n", "CObject\r\n{\r\n}\r\n"};
    for (const std::string& text : texts)
    {
        EXPECT_EQ(nullptr, ObjectFromText(text)) << text;
        EXPECT_EQ(nullptr, GetClassOfText(reinterpret_cast<const uint8_t*>(text.data()),
                                          static_cast<uint32_t>(text.size())))
            << text;
    }
    const std::string good = "CTestEveryKindDerived\r\n{\r\n}\r\n";
    EXPECT_EQ(CTestEveryKindDerived::SGetClassInfo(),
              GetClassOfText(reinterpret_cast<const uint8_t*>(good.data()), static_cast<uint32_t>(good.size())));
}

TEST_F(ObjectForms, XmlFormNamesElementsWithoutBlanks)
{
    CTestEveryKind object;
    object.SetDefaults();
    CObjectStream stream;
    stream.OpenOnMemory(new CMemoryStream(), OPEN_WRITE | OPEN_CREATE);
    object.WriteXml(stream);
    std::string xml(stream.GetSize(), '\0');
    // Writing left the position at the end of the stream, so it goes back to the start before the
    // text is read out.
    stream.Seek(0);
    stream.Read(xml.data(), static_cast<uint32_t>(xml.size()));
    // XML allows no blanks in element names, so Score Value is written as Score_Value.
    EXPECT_EQ(0u, xml.find("<CTestEveryKind>\r\n\t<Name>game</Name>\r\n\t<Score_Value>10</Score_Value>\r\n"));
    EXPECT_NE(std::string::npos, xml.find("</CTestEveryKind>\r\n"));
}
