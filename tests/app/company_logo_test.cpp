/*
 * Checks the start-up company logo from files on disk to pixels on a fake screen. Each test writes
 * its resources into a temporary data folder, loads the interface libraries from it, and then
 * either shows the logo through a slide show or draws an overlay reference into a frame. The
 * libraries, the settings and the screen are shared by the whole process, so the fixture puts them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/app/interface_libraries.h"
#include "engine/core/color/color.h"
#include "engine/core/files/file_sink.h"
#include "engine/core/files/stream.h"
#include "engine/core/lists/resource_ref.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/fonts/font_file_list.h"
#include "engine/graphics/fonts/font_library.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/font_strip_files.h"
#include "tests/support/pictures/font_test_folder.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/quick_slide_shows.h"

namespace {

// The start-up's interface libraries and company logo over a data folder,
// on a fake 800 x 600 16-bit screen whose clock moves on every reading.
class CompanyLogoTest : public FontTestFolder
{
protected:
    void SetUp() override
    {
        FontTestFolder::SetUp();
        // The first test expects exactly one font file, so the list must not carry over entries
        // from an earlier folder.
        ForgetFontFileList();
        m_PreviousSettings = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName(Absolute("Game.CFG").c_str());
        uint32_t width = 800;
        uint32_t height = 600;
        ASSERT_TRUE(GetScreenFrame()->SetScreenMode(width, height, 16, 16));
    }

    // The screen is released while m_Display still exists, since members are destroyed only after
    // TearDown. The libraries are emptied so that the next test loads its own resources.
    void TearDown() override
    {
        GetScreenFrame()->ReleaseDirectDraw();
        GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
        GetFontLibrary().DeleteAllItems();
        GetFrameOverlayLibrary().DeleteAllItems();
        GetFrameList().DeleteAllItems();
        FontTestFolder::TearDown();
    }

    // Binary mode writes the bytes as given, so the "\r\n" endings in a resource text reach the
    // file unchanged on any platform. The subfolder must already exist, because an ofstream does
    // not create one.
    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(Absolute("Data/" + name), std::ios::binary) << text;
    }

    std::string m_PreviousSettings;
    FakeDisplayDevice m_Display;
    ScopedQuickSlideShows m_QuickSlideShows;
};

} // namespace

TEST_F(CompanyLogoTest, LogoIsShownCentredWithItsOverlayText)
{
    WriteCompanyLogo(Absolute("Data"));
    InitInterfaceLibraries();
    EXPECT_EQ(GetFontFileList().GetCount(), 1u);
    CSlideShow show;
    ShowCompanyLogo(&show);
    ASSERT_NE(show.GetCurrentSlide(), nullptr);
    const CFrame& slide = *show.GetCurrentSlide()->frame;
    // The overlay went onto a copy of the library's picture.
    EXPECT_TRUE(show.GetCurrentSlide()->owned);
    // Centring a 320 x 200 picture on 800 x 600 gives (800 - 320) / 2 = 240 and (600 - 200) / 2 =
    // 200.
    EXPECT_EQ(show.GetDestinationRect().left, 240);
    EXPECT_EQ(show.GetDestinationRect().top, 200);

    // The screen shows the slide, pixel for pixel, and the text's ink.
    uint32_t inked = 0;
    // The corner pixel stands for the background, so the text must not reach it: the ink count
    // takes in every pixel that differs from it.
    const uint32_t background = ReadPixel(slide, 0, 0);
    for (int32_t y = 0; y < 200; y++)
    {
        for (int32_t x = 0; x < 320; x++)
        {
            // An ASSERT ends the test at the first wrong pixel, where an EXPECT could report up to
            // 320 x 200 = 64,000 of them.
            ASSERT_EQ(ReadScreenPixel(240 + x, 200 + y), ReadPixel(slide, x, y)) << x << "," << y;
            inked += ReadPixel(slide, x, y) != background ? 1 : 0;
        }
    }
    // Three 13-pixel strokes of the strip's ink.
    EXPECT_EQ(inked, 3u * 13u);
    // Column 239 lies just left of the slide and must stay black.
    EXPECT_EQ(ReadScreenPixel(239, 200), 0u);
}

TEST_F(CompanyLogoTest, WithoutALogoNothingIsShown)
{
    WriteLogoFont(Absolute("Data"));
    InitInterfaceLibraries();
    CSlideShow show;
    // Taken after the libraries load, so only flips made by ShowCompanyLogo itself would change
    // the count.
    const int flips = m_Display.flips;
    ShowCompanyLogo(&show);
    EXPECT_EQ(show.GetCurrentSlide(), nullptr);
    EXPECT_EQ(m_Display.flips, flips);
}

TEST_F(CompanyLogoTest, OverlayReferenceDrawsTheSetOnItsPicture)
{
    WriteCompanyLogo(Absolute("Data"));
    InitInterfaceLibraries();
    CFrameOverlayLibrary& overlays = GetFrameOverlayLibrary();
    const int32_t index = overlays.Find("CompanyLogo", -1);
    ASSERT_GE(index, 0);
    std::unique_ptr<CResourceRef> reference(overlays.GetReferenceFactory()(&overlays, index));
    CRect bounds;
    reference->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 320);
    EXPECT_EQ(bounds.bottom - bounds.top, 200);
    CFrame target;
    target.Create(400, 300, 16);
    reference->Draw(&target, CPoint{10, 20});
    // The picture's top left corner lands on (10, 20), so that pixel is painted while its left
    // neighbour keeps the frame's zero.
    EXPECT_NE(ReadPixel(target, 10, 20), 0u);
    EXPECT_EQ(ReadPixel(target, 9, 20), 0u);
    reference->Update(0.5f);
    reference->GetBounds(bounds);
    EXPECT_EQ(bounds.right - bounds.left, 320);
}

TEST_F(CompanyLogoTest, OverlayReferenceWithoutPicturesDrawsNothing)
{
    // The options block is empty, so the overlay names no picture to measure or draw.
    WriteText("Resources/Lonely.FOO", "CFrameOverlayOptions\r\n{\r\n}\r\n");
    InitInterfaceLibraries();
    CFrameOverlayLibrary& overlays = GetFrameOverlayLibrary();
    std::unique_ptr<CResourceRef> reference(overlays.GetReferenceFactory()(&overlays, 0));
    CRect bounds;
    reference->GetBounds(bounds);
    EXPECT_LT(bounds.right, CResourceRef::kNoPictureEdge);
    CFrame target;
    target.Create(40, 30, 16);
    reference->Draw(&target, CPoint{0, 0});
    EXPECT_TRUE(EveryPixelIs(target, 0));
}
