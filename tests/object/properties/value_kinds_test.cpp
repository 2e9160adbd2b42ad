/*
 * Checks the written forms of the color, point, text, blob and polygon properties and how the
 * color and point kinds compare. Some tests run a property directly over a local value; others
 * write a whole object, cut out the lines of one property and read the full text back. Reading
 * whole objects matters because several values span lines, and a reader that takes too many or too
 * few would spoil the property that follows. The translation test depends on the working
 * directory, which it changes and puts back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/localization/localization_table.h"
#include "engine/object/recorded_calls/message_stream.h"
#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/ui/message_box_capture.h"

namespace
{
const Property& PropertyNamed(const char* name)
{
    return *CTestCompositeWithBlob::SGetClassInfo()->FindProperty(name);
}

std::string Text(const Property& property, const void* object)
{
    CString text;
    property.ToText(object, text);
    return text.GetText();
}

// Wraps the given lines in a complete object and closes with an outline of the single point (1,
// 2). Each given line needs its own line end. A test that finds the point knows that the lines
// before it were consumed exactly.
std::unique_ptr<CObject> Read(const std::string& lines)
{
    return ObjectFromText("CTestCompositeWithBlob\r\n{\r\n" + lines + "Outline=1, 2\r\n}\r\n");
}

// The cast is unchecked and the pointer is dereferenced, so callers first assert that the object
// was read.
const CTestCompositeWithBlob& AsComposite(const std::unique_ptr<CObject>& object)
{
    return static_cast<const CTestCompositeWithBlob&>(*object);
}

// The lines an object writes for one property, from its name to the next
// property ("Outline" follows "Notes"; the blob is the last).
std::string WrittenLines(CTestCompositeWithBlob& object, const char* name, const char* next)
{
    const std::string text = ObjectText(&object);
    // The tab and equals sign around the name keep the search from matching it as part of a longer
    // property name.
    const size_t start = text.find(std::string("\t") + name + "=");
    // The last property has no successor to stop at. The last brace in the text closes the object,
    // while a blob's own closing brace comes earlier and belongs to the result.
    const size_t end = next != nullptr ? text.find(std::string("\t") + next + "=", start) : text.rfind("}");
    return text.substr(start, end - start);
}
}

TEST(ColorProperty, TextAndBinaryForms)
{
    // A missing alpha is 255, and so is one given to a property without alpha. Missing colors are
    // 0. Numbers outside a byte keep their low eight bits: 300 less 256 is 44, and -1 is 255.
    const struct
    {
        bool alpha;
        const char* text;
        int red, green, blue, opacity;
        const char* written;
    } cases[] = {
        {true, "10,20,30,24", 10, 20, 30, 24, "10,20,30,24"},
        {true, "10,20,30", 10, 20, 30, 255, "10,20,30,255"},
        {false, "10,20,30,24", 10, 20, 30, 255, "10,20,30"},
        {false, "300,-1,30", 44, 255, 30, 255, "44,255,30"},
        {false, "7", 7, 0, 0, 255, "7,0,0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ColorProperty property("Tint", DynamicValueMember<CColor>(), EDITOR_EDITABLE, nullptr);
        property.SetHasAlpha(c.alpha);
        CColor colour;
        // The address of the local color is handed over directly as the place of the value; no
        // object surrounds it.
        property.FromText(&colour, c.text, nullptr);
        EXPECT_EQ(colour.m_Red, c.red);
        EXPECT_EQ(colour.m_Green, c.green);
        EXPECT_EQ(colour.m_Blue, c.blue);
        EXPECT_EQ(colour.m_Alpha, c.opacity);
        // Red is held a second time in m_Red24, and reading text has to keep both in step.
        EXPECT_EQ(colour.m_Red24, c.red);
        EXPECT_EQ(colour.m_Flags & COLOR_SET_FROM_RGB, COLOR_SET_FROM_RGB);
        EXPECT_EQ(Text(property, &colour), c.written);
    }

    CTestComposite object;
    object.SetDefaults();
    object.m_Tint.SetRGBA(1, 2, 3, 4);
    CTestComposite read;
    ASSERT_TRUE(ReadObjectBinary(&read, ObjectBinary(&object)));
    EXPECT_EQ(read.m_Tint.m_Alpha, 4);
}

TEST(ColorProperty, ColoursThatDifferOnlyInAlphaCompareEqual)
{
    const Property& tint = PropertyNamed("Tint");
    CTestComposite a;
    CTestComposite b;
    a.SetDefaults();
    b.SetDefaults();
    // The default tint has these same three colors, so only alpha differs here. The next call
    // changes blue by one, which is enough to make the values unequal.
    b.m_Tint.SetRGBA(255, 128, 0, 3);
    EXPECT_TRUE(tint.ValuesEqual(&a, &b, &tint));
    b.m_Tint.SetRGBA(255, 128, 1, 255);
    EXPECT_FALSE(tint.ValuesEqual(&a, &b, &tint));
    // The default keeps its set-from-components mark clear.
    EXPECT_EQ(a.m_Tint.m_Flags, 0);
}

TEST(PointProperty, TextForms)
{
    const Property& offset = PropertyNamed("Offset");
    const Property& scale = PropertyNamed("Scale");
    CTestComposite object;
    object.SetDefaults();
    EXPECT_EQ(Text(offset, &object), "3,4");
    EXPECT_EQ(Text(scale, &object), "1.000000,1.000000");
    EXPECT_TRUE(offset.IsDefault(&object));

    // One number sets x, and the missing y becomes 0; the earlier 4 is not kept.
    offset.FromText(&object, "-7", nullptr);
    EXPECT_EQ(object.m_Offset.x, -7);
    EXPECT_EQ(object.m_Offset.y, 0);
    scale.FromText(&object, "0.25,1e2", nullptr);
    EXPECT_EQ(object.m_Scale.x, 0.25f);
    EXPECT_EQ(object.m_Scale.y, 100.0f);
    // Unlike ValuesEqual, the test against the default does look at the coordinates: (-7, 0) is
    // not (3, 4).
    EXPECT_FALSE(offset.IsDefault(&object));

    // Points take no part in comparisons.
    CTestComposite other;
    other.SetDefaults();
    EXPECT_TRUE(offset.ValuesEqual(&object, &other, &offset));
    EXPECT_TRUE(scale.ValuesEqual(&object, &other, &scale));
}

TEST(TextProperty, EveryTextReadsBackExactly)
{
    // Text takes the simplest form that can be read back. One line is written as it is, and
    // several lines go into a block. Content that a block would not return intact, such as a CR, a
    // leading empty line or a line holding only a brace, is written as 16-bit units in
    // hexadecimal, low byte first, so "a" is 6100. Text that looks like one of the markers must
    // not stand plainly either: "Multi-Line" moves into a block and a typed prefix is escaped.
    const struct
    {
        const char* name;
        const char* text;
        const char* written;
    } cases[] = {
        {"one line", "Plain words", "\tNotes=Plain words\r\n"},
        {"two lines", "First\nSecond", "\tNotes=multi-line\r\n\t{\r\nFirst\nSecond\r\n\t}\r\n"},
        {"a trailing line feed", "First\n", "\tNotes=multi-line\r\n\t{\r\nFirst\n\r\n\t}\r\n"},
        {"a line that is a closing brace", "a\n }\nb", "\tNotes=UNICODE-HEX<61000A0020007D000A006200>\r\n"},
        {"a leading empty line", "\nafter", "\tNotes=UNICODE-HEX<0A0061006600740065007200>\r\n"},
        {"a CR", "a\rb", "\tNotes=UNICODE-HEX<61000D006200>\r\n"},
        {"the word that announces a block", "Multi-Line", "\tNotes=multi-line\r\n\t{\r\nMulti-Line\r\n\t}\r\n"},
        {"the escape's prefix typed", "UNICODE-HEX<4100>",
         "\tNotes=UNICODE-HEX<55004E00490043004F00440045002D004800450058003C0034003100300030003E00>\r\n"},
        {"the prefix on a line of its own", "a\nUNICODE-HEX<",
         "\tNotes=UNICODE-HEX<61000A0055004E00490043004F00440045002D00480045005800"
         "3C00>\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestCompositeWithBlob object;
        object.SetDefaults();
        object.m_Notes = c.text;
        EXPECT_EQ(WrittenLines(object, "Notes", "Outline"), c.written);

        std::unique_ptr<CObject> read = ObjectFromText(ObjectText(&object));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(AsComposite(read).m_Notes.Compare(c.text), 0);
        // Even text that travelled as 16-bit units comes back as a narrow string.
        EXPECT_FALSE(AsComposite(read).m_Notes.IsWide());
        // Writing the object that was read must give the same text again, so repeated saving does
        // not alter a file.
        EXPECT_EQ(ObjectText(read.get()), ObjectText(&object));
    }
}

TEST(TextProperty, AnnouncedBlockWithoutBlockKeepsTheWord)
{
    // No opening brace follows, so the word is ordinary text. The outline count of 1 shows that
    // the next line was not swallowed in the search for a block.
    std::unique_ptr<CObject> read = Read("Notes=multi-line\r\n");
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(AsComposite(read).m_Notes.GetText(), "multi-line");
    EXPECT_EQ(AsComposite(read).m_Outline.GetCount(), 1u);
}

TEST(TextProperty, TheTranslatableFormShowsTheTranslation)
{
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ScopedTempFolder folder;
    folder.WriteFile("Local.txt", "ENGLISH: Welcome[END]\r\nLOCALIZED: Bienvenue[END]\r\n\r\n");
    // The table is loaded by a bare file name, so the folder holding it has to be the current one
    // by then.
    ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    ScopedMessageBoxCapture boxes;
    GetLocalizationTable().Load("Local.txt");

    TextProperty page("Page", DynamicValueMember<CStringPair>(), EDITOR_EDITABLE, "Welcome");
    CStringPair pair;
    page.SetDefault(&pair);
    EXPECT_STREQ(pair.m_Source.GetText(), "Welcome");
    EXPECT_STREQ(pair.m_Shown.GetText(), "Bienvenue");
    // The table has no entry for this text, so the shown half falls back to the source.
    page.FromText(&pair, "Goodbye", nullptr);
    EXPECT_STREQ(pair.m_Shown.GetText(), "Goodbye");
    EXPECT_EQ(Text(page, &pair), "Goodbye");

    // A translatable text replayed from a recording shows the player's
    // language, not the recorder's.
    CMessageStream stream;
    CStringPair recorded;
    // Only the source is filled in. The translation seen after ReadDelta therefore has to come
    // from the table at replay, and it replaces the "Goodbye" left in the pair.
    recorded.m_Source = "Welcome";
    page.WriteDelta(&recorded, stream, nullptr);
    page.ReadDelta(&pair, stream);
    EXPECT_STREQ(pair.m_Source.GetText(), "Welcome");
    EXPECT_STREQ(pair.m_Shown.GetText(), "Bienvenue");
    // The working directory belongs to the whole process, so it is restored for the tests that run
    // later, while the temporary folder still exists.
    EXPECT_EQ(chdir(previous), 0);
}

TEST(BinaryBlobProperty, WrittenForms)
{
    const std::string bytes81(81, 'x');
    // The header counts the original bytes, not the escaped characters: three bytes here take six.
    // Control bytes and the blank are written as '!' and the byte plus 0x26, so 0x00 gives '&' and
    // 0x1F gives 'E'; '!', both braces and 0xFF have codes of their own. The binary strings carry
    // explicit lengths because a zero byte would otherwise end them.
    const struct
    {
        const char* name;
        std::string bytes;
        std::string written;
    } cases[] = {
        {"escaped bytes", std::string("\x00!\xFF", 3), "=3 bytes of binary in ASCII esc\r\n\t{\r\n\t\t!&!\"!#\r\n\t}\r\n"},
        {"every escape", std::string("{} \x1F\x7F", 5), "=5 bytes of binary in ASCII esc\r\n\t{\r\n\t\t!$!%!F!E\x7F\r\n\t}\r\n"},
        {"81 bytes on one line", bytes81, "=81 bytes of binary in ASCII esc\r\n\t{\r\n\t\t" + bytes81 + "\r\n\t}\r\n"},
        {"82 bytes on two lines", bytes81 + "y",
         "=82 bytes of binary in ASCII esc\r\n\t{\r\n\t\t" + bytes81 + "\r\n\t\ty\r\n\t}\r\n"},
        {"no bytes", "", "=0 bytes of binary in ASCII esc\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestCompositeWithBlob object;
        object.SetDefaults();
        object.m_ThumbnailSize = static_cast<uint32_t>(c.bytes.size());
        // The extra byte keeps the request above zero for the case without bytes.
        object.m_pThumbnail = static_cast<uint8_t*>(std::malloc(c.bytes.size() + 1));
        memcpy(object.m_pThumbnail, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(WrittenLines(object, "Compressed Thumbnail", nullptr), "\tCompressed Thumbnail" + c.written);

        std::unique_ptr<CObject> read = ObjectFromText(ObjectText(&object));
        ASSERT_NE(read, nullptr);
        const CTestCompositeWithBlob& blob = AsComposite(read);
        ASSERT_EQ(blob.m_ThumbnailSize, c.bytes.size());
        EXPECT_EQ(std::string(reinterpret_cast<char*>(blob.m_pThumbnail), blob.m_ThumbnailSize), c.bytes);
    }
}

TEST(BinaryBlobProperty, DataLinesAreReadWithinTheirCount)
{
    // Each header promises three bytes, and that count decides the result. Surplus characters and
    // lines are dropped, and bytes the block does not supply are zero. An escape sign at the end
    // of a line does not reach into the next one, so "AB!" followed by "C" is ABC.
    const struct
    {
        const char* name;
        const char* block;
        std::string bytes;
    } cases[] = {
        {"a '!' ending a line escapes nothing", "{\r\n\t\tAB!\r\n\t\tC\r\n\t}\r\n", "ABC"},
        {"a line longer than the count", "{\r\n\t\tABCDEFG\r\n\t}\r\n", "ABC"},
        {"more lines than the count", "{\r\n\t\tAB\r\n\t\tCD\r\n\t\tEF\r\n\t}\r\n", "ABC"},
        {"a block that ends early", "{\r\n\t\tA\r\n\t}\r\n", std::string("A\0\0", 3)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CObject> read =
            Read(std::string("Compressed Thumbnail=3 bytes of binary in ASCII esc\r\n\t") + c.block);
        ASSERT_NE(read, nullptr);
        const CTestCompositeWithBlob& blob = AsComposite(read);
        ASSERT_EQ(blob.m_ThumbnailSize, 3u);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(blob.m_pThumbnail), 3), c.bytes);
        // Reading went on to the closing brace even after the count was met, so the outline behind
        // the block is still found.
        EXPECT_EQ(blob.m_Outline.GetCount(), 1u);
    }
}

TEST(CPolygonProperty, TextAndBinaryForms)
{
    std::unique_ptr<CObject> read = Read("Outline=0, 0, 10, 0, 10, 10\r\n");
    ASSERT_NE(read, nullptr);
    const Polygon2D& outline = AsComposite(read).m_Outline;
    // The line after the test's own outline line adds the point (1, 2).
    ASSERT_EQ(outline.GetCount(), 4u);
    EXPECT_EQ(outline.GetPoint(2).y, 10.0f);

    CTestComposite object;
    object.SetDefaults();
    // An index of -1 appends: the point inserted first is the one found at index 0 below.
    object.m_Outline.InsertPoint(1.5f, -2, -1);
    object.m_Outline.InsertPoint(3, 4, -1);
    const std::string bytes = ObjectBinary(&object);
    // The explicit length of 8 takes in the zero byte inside the tag. The number of points follows
    // as a little-endian word.
    EXPECT_NE(bytes.find(std::string("POLY2D\0\x07", 8) + LittleEndianWord(2)), std::string::npos);
    CTestComposite copy;
    ASSERT_TRUE(ReadObjectBinary(&copy, bytes));
    ASSERT_EQ(copy.m_Outline.GetCount(), 2u);
    EXPECT_EQ(copy.m_Outline.GetPoint(0).x, 1.5f);
}
