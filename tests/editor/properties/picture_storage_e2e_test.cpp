#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/properties/editors/check_box_property_editor.h"
#include "editor/properties/property_window.h"
#include "editor/window/level_editor_window.h"
#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/graphics/sequences/sequence_list.h"
#include "engine/object/class_info.h"
#include "engine/object/editor_hooks.h"
#include "engine/object/properties/scalars/bool_property.h"
#include "engine/ui/controls/check_box.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/menus/menu_bar.h"
#include "engine/ui/menus/menu_item.h"
#include "engine/ui/screen/screen_window.h"
#include "tests/support/files/avi_chunks.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/library_jpeg_decode.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/game_session_driver.h"
#include "tests/support/sessions/generated_content.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/message_box_capture.h"
#include "tests/support/ui/toolkit_message_boxes.h"
#include "tests/support/ui/window_centre.h"

// How the editor stores pictures and exports sequences, through the
// shipped program and its generated content: a person opens an item from
// the list browser ('L', Enter) and works its window with the pointer and
// the keys.
namespace {

// The box in front, its text with the breaks it wrapped at as blanks; the
// box is closed with Enter.
std::string TakeMessage(CGameSessionDriver& session, std::string& title)
{
    CJMessageBox* box = FrontMessageBox(GetScreenWindow());
    if (box == nullptr)
        return "(no box)";
    title = box->GetText().GetText();
    std::string text = MessageBoxText(box);
    std::replace(text.begin(), text.end(), '\n', ' ');
    Tap(session, 0, kEnterScan);
    return text;
}

void ChooseFileMenuRow(CGameSessionDriver& session, CPropertyWindow* window, const char* row)
{
    CJWindow* file = window->GetMenuBar()->GetFrontChild();
    while (file != nullptr && std::string(file->GetText().GetText()) != "File")
        file = file->GetNextSibling();
    ASSERT_NE(file, nullptr);
    ClickAt(session, CentreOf(file), kLeftButton);
    CJPopupMenu* popup = static_cast<CJMenuItem*>(file)->GetOpenSubmenu();
    ASSERT_NE(popup, nullptr);
    CJWindow* item = popup->GetFrontChild();
    while (item != nullptr && std::string(item->GetText().GetText()) != row)
        item = item->GetNextSibling();
    ASSERT_NE(item, nullptr) << row;
    ClickAt(session, CentreOf(item), kLeftButton);
    RunPasses(session, 2);
}

// The first byte of a ".Frame" file's image block: 0 lossy, 1 lossless.
int32_t StoredKind(const std::string& frameFile)
{
    return frameFile.size() > 8 ? static_cast<uint8_t>(frameFile[8]) : -1;
}

} // namespace

// "Save As AVI" on the generated "Loading" sequence: one AVI of its eight
// frames at its 12 frames a second, every picture a JPEG of the frame over
// black and indexed where it lies, nothing else left behind, and a box
// that says where the video went. A second try where a file stands in the
// folder's way is told, with the system's reason.
TEST(PictureStorageSession, SaveAsAviWritesTheSequencesVideoAndTellsWhereOrWhyNot)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, "wait 5000\nquit\n");
    CSequence* loading = GetSequenceList().GetByName("Loading");
    ASSERT_NE(loading, nullptr);
    CPropertyWindow* window = OpenFromListBrowser(session, &GetSequenceList(), "Loading");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), loading);

    ChooseFileMenuRow(session, window, "Save As AVI");
    std::string title;
    EXPECT_EQ(TakeMessage(session, title), "The sequence was saved as the video \"AVIs/Resources/-Loading.avi\".");
    EXPECT_EQ(title, "AVI Saved");
    const AviChunks video = ReadAviChunks(session.ReadFile("AVIs/Resources/-Loading.avi"));
    for (const std::string& problem : video.problems)
        ADD_FAILURE() << problem;
    CRect bounds;
    loading->GetBounds(bounds);
    ASSERT_EQ(loading->GetFrameCount(), 8u);
    EXPECT_EQ(video.totalFrames, 8u);
    EXPECT_EQ(video.length, 8u);
    EXPECT_EQ(video.streams, 1u);
    EXPECT_NE(video.mainFlags & 0x10, 0u) << "the index is announced";
    EXPECT_EQ(video.streamType, "vids");
    EXPECT_EQ(video.handler, "MJPG");
    EXPECT_EQ(video.compression, "MJPG");
    EXPECT_EQ(video.width, static_cast<uint32_t>(bounds.right - bounds.left));
    EXPECT_EQ(video.height, static_cast<uint32_t>(bounds.bottom - bounds.top));
    EXPECT_EQ(video.rate * 1000 / video.scale, 12000u);
    EXPECT_EQ(video.microsecondsPerFrame, 83333u);
    ASSERT_EQ(video.pictures.size(), 8u);
    ASSERT_EQ(video.index.size(), 8u);
    for (size_t i = 0; i < 8; i++)
    {
        EXPECT_EQ(video.index[i].code, "00dc") << i;
        EXPECT_EQ(video.index[i].flags, 0x10u) << i;
        EXPECT_EQ(video.index[i].offset, video.pictureOffsets[i]) << i;
        EXPECT_EQ(video.index[i].size, video.pictures[i].size()) << i;
        // The picture is the frame drawn over black, near as JPEG keeps it.
        std::vector<uint8_t> rgb;
        LibraryJpegDecode(video.pictures[i], rgb);
        ASSERT_EQ(rgb.size(), size_t(video.width) * video.height * 3) << i;
        CFrame expected;
        expected.Create(video.width, video.height, 24);
        expected.Fill(CColor(0, 0, 0, 255));
        expected.SetUpperLeftOffset(bounds.left, bounds.top);
        expected.BlitAt(loading->GetFrame(static_cast<uint32_t>(i)), 0, 0, &GetBlitNormal());
        // Against the frame as drawn, and against it with red and blue
        // swapped, which a wrong channel order would match instead.
        int64_t total = 0, swapped = 0;
        for (int32_t y = 0; y < static_cast<int32_t>(video.height); y++)
            for (int32_t x = 0; x < static_cast<int32_t>(video.width); x++)
            {
                const uint32_t pixel = ReadPixel(expected, x, y);
                const uint8_t* got = &rgb[(size_t(y) * video.width + size_t(x)) * 3];
                for (int32_t c = 0; c < 3; c++)
                {
                    total += std::abs(int32_t(got[c]) - int32_t(pixel >> (16 - 8 * c) & 0xFF));
                    swapped += std::abs(int32_t(got[2 - c]) - int32_t(pixel >> (16 - 8 * c) & 0xFF));
                }
            }
        const double pixels = double(video.width) * video.height * 3;
        EXPECT_LE(double(total) / pixels, 7.0) << i;
        EXPECT_GE(double(swapped) / pixels, 20.0) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(session.Folder() + "AVIs/Resources/-Loading"));
    const std::string kept = session.ReadFile("AVIs/Resources/-Loading.avi");

    std::filesystem::remove_all(session.Folder() + "AVIs");
    session.AddFile("AVIs", "a file where the folder would be");
    ChooseFileMenuRow(session, window, "Save As AVI");
    const std::string refusal = TakeMessage(session, title);
    EXPECT_EQ(title, "AVI Not Saved");
    EXPECT_EQ(refusal, "The video could not be saved in \"AVIs/Resources/-Loading.avi\": the folder \"AVIs\" could "
                       "not be made (File exists).");

    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(kept.empty());
}

