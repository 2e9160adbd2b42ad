/*
 * Checks a property that is an item's name in text and its index in memory, using the test sound
 * list. Some tests call the property directly on a bare int32_t; others write and read whole
 * objects as text, as binary or from a file. The expected values put "Bang.wav" at index 1 and
 * "Ring.wav" at 2, while 0 also answers for an empty name. A name the list lacks ends the program,
 * falls back to the default, or makes a binary read fail, depending on the property's settings and
 * the way it is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/program/error_report.h"
#include "engine/object/object_files.h"
#include "engine/object/reference_visitor.h"
#include "tests/object/properties/composite_kinds_object.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/files/scoped_temp_folder.h"

namespace
{
// A "Destroyed Sound" over the test sound list, on a value of its own.
LibraryItemProperty SoundProperty(const char* defaultName)
{
    // Each call builds a separate property, so the settings a test changes on it do not reach the
    // one registered in CTestComposite or another test.
    return LibraryItemProperty("Destroyed Sound", DynamicValueMember<int32_t>(), &TestSoundList(), EDITOR_EDITABLE,
                               defaultName, nullptr, false);
}

// Wraps the lines in a CTestComposite block and loads them from a real file, so that a report can
// name the path and the property. The result is deleted at once, which is harmless for null:
// callers want only the report.
void LoadAsFile(const std::string& lines)
{
    ScopedTempFolder folder;
    folder.WriteFile("Sound Holder.txt", "CTestComposite\r\n{\r\n" + lines + "}\r\n");
    delete LoadObjectFromFile((folder.Path() + "Sound Holder.txt").c_str(), 0, false, nullptr);
}

// A song whose missing name the property keeps, as a background's music
// does.
class CTestSongHolder : public CObject
{
    VP_DECLARE_CLASS(CTestSongHolder)
public:
    CTestSongHolder()
    {
        // The members are constructed as properties before SetDefaults stores into them; the
        // destructor releases them through the same class info.
        ConstructProperties(SGetClassInfo());
        SetDefaults();
    }
    ~CTestSongHolder() override { DestroyProperties(SGetClassInfo()); }

    // The index in use. While m_MissingSong holds a name, this is the default's index standing in
    // for it.
    int32_t m_Song;
    CString m_MissingSong;
};

// Records the index and property name of each list reference in the order visited. Visited objects
// are ignored, so only list references show up in the result.
class CRecordingVisitor : public CReferenceVisitor
{
public:
    void VisitObject(CObject*) override {}
    void VisitListReference(int32_t itemIndex, const Property* property, void*) override
    {
        visited.emplace_back(itemIndex, property->GetName());
    }

    std::vector<std::pair<int32_t, std::string>> visited;
};
}

VP_IMPLEMENT_CLASS(CTestSongHolder, CObject, 1.0f)

void CTestSongHolder::RegisterProperties(CClassInfo* classInfo)
{
    LibraryItemProperty* song = new LibraryItemProperty("Song", VP_MEMBER(m_Song), &TestSoundList(), EDITOR_EDITABLE,
                                                        "Bang.wav", nullptr, false);
    // Without this, reading "Gone.wav" would end the program instead of giving index 1, and there
    // would be no missing name to keep.
    song->SetFallbackToDefault(true);
    // Leaves a plain default unwritten, so a "Song" line beside index 1 can come only from a kept
    // name.
    song->SetAlwaysWrite(false);
    song->KeepMissingNameIn(VP_MEMBER(m_MissingSong));
    classInfo->AddProperty(song);
}

TEST(ListItemProperty, NamesReadAsIndices)
{
    // Matching ignores case, so "ring.WAV" gives 2 just as "Ring.wav" does. Empty and blank texts
    // give 0 with no fall-back set; "Missing.wav" needs the fall-back and gives 1, the index of
    // the default "Bang.wav".
    const struct
    {
        const char* text;
        bool fallback;
        int32_t index;
    } cases[] = {
        {"Ring.wav", false, 2}, {"ring.WAV", false, 2}, {"", false, 0},
        {" \t", false, 0},      {"Missing.wav", true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        LibraryItemProperty property = SoundProperty("Bang.wav");
        property.SetFallbackToDefault(c.fallback);
        // No case expects -5, so a FromText that stored nothing would be noticed.
        int32_t value = -5;
        property.FromText(&value, c.text, nullptr);
        EXPECT_EQ(value, c.index);
    }
}

TEST(ListItemProperty, AMissingNameWithoutFallbackIsFatal)
{
    // The load runs in a child process, because the report exits with code 255. The pattern skips
    // over the temporary folder's path but requires the file name and property after it.
    EXPECT_EXIT(LoadAsFile("Destroyed Sound=Missing.wav\r\n"), testing::ExitedWithCode(255),
                "Fatal Not Found Error.*\"Missing.wav\".*\"Sound List\" list.*referenced by \"[^\"]*/Sound "
                "Holder.txt:Destroyed Sound\"");
}

