#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/blit/types/blit_normal.h"
#include "engine/core/color/color.h"
#include "engine/core/files/stream.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/stand_alone_frame_list.h"
#include "game/frontend/controller/screenshot_files.h"
#include "game/frontend/menus/main_menu_options.h"
#include "game/playfield/round/playfield_hooks.h"
#include "tests/support/sessions/held_menu_session.h"

namespace {

const char* const kPicture = "channelm.jpg";
const CColor kPictureColour(200, 40, 40, 255);
const CColor kTargetColour(10, 90, 200, 255);

class LogoSession
{
public:
    LogoSession()
        : m_Session(10)
    {
    }

    // A loose 60 x 20 picture beside the program, of one colour.
    void PutPicture()
    {
        CFrame picture;
        picture.Create(60, 20, 32);
        picture.Fill(kPictureColour);
        ASSERT_TRUE(WriteScreenshotFile((Folder() + kPicture).c_str(), picture));
    }

    void PutBytes(const std::string& bytes) { m_Session.Driver().AddFile(kPicture, bytes); }
    void RemovePicture() { std::filesystem::remove(Folder() + kPicture); }

private:
    const std::string& Folder() { return m_Session.Driver().Folder(); }

    CHeldMenuSession m_Session;
};

bool Near(const CColor& a, const CColor& b)
{
    auto close = [](uint8_t p, uint8_t q) { return std::abs(int32_t{p} - int32_t{q}) <= 12; };
    return close(a.m_Red, b.m_Red) && close(a.m_Green, b.m_Green) && close(a.m_Blue, b.m_Blue);
}

CColor PixelOf(const CFrame& frame, int32_t x, int32_t y)
{
    CColor colour;
    EXPECT_TRUE(frame.GetPixel(x, y, colour)) << x << "," << y;
    return colour;
}

// Options with the shipped filler and, when asked, the shipped overlay.
void UseShippedArt(CMainMenuOptions& options, bool overlay)
{
    options.m_ChannelLogoFiller = GetFrameList().Find("Main Menu/Channel Logo Filler", -1);
    options.m_ChannelLogoOverlay = overlay ? GetFrameList().Find("Main Menu/Channel Logo Overlay", -1) : -1;
    ASSERT_GE(options.m_ChannelLogoFiller, 0);
    ASSERT_TRUE(!overlay || options.m_ChannelLogoOverlay >= 0);
}

// A frame of the display's depth holding exactly what the frame shows.
void CopyOf(const CFrame& source, CFrame& copy)
{
    copy.Create(static_cast<uint32_t>(source.GetWidth()), static_cast<uint32_t>(source.GetHeight()),
                GetDisplayBitDepth());
    copy.BlitAt(const_cast<CFrame*>(&source), 0, 0, &GetBlitNormal());
}

} // namespace

// A loose picture is centred on a logo of the filler's size, the overlay
// drawn over it; the logo is composed once and drawn at its position.
TEST(ChannelLogo, ALoosePictureIsCentredOnTheFillersSizeUnderTheOverlay)
{
    LogoSession session;
    session.PutPicture();
    CMainMenuOptions bare;
    UseShippedArt(bare, false);
    CFrame* logo = bare.GetChannelLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetWidth(), 120);
    EXPECT_EQ(logo->GetHeight(), 48);
    for (const CPoint inside : {CPoint{30, 14}, CPoint{89, 14}, CPoint{30, 33}, CPoint{89, 33}, CPoint{60, 24}})
        EXPECT_TRUE(Near(PixelOf(*logo, inside.x, inside.y), kPictureColour)) << inside.x << "," << inside.y;
    for (const CPoint outside : {CPoint{29, 14}, CPoint{30, 13}, CPoint{90, 33}, CPoint{89, 34}})
        EXPECT_FALSE(Near(PixelOf(*logo, outside.x, outside.y), kPictureColour)) << outside.x << "," << outside.y;

    // The overlay lies over the picture: the logo is the bare one with the
    // overlay drawn over it, and differs from it somewhere.
    CMainMenuOptions overlaid;
    UseShippedArt(overlaid, true);
    CFrame* withOverlay = overlaid.GetChannelLogo();
    ASSERT_NE(withOverlay, nullptr);
    CFrame expected;
    CopyOf(*logo, expected);
    expected.BlitAt(GetFrameList().GetItemObject(static_cast<uint32_t>(overlaid.m_ChannelLogoOverlay)), 0, 0,
                    &GetBlitNormal());
    int32_t changedByOverlay = 0;
    for (int32_t y = 0; y < 48; y++)
        for (int32_t x = 0; x < 120; x++)
        {
            EXPECT_EQ(withOverlay->GetPixelValue(x, y), expected.GetPixelValue(x, y)) << x << "," << y;
            changedByOverlay += withOverlay->GetPixelValue(x, y) != logo->GetPixelValue(x, y) ? 1 : 0;
        }
    EXPECT_GT(changedByOverlay, 0);

    // Composed once: the picture gone, the logo stays as it was.
    session.RemovePicture();
    EXPECT_EQ(overlaid.GetChannelLogo(), withOverlay);
    EXPECT_EQ(bare.GetChannelLogo(), logo);
    EXPECT_TRUE(Near(PixelOf(*bare.GetChannelLogo(), 60, 24), kPictureColour));

    // Drawn at "Channel Logo Position".
    bare.m_ChannelLogoPosition = CPoint{486, 519};
    CFrame target;
    target.Create(800, 600, GetDisplayBitDepth());
    target.Fill(kTargetColour);
    bare.DrawChannelLogo(target);
    EXPECT_TRUE(Near(PixelOf(target, 486 + 60, 519 + 24), kPictureColour));
    EXPECT_EQ(target.GetPixelValue(486 + 5, 519 + 5), logo->GetPixelValue(5, 5));
    EXPECT_TRUE(Near(PixelOf(target, 485, 519), kTargetColour));
    EXPECT_TRUE(Near(PixelOf(target, 486, 518), kTargetColour));
    EXPECT_TRUE(Near(PixelOf(target, 486 + 120, 519 + 47), kTargetColour));
}