// "Loss Less 2" and "JPEG Quality 2" of the generated "Splash" change the
// ".Frame" file written at once: lossy at 80 as generated, lossless when
// ticked, and lossy but smaller at a quality of 30 typed in. Each choice
// stays, in the window and in the object file, beside the picture's other
// options as generated.
TEST(PictureStorageSession, TheStorageOptionsChangeTheFrameFileWritten)
{
    ScopedMessageBoxCapture boxes;
    CGameSessionDriver session;
    StartEditorAtRoundOne(session, "wait 5000\nquit\n");
    const std::string frameFile = "Data/Cache/Resources/Splash.Frame";
    const std::string lossyAt80 = session.ReadFile(frameFile);
    ASSERT_EQ(StoredKind(lossyAt80), 0);
    CStandAloneFrameList& frames = GetFrameList();
    auto* splash = static_cast<CStandAloneFrame*>(frames.GetByName("Splash"));
    ASSERT_NE(splash, nullptr);
    CPropertyWindow* window = OpenFromListBrowser(session, &frames, "Splash");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetObject(), splash);

    auto* lossless = static_cast<CheckBoxPropertyEditor<BitFlagProperty>*>(
        FindOpenPropertyEditor(splash, splash->GetClassInfo()->FindProperty("Loss Less 2"), 0));
    ASSERT_NE(lossless, nullptr);
    window->ShowEditor(lossless);
    RunPasses(session, 2);
    ClickAt(session, CentreOf(lossless->GetCheckBox()), kLeftButton);
    const std::string losslessFile = session.ReadFile(frameFile);
    EXPECT_EQ(StoredKind(losslessFile), 1);
    EXPECT_GT(losslessFile.size(), lossyAt80.size());
    const std::string options = session.ReadFile("Data/Resources/Splash.txt");
    EXPECT_NE(options.find("Loss Less 2=1"), std::string::npos) << options;
    EXPECT_NE(options.find("Run Length Encode=0"), std::string::npos) << options;

    // The change rebuilt the window: its editors are new.
    window = GetOpenPropertyWindow();
    ASSERT_NE(window, nullptr);
    auto* ticked = static_cast<CheckBoxPropertyEditor<BitFlagProperty>*>(
        FindOpenPropertyEditor(splash, splash->GetClassInfo()->FindProperty("Loss Less 2"), 0));
    ASSERT_NE(ticked, nullptr);
    EXPECT_NE(ticked->GetCheckBox()->GetChecked(), 0);
    // Lossy again, then at the quality typed.
    window->ShowEditor(ticked);
    RunPasses(session, 2);
    ClickAt(session, CentreOf(ticked->GetCheckBox()), kLeftButton);
    EXPECT_TRUE(session.ReadFile(frameFile) == lossyAt80);
    ASSERT_TRUE(TypeIntoNumberEditor(session, splash, "JPEG Quality 2", "30"));
    const std::string lossyAt30 = session.ReadFile(frameFile);
    EXPECT_EQ(StoredKind(lossyAt30), 0);
    EXPECT_LT(lossyAt30.size(), lossyAt80.size());
    EXPECT_EQ(splash->GetJpegQuality(), 30u);
    EXPECT_NE(session.ReadFile("Data/Resources/Splash.txt").find("JPEG Quality 2=30"), std::string::npos);

    Tap(session, 0, kEscapeScan);
    session.ShutDown();
    EXPECT_TRUE(boxes.Boxes().empty());
}
