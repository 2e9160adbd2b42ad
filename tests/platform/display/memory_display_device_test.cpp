/*
 * Drives an in-memory display device through its set-up, drawing, presenting, loss and release,
 * and checks what each call answers and which pixels result. Set-up is ordered: create,
 * cooperative level, then either a display mode and a flip chain for full screen or windowed
 * surfaces at the desktop's depth. The fixture's helpers run those steps. Pictures are told apart
 * by the first byte of the surface: a marker is written under a lock and shown by a flip, then
 * read back from the next back surface or from the last presented picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/pictures/fake_display_device.h"

namespace {

WindowHandle const NO_WINDOW = nullptr;

// A display with a mode set: full screen with a flip chain, or windowed.
class MemoryDisplay : public testing::Test
{
protected:
    // The chain has one surface more than backBuffers, because the shown one counts too. A failed
    // ASSERT returns from this helper alone, so the calling test still runs on.
    void SetFullScreen(uint32_t width, uint32_t height, uint32_t bits, uint32_t backBuffers)
    {
        ASSERT_TRUE(m_Display.Create());
        ASSERT_TRUE(m_Display.SetCooperativeLevel(NO_WINDOW, true));
        ASSERT_TRUE(m_Display.SetDisplayMode({width, height, bits}));
        ASSERT_TRUE(m_Display.CreateFlipChain(backBuffers, true));
    }

    // No display mode is set here: the surfaces take the desktop's depth, so a test that needs a
    // certain depth sets it before calling this.
    void SetWindowed(uint32_t width, uint32_t height)
    {
        ASSERT_TRUE(m_Display.Create());
        ASSERT_TRUE(m_Display.SetCooperativeLevel(NO_WINDOW, false));
        ASSERT_TRUE(m_Display.CreateWindowedSurfaces(width, height));
    }

    // Draws a marker into the back surface's first byte and presents.
    void PresentMarker(uint8_t marker)
    {
        DisplayLock lock;
        ASSERT_TRUE(m_Display.LockBackSurface(lock));
        lock.pixels[0] = marker;
        // The unlock has to come before the flip, which is refused while the back surface is
        // locked.
        m_Display.UnlockBackSurface();
        ASSERT_TRUE(m_Display.Flip());
    }

    uint8_t BackMarker()
    {
        // Zeroed first, so that a refused lock which leaves it alone gives null pixels and the
        // marker 0xFF instead of a read through a stray pointer. EXPECT is used because ASSERT
        // cannot return from a function with a result.
        DisplayLock lock = {};
        EXPECT_TRUE(m_Display.LockBackSurface(lock));
        const uint8_t marker = lock.pixels ? lock.pixels[0] : 0xFF;
        m_Display.UnlockBackSurface();
        return marker;
    }

    uint8_t ShownMarker()
    {
        DisplayPicture picture = {};
        EXPECT_TRUE(m_Display.GetLastPresented(picture));
        return picture.pixels ? picture.pixels[0] : 0xFF;
    }

    // Googletest builds a new fixture for each test, so each one starts with a device that has not
    // been created.
    FakeDisplayDevice m_Display;
};

TEST_F(MemoryDisplay, OffersTheSameSevenSizesAtSixteenTwentyFourAndThirtyTwoBits)
{
    ASSERT_TRUE(m_Display.Create());
    std::vector<DisplayMode> modes;
    ASSERT_TRUE(m_Display.EnumerateModes(true, modes));
    ASSERT_EQ(modes.size(), 21u);
    const uint32_t sizes[7][2] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                  {1280, 960}, {1280, 1024}, {1600, 1200}};
    // The modes run through all sizes at one depth before the next depth: mode 8 is size 1
    // (800x600) at 16 + 8 * 1 = 24 bits.
    for (size_t i = 0; i < modes.size(); ++i)
    {
        EXPECT_EQ(modes[i].width, sizes[i % 7][0]);
        EXPECT_EQ(modes[i].height, sizes[i % 7][1]);
        EXPECT_EQ(modes[i].bitsPerPixel, 16u + 8u * static_cast<uint32_t>(i / 7));
    }
}

TEST_F(MemoryDisplay, EachStepNeedsTheOneBefore)
{
    std::vector<DisplayMode> modes;
    EXPECT_FALSE(m_Display.EnumerateModes(true, modes));
    EXPECT_FALSE(m_Display.SetCooperativeLevel(NO_WINDOW, true));
    ASSERT_TRUE(m_Display.Create());
    EXPECT_FALSE(m_Display.SetDisplayMode({800, 600, 16}));
    ASSERT_TRUE(m_Display.SetCooperativeLevel(NO_WINDOW, true));
    EXPECT_FALSE(m_Display.CreateFlipChain(2, true));
    // Neither a height of 601 nor a depth of 8 bits is among the offered modes, and the refusals
    // leave the device ready for a valid mode.
    EXPECT_FALSE(m_Display.SetDisplayMode({800, 601, 16}));
    EXPECT_FALSE(m_Display.SetDisplayMode({800, 600, 8}));
    ASSERT_TRUE(m_Display.SetDisplayMode({800, 600, 16}));
    EXPECT_FALSE(m_Display.CreateWindowedSurfaces(800, 600));
    // One or two back buffers are accepted. The later request for one is refused because a chain
    // already exists.
    EXPECT_FALSE(m_Display.CreateFlipChain(0, true));
    EXPECT_FALSE(m_Display.CreateFlipChain(3, true));
    ASSERT_TRUE(m_Display.CreateFlipChain(2, true));
    EXPECT_FALSE(m_Display.CreateFlipChain(1, true));
    EXPECT_FALSE(m_Display.CreatePalette());
}

struct SurfaceCase
{
    uint32_t width;
    uint32_t height;
    uint32_t bits;
    // Bytes from one row to the next, with the width rounded up to a multiple of eight pixels: 801
    // becomes 808, times 2 bytes is 1616; 37 becomes 40, times 4 is 160.
    int32_t pitch;
};

TEST_F(MemoryDisplay, SurfacesRoundTheirPitchToEightPixelsAndStartOn64ByteBoundaries)
{
    const SurfaceCase cases[] = {
        {640, 480, 16, 1280}, {800, 600, 24, 2400}, {1152, 864, 32, 4608}, {801, 600, 16, 1616}, {37, 5, 32, 160},
    };
    for (const SurfaceCase& c : cases)
    {
        FakeDisplayDevice display;
        display.SetDesktopBitsPerPixel(static_cast<int32_t>(c.bits));
        ASSERT_TRUE(display.Create());
        ASSERT_TRUE(display.SetCooperativeLevel(NO_WINDOW, false));
        ASSERT_TRUE(display.CreateWindowedSurfaces(c.width, c.height));
        DisplayLock lock;
        ASSERT_TRUE(display.LockBackSurface(lock));
        EXPECT_EQ(lock.pitch, c.pitch) << c.width;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(lock.pixels) % 64, 0u);
        DisplayPixelFormat format;
        ASSERT_TRUE(display.GetPixelFormat(format));
        EXPECT_EQ(format.bitsPerPixel, c.bits);
        EXPECT_EQ(format.greenMask, c.bits == 16 ? 0x7E0u : 0xFF00u);
    }
}

TEST_F(MemoryDisplay, ABackBufferHoldsThePictureOfAsManyPresentsAgoAsTheChainHasSurfaces)
{
    SetFullScreen(640, 480, 16, 2);
    // Five frames take the chain past a full round. After frames 1 and 2 the next surface is still
    // undrawn and reads 0; after frame 3 it is the first surface again, holding 1.
    for (uint8_t frame = 1; frame <= 5; ++frame)
    {
        PresentMarker(frame);
        EXPECT_EQ(ShownMarker(), frame);
        // Three surfaces: the next back buffer was last drawn two frames
        // before this one.
        EXPECT_EQ(BackMarker(), frame >= 2 ? frame - 2 : 0) << int(frame);
    }
}

TEST_F(MemoryDisplay, OneBackBufferAlternatesTwoSurfaces)
{
    SetFullScreen(640, 480, 32, 1);
    for (uint8_t frame = 1; frame <= 4; ++frame)
    {
        PresentMarker(frame);
        // With two surfaces the next back buffer is the one shown just before, so after frame 1 it
        // is still undrawn and reads 0.
        EXPECT_EQ(BackMarker(), frame - 1);
    }
}

TEST_F(MemoryDisplay, ALockedSurfaceCannotBeLockedAgainFilledOrFlipped)
{
    SetFullScreen(640, 480, 16, 2);
    DisplayLock lock;
    ASSERT_TRUE(m_Display.LockBackSurface(lock));
    DisplayLock second;
    EXPECT_FALSE(m_Display.LockBackSurface(second));
    EXPECT_FALSE(m_Display.FillBackSurface({0, 0, 1, 1}, 1));
    EXPECT_FALSE(m_Display.Flip());
    m_Display.UnlockBackSurface();
    // The refused calls leave nothing behind: once unlocked, the same flip succeeds.
    EXPECT_TRUE(m_Display.Flip());
}

struct FillCase
{
    uint32_t bits;
    uint32_t value;
    // The expected bytes of one pixel in memory order, one for each 8 bits of depth.
    std::vector<uint8_t> bytes;
};

TEST_F(MemoryDisplay, FillsWriteTheRawValueLowByteFirstClippedToTheSurface)
{
    const FillCase cases[] = {
        {16, 0xF800, {0x00, 0xF8}},
        {16, 0x7F7F, {0x7F, 0x7F}},
        {24, 0x010203, {0x03, 0x02, 0x01}},
        {24, 0x7F7F7F, {0x7F, 0x7F, 0x7F}},
        {32, 0x04010203, {0x03, 0x02, 0x01, 0x04}},
        {32, 0x7F7F7F7F, {0x7F, 0x7F, 0x7F, 0x7F}},
    };
    for (const FillCase& c : cases)
    {
        FakeDisplayDevice display;
        display.SetDesktopBitsPerPixel(static_cast<int32_t>(c.bits));
        ASSERT_TRUE(display.Create());
        ASSERT_TRUE(display.SetCooperativeLevel(NO_WINDOW, false));
        ASSERT_TRUE(display.CreateWindowedSurfaces(20, 10));
        // Clipped to the 20 by 10 surface, this leaves columns 18 and 19 of rows 8 and 9.
        ASSERT_TRUE(display.FillBackSurface({18, 8, 40, 40}, c.value));
        // Right edges are exclusive, so a rectangle starting at column 20 has nothing left after
        // clipping, and the fill answers false.
        EXPECT_FALSE(display.FillBackSurface({20, 0, 30, 10}, c.value));
        DisplayLock lock;
        ASSERT_TRUE(display.LockBackSurface(lock));
        const size_t bytesPerPixel = c.bits / 8;
        // Row 7 and column 17 lie just outside the fill and must still be zero, which catches a
        // fill that starts too early.
        for (int32_t y = 7; y < 10; ++y)
            for (int32_t x = 17; x < 20; ++x)
            {
                const uint8_t* pixel = lock.pixels + y * lock.pitch + static_cast<size_t>(x) * bytesPerPixel;
                const bool inside = x >= 18 && y >= 8;
                for (size_t i = 0; i < bytesPerPixel; ++i)
                    EXPECT_EQ(pixel[i], inside ? c.bytes[i] : 0) << c.bits << " " << x << "," << y;
            }
        // Past the last pixel of a row, the padding stays untouched.
        EXPECT_EQ(lock.pixels[9 * lock.pitch + 20 * bytesPerPixel], 0);
    }
}

TEST_F(MemoryDisplay, LostSurfacesRefuseEverythingUntilRestoredBlack)
{
    SetFullScreen(640, 480, 16, 2);
    // Three presents mark all three surfaces, so a zero read after the restore cannot come from a
    // surface that was still undrawn.
    PresentMarker(7);
    PresentMarker(7);
    PresentMarker(7);
    m_Display.LoseSurfaces();
    EXPECT_TRUE(m_Display.IsLost(DisplaySurfaceKind::PRIMARY));
    EXPECT_TRUE(m_Display.IsLost(DisplaySurfaceKind::BACK));
    DisplayLock lock;
    EXPECT_FALSE(m_Display.LockBackSurface(lock));
    EXPECT_FALSE(m_Display.Flip());
    EXPECT_FALSE(m_Display.FillBackSurface({0, 0, 1, 1}, 1));

    // In a flip chain, restoring the primary brings the back buffers with it. The last presented
    // picture can be read at once, without a new present, and is black too.
    ASSERT_TRUE(m_Display.Restore(DisplaySurfaceKind::PRIMARY));
    EXPECT_FALSE(m_Display.IsLost(DisplaySurfaceKind::BACK));
    EXPECT_EQ(BackMarker(), 0);
    EXPECT_EQ(ShownMarker(), 0);
}

TEST_F(MemoryDisplay, AWindowedBackSurfaceIsRestoredOnItsOwn)
{
    SetWindowed(64, 64);
    ASSERT_TRUE(m_Display.FillBackSurface({0, 0, 64, 64}, 0xFFFF));
    m_Display.LoseSurfaces();
    // Unlike in a flip chain, the windowed back surface stays lost until it is restored by its own
    // call.
    ASSERT_TRUE(m_Display.Restore(DisplaySurfaceKind::PRIMARY));
    EXPECT_TRUE(m_Display.IsLost(DisplaySurfaceKind::BACK));
    ASSERT_TRUE(m_Display.Restore(DisplaySurfaceKind::BACK));
    EXPECT_EQ(BackMarker(), 0);
}

TEST_F(MemoryDisplay, WindowedPresentsShowTheOneSurfaceAndCannotFlip)
{
    m_Display.SetDesktopBitsPerPixel(32);
    SetWindowed(100, 50);
    DisplayPicture picture;
    EXPECT_FALSE(m_Display.GetLastPresented(picture));
    EXPECT_FALSE(m_Display.Flip());
    // Set after the surfaces exist but before the present, the flag is still carried by the
    // presented picture, even at 32 bits.
    m_Display.SetFiveFiveFive(true);
    ASSERT_TRUE(m_Display.PresentWindowed());
    ASSERT_TRUE(m_Display.GetLastPresented(picture));
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 50);
    EXPECT_EQ(picture.bitsPerPixel, 32);
    // 100 pixels round up to 104, times 4 bytes.
    EXPECT_EQ(picture.pitch, 416);
    EXPECT_TRUE(picture.fiveFiveFive);
}

TEST_F(MemoryDisplay, AFullScreenChainCannotPresentIntoAWindow)
{
    SetFullScreen(800, 600, 24, 1);
    EXPECT_FALSE(m_Display.PresentWindowed());
}

TEST_F(MemoryDisplay, AfterReleaseEveryCallAnswersFalseAndReleasingAgainIsHarmless)
{
    SetFullScreen(800, 600, 16, 2);
    m_Display.Release();
    m_Display.Release();
    DisplayLock lock;
    DisplayPixelFormat format;
    DisplayPicture picture;
    std::vector<DisplayMode> modes;
    EXPECT_FALSE(m_Display.LockBackSurface(lock));
    EXPECT_FALSE(m_Display.Flip());
    EXPECT_FALSE(m_Display.FillBackSurface({0, 0, 1, 1}, 0));
    EXPECT_FALSE(m_Display.GetPixelFormat(format));
    EXPECT_FALSE(m_Display.GetLastPresented(picture));
    EXPECT_FALSE(m_Display.EnumerateModes(true, modes));
    EXPECT_FALSE(m_Display.SetCooperativeLevel(NO_WINDOW, true));
    // Release returns the device to its state before creation, so the set-up can begin again from
    // the first step.
    EXPECT_TRUE(m_Display.Create());
}

} // namespace
