/*
 * Checks how a stand-alone frame's options, JPEG quality and blit type decide the steps its
 * picture passes through on loading, and how a list of such frames loads, caches, saves and refers
 * to its items. The first tests set up a bare frame and ask it for its chain of load steps. The
 * list tests mostly write source files into a data folder, set the list up over them, then ask for
 * an item and compare the object with the files on disk. The editor hook is process-wide state, so
 * it is replaced only for a scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/blit/types/blit_type_registry.h"
#include "engine/core/files/data_files.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame_cache_read_ahead.h"
#include "engine/graphics/frames/stand_alone_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/frames/stand_alone_frame_ref.h"
#include "engine/graphics/images/frame_cache_files.h"
#include "engine/graphics/images/frame_loading.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/object/editor_hooks.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/sequence_data_folder.h"
#include "tests/support/pictures/sequence_fixtures.h"

namespace {

int32_t BlitIndex(const char* name)
{
    // Tests name blit types and ask the registry for the number, so they don't depend on the order
    // of its entries.
    return GetBlitTypeRegistry().Find(name, -1);
}

// The hook is a plain function pointer, so its lambda can capture nothing and has to read its
// answer from here.
bool s_EditorOpen = false;

// Answers the level editor's presence for the life of the object.
class ScopedEditorOpen
{
public:
    explicit ScopedEditorOpen(bool open)
        : m_Previous(GetEditorHooks().IsLevelEditorOpen)
    {
        s_EditorOpen = open;
        GetEditorHooks().IsLevelEditorOpen = [] { return s_EditorOpen; };
    }
    // Puts the earlier hook back even when an assertion leaves the test early, so the answer can't
    // leak into later tests.
    ~ScopedEditorOpen() { GetEditorHooks().IsLevelEditorOpen = m_Previous; }

private:
    bool (*m_Previous)();
};

class FrameListTest : public SequenceDataFolder
{
protected:
    // Tests that need pictures write them before calling this, so that the list is set up over a
    // folder that already holds them.
    void Init() { InitCatalogueLibrary(m_Frames, LIBRARY_FRAMES); }

    CStandAloneFrameList m_Frames{LIBRARY_FRAMES};
};

} // namespace

TEST(StandAloneFrame, DefaultsAndOptionSteps)
{
    CStandAloneFrame frame;
    frame.SetDefaults();
    // 0x11E is 0x100 + 0x10 + 0x08 + 0x04 + 0x02. The four setters used further down clear 0x11A
    // of it between them, which leaves 0x004 for Change Bit Depth.
    EXPECT_EQ(frame.GetOptions(), 0x11Eu);
    EXPECT_EQ(frame.GetJpegQuality(), 80u);
    EXPECT_EQ(frame.GetBlitTypeIndex(), BlitIndex("Normal"));

    // The caller owns the returned chain. With no chain passed in, the result has the same step
    // types as the default load steps.
    std::unique_ptr<CImageFilterChain> steps(frame.MakeLoadSteps(nullptr));
    EXPECT_EQ(StepTypes(*steps), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    EXPECT_TRUE(static_cast<CBitDepthFilter*>(steps->FindStep(IMAGE_STEP_BIT_DEPTH))->m_Dither);
    EXPECT_EQ(StepTypes(GetDefaultFrameLoadSteps()), (std::vector<int32_t>{3, 6, 7, 8, 11}));

    // Change Bit Depth has no setter: it is read from files only.
    CStandAloneFrame bare;
    bare.SetDefaults();
    for (auto setter : {&CStandAloneFrame::SetRunLengthEncode, &CStandAloneFrame::SetCropColor0,
                        &CStandAloneFrame::SetDoDither, &CStandAloneFrame::SetBlendedWithBlack})
        (bare.*setter)(false);
    EXPECT_EQ(bare.GetOptions(), 0x004u);
}

TEST(StandAloneFrame, NoOptionsLeaveOnlyTheListsOtherSteps)
{
    SetDisplayBitDepth(16);
    CStandAloneFrame noDepth;
    noDepth.SetDefaults();
    // Goes through the property by name, as text from a file would, to clear the 0x004 that no
    // setter reaches.
    noDepth.ReadPropertyText(CStandAloneFrame::SGetClassInfo()->FindProperty("Change Bit Depth"), "0", nullptr);
    for (auto setter : {&CStandAloneFrame::SetRunLengthEncode, &CStandAloneFrame::SetCropColor0,
                        &CStandAloneFrame::SetDoDither, &CStandAloneFrame::SetBlendedWithBlack})
        (noDepth.*setter)(false);
    EXPECT_EQ(noDepth.GetOptions(), 0u);
    std::unique_ptr<CImageFilterChain> steps(noDepth.MakeLoadSteps(nullptr));
    // Step 3 depends on none of these options, so it stays when 6, 7, 8 and 11 drop out.
    EXPECT_EQ(StepTypes(*steps), (std::vector<int32_t>{3}));

    // The interface textures' only step is the conversion, which the
    // options then leave out.
    CImageFilterChain textureSteps;
    textureSteps.AddStep(IMAGE_STEP_BIT_DEPTH_DITHERED);
    // A chain passed in takes the place of the defaults: the result is empty and does not fall
    // back to step 3.
    std::unique_ptr<CImageFilterChain> empty(noDepth.MakeLoadSteps(&textureSteps));
    EXPECT_TRUE(StepTypes(*empty).empty());
}

TEST(StandAloneFrame, BlackBiasAndBlitTypeFollowEachOther)
{
    CStandAloneFrame frame;
    frame.SetDefaults();
    frame.SetBlitType(BlitIndex("Blend Black Bias"));
    EXPECT_NE(frame.GetOptions() & CStandAloneFrame::LOAD_BLACK_BIASED, 0u);
    std::unique_ptr<CImageFilterChain> steps(frame.MakeLoadSteps(nullptr));
    EXPECT_TRUE(steps->HasStep(IMAGE_STEP_BLACK_TO_TRANSPARENT));

    // Clearing the option does not bring back the "Normal" type the frame began with; it moves
    // from the biased blend to the mask.
    frame.SetLoadBlackBiased(false);
    EXPECT_EQ(frame.GetBlitTypeIndex(), BlitIndex("Transparent Mask"));
    frame.SetLoadBlackBiased(true);
    EXPECT_EQ(frame.GetBlitTypeIndex(), BlitIndex("Blend Black Bias"));
    frame.SetBlitType(BlitIndex("Normal"));
    EXPECT_EQ(frame.GetOptions() & CStandAloneFrame::LOAD_BLACK_BIASED, 0u);
}

TEST_F(FrameListTest, ItemsLoadWithTheirOwnOptions)
{
    WriteSourceImage("Resources/Logo.tga", 6, 4);
    Init();
    ASSERT_EQ(m_Frames.GetCount(), 1u);
    EXPECT_EQ(m_Frames.IndexOf(nullptr), -1);
    CString path;
    m_Frames.GetItemFilePath(0, path);
    EXPECT_STREQ(path.GetText(), "Resources/Logo.txt");
    CFrame* logo = m_Frames.GetItemObject(0);
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->IsKindOf(CStandAloneFrame::SGetClassInfo()));
    EXPECT_EQ(m_Frames.IndexOf(logo), 0);
    // The test wrote only the .tga, so the .txt was made while the list was set up or its item
    // loaded.
    EXPECT_TRUE(DataFileExists("Resources/Logo.txt"));
    EXPECT_EQ(m_Frames.GetItemClassInfo(), CFrame::SGetClassInfo());

    // The list holds one item, yet a reference made with 3 still measures 6 by 4, the size of
    // Logo.
    std::unique_ptr<CResourceRef> ref(CStandAloneFrameList::CreateReference(&m_Frames, 3));
    CRect bounds;
    ref->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 6);
    EXPECT_EQ(bounds.bottom - bounds.top, 4);
}

// Loading runs the picture through steps that replace its pixels (trim,
// conversion); the frame's own options come through them as its file says.
TEST_F(FrameListTest, LoadingKeepsTheOptionsTheFileGives)
{
    WriteSourceImage("Resources/Logo.tga", 6, 4);
    // Run-length encoding off and quality 30 both differ from the defaults (on and 80), so a frame
    // reset to its defaults during loading would fail below.
    m_Folder.WriteFile("Data/Resources/Logo.txt",
                       "CStandAloneFrame\n{\n\tRun Length Encode=0\n\tLoss Less 2=1\n\tJPEG Quality 2=30\n}\n");
    Init();
    auto* logo = static_cast<CStandAloneFrame*>(m_Frames.GetItemObject(0));
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->GetWidth(), 6);
    EXPECT_EQ(logo->GetOptions() & CStandAloneFrame::RUN_LENGTH_ENCODE, 0u);
    EXPECT_NE(logo->GetOptions() & CStandAloneFrame::LOSSLESS, 0u);
    EXPECT_EQ(logo->GetJpegQuality(), 30u);
}

// A picture's caches built a share at a time ahead of its load are the
// files the load itself builds, byte for byte, and the load then reads
// them instead of building them again.
TEST_F(FrameListTest, CachesBuiltAheadAreTheLoadsOwnAndTheLoadReadsThem)
{
    SetCompressedStorageMode(true);
    // Large enough for its planes to take several shares.
    WriteSourceImage("Resources/Wide.tga", 320, 300);
    m_Folder.WriteFile("Data/Resources/Wide.txt", "CStandAloneFrame\n{\n\tJPEG Quality 2=30\n}\n");
    Init();
    ASSERT_EQ(m_Frames.GetCount(), 1u);
    const std::string frameFile = "Data/Cache/Resources/Wide.Frame";
    const std::string cache = "Data/Cache/Resources/-Wide.frm16";

    std::unique_ptr<CFrameCacheReadAhead> build = CFrameCacheReadAhead::Begin(m_Frames, 0);
    ASSERT_NE(build, nullptr);
    int32_t shares = 0;
    // Step answers true while work remains, so the last call, which answers false, is not counted
    // as a share.
    while (build->Step())
        shares++;
    EXPECT_TRUE(build->IsDone());
    EXPECT_GT(shares, 6);
    EXPECT_FALSE(m_Frames.IsItemLoaded(0));
    // Both files are kept in memory now, because the test later damages one and deletes the whole
    // cache folder.
    const std::string aheadFrameFile = FileBytes(frameFile);
    const std::string aheadCache = FileBytes(cache);
    ASSERT_FALSE(aheadCache.empty());
    // The engine's own times: the cache takes the frame file's.
    const uint64_t cacheTime = GetDataFileTime("Cache/Resources/-Wide.frm16", 0, kFileTimeLastWrite);
    EXPECT_EQ(cacheTime, GetDataFileTime("Cache/Resources/Wide.Frame", 0, kFileTimeLastWrite));
    EXPECT_EQ(CFrameCacheReadAhead::Begin(m_Frames, 0), nullptr) << "the caches are fresh";

    // A load that built anything would read the frame file, find it
    // damaged and write it anew from the source.
    const auto frameFileTime = std::filesystem::last_write_time(Absolute(frameFile));
    m_Folder.WriteFile(frameFile, "damaged");
    // Writing the damaged bytes gave the file a new time. The old one is put back so that the
    // cache, which carries the same time, still counts as fresh.
    std::filesystem::last_write_time(Absolute(frameFile), frameFileTime);
    CFrame* ahead = m_Frames.GetItemObject(0);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->GetWidth(), 320);
    EXPECT_EQ(FileBytes(frameFile), "damaged") << "the cache was read, nothing built again";
    EXPECT_EQ(CFrameCacheReadAhead::Begin(m_Frames, 0), nullptr) << "the item is read";

    // The same picture built whole by a load on a cold cache.
    std::filesystem::remove_all(Absolute("Data/Cache"));
    CImageFilterChain chain;
    m_Frames.GetLoadSteps().CopyStepsInto(chain);
    // Loads directly with a copy of the list's steps, since the list already holds this item and
    // would have no reason to build it again.
    std::unique_ptr<CFrame> whole(
        LoadFrameObject("Resources", "Wide", &chain, true, 0, CStandAloneFrame::SGetClassInfo()));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(FileBytes(frameFile), aheadFrameFile);
    EXPECT_EQ(FileBytes(cache), aheadCache);
}

TEST_F(FrameListTest, IndexOfWhileTheListIsPending)
{
    Init();
    CStandAloneFrame frame;
    EXPECT_EQ(m_Frames.IndexOf(&frame), -1);
}

TEST_F(FrameListTest, EmptyListGivesAReferenceWithoutFrame)
{
    Init();
    std::unique_ptr<CResourceRef> ref(CStandAloneFrameList::CreateReference(&m_Frames, 0));
    EXPECT_EQ(static_cast<CStandAloneFrameRef*>(ref.get())->GetFrame(), nullptr);
    CFrame target;
    target.Create(4, 4, 16);
    ref->Draw(&target, CPoint{1, 1});
    // Starts as a 4 by 4 rectangle, so the width of 0 below shows that GetBounds wrote to it.
    CRect bounds{1, 1, 5, 5};
    ref->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 0);
}

TEST_F(FrameListTest, OptionChangesReloadOnlyWhileTheEditorIsOpen)
{
    WriteSourceImage("Resources/Logo.tga", 6, 4);
    Init();
    auto* logo = static_cast<CStandAloneFrame*>(m_Frames.GetItemObject(0));
    ASSERT_NE(logo, nullptr);
    // Taken after the load, so that only the option changes below can make the file differ.
    const std::string saved = FileBytes("Data/Resources/Logo.txt");
    {
        ScopedEditorOpen closed(false);
        logo->SetRunLengthEncode(false);
        EXPECT_EQ(FileBytes("Data/Resources/Logo.txt"), saved);
        EXPECT_NE(logo->GetFormat() & 6u, 0u);
    }
    {
        ScopedEditorOpen open(true);
        logo->SetCropColor0(false);
        EXPECT_NE(FileBytes("Data/Resources/Logo.txt"), saved);
        // Run-length encoding was switched off while the editor was closed and stayed in memory
        // only; the save caused by the crop change writes it out too.
        EXPECT_NE(FileBytes("Data/Resources/Logo.txt").find("Run Length Encode=0"), std::string::npos);
        // Reloaded plain, as the options now say.
        EXPECT_EQ(logo->GetFormat() & 6u, 0u);
        // The same pointer is read after the reload, which refills the existing frame and does not
        // replace the object.
        EXPECT_EQ(logo->GetWidth(), 6);
    }
}

TEST_F(FrameListTest, InterfaceTexturesConvertOnly)
{
    InitInterfaceTextureList();
    EXPECT_EQ(StepTypes(GetInterfaceTextureList().GetLoadSteps()), (std::vector<int32_t>{11}));
    EXPECT_STREQ(GetInterfaceTextureList().GetListName().GetText(), "User Interface Textures");
}
