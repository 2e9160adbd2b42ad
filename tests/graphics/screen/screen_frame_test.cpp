/*
 * Tests the screen against a fake display that counts fills, flips, locks and releases and can be
 * told to fail at a chosen step. The fake is not passed to the screen: declaring one is enough for
 * the screen to use it, so tests that loop over cases declare a new display before each new screen
 * and release the screen before both go. Setting a mode comes first in most tests, because it
 * reads the settings file, builds the surfaces and clears them. Counts are then reset, so that
 * what follows is measured alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/screen_blit_types.h"
#include "engine/core/color/color.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/frame_pixels.h"

namespace {

// A screen over the fake display, with the game settings file in a
// temporary folder.
class ScreenFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file is moved to a temporary folder because setting a mode writes the
        // colour setting back. The old name is kept for TearDown to restore, since the settings
        // object is shared.
        InitPixelFormatTables("Palettes", "GamePalette");
        m_PreviousSettings = GetGeneralSettings().GetFileName();
        m_SettingsFile = m_Temp.Path() + "Game.CFG";
        GetGeneralSettings().SetFileName(m_SettingsFile.c_str());
    }

    void TearDown() override
    {
        m_Screen.ReleaseDirectDraw();
        GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
    }

    // SetScreenMode takes the size by reference and overwrites it with the mode chosen, or with
    // zeros on failure. Keeping the size in members lets a test read that answer afterwards.
    bool SetMode(uint32_t width, uint32_t height, int32_t depth = 16)
    {
        m_Width = width;
        m_Height = height;
        return m_Screen.SetScreenMode(m_Width, m_Height, depth, depth);
    }

    void SetModes(const std::vector<std::pair<uint32_t, uint32_t>>& sizes, uint32_t bits = 16)
    {
        std::vector<DisplayMode> modes;
        for (const auto& size : sizes)
            modes.push_back({size.first, size.second, bits});
        m_Display.SetModes(modes);
    }

    // A windowed screen, reached as the player does: full screen first.
    void SetWindowed(int32_t desktopBits)
    {
        m_Display.SetDesktopBitsPerPixel(desktopBits);
        ASSERT_TRUE(SetMode(800, 600));
        m_Screen.SetFullScreen(false);
        ASSERT_FALSE(m_Screen.IsFullScreen());
    }

    // Reads one pixel in a lock of its own, so it must be called while the screen is unlocked.
    uint32_t BackPixel(int32_t x, int32_t y)
    {
        m_Screen.LockBackBuffer();
        const uint32_t value = ReadPixel(m_Screen, x, y);
        m_Screen.UnlockBackBuffer();
        return value;
    }

    ScopedTempFolder m_Temp;
    std::string m_SettingsFile;
    std::string m_PreviousSettings;
    // The display is declared before the screen, so it is destroyed after it.
    FakeDisplayDevice m_Display;
    CScreenFrame m_Screen;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
};

// ---- modes

TEST_F(ScreenFrame, ARequestTakesTheFirstOfferedModeAtLeastAsLarge)
{
    // The list is deliberately out of order. 1280 x 1024 is offered first and would hold 800 x
    // 600, but the modes are searched from small to large, so 1024 x 768 wins.
    SetModes({{1280, 1024}, {640, 480}, {1024, 768}});
    ASSERT_TRUE(SetMode(800, 600));
    EXPECT_EQ(m_Width, 1024u);
    EXPECT_EQ(m_Height, 768u);
    EXPECT_EQ(m_Screen.GetWidth(), 1024);
    EXPECT_EQ(m_Screen.GetBitsPerPixel(), 16);

    // No mode is large enough, so the request fails, the size comes back as zeros and the earlier
    // screen is gone too.
    EXPECT_FALSE(SetMode(1600, 1200));
    EXPECT_EQ(m_Width, 0u);
    EXPECT_EQ(m_Height, 0u);
    EXPECT_EQ(m_Screen.GetWidth(), 0);
}

TEST_F(ScreenFrame, OnlyFourByThreeAndFiveByFourModesOfTheDepthAreKeptSortedOnce)
{
    // Four sizes survive. 1280 x 720 has another shape, 639 x 480 and 640 x 479 miss the exact
    // ratio by one pixel, 1024 x 768 has the wrong depth, and the second 800 x 600 is a duplicate.
    std::vector<DisplayMode> modes = {
        {1280, 720, 16}, {1280, 1024, 16}, {800, 600, 16},  {640, 480, 16},  {800, 600, 16},
        {639, 480, 16},  {640, 479, 16},   {1024, 768, 32}, {1152, 864, 16},
    };
    m_Display.SetModes(modes);
    ASSERT_TRUE(SetMode(640, 480));
    const uint32_t expected[][2] = {{640, 480}, {800, 600}, {1152, 864}, {1280, 1024}};
    ASSERT_EQ(m_Screen.GetModeCount(), 4u);
    for (uint32_t i = 0; i < 4; i++)
    {
        EXPECT_EQ(m_Screen.GetMode(i).width, expected[i][0]);
        EXPECT_EQ(m_Screen.GetMode(i).height, expected[i][1]);
    }
}

TEST_F(ScreenFrame, TheHundredAndFirstAcceptableModeIsDropped)
{
    std::vector<DisplayMode> modes;
    // Steps of 4 and 3 keep each size at exactly four by three. The loop runs from 0 to 100 and so
    // offers 101 different modes, the last being 1040 x 780.
    for (uint32_t i = 0; i <= 100; i++)
        modes.push_back({640 + 4 * i, 480 + 3 * i, 16});
    m_Display.SetModes(modes);
    ASSERT_TRUE(SetMode(640, 480));
    ASSERT_EQ(m_Screen.GetModeCount(), CScreenFrame::MAX_MODES);
    EXPECT_EQ(m_Screen.GetMode(99).width, 640u + 4 * 99);
    uint32_t width = 640 + 4 * 100;
    uint32_t height = 480 + 3 * 100;
    // The dropped mode would have been the one to hold this size; the largest kept is 1036 x 777,
    // so the choice fails and gives zeros.
    m_Screen.ChooseMode(width, height);
    EXPECT_EQ(width, 0u);
}

TEST_F(ScreenFrame, TheStandardListIsAskedForFirstThenAnyList)
{
    m_Display.Fail(FakeDisplayDevice::ENUMERATE_STANDARD_MODES);
    EXPECT_TRUE(SetMode(800, 600));
    // The standard list is still failing here, so now neither list can be read. Another size is
    // asked for because a repeated request keeps its surfaces.
    m_Display.Fail(FakeDisplayDevice::ENUMERATE_MODES);
    EXPECT_FALSE(SetMode(1024, 768));
}

TEST_F(ScreenFrame, ARepeatedRequestKeepsTheSurfaces)
{
    ASSERT_TRUE(SetMode(800, 600));
    EXPECT_TRUE(m_Screen.IsInVideoMemory());
    m_Display.ResetCounts();
    ASSERT_TRUE(SetMode(800, 600));
    // The same size and depth again builds no new chain and releases nothing. The video memory
    // flag is not carried over, though: it reads false after the second request.
    EXPECT_TRUE(m_Display.flipChainRequests.empty());
    EXPECT_EQ(m_Display.releases, 0);
    EXPECT_FALSE(m_Screen.IsInVideoMemory());
}

TEST_F(ScreenFrame, TheFlipChainFallsBackToOneBackBufferThenOutOfVideoMemory)
{
    struct Case
    {
        // Each pair is a number of back buffers and whether video memory is asked for. The order
        // tried is two in video memory, one in video memory, then one outside it.
        std::vector<std::pair<uint32_t, bool>> failing;
        bool set;
        uint32_t backBuffers;
        bool videoMemory;
    };
    const Case cases[] = {
        {{}, true, 2, true},
        {{{2, true}}, true, 1, true},
        {{{2, true}, {1, true}}, true, 1, false},
        {{{2, true}, {1, true}, {1, false}}, false, 0, false},
    };
    for (const Case& c : cases)
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        for (const auto& chain : c.failing)
            display.FailFlipChain(chain.first, chain.second);
        uint32_t width = 800, height = 600;
        EXPECT_EQ(screen.SetScreenMode(width, height, 16, 16), c.set);
        if (c.set)
        {
            EXPECT_EQ(screen.GetBackBufferCount(), c.backBuffers);
            EXPECT_EQ(screen.IsInVideoMemory(), c.videoMemory);
        }
        // Each failing chain costs one request and the one that works adds another. In the last
        // case three requests fail and no fourth is made.
        EXPECT_EQ(display.flipChainRequests.size(), c.failing.size() + (c.set ? 1 : 0));
        screen.ReleaseDirectDraw();
    }
}

TEST_F(ScreenFrame, AFailureAtAnyStepLeavesNoSurfaces)
{
    for (FakeDisplayDevice::Step step : {FakeDisplayDevice::CREATE, FakeDisplayDevice::COOPERATIVE_LEVEL,
                                         FakeDisplayDevice::DISPLAY_MODE, FakeDisplayDevice::LOCK})
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        display.Fail(step);
        uint32_t width = 800, height = 600;
        EXPECT_FALSE(screen.SetScreenMode(width, height, 16, 16)) << step;
        EXPECT_EQ(width, 0u);
        // IsModeSet stays true after a failed request, so it does not tell whether there are
        // surfaces to draw on.
        EXPECT_TRUE(screen.IsModeSet());
        // The display is made to work again before the calls below, so their zero counts show that
        // the screen itself holds back, not that the display refused.
        display.Fail(step, false);
        display.ResetCounts();
        EXPECT_FALSE(screen.Present());
        screen.LockBackBuffer();
        EXPECT_EQ(screen.GetPixels(), nullptr);
        // One opaque and one translucent fill are tried because they take different ways: the
        // first is done by the display, the second by drawing in a lock.
        screen.FillRect(CRect{0, 0, 10, 10}, CColor(255, 0, 0, 255));
        screen.FillRect(CRect{0, 0, 10, 10}, CColor(255, 0, 0, 128));
        screen.Clear();
        screen.ClearAllBuffers();
        EXPECT_EQ(display.fills, 0);
        EXPECT_EQ(display.flips, 0);
        EXPECT_EQ(display.lockAttempts, 0);
    }
}

TEST_F(ScreenFrame, AFreshModeClearsAndPresentsEverySurface)
{
    ASSERT_TRUE(SetMode(800, 600));
    // Two back buffers and the front one make three surfaces, so four rounds of clearing and
    // flipping leave none with old contents.
    EXPECT_EQ(m_Display.fills, 4);
    EXPECT_EQ(m_Display.flips, 4);
    EXPECT_EQ(m_Display.window, nullptr);
}

// ---- windowed

TEST_F(ScreenFrame, WindowedTakesTheDesktopsDepth)
{
    SetWindowed(32);
    EXPECT_EQ(m_Screen.GetBitsPerPixel(), 32);
    EXPECT_EQ(m_Screen.GetBackBufferCount(), 0u);
    EXPECT_EQ(m_Screen.GetWidth(), 800);
    // The depth first asked for is remembered: going back to full screen returns to 16 bits and a
    // chain with two back buffers, where the window had 32 bits and none.
    m_Screen.SetFullScreen(true);
    EXPECT_EQ(m_Screen.GetBitsPerPixel(), 16);
    EXPECT_EQ(m_Screen.GetBackBufferCount(), 2u);
}

TEST_F(ScreenFrame, DesktopsDeepEnoughForTheRequestedDepthAreAccepted)
{
    // Each pair is the depth asked for, then the depth of the desktop. The desktop may be deeper
    // than the request, but not shallower.
    const int32_t accepted[][2] = {{16, 16}, {16, 24}, {16, 32}, {24, 24}, {24, 32}, {32, 32}, {8, 16}};
    for (const auto& pair : accepted)
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        display.SetDesktopBitsPerPixel(pair[1]);
        uint32_t width = 800, height = 600;
        ASSERT_TRUE(screen.SetScreenMode(width, height, 16, 16));
        screen.ReleaseDirectDraw();
        // The windowed flag is set only by the full-screen switch.
        screen.SetFullScreen(false);
        // The size is set again because the first request may have changed it.
        width = 800;
        height = 600;
        EXPECT_TRUE(screen.SetScreenMode(width, height, pair[0], pair[0])) << pair[0] << " on " << pair[1];
        screen.ReleaseDirectDraw();
    }
}

TEST_F(ScreenFrame, AWindowedScreenDeeperThanTheDesktopIsFatal)
{
    // The statement runs in a child process that is expected to exit, so what it does to the
    // display and screen does not reach this one. The first request, at 16 bits, fits the 24-bit
    // desktop; the last, at 32 bits, does not.
    EXPECT_EXIT(
        {
            m_Display.SetDesktopBitsPerPixel(24);
            SetMode(800, 600);
            m_Screen.SetFullScreen(false);
            SetMode(800, 600, 32);
        },
        testing::ExitedWithCode(255),
        "BAD SCREEN MODE.*You are trying run in 32 bit windowed mode\\.  You must set your screen 24 bit, "
        "millions of colors, before running this application\\.");
}

TEST_F(ScreenFrame, ASwitchThatCannotSetTheModeIsFatal)
{
    // The failure is set after the full-screen mode has worked, so that the switch to a window is
    // the step that meets it.
    EXPECT_EXIT(
        {
            SetMode(800, 600);
            m_Display.Fail(FakeDisplayDevice::WINDOWED_SURFACES);
            m_Screen.SetFullScreen(false);
        },
        testing::ExitedWithCode(255), "FATAL ERROR.*Couldn't set the screen full screen\\.");
}

// ---- packing

TEST_F(ScreenFrame, TheLegacyColourSettingSwapsTheSixteenBitPackingAndIsWrittenBack)
{
    // A green mask of 0x7E0 has six bits and 0x3E0 has five. A setting other than zero turns the
    // packing round: with setting 1, a display reporting six green bits is used as 5-5-5, and one
    // reporting five as 5-6-5. The setting is written back as 0 or 1, so 7 becomes 1.
    struct Case
    {
        int32_t setting;
        uint32_t greenMask;
        bool fiveSixFive;
        int32_t written;
    };
    const Case cases[] = {
        {0, 0x7E0, true, 0}, {1, 0x7E0, false, 1}, {7, 0x7E0, false, 1}, {0, 0x3E0, false, 0}, {1, 0x3E0, true, 1}};
    for (const Case& c : cases)
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        display.SetReportedGreenMask(c.greenMask);
        // Written before the mode is set, because that is when the screen reads it.
        WriteSettingInt(m_SettingsFile.c_str(), "Options", "Use Legacy Color Mode", c.setting);
        uint32_t width = 800, height = 600;
        ASSERT_TRUE(screen.SetScreenMode(width, height, 16, 16));
        EXPECT_EQ(screen.IsFiveSixFive(), c.fiveSixFive) << c.setting << " " << c.greenMask;
        EXPECT_EQ(display.fiveFiveFive, !c.fiveSixFive);
        EXPECT_EQ(ReadSettingInt(m_SettingsFile.c_str(), "Options", "Use Legacy Color Mode", -1), c.written);
        screen.ReleaseDirectDraw();
    }
}

// The look of a picture scaled to a window of another size: smooth unless
// the player asks for whole-number scaling, at every depth.
TEST_F(ScreenFrame, TheIntegerScalingSettingChoosesTheLookOfAScaledPicture)
{
    const struct
    {
        // Null stands for a missing setting. A number other than zero turns whole-number scaling
        // on; a word that is not a number counts as off.
        const char* setting;
        bool integerScaling;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"5", true}, {"sharp", false}};
    for (const auto& c : cases)
        for (int32_t depth : {16, 32})
        {
            FakeDisplayDevice display;
            CScreenFrame screen;
            // The file is removed for both depths, since setting the mode writes to it and so
            // creates it again.
            if (c.setting == nullptr)
                std::remove(m_SettingsFile.c_str());
            else
                WriteSettingString(m_SettingsFile.c_str(), "Options", "Use Integer Scaling", c.setting);
            uint32_t width = 800, height = 600;
            ASSERT_TRUE(screen.SetScreenMode(width, height, depth, depth));
            EXPECT_EQ(display.integerScaling, c.integerScaling) << (c.setting ? c.setting : "absent") << " " << depth;
            screen.ReleaseDirectDraw();
        }
}

// ---- drawing

TEST_F(ScreenFrame, OpaqueFillsWriteTheScreensOwnPixelValue)
{
    // Pure red is 0xF800 in 5-6-5 and 0x7C00 in 5-5-5. At 32 bits the alpha takes the top byte, so
    // the colour with alpha 4 is stored as 0x04010203: it is written as it stands, not blended
    // with the black below.
    struct Case
    {
        int32_t desktopBits;
        bool legacy;
        CColor colour;
        uint32_t value;
    };
    const Case cases[] = {
        {16, false, CColor(255, 0, 0, 255), 0xF800}, {16, true, CColor(255, 0, 0, 255), 0x7C00},
        {24, false, CColor(1, 2, 3, 255), 0x010203}, {32, false, CColor(1, 2, 3, 255), 0xFF010203},
        {32, false, CColor(1, 2, 3, 4), 0x04010203},
    };
    for (const Case& c : cases)
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        WriteSettingInt(m_SettingsFile.c_str(), "Options", "Use Legacy Color Mode", c.legacy ? 1 : 0);
        display.SetDesktopBitsPerPixel(c.desktopBits);
        uint32_t width = 800, height = 600;
        ASSERT_TRUE(screen.SetScreenMode(width, height, 16, 16));
        // Full screen uses the 16 bits asked for; the switch to a window is what brings in the
        // desktop depth of the case.
        screen.SetFullScreen(false);
        display.ResetCounts();
        screen.FillRect(CRect{10, 10, 20, 20}, c.colour);
        // Opaque colours go to the display; others are drawn in a lock.
        const bool opaque = c.colour.m_Alpha == 255;
        EXPECT_EQ(display.fills, opaque ? 1 : 0);
        EXPECT_EQ(display.locks, opaque ? 0 : 1);
        screen.LockBackBuffer();
        EXPECT_EQ(ReadPixel(screen, 10, 10), c.value) << c.desktopBits;
        // The pixel just left of the rectangle is still black, so the fill begins exactly at its
        // left edge.
        EXPECT_EQ(ReadPixel(screen, 9, 10), 0u);
        screen.UnlockBackBuffer();
        screen.ReleaseDirectDraw();
    }
}

TEST_F(ScreenFrame, AnOpaqueFillOutsideTheScreenDoesNothing)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Display.ResetCounts();
    // The rectangle starts at 800, one past the last column, so nothing is left of it after
    // clipping and the display is not asked to fill.
    m_Screen.FillRect(CRect{800, 0, 900, 600}, CColor(255, 0, 0, 255));
    EXPECT_EQ(m_Display.fills, 0);
}

TEST_F(ScreenFrame, AnOpaqueFillOnALockedScreenUnlocksAroundTheFillAndLocksAgain)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Screen.LockBackBuffer();
    m_Display.ResetCounts();
    m_Screen.Fill(CColor(0, 0, 255, 255));
    // The display does the fill with the surface unlocked. The screen therefore gives up the
    // caller's lock and takes a new one, and a pixel pointer from before the fill belongs to the
    // ended lock.
    EXPECT_EQ(m_Display.unlocks, 1);
    EXPECT_EQ(m_Display.fills, 1);
    EXPECT_EQ(m_Display.locks, 1);
    ASSERT_TRUE(m_Screen.IsLocked());
    // The bottom right pixel shows that the fill covers the whole screen; 0x001F is full blue in
    // 5-6-5.
    EXPECT_EQ(ReadPixel(m_Screen, 799, 599), 0x001Fu);
    m_Screen.UnlockBackBuffer();
}

TEST_F(ScreenFrame, ATranslucentFillOnAnUnlockedScreenLocksAndUnlocksOnce)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Display.ResetCounts();
    m_Screen.FillRect(CRect{0, 0, 4, 4}, CColor(255, 255, 255, 128));
    // Blending is drawn in a lock, which the fill takes and gives back by itself when the caller
    // holds none.
    EXPECT_EQ(m_Display.locks, 1);
    EXPECT_EQ(m_Display.unlocks, 1);
    EXPECT_EQ(m_Display.fills, 0);
    EXPECT_FALSE(m_Screen.IsLocked());
    EXPECT_NE(BackPixel(1, 1), 0u);
}

TEST_F(ScreenFrame, AHeldLockServesManyDrawingCalls)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Display.ResetCounts();
    m_Screen.LockBackBuffer();
    m_Screen.SetPixel(1, 1, CColor(255, 255, 255, 255));
    m_Screen.DrawLine(0, 5, 10, 5, CColor(255, 255, 255, 255));
    CColor read;
    EXPECT_TRUE(m_Screen.GetPixel(1, 1, read));
    m_Screen.UnlockBackBuffer();
    // Writing a pixel, drawing a line and reading a pixel all use the lock already held, so the
    // total stays at one.
    EXPECT_EQ(m_Display.locks, 1);
    EXPECT_EQ(m_Display.unlocks, 1);
    EXPECT_EQ(read.m_Rgb565, 0xFFFF);
}

TEST_F(ScreenFrame, AfterAHundredFailedLocksDrawingDoesNothing)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Display.Fail(FakeDisplayDevice::LOCK);
    m_Display.ResetCounts();
    m_Screen.LockBackBuffer();
    // One call to LockBackBuffer tries a hundred times before giving up. It then leaves the screen
    // unlocked with no pixels, which callers must check for before writing directly.
    EXPECT_EQ(m_Display.lockAttempts, 100);
    EXPECT_EQ(m_Screen.GetPixels(), nullptr);
    EXPECT_FALSE(m_Screen.IsLocked());

    CFrame source;
    source.Create(8, 8, 16);
    FillWithCounting(source);
    EXPECT_FALSE(m_Screen.BlitAt(&source, 0, 0, &GetBlitNormal()));
    m_Screen.SetPixel(0, 0, CColor(255, 255, 255, 255));
    m_Screen.DrawLine(0, 0, 5, 5, CColor(255, 255, 255, 255));
    m_Screen.FillRect(CRect{0, 0, 4, 4}, CColor(255, 255, 255, 128));
    CColor read;
    EXPECT_FALSE(m_Screen.GetPixel(0, 0, read));
    // No lock was gained, so none may be given back.
    EXPECT_EQ(m_Display.unlocks, 0);
    // Locking works again from here, so the pixel can be read to show that none of the calls above
    // changed it.
    m_Display.Fail(FakeDisplayDevice::LOCK, false);
    EXPECT_EQ(BackPixel(0, 0), 0u);
}

TEST_F(ScreenFrame, LostSurfacesAreRestoredBlackByTheNextLock)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Screen.Fill(CColor(255, 255, 255, 255));
    m_Display.LoseSurfaces();
    m_Display.ResetCounts();
    m_Screen.LockBackBuffer();
    ASSERT_TRUE(m_Screen.IsLocked());
    EXPECT_EQ(m_Display.restores, 1);
    // The white fill was lost with the surfaces. The lock that restores them also clears them, so
    // drawing starts from black.
    EXPECT_EQ(ReadPixel(m_Screen, 0, 0), 0u);
    m_Screen.UnlockBackBuffer();
}

// ---- brightness

TEST_F(ScreenFrame, NormalBlitsOntoSixteenBitsAreSwappedByTheBrightnessAndPacking)
{
    // Above 1 the amount is the excess times 128, below 1 the shortfall times 255, both cut to
    // whole numbers: 1.1 gives 12 and 0.9 gives 25. Dividing by 8 gives the step for five-bit
    // channels and by 4 for six-bit ones, so 12 adds 1 to red and blue and 3 to green. At 1.02 the
    // amount is 2, too small for either step, and the pixel stays as it was.
    struct Case
    {
        bool legacy;
        float brightness;
        uint32_t expected; // of the source pixel 0x8410 (16, 32, 16)
        CBlitScreenAmount* amountType;
        int32_t amount;
    };
    const Case cases[] = {
        {false, 1.02f, 0x8410, nullptr, 0},
        {false, 0.98f, 0x83F0, &GetBlitDarken565(), 5}, // k5 0, k6 1: (16, 31, 16)
        {false, 0.0f, 0x0000, &GetBlitDarken565(), 255},
        {false, 1.1f, 0x8C71, &GetBlitBrighten565(), 12}, // k5 1, k6 3: (17, 35, 17)
        {true, 1.0f, 0x4210, nullptr, 0},
        {true, 1.1f, 0x4631, &GetBlitBrighten555(), 12}, // plain: (17, 17, 17)
        {true, 0.9f, 0x35AD, &GetBlitDarken555(), 25},   // k5 3: (13, 13, 13), plain
    };
    CFrame source;
    source.Create(1, 1, 16);
    WritePixel(source, 0, 0, 0x8410);
    for (const Case& c : cases)
    {
        FakeDisplayDevice display;
        CScreenFrame screen;
        WriteSettingInt(m_SettingsFile.c_str(), "Options", "Use Legacy Color Mode", c.legacy ? 1 : 0);
        uint32_t width = 800, height = 600;
        ASSERT_TRUE(screen.SetScreenMode(width, height, 16, 16));
        // The brightness is set before the blit because the normal blit is exchanged for a
        // darkening or brightening one while drawing.
        screen.SetBrightness(c.brightness);
        // One pixel is drawn plainly whatever the form.
        ASSERT_TRUE(screen.BlitAt(&source, 3, 0, &GetBlitNormal()));
        screen.LockBackBuffer();
        EXPECT_EQ(ReadPixel(screen, 3, 0), c.expected) << c.brightness << " " << c.legacy;
        screen.UnlockBackBuffer();
        if (c.amountType)
        {
            // The blit type is a shared object, so the amount left in it by the blit can be read
            // here.
            EXPECT_EQ(c.amountType->GetAmount(), c.amount) << c.brightness;
        }
        screen.ReleaseDirectDraw();
    }
}

TEST_F(ScreenFrame, BrightnessNeverGoesBelowZero)
{
    // No mode is set in this test; brightness and fade are kept without any surfaces.
    m_Screen.SetBrightness(-1.0f);
    EXPECT_EQ(m_Screen.GetBrightness(), 0.0f);
    m_Screen.SetBrightness(1.5f);
    m_Screen.SetFadeFactor(0.5f);
    // The fade factor scales the brightness: 1.5 x 0.5 = 0.75.
    EXPECT_FLOAT_EQ(m_Screen.GetFadeBrightness(), 0.75f);
}

// ---- presenting and fades

TEST_F(ScreenFrame, TheBufferIndexRunsOverTheChainAndStaysAtZeroWindowed)
{
    ASSERT_TRUE(SetMode(800, 600));
    // Setting the mode has already presented several times, so the index is first brought round to
    // zero.
    while (m_Screen.GetCurrentBufferIndex() != 0)
        ASSERT_TRUE(m_Screen.Present());
    std::vector<uint32_t> indices;
    for (int32_t i = 0; i < 4; i++)
    {
        indices.push_back(m_Screen.GetCurrentBufferIndex());
        ASSERT_TRUE(m_Screen.Present());
    }
    // Two back buffers and the front one make three positions, so the fourth reading is zero
    // again.
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 0}));
    m_Screen.SetFullScreen(false);
    for (int32_t i = 0; i < 3; i++)
    {
        EXPECT_TRUE(m_Screen.Present());
        EXPECT_EQ(m_Screen.GetCurrentBufferIndex(), 0u);
    }
}

TEST_F(ScreenFrame, AFullScreenPresentNeedsTheLockReleasedAndAWorkingFlip)
{
    ASSERT_TRUE(SetMode(800, 600));
    const uint32_t index = m_Screen.GetCurrentBufferIndex();
    m_Screen.LockBackBuffer();
    // A lock still held makes the present fail, so drawing code must unlock first.
    EXPECT_FALSE(m_Screen.Present());
    m_Screen.UnlockBackBuffer();
    m_Display.Fail(FakeDisplayDevice::FLIP);
    EXPECT_FALSE(m_Screen.Present());
    // The index moves on after a successful flip; neither of the two failures changed it.
    EXPECT_EQ(m_Screen.GetCurrentBufferIndex(), index);
}

TEST_F(ScreenFrame, AFadeOutHoldsBlackThenFadesInByItself)
{
    // Fades to black over one second, holds it for five, and does not block. The single update of
    // one second below therefore ends exactly at black.
    m_Screen.FadeOut(1.0f, 5.0f, 0);
    m_Screen.UpdateFade(1.0f);
    EXPECT_EQ(m_Screen.GetFadeFactor(), 0.0f);
    int32_t blackSteps = 0;
    // The limit of 1000 steps stops the test from hanging if the fade does not move.
    while (m_Screen.GetFadeFactor() == 0.0f && blackSteps < 1000)
    {
        m_Screen.UpdateFade(1.0f / 60.0f);
        blackSteps++;
    }
    // Five seconds are 300 steps, and one more lifts the factor above zero.
    EXPECT_NEAR(blackSteps, 301, 2);
    // Counting starts at one because the step that ended the loop above was already the first of
    // the fade in.
    int32_t fadeSteps = 1;
    while (m_Screen.GetFadeFactor() != 1.0f && fadeSteps < 1000)
    {
        EXPECT_GT(m_Screen.GetFadeFactor(), 0.0f);
        EXPECT_LT(m_Screen.GetFadeFactor(), 1.0f);
        m_Screen.UpdateFade(1.0f / 60.0f);
        fadeSteps++;
    }
    EXPECT_NEAR(fadeSteps, 60, 2);
    EXPECT_EQ(m_Screen.GetFadeFactor(), 1.0f);
    m_Screen.UpdateFade(1.0f / 60.0f);
    EXPECT_EQ(m_Screen.GetFadeFactor(), 1.0f);
}

// The count is not set back between fades, so time runs forward through both passes of the test
// below.
int64_t s_FakeNanoseconds = 0;

// Ten milliseconds pass with every reading.
int64_t AdvancingClock()
{
    s_FakeNanoseconds += 10000000;
    return s_FakeNanoseconds;
}

// A blocking fade redraws the picture it holds until it ends; over a back
// buffer that cannot be locked it holds none, and only runs its time out.
TEST_F(ScreenFrame, ABlockingFadeRunsItsTimeOutRedrawingThePictureItCouldHold)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Screen.Fill(CColor(255, 255, 255, 255));
    for (bool lockable : {true, false})
    {
        SCOPED_TRACE(lockable);
        m_Display.Fail(FakeDisplayDevice::LOCK, !lockable);
        m_Display.ResetCounts();
        // The false clock replaces the real one for the length of the fade and is put back at
        // once, so later tests see real time.
        NanosecondClock previous = SetNanosecondClock(AdvancingClock);
        m_Screen.FadeIn(0.5f, 1);
        SetNanosecondClock(previous);
        EXPECT_EQ(m_Screen.GetFadeFactor(), 1.0f);
        // Half a second at ten milliseconds a reading makes 50 rounds, each with a flip. The count
        // is the same when no picture could be held.
        EXPECT_NEAR(m_Display.flips, 50, 2);
        if (lockable)
        {
            DisplayPicture picture;
            ASSERT_TRUE(m_Display.GetLastPresented(picture));
            // The low byte of the eleventh pixel in the first row: the last frame shown is white
            // at full strength.
            EXPECT_EQ(picture.pixels[2 * 10], 0xFF);
        }
    }
}

TEST_F(ScreenFrame, APaletteIsMadeTheScreensOwnAndUploadedBrightened)
{
    m_Display.SetPaletteAvailable(true);
    ASSERT_TRUE(SetMode(800, 600));
    EXPECT_EQ(m_Display.paletteUploads, 1);
    EXPECT_EQ(m_Display.lastPalette[3 * 200], 200);
    CColorTable palette;
    palette.SetKind(CColorTable::PALETTE);
    palette.SetEntry(0, 10, 10, 10);
    palette.SetEntry(1, 250, 100, 0);
    m_Screen.SetBrightness(1.5f);
    // Together with the first upload, made when the mode was set, this brings the total to two;
    // setting the brightness uploaded nothing by itself.
    m_Screen.ApplyPalette(&palette);
    ASSERT_NE(m_Screen.GetPalette(), nullptr);
    uint8_t red, green, blue;
    m_Screen.GetPalette()->GetEntry(0, red, green, blue);
    // Entry 0 was given as 10 and reads back as 0, so the screen's own copy is not a plain copy of
    // the palette passed in.
    EXPECT_EQ(red, 0);
    m_Screen.GetPalette()->GetEntry(255, red, green, blue);
    EXPECT_EQ(blue, 255);
    // Blue, green, red bytes, each lifted by (1.5 - 1) x 128.
    EXPECT_EQ(m_Display.paletteUploads, 2);
    // Entry 1 was red 250, green 100, blue 0. Adding 64 gives blue 64 and green 164, while red
    // would be 314 and stops at 255. Entry 0 is lifted as well, from 0 to 64, though the stored
    // palette keeps its 0.
    EXPECT_EQ(m_Display.lastPalette[3], 64);
    EXPECT_EQ(m_Display.lastPalette[4], 164);
    EXPECT_EQ(m_Display.lastPalette[5], 255);
    EXPECT_EQ(m_Display.lastPalette[0], 64);
}

TEST_F(ScreenFrame, ReleasingTwiceIsHarmless)
{
    ASSERT_TRUE(SetMode(800, 600));
    m_Screen.ReleaseDirectDraw();
    m_Screen.ReleaseDirectDraw();
    EXPECT_FALSE(m_Screen.Present());
    // As after a failed request, IsModeSet stays true without any surfaces.
    EXPECT_TRUE(m_Screen.IsModeSet());
}

} // namespace
