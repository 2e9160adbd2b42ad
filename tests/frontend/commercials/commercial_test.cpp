/*
 * Checks that a commercial plays its demo clips as one stream and shows its timed lines in the
 * on-screen message. The fixture records small clips into a temporary data folder and loads the
 * clip list from them; each test then reads a commercial from object text or from a file. Play
 * hands the clips to the demo recorder and starts the lines' clock, PlayFrame runs the clips, and
 * UpdateText moves the clock on. Recorder, message, fonts and clip list are global, so the fixture
 * sets them up anew and resets the first three after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/demo_recorder.h"
#include "engine/app/file_list.h"
#include "engine/core/files/file_search.h"
#include "engine/core/files/file_sink.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/frames/dirty_rect_frame.h"
#include "engine/graphics/screen/on_screen_message.h"
#include "engine/object/class_info.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "engine/object/properties/scalars/unsigned_int_property.h"
#include "game/frontend/commercials/commercial.h"
#include "tests/support/files/archive_test_folder.h"
#include "tests/support/files/object_forms.h"
#include "tests/support/pictures/block_glyphs.h"
#include "tests/support/files/name_bytes.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Only these two values are written into the commercial's text, so a line's Y position and
// duration stay at their defaults.
struct LineForm
{
    const char* text;
    float delay;
};

// A data folder with two clips of 2 and 3 frames; the message box has its
// font and its area, so a shown line is laid out on the spot.
class CommercialTest : public ArchiveTestFolder
{
protected:
    void SetUp() override
    {
        // The base folder comes first because the clips are saved below it, and LoadCommercials
        // comes last because it builds the clip list from the files that exist at that moment.
        ArchiveTestFolder::SetUp();
        CBlockFont* bigWhite = new CBlockFont(2);
        StoreBlockGlyphs(*bigWhite, 32, 126, 1, 2);
        ASSERT_NE(GetFontLibrary().AddItemWithObject(bigWhite, "Big White"), -1);
        GetOnScreenMessage()->SetClipRect(CRect{0, 0, 800, 600});
        m_Screen.Create(64, 48, 16);
        std::filesystem::create_directories(Absolute("Data/Resources"));
        RecordClip("Resources/A.Demo", 2);
        RecordClip("Resources/B.Demo", 3);
        LoadCommercials();
    }
    void TearDown() override
    {
        // The recorder outlives the fixture while m_Screen is destroyed with it, so playback is
        // stopped and the target cleared here, before the frame goes away. The message is emptied
        // so that no text is carried into the next test.
        CDemoRecorder::Get().StopPlaying();
        CDemoRecorder::Get().SetTargetFrame(nullptr);
        GetOnScreenMessage()->Show(CString());
        GetFontLibrary().DeleteAllItems();
        ArchiveTestFolder::TearDown();
    }

    // Saved as the game saves a recording, under its data name.
    void RecordClip(const char* name, int32_t frames)
    {
        CDemoRecorder& recorder = CDemoRecorder::Get();
        recorder.StartRecording();
        // Each EndFrame closes one recorded frame, so the loop count is the clip's length in
        // frames, which the playback tests add up.
        for (int32_t i = 0; i < frames; i++)
            recorder.EndFrame();
        recorder.StopRecording();
        // A failed ASSERT leaves only this helper; SetUp or the test that called it runs on.
        ASSERT_TRUE(recorder.Save(name, 0));
    }

    // The commercial as its file would hold it, read through the object
    // text reader, so clip names resolve against the clip list.
    std::unique_ptr<CCommercial> Commercial(const std::vector<std::string>& clips, const std::vector<LineForm>& lines)
    {
        std::string text = "CCommercial\n{\n";
        // One "Demo Clip" key per clip, repeated; the array takes them in the order written, which
        // is also the order they play in.
        for (const std::string& clip : clips)
            text += "Demo Clip=" + clip + "\n";
        // std::to_string writes six decimals, so a delay of 0.5 is read back from "0.500000".
        for (const LineForm& line : lines)
            text += "Line=CCommercialLine\n{\nText=" + std::string(line.text) +
                    "\nDelay Before Text Appears=" + std::to_string(line.delay) + "\n}\n";
        text += "}\n";
        std::unique_ptr<CObject> object = ObjectFromText(text);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. A failed read therefore hands the caller an empty pointer. The cast below relies
        // on the text naming CCommercial as its class.
        EXPECT_NE(object, nullptr) << text;
        return std::unique_ptr<CCommercial>(static_cast<CCommercial*>(object.release()));
    }

    // Returned as std::string, so that EXPECT_EQ compares the letters and not two pointers.
    static std::string Shown() { return GetOnScreenMessage()->GetText().GetText(); }

    // Frames played until the recorder is idle again, at most the limit.
    static int32_t FramesUntilIdle(int32_t limit)
    {
        // The limit keeps a playback that never ends from hanging the test. A result equal to the
        // limit can mean that the recorder was still playing.
        int32_t frames = 0;
        while (CDemoRecorder::Get().IsPlaying() && frames < limit)
        {
            CDemoRecorder::Get().PlayFrame();
            frames++;
        }
        return frames;
    }

    CDirtyRectFrame m_Screen;
};

} // namespace

TEST_F(CommercialTest, TheClipListHoldsTheDemoFilesAndAClipNameReadsAsItsIndex)
{
    ASSERT_EQ(GetDemoClipList().GetCount(), 2u);
    // B is named before A to show that the commercial keeps its own order. The stored indexes are
    // turned back into names, so the test does not depend on which index the folder's listing gave
    // each clip.
    std::unique_ptr<CCommercial> commercial = Commercial({"B.Demo", "A.Demo"}, {});
    ASSERT_EQ(commercial->m_DemoClipCount, 2u);
    EXPECT_STREQ(BytesOf(GetDemoClipList().GetName(static_cast<uint32_t>(commercial->m_pDemoClips[0]))), "B.Demo");
    EXPECT_STREQ(BytesOf(GetDemoClipList().GetName(static_cast<uint32_t>(commercial->m_pDemoClips[1]))), "A.Demo");
}

// A clip's index is its place in the folder's own listing: the list holds
// every ".Demo" of "Resources/" in the order the folder gives them.
TEST_F(CommercialTest, TheClipListKeepsTheFoldersOrder)
{
    RecordClip("Resources/Zed.Demo", 1);
    RecordClip("Resources/Mid.Demo", 1);
    RecordClip("Resources/apple.Demo", 1);
    // The list built in SetUp knows only A and B; loading again brings in the three new files,
    // five in all.
    LoadCommercials();
    CSearchSpec search;
    search.SetFolderAndExtension("Resources/", "Demo");
    CFileNameList listed;
    listed.Fill(search, 0);
    ASSERT_EQ(listed.GetCount(), 5u);
    ASSERT_EQ(GetDemoClipList().GetCount(), 5u);
    for (uint32_t i = 0; i < 5; i++)
    {
        std::string name = BytesOf(listed.GetName(i));
        // Cuts off any folder in front of the name. Without a separator find_last_of gives npos,
        // and npos + 1 wraps to 0, so the whole name is kept.
        name = name.substr(name.find_last_of("/\\") + 1);
        EXPECT_EQ(BytesOf(GetDemoClipList().GetName(i)), name) << i;
    }
}

// The clips play as one stream: the frames of both, then idle.
TEST_F(CommercialTest, PlayRunsEveryClipBackToBack)
{
    std::unique_ptr<CCommercial> commercial = Commercial({"A.Demo", "B.Demo"}, {});
    ASSERT_TRUE(commercial->Play(&m_Screen));
    EXPECT_TRUE(CDemoRecorder::Get().IsPlaying());
    // 2 frames of A and 3 of B. If the recorder went idle between the clips, the count would stop
    // at 2.
    EXPECT_EQ(FramesUntilIdle(100), 5);
}

TEST_F(CommercialTest, WithoutClipsPlayAnswersFalseAndTheLinesStillShow)
{
    std::unique_ptr<CCommercial> commercial = Commercial({}, {{"Hello", 0.0f}});
    // The answer tells whether a clip plays, not whether the commercial runs: the lines' clock
    // starts either way.
    EXPECT_FALSE(commercial->Play(&m_Screen));
    EXPECT_FALSE(CDemoRecorder::Get().IsPlaying());
    commercial->UpdateText(kStep);
    EXPECT_EQ(Shown(), "Hello");
}

// A clip file gone since the list was built: no dead play state.
TEST_F(CommercialTest, AMissingFirstClipAnswersFalseAndTheRecorderStaysIdle)
{
    std::unique_ptr<CCommercial> commercial = Commercial({"A.Demo", "B.Demo"}, {});
    // Removed after loading, so the name still has its index and only opening the file fails. B is
    // still there, but Play does not skip ahead to it.
    std::filesystem::remove(Absolute("Data/Resources/A.Demo"));
    EXPECT_FALSE(commercial->Play(&m_Screen));
    EXPECT_EQ(CDemoRecorder::Get().GetState(), CDemoRecorder::STATE_IDLE);
}

// Delays add up from the start; each line shows once, in the step that
// passes its time, a later line of the same step replacing an earlier one.
TEST_F(CommercialTest, LinesShowInTheStepThatPassesTheirTime)
{
    struct Case
    {
        const char* name;
        std::vector<LineForm> lines;
        // The message after each step; "" for none.
        std::vector<std::string> shown;
        float step;
    };
    // In the second case the steps end at 1.5 and 3 seconds and both lines are due at 2, so the
    // second step shows both and "Two" stays. In the third the steps end at 1 to 7 seconds: A
    // shows at 1, B at 4 and C at 7, each staying until the next.
    const Case cases[] = {
        {"a first delay of 0 shows in the first step", {{"First", 0.0f}}, {"First"}, kStep},
        {"delays 2 and 0 meet in one step, the second wins", {{"One", 2.0f}, {"Two", 0.0f}}, {"", "Two"}, 1.5f},
        // At 0.5, 3.5 and 6.5 seconds.
        {"cumulative delays 0.5, 3, 3", {{"A", 0.5f}, {"B", 3.0f}, {"C", 3.0f}}, {"A", "A", "A", "B", "B", "B", "C"},
         1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's last line, which would otherwise stand where "" is
        // expected.
        GetOnScreenMessage()->Show(CString());
        std::unique_ptr<CCommercial> commercial = Commercial({}, c.lines);
        commercial->Play(&m_Screen);
        for (const std::string& expected : c.shown)
        {
            commercial->UpdateText(c.step);
            EXPECT_EQ(Shown(), expected);
        }
    }
}

TEST_F(CommercialTest, ALineShowsOnceAndAfterTheLastNothingMoreAppears)
{
    std::unique_ptr<CCommercial> commercial = Commercial({}, {{"Once", 0.0f}});
    commercial->Play(&m_Screen);
    commercial->UpdateText(kStep);
    // With the box emptied by hand, a line shown a second time during the next ten seconds would
    // be seen.
    GetOnScreenMessage()->Show(CString());
    for (int32_t i = 0; i < 600; i++)
        commercial->UpdateText(kStep);
    EXPECT_EQ(Shown(), "");
    // One step and then 600 more, about 10.017 seconds: the clock runs on after the last line. The
    // tolerance allows for float rounding but is smaller than one step, so a lost step would fail.
    EXPECT_NEAR(commercial->GetElapsedTime(), 601 * kStep, 0.01f);
}

TEST_F(CommercialTest, ABlankLineClearsTheMessageBox)
{
    std::unique_ptr<CCommercial> commercial = Commercial({}, {{"Shown", 0.0f}, {"  ", 1.0f}});
    commercial->Play(&m_Screen);
    commercial->UpdateText(0.5f);
    EXPECT_EQ(Shown(), "Shown");
    commercial->UpdateText(1.0f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(GetOnScreenMessage()->GetTimeLeft(), 0.0f);
}

TEST_F(CommercialTest, ALineHasItsDefaultsAndACentredLineIsWrittenAsCenter)
{
    CCommercialLine line;
    EXPECT_EQ(line.m_DelayBeforeTextAppears, 2.0f);
    EXPECT_EQ(line.m_Duration, 4.0f);
    EXPECT_EQ(line.m_YPosition, CCommercialLine::kCentred);
    line.m_Text.m_Source = "Watch";
    line.m_DelayBeforeTextAppears = 0.5f;
    const std::string text = ObjectText(&line);
    EXPECT_NE(text.find("Y Position=Center"), std::string::npos) << text;

    CCommercialLine back;
    // Set away from the default first; otherwise the check below would pass even if "Center" were
    // never read.
    back.m_YPosition = 7;
    ASSERT_TRUE(ReadObjectText(&back, text));
    EXPECT_EQ(back.m_YPosition, CCommercialLine::kCentred);
    EXPECT_EQ(back.m_DelayBeforeTextAppears, 0.5f);
    EXPECT_STREQ(back.m_Text.m_Source.GetText(), "Watch");

    // A plain number has to survive too; placed starts out centred, so 120 can only come from the
    // text.
    back.m_YPosition = 120;
    CCommercialLine placed;
    ASSERT_TRUE(ReadObjectText(&placed, ObjectText(&back)));
    EXPECT_EQ(placed.m_YPosition, 120u);
}

TEST_F(CommercialTest, TheLibraryFindsTheCommercialFiles)
{
    m_Folder.WriteFile("Data/Resources/Preview.Commercial", "CCommercial\n{\nDemo Clip=A.Demo\n}\n");
    LoadCommercials();
    CResourceLibrary<CCommercial>& library = GetCommercialLibrary();
    const int32_t index = library.Find("Preview", -1);
    // Checked while still signed, because -1 cast to unsigned would become a huge index.
    ASSERT_GE(index, 0);
    CCommercial* commercial = library.GetItemObject(static_cast<uint32_t>(index));
    ASSERT_NE(commercial, nullptr);
    ASSERT_EQ(commercial->m_DemoClipCount, 1u);
    EXPECT_TRUE(commercial->Play(&m_Screen));
    EXPECT_EQ(FramesUntilIdle(100), 2);
}

// The keys of a commercial's file, in the order the editor lists them, with
// the units and ranges its editors offer.
TEST_F(CommercialTest, ThePropertiesComeInTheirOrderWithTheirUnitsAndRanges)
{
    // Own properties follow the ones every object has.
    const CClassInfo* lineClass = CCommercialLine::SGetClassInfo();
    const uint32_t lineFirst = lineClass->GetInheritedCount();
    // The exact count catches an added or dropped property and keeps the indexed reads below in
    // range.
    ASSERT_EQ(lineClass->GetPropertyCount(), lineFirst + 4u);
    const char* const lineKeys[] = {"Text", "Delay Before Text Appears", "Y Position", "Duration"};
    const char* const lineUnits[] = {"", "Seconds", "Pixels from top", "Seconds"};
    for (uint32_t i = 0; i < 4; i++)
    {
        SCOPED_TRACE(lineKeys[i]);
        EXPECT_STREQ(lineClass->GetProperty(lineFirst + i)->GetName(), lineKeys[i]);
        EXPECT_STREQ(lineClass->GetProperty(lineFirst + i)->GetUnitText().GetText(), lineUnits[i]);
    }
    EXPECT_NE(dynamic_cast<const TextProperty*>(lineClass->GetProperty(lineFirst)), nullptr);
    // Offsets of the two times, "Delay Before Text Appears" and "Duration", which share one range.
    for (uint32_t seconds : {1u, 3u})
    {
        const auto* property = dynamic_cast<const FloatProperty*>(lineClass->GetProperty(lineFirst + seconds));
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetMinimum(), 0.0f);
        EXPECT_EQ(property->GetMaximum(), 100000.0f);
    }
    const auto* y = dynamic_cast<const UnsignedIntProperty*>(lineClass->GetProperty(lineFirst + 2));
    ASSERT_NE(y, nullptr);
    ASSERT_NE(y->GetNamedValues(), nullptr);
    EXPECT_STREQ(BytesOf(y->GetNamedValues()->GetName(0)), "Center");

    const CClassInfo* commercialClass = CCommercial::SGetClassInfo();
    const uint32_t commercialFirst = commercialClass->GetInheritedCount();
    ASSERT_EQ(commercialClass->GetPropertyCount(), commercialFirst + 2u);
    const struct
    {
        const char* key;
        const char* member;
        // The key that stands before each element in the file, as Commercial() writes it; the
        // plural key names the array as a whole.
        const char* element;
    } arrays[] = {{"Demo Clips", "m_DemoClipArray", "Demo Clip"}, {"Lines", "m_LineArray", "Line"}};
    for (uint32_t i = 0; i < 2; i++)
    {
        SCOPED_TRACE(arrays[i].key);
        const auto* array = dynamic_cast<const ArrayProperty*>(commercialClass->GetProperty(commercialFirst + i));
        ASSERT_NE(array, nullptr);
        EXPECT_STREQ(array->GetName(), arrays[i].key);
        EXPECT_STREQ(array->GetGroup().GetText(), arrays[i].key);
        EXPECT_STREQ(array->GetMemberName().GetText(), arrays[i].member);
        EXPECT_STREQ(array->GetElementProperty()->GetName(), arrays[i].element);
    }
    // The static casts rest on the loop above, which has already asserted that both properties are
    // arrays. A clip is a library item, held as an index and written by name, while a line is an
    // object of its own nested in the text.
    EXPECT_NE(
        dynamic_cast<const LibraryItemProperty*>(
            static_cast<const ArrayProperty*>(commercialClass->GetProperty(commercialFirst))->GetElementProperty()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<const ObjectPointerProperty*>(
            static_cast<const ArrayProperty*>(commercialClass->GetProperty(commercialFirst + 1))->GetElementProperty()),
        nullptr);
}