TEST(ListItemProperty, ADefaultMissingFromItsListIsReportedAgainstTheProgram)
{
    LibraryItemProperty property = SoundProperty("Nope.wav");
    int32_t value = 0;
    // No file is being read here, so the report names the built-in defaults as the place the bad
    // name came from.
    EXPECT_EXIT(property.SetDefault(&value), testing::ExitedWithCode(255),
                "Fatal Not Found Error.*referenced by \"\\(the program's built-in default values\\):Destroyed Sound\"");
}

// A property allowed a missing default takes index 0 for it, quietly, as
// its default, its fall-back and the value it leaves unwritten; only
// RequireDefault reports it.
TEST(ListItemProperty, AnAllowedMissingDefaultStandsForTheFirstItemUntilRequired)
{
    LibraryItemProperty property = SoundProperty("Nope.wav");
    property.SetFallbackToDefault(true);
    property.SetDefaultMayBeMissing(true);
    property.SetAlwaysWrite(false);
    int32_t value = -5;
    property.SetDefault(&value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(property.IsDefault(&value));
    EXPECT_FALSE(property.ShouldWrite(&value));
    // Reset so that the 0 checked next has to come from the fall-back and not from the SetDefault
    // above.
    value = -5;
    property.FromText(&value, "Missing.wav", nullptr);
    EXPECT_EQ(value, 0);
    property.FromText(&value, "Ring.wav", nullptr);
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(property.ShouldWrite(&value));
    EXPECT_EXIT(property.RequireDefault(&value), testing::ExitedWithCode(255),
                "Fatal Not Found Error.*\"Nope.wav\".*referenced by \"\\(the program's built-in default "
                "values\\):Destroyed Sound\"");
    LibraryItemProperty present = SoundProperty("Ring.wav");
    present.SetDefaultMayBeMissing(true);
    // The list holds this default, so RequireDefault simply returns even though a missing one is
    // allowed; a report would end the test program here.
    present.RequireDefault(&value);
    present.SetDefault(&value);
    EXPECT_EQ(value, 2);
}

TEST(ListItemProperty, TheDefaultIsLeftOutOnlyWhenAlwaysWriteIsOff)
{
    // A new property writes its value even when that is the default: index 1 is both default and
    // written. After SetAlwaysWrite(false), 1 is left out while 2 is still written.
    LibraryItemProperty property = SoundProperty("Bang.wav");
    int32_t value = 0;
    property.SetDefault(&value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(property.IsDefault(&value));
    EXPECT_TRUE(property.ShouldWrite(&value));
    property.SetAlwaysWrite(false);
    EXPECT_FALSE(property.ShouldWrite(&value));
    value = 2;
    EXPECT_TRUE(property.ShouldWrite(&value));
    EXPECT_FALSE(property.IsDefault(&value));
}

TEST(ListItemProperty, AnIndexThatNamesNoItemIsWrittenEmptyAndReadsBackAsTheFirstItem)
{
    CTestComposite object;
    object.SetDefaults();
    // Index 7 has no item and so no name to write: the text line keeps its key with nothing after
    // the equals sign, and the binary round trip gives 0 rather than 7.
    object.m_Sound = 7;
    EXPECT_NE(ObjectText(&object).find("\tDestroyed Sound=\r\n"), std::string::npos);
    CTestComposite read;
    ASSERT_TRUE(ReadObjectBinary(&read, ObjectBinary(&object)));
    EXPECT_EQ(read.m_Sound, 0);
}

TEST(ListItemProperty, ABinaryNameMissingFromTheListRefusesTheCache)
{
    CTestComposite object;
    object.SetDefaults();
    object.m_Sound = 2;
    std::string bytes = ObjectBinary(&object);
    // The binary form stores the item's name, not its index. "Ring.wav" and "Gone.wav" are both
    // eight characters long, so the swap moves no other byte and the unknown name is the only
    // difference.
    const std::string stored = CountedString("Ring.wav");
    bytes.replace(bytes.find(stored), stored.size(), CountedString("Gone.wav"));
    CTestComposite read;
    EXPECT_FALSE(ReadObjectBinary(&read, bytes));
}

TEST(ListItemProperty, VisitsItsReference)
{
    CTestComposite object;
    object.SetDefaults();
    object.m_Sound = 2;
    CRecordingVisitor visitor;
    object.VisitReferences(visitor);
    // Comparing the whole list also fails on an extra visit, so no other property of the object
    // may report a list reference here.
    EXPECT_EQ(visitor.visited, (std::vector<std::pair<int32_t, std::string>>{{2, "Destroyed Sound"}}));
}

// The default stands in for a name the list lacks, and every form the
// object is written in (text, a copy's text) names what was read, until a
// value is stored in its place; a name the list holds keeps nothing.
TEST(ListItemProperty, AKeptMissingNameIsWrittenUntilAValueTakesItsPlace)
{
    // Spelled exactly as the object writes itself, tab and line ends included, because the same
    // string is compared with the output below.
    const std::string missing = "CTestSongHolder\r\n{\r\n\tSong=Gone.wav\r\n}\r\n";
    CTestSongHolder holder;
    ASSERT_TRUE(ReadObjectText(&holder, missing));
    EXPECT_EQ(holder.m_Song, 1);
    EXPECT_EQ(ObjectText(&holder), missing);
    CTestSongHolder copy;
    copy.CopyFrom(holder);
    EXPECT_EQ(copy.m_Song, 1);
    EXPECT_EQ(ObjectText(&copy), missing);

    const Property* song = CTestSongHolder::SGetClassInfo()->FindProperty("Song");
    // The index is already 1, so this store changes no number. What it changes is that the kept
    // "Gone.wav" is dropped, after which 1 is a plain default and its line disappears.
    static_cast<const ListItemProperty*>(song)->Store(&holder, 1);
    EXPECT_EQ(ObjectText(&holder), "CTestSongHolder\r\n{\r\n}\r\n") << "the default, now chosen, left out";
    // The copy still keeps "Gone.wav" at this point, so reading a name the list holds has to clear
    // it.
    ASSERT_TRUE(ReadObjectText(&copy, "CTestSongHolder\r\n{\r\n\tSong=Ring.wav\r\n}\r\n"));
    EXPECT_EQ(copy.m_Song, 2);
    EXPECT_TRUE(copy.m_MissingSong.IsEmpty());
    // Puts a missing name back so that SetDefaults has something to clear.
    ASSERT_TRUE(ReadObjectText(&copy, missing));
    copy.SetDefaults();
    EXPECT_TRUE(copy.m_MissingSong.IsEmpty());
}

// A person's file (read inside RunRefusingReports, as a player's round set
// is) naming an item its list lacks is not refused for it: the default
// stands in, the file is not brought up to date from the stand-in, and one
// notice a run says which file names which missing item of which list.
TEST(ListItemProperty, APersonsFileNamingAMissingItemReadsWithTheDefaultAndSaysSoOnce)
{
    ScopedTempFolder folder;
    const std::string text = "CTestComposite\r\n{\r\n\tDestroyed Sound=Gone.wav\r\n}\r\n";
    folder.WriteFile("Mine.txt", text);
    const std::string path = folder.Path() + "Mine.txt";
    testing::internal::CaptureStderr();
    // Both reads happen in one process with the same file, so the second must succeed without
    // repeating the notice.
    for (int32_t read = 0; read < 2; read++)
    {
        CObject* object = nullptr;
        EXPECT_TRUE(RunRefusingReports(NoticeFor::Person, [&] {
            object = LoadObjectFromFile(path.c_str(), 0, true, nullptr);
            return object != nullptr;
        }));
        EXPECT_EQ(object != nullptr ? static_cast<CTestComposite*>(object)->m_Sound : -1, 0);
        delete object;
    }
    const std::string told = testing::internal::GetCapturedStderr();
    const std::string notice = "\"" + path +
                               ":Destroyed Sound\" names \"Gone.wav\", which is not in the \"Sound List\" list: a "
                               "stand-in takes its place, and is named in its place when the file is saved.\n";
    EXPECT_NE(told.find(notice), std::string::npos) << told;
    // The first and last positions found are equal only when the notice occurs once.
    EXPECT_EQ(told.find(notice), told.rfind(notice)) << told;
    EXPECT_EQ(folder.ReadFile("Mine.txt"), text);
}