// A picture that does not decode is as good as none: the filler shows.
TEST(ChannelLogo, ADamagedPictureLeavesTheFiller)
{
    LogoSession session;
    session.PutBytes(std::string("\xFF\xD8\xFF\xE0 not the rest of a picture", 30));
    CMainMenuOptions options;
    UseShippedArt(options, false);
    CFrame* logo = options.GetChannelLogo();
    ASSERT_NE(logo, nullptr);
    CFrame filler;
    CopyOf(*GetFrameList().GetItemObject(static_cast<uint32_t>(options.m_ChannelLogoFiller)), filler);
    ASSERT_EQ(logo->GetWidth(), filler.GetWidth());
    ASSERT_EQ(logo->GetHeight(), filler.GetHeight());
    for (int32_t y = 0; y < filler.GetHeight(); y++)
        for (int32_t x = 0; x < filler.GetWidth(); x++)
            EXPECT_EQ(logo->GetPixelValue(x, y), filler.GetPixelValue(x, y)) << x << "," << y;
}

// The logo's size: the filler's; without a filler the picture's own; with
// neither there is no logo and nothing is drawn.
TEST(ChannelLogo, WithoutAFillerThePictureGivesTheSizeAndWithNeitherThereIsNoLogo)
{
    LogoSession session;
    session.PutPicture();
    CMainMenuOptions pictureOnly;
    pictureOnly.m_ChannelLogoFiller = -1;
    pictureOnly.m_ChannelLogoOverlay = -1;
    CFrame* logo = pictureOnly.GetChannelLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetWidth(), 60);
    EXPECT_EQ(logo->GetHeight(), 20);
    EXPECT_TRUE(Near(PixelOf(*logo, 0, 0), kPictureColour));
    EXPECT_TRUE(Near(PixelOf(*logo, 59, 19), kPictureColour));

    session.RemovePicture();
    CMainMenuOptions neither;
    neither.m_ChannelLogoFiller = -1;
    neither.m_ChannelLogoOverlay = -1;
    EXPECT_EQ(neither.GetChannelLogo(), nullptr);
    CFrame target;
    target.Create(800, 600, GetDisplayBitDepth());
    target.Fill(kTargetColour);
    neither.DrawChannelLogo(target);
    for (const CPoint point : {CPoint{486, 519}, CPoint{500, 530}, CPoint{0, 0}})
        EXPECT_TRUE(Near(PixelOf(target, point.x, point.y), kTargetColour)) << point.x << "," << point.y;
}

// The playfield's background draw reaches the logo of "Main Menu Options"
// through its hook: the shipped filler and overlay at "Channel Logo
// Position".
TEST(ChannelLogo, ThePlayfieldDrawsTheMenusLogoThroughItsHook)
{
    LogoSession session;
    CMainMenuOptions& options = GetMainMenuOptions();
    CFrame* logo = options.GetChannelLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetWidth(), 120);
    EXPECT_EQ(logo->GetHeight(), 48);
    CFrame target;
    target.Create(800, 600, GetDisplayBitDepth());
    target.Fill(kTargetColour);
    GetPlayfieldHooks().DrawChannelLogo(&target);
    const CPoint at = options.m_ChannelLogoPosition;
    for (const CPoint point : {CPoint{0, 0}, CPoint{60, 24}, CPoint{119, 47}})
        EXPECT_EQ(target.GetPixelValue(at.x + point.x, at.y + point.y), logo->GetPixelValue(point.x, point.y))
            << point.x << "," << point.y;
    EXPECT_TRUE(Near(PixelOf(target, at.x - 1, at.y), kTargetColour));
}
