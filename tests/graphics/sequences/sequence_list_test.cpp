/*
 * Checks the list of sequences against a temporary data folder: which folders and compiled files
 * become items, how an item loads, saves and rebuilds itself, and what the references made from
 * the list do. Each test puts its files in place first and calls Init after that, since the list
 * is filled from what the folder then holds. Items are then reached through GetItemObject, so the
 * tests see the same objects that the references play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lists/list_registry.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/graphics/sequences/sequence_ref.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/object_files.h"
#include "tests/support/files/avi_chunks.h"
#include "tests/support/pictures/sequence_data_folder.h"
#include "tests/support/files/name_bytes.h"

namespace {

class SequenceListTest : public SequenceDataFolder
{
protected:
    // Called by each test and not from a set-up step, because the files to be listed must already
    // exist.
    void Init() { InitCatalogueLibrary(m_List, LIBRARY_SEQUENCES); }

    CSequenceList m_List;
};

} // namespace

// Of the folders "-Ball" and "Ball" only the first is an item. "Bricks" has no dash, but it is
// searched and becomes part of the item's name. The name drops the dash, and the file path puts it
// back before the last part: "Bricks/Red" becomes "Resources/Bricks/-Red/Properties.txt".
TEST_F(SequenceListTest, DashFoldersAreItems)
{
    WriteSourceImage("Resources/-Ball/a.tga", 3, 3);
    WriteSourceImage("Resources/Ball/a.tga", 3, 3);
    WriteSourceImage("Resources/Bricks/-Red/a.tga", 3, 3);
    Init();
    ASSERT_EQ(m_List.GetCount(), 2u);
    EXPECT_STREQ(BytesOf(m_List.GetName(0)), "Ball");
    EXPECT_STREQ(BytesOf(m_List.GetName(1)), "Bricks/Red");
    CString path;
    m_List.GetItemFilePath(0, path);
    EXPECT_STREQ(path.GetText(), "Resources/-Ball/Properties.txt");
    m_List.GetItemFilePath(1, path);
    EXPECT_STREQ(path.GetText(), "Resources/Bricks/-Red/Properties.txt");
    EXPECT_EQ(m_List.GetItemClassInfo(), CSequence::SGetClassInfo());
    const CListRegistryEntry* entry = GetListRegistry().FindEntry(&m_List);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->listName.GetText(), "Sequences");
    EXPECT_EQ(entry->referenceFactory, &CSequenceList::CreateReference);

    CSequence* red = m_List.GetItemObject(1);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetFrameCount(), 1u);
}

TEST_F(SequenceListTest, CompiledFilesStandInForMissingSources)
{
    // A single "x" is no readable cache, yet the item is listed. Listing goes by the file's name,
    // and the item is not loaded here.
    m_Folder.WriteFile("Data/Cache/Resources/Ball.seq16", "x");
    Init();
    ASSERT_EQ(m_List.GetCount(), 1u);
    EXPECT_STREQ(BytesOf(m_List.GetName(0)), "Ball");
}

TEST_F(SequenceListTest, StripsAloneListAndLoad)
{
    SetCompressedStorageMode(true);
    WriteSourceImage("Resources/-Ball/a.tga", 4, 3);
    WriteSourceImage("Resources/-Ball/b.tga", 5, 3);
    {
        CSequence built;
        ASSERT_TRUE(built.LoadSequence("Resources", "Ball", nullptr));
    }
    // What remains is the strip under Cache. It must be enough to list the item and to load both
    // frames, and the load must write the cache that was removed.
    std::filesystem::remove_all(Absolute("Data/Resources"));
    std::filesystem::remove(Absolute("Data/Cache/Resources/-Ball.seq16"));
    Init();
    ASSERT_EQ(m_List.GetCount(), 1u);
    EXPECT_STREQ(BytesOf(m_List.GetName(0)), "Ball");
    CSequence* ball = m_List.GetItemObject(0);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetFrameCount(), 2u);
    EXPECT_TRUE(DataFileExists("Cache/Resources/-Ball.seq16"));
}

// A value set on a loaded item reaches its properties file through SaveObject, with no path given:
// the item has to know where it came from.
TEST_F(SequenceListTest, SavingAnItemRewritesItsProperties)
{
    WriteSourceImage("Resources/-Ball/a.tga", 3, 3);
    Init();
    CSequence* ball = m_List.GetItemObject(0);
    ASSERT_NE(ball, nullptr);
    ball->SetFramesPerSecond(24.0f);
    ASSERT_TRUE(SaveObject(ball));
    EXPECT_NE(FileBytes("Data/Resources/-Ball/Properties.txt").find("Frames Per Second=24"), std::string::npos);
}

TEST_F(SequenceListTest, AnEditedOptionSavesAndRebuilds)
{
    WriteSourceImage("Resources/-Ball/a.tga", 3, 3);
    WriteSourceImage("Resources/-Ball/b.tga", 4, 3);
    WriteSourceImage("Resources/-Ball/c.tga", 5, 3);
    Init();
    CSequence* ball = m_List.GetItemObject(0);
    ASSERT_EQ(ball->GetFrameCount(), 3u);
    // The setter alone has to save the properties and rebuild the frames. Every second of three
    // images gives indexes 0 and 2, hence two frames.
    ball->SetUseEvery(2);
    EXPECT_EQ(ball->GetFrameCount(), 2u);
    EXPECT_NE(FileBytes("Data/Resources/-Ball/Properties.txt").find("Use Every=2"), std::string::npos);
    // The same value again changes nothing.
    CFrame* first = ball->GetFrame(0);
    ball->SetUseEvery(2);
    EXPECT_EQ(ball->GetFrame(0), first);
}

TEST_F(SequenceListTest, ReferencesPlayTheItem)
{
    WriteSourceImage("Resources/-Ball/a.tga", 3, 3);
    Init();
    // The list has one item, so index 7 is out of range. The reference plays item 0 but still
    // reports 7, the index it was asked for.
    std::unique_ptr<CResourceRef> ref(CSequenceList::CreateReference(&m_List, 7));
    auto* sequenceRef = static_cast<CSequenceRef*>(ref.get());
    EXPECT_EQ(sequenceRef->GetSequence(), m_List.GetItemObject(0));
    EXPECT_EQ(ref->GetItemIndex(), 7);
    EXPECT_TRUE(sequenceRef->IsPlaying());
    EXPECT_GT(m_List.GetUsage(0).m_TotalUses, 0);
}

// With no items the factory still returns a reference. Its sequence is null, so drawing, updating
// and asking for bounds must all work without one, and the bounds have no width.
TEST_F(SequenceListTest, EmptyListGivesAReferenceWithoutSequence)
{
    Init();
    std::unique_ptr<CResourceRef> ref(CSequenceList::CreateReference(&m_List, 0));
    auto* sequenceRef = static_cast<CSequenceRef*>(ref.get());
    EXPECT_EQ(sequenceRef->GetSequence(), nullptr);
    CFrame target;
    target.Create(4, 4, 16);
    ref->Draw(&target, CPoint{1, 1});
    ref->Update(1.0f);
    CRect bounds;
    ref->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 0);
}

// "Save As AVI" writes the one video beside nothing else, and says so; a
// folder it cannot make is told with the system's reason.
TEST_F(SequenceListTest, SaveAsAviWritesOneVideoAndTellsWhereOrWhyNot)
{
    // Static because the hook below is a lambda without captures, which can't reach a local
    // variable. It therefore outlives the test and is cleared first, in case the test runs again
    // in the same process.
    static std::vector<std::string> told;
    told.clear();
    // Puts the earlier hook back however the test ends, a failed ASSERT included. The member is
    // initialised before the constructor's body runs, so it holds the hook from before the change.
    struct TellingScope
    {
        const decltype(CEditorHooks::ShowEditorMessage) previous = GetEditorHooks().ShowEditorMessage;
        TellingScope()
        {
            GetEditorHooks().ShowEditorMessage = [](const CString& title, const CString& text) {
                told.push_back(std::string(title.GetText()) + ": " + text.GetText());
            };
        }
        ~TellingScope() { GetEditorHooks().ShowEditorMessage = previous; }
    } telling;
    for (const char* image : {"a", "b", "c"})
        WriteSourceImage(std::string("Resources/-Walk/") + image + ".tga", 4, 3);
    Init();
    CSequence* walk = m_List.GetItemObject(0);
    ASSERT_EQ(walk->GetFrameCount(), 3u);
    EXPECT_TRUE(walk->SaveAsAVI());
    const AviChunks video = ReadAviChunks(FileBytes("AVIs/Resources/-Walk.avi"));
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(video.problems.empty()) << video.problems.front();
    EXPECT_EQ(video.pictures.size(), 3u);
    EXPECT_EQ(video.index.size(), 3u);
    EXPECT_EQ(video.width, 4u);
    EXPECT_EQ(video.height, 3u);
    // The rate divided by the scale gives the speed: 15000 / 1000 is 15 pictures per second.
    EXPECT_EQ(video.rate, 15000u);
    EXPECT_EQ(video.scale, 1000u);
    EXPECT_FALSE(std::filesystem::exists(Absolute("AVIs/Resources/-Walk")));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "AVI Saved: The sequence was saved as the video \"AVIs/Resources/-Walk.avi\".");

    std::filesystem::remove_all(Absolute("AVIs"));
    // A plain file now has the folder's name, so the folder can't be made. The one from the first
    // save had to be removed to free the name.
    m_Folder.WriteFile("AVIs", "a file where the folder would be");
    EXPECT_FALSE(walk->SaveAsAVI());
    ASSERT_EQ(told.size(), 2u);
    // A search from the end that may start only at position 0 tests whether the text begins with
    // these words.
    EXPECT_EQ(told[1].rfind("AVI Not Saved: The video could not be saved in \"AVIs/Resources/-Walk.avi\": ", 0), 0u)
        << told[1];
    EXPECT_NE(told[1].find(": the folder \"AVIs\" could not be made (File exists)."), std::string::npos) << told[1];
}
