/*
 * Drives the SDL display device from window creation to the pixels shown. A picture goes from a
 * locked or filled back surface through Flip (full screen) or PresentWindowed into the window, and
 * is read back through the window's renderer to be compared with SDL's conversion, the scaler's
 * output or an earlier reading. The calls run in one order: Create, cooperative level, mode and
 * flip chain or windowed surfaces, then drawing and presenting. Other tests measure what a present
 * copies or sends, and take the window or the whole video system away under the device.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/display/display_device.h"
#include "engine/platform/display/picture_placement.h"
#include "engine/platform/display/picture_scaler.h"
#include "engine/platform/display/sdl_display_device.h"
#include "engine/platform/display/window_placement.h"
#include "tests/support/pictures/fnv1a.h"
#include "tests/support/sessions/leak_check_pause.h"

namespace {

// The headless video driver with one window, as the program makes it.
class SdlDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = CreateHiddenWindow("Vantrell Pellucine", 800, 600);
        ASSERT_NE(m_Window, nullptr) << SDL_GetError();
    }

    // The device lets go of what it holds while SDL still runs; SDL_Quit then destroys the window.
    // Tests that release the device or quit SDL themselves come through here again, so both calls
    // have to bear repeating.
    void TearDown() override
    {
        m_Display.Release();
        SDL_Quit();
    }

    // Takes the device through the full screen calls on whatever window m_Window holds at that
    // moment, so a test that replaces the window has to store the new one first. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void SetFullScreen(uint32_t bits)
    {
        ASSERT_TRUE(m_Display.Create());
        ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, true));
        ASSERT_TRUE(m_Display.SetDisplayMode({800, 600, bits}));
        ASSERT_TRUE(m_Display.CreateFlipChain(2, true));
    }

    WindowHandle m_Window = nullptr;
    SdlDisplayDevice m_Display;
};

TEST_F(SdlDisplay, TheWindowIsMadeHiddenAtItsSizeAndCannotBeResized)
{
    EXPECT_FALSE(IsWindowShown(m_Window));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(m_Window), "Vantrell Pellucine");
    EXPECT_EQ(SDL_GetWindowFlags(m_Window) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(CreateHiddenWindow("none", 0, 600), nullptr);
}

TEST_F(SdlDisplay, AFullScreenModeShowsTheWindowOverTheWholeDisplay)
{
    ASSERT_TRUE(m_Display.Create());
    ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, true));
    EXPECT_TRUE(IsWindowFullScreen(m_Window));
    ASSERT_TRUE(m_Display.SetDisplayMode({800, 600, 16}));
    // Setting the mode leaves the window hidden; it appears once the flip chain is made.
    EXPECT_FALSE(IsWindowShown(m_Window));
    ASSERT_TRUE(m_Display.CreateFlipChain(2, true));
    EXPECT_TRUE(IsWindowShown(m_Window));
}

TEST_F(SdlDisplay, PresentsEveryDepthAndBothSixteenBitPackings)
{
    for (uint32_t bits : {16u, 24u, 32u})
    {
        SetFullScreen(bits);
        for (bool fiveFiveFive : {false, true})
        {
            m_Display.SetFiveFiveFive(fiveFiveFive);
            // The low byte of the fill value is 0xFF and comes first in memory at 16, 24 and 32
            // bits alike, so the single check of pixels[0] below serves every depth and packing.
            ASSERT_TRUE(m_Display.FillBackSurface({0, 0, 800, 600}, 0x00FF00FF));
            EXPECT_TRUE(m_Display.Flip()) << bits << " " << SDL_GetError();
            DisplayPicture picture;
            ASSERT_TRUE(m_Display.GetLastPresented(picture));
            EXPECT_EQ(picture.bitsPerPixel, static_cast<int32_t>(bits));
            EXPECT_EQ(picture.pixels[0], 0xFF);
        }
        m_Display.Release();
    }
}

// The window shows the 16-bit picture in the colours the video system's
// own conversion gives it, pixel for pixel.
TEST_F(SdlDisplay, AWindowedSixteenBitPictureReachesTheWindowInItsOwnColours)
{
    for (bool fiveFiveFive : {false, true})
    {
        ASSERT_TRUE(m_Display.Create());
        ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, false));
        ASSERT_TRUE(m_Display.CreateWindowedSurfaces(800, 600));
        m_Display.SetFiveFiveFive(fiveFiveFive);
        DisplayLock lock;
        ASSERT_TRUE(m_Display.LockBackSurface(lock));
        uint32_t seed = 7;
        for (int32_t y = 0; y < 600; y++)
            for (int32_t x = 0; x < 800; x++)
            {
                seed = seed * 1664525u + 1013904223u;
                reinterpret_cast<uint16_t*>(lock.pixels + y * lock.pitch)[x] = static_cast<uint16_t>(seed >> 16);
            }
        // Copied out while the lock is held, row padding included, so that nothing reads the
        // surface's memory after the unlock; the pitch is kept to find the rows in the copy.
        const std::vector<uint8_t> drawn(lock.pixels, lock.pixels + 600 * lock.pitch);
        const int32_t pitch = lock.pitch;
        m_Display.UnlockBackSurface();
        ASSERT_TRUE(m_Display.PresentWindowed());

        std::vector<uint32_t> expected(800 * 600);
        ASSERT_EQ(SDL_ConvertPixels(800, 600, fiveFiveFive ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565,
                                    drawn.data(), pitch, SDL_PIXELFORMAT_XRGB8888, expected.data(), 800 * 4),
                  0);
        SDL_Renderer* renderer = SDL_GetRenderer(m_Window);
        ASSERT_NE(renderer, nullptr);
        std::vector<uint32_t> shown(800 * 600);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shown.data(), 800 * 4), 0)
            << SDL_GetError();
        // Picture and window are both 800 x 600, so pixels compare one to one with no scaling
        // between. The top byte is masked off because XRGB8888 gives it no meaning.
        for (size_t i = 0; i < shown.size(); i++)
            ASSERT_EQ(shown[i] & 0xFFFFFF, expected[i] & 0xFFFFFF) << fiveFiveFive << " " << i;
        m_Display.Release();
    }
}

// Seeded 16-bit pixels into the back surface, a sprite's square of
// others where asked; answers the picture drawn. The lock says the surface
// changed anywhere, or in the area given alone.
std::vector<uint16_t> DrawSeededPicture(DisplayDevice& display, bool withSprite, const DisplayRect* changing = nullptr)
{
    DisplayLock lock;
    EXPECT_TRUE(changing ? display.LockBackSurfaceToChange(*changing, lock) : display.LockBackSurface(lock));
    std::vector<uint16_t> picture(800 * 600);
    // The seed is the same on each call and advances under the sprite too, so two pictures differ
    // only inside the 40 x 40 square. A caller can therefore declare just that square as changing
    // on a surface that already holds the seeded picture: the other pixels are written again with
    // the values they had.
    uint32_t seed = 21;
    for (int32_t y = 0; y < 600; y++)
        for (int32_t x = 0; x < 800; x++)
        {
            seed = seed * 1664525u + 1013904223u;
            const bool sprite = withSprite && x >= 300 && x < 340 && y >= 200 && y < 240;
            // Sprite values run from 300 * 97 + 200 = 29300 to 339 * 97 + 239 = 33122, so they fit
            // 16 bits without wrapping.
            const uint16_t pixel = static_cast<uint16_t>(sprite ? x * 97 + y : seed >> 16);
            picture[static_cast<size_t>(y) * 800 + x] = pixel;
            reinterpret_cast<uint16_t*>(lock.pixels + y * lock.pitch)[x] = pixel;
        }
    display.UnlockBackSurface();
    return picture;
}

// The window's whole picture, bars and all, as the renderer holds it.
std::vector<uint32_t> ReadWindow(WindowHandle window, int32_t& width, int32_t& height)
{
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    EXPECT_NE(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &width, &height);
    int logicalWidth = 0;
    int logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    // Read outside the logical size, which would leave the bars out.
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    std::vector<uint32_t> shown(static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shown.data(), width * 4), 0)
        << SDL_GetError();
    // Put back because SDL_RenderLogicalToWindow and later drawing go by the renderer's logical
    // size; a reading must leave it as it was.
    SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
    for (uint32_t& pixel : shown)
        pixel = 0xFF000000u | (pixel & 0xFFFFFFu);
    return shown;
}

// The same, when the size is known.
std::vector<uint32_t> ShownWhole(WindowHandle window)
{
    int32_t width = 0;
    int32_t height = 0;
    return ReadWindow(window, width, height);
}

// The picture scaled to the desktop's 1024 x 768 (full screen on the
// headless display) and into a 1920 x 1080 window, in both looks: what
// the window shows is the scaling pass's picture, pinned by its hash; the
// pointer maps through the area it is drawn in; after a sprite moves,
// only its part is scaled again and the window shows the new picture.
TEST_F(SdlDisplay, ThePictureIsScaledToTheWindowInOnePassInEitherLook)
{
    // The hashes pin the picture itself: the expected pixels come from a PictureScaler run in the
    // test, and a change in its output could otherwise move both sides alike and pass.
    const struct
    {
        bool fullScreen;
        bool integerScaling;
        int32_t width, height;
        uint64_t hash, hashAfterSprite;
    } cases[] = {
        {true, false, 1024, 768, 16439936666343525974u, 5419762805737337635u},
        {true, true, 1024, 768, 12200667944293015227u, 15572743753510870499u},
        {false, false, 1920, 1080, 9860618934884096135u, 8271270113596055636u},
        {false, true, 1920, 1080, 15587966923591581371u, 8033991566740651491u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " integer " << c.integerScaling);
        if (!c.fullScreen)
        {
            // The device holds no window here, since each case ends in Release. The full screen
            // cases come first and use the fixture's window.
            SDL_DestroyWindow(m_Window);
            m_Window = CreateHiddenWindow("Vantrell Pellucine", c.width, c.height);
            ASSERT_NE(m_Window, nullptr);
        }
        m_Display.SetIntegerScaling(c.integerScaling);
        if (c.fullScreen)
            SetFullScreen(16);
        else
        {
            ASSERT_TRUE(m_Display.Create());
            ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, false));
            ASSERT_TRUE(m_Display.CreateWindowedSurfaces(800, 600));
        }
        const PicturePlacement placement = PlacePicture(800, 600, c.width, c.height, c.integerScaling);
        PictureScaler scaler;
        scaler.Prepare(800, 600, placement);
        for (bool withSprite : {false, true})
        {
            std::vector<uint16_t> picture = DrawSeededPicture(m_Display, withSprite);
            ASSERT_TRUE(c.fullScreen ? m_Display.Flip() : m_Display.PresentWindowed()) << SDL_GetError();
            int32_t width = 0;
            int32_t height = 0;
            const std::vector<uint32_t> shown = ReadWindow(m_Window, width, height);
            ASSERT_EQ(width, c.width);
            ASSERT_EQ(height, c.height);
            // These words start as zero, while ReadWindow sets the top byte of each word it
            // returns to 0xFF. The two are equal only if Scale writes the whole window, bars
            // included, with that byte set.
            std::vector<uint32_t> expected(shown.size());
            scaler.Scale({reinterpret_cast<const uint8_t*>(picture.data()), 800, 600, 1600, 16, false},
                         {0, 0, width, height}, reinterpret_cast<uint8_t*>(expected.data()), width * 4);
            ASSERT_TRUE(shown == expected);
            EXPECT_EQ(Fnv1a(FNV1A_START, reinterpret_cast<const uint8_t*>(shown.data()), shown.size() * 4),
                      withSprite ? c.hashAfterSprite : c.hash);
        }
        int x = -1;
        int y = -1;
        SDL_RenderLogicalToWindow(SDL_GetRenderer(m_Window), 0.0f, 0.0f, &x, &y);
        EXPECT_EQ(x, placement.area.left);
        EXPECT_EQ(y, placement.area.top);
        // (400, 300) is the middle of the logical 800 x 600 picture and has to land in the middle
        // of the drawn area. One pixel of slack takes up the rounding.
        SDL_RenderLogicalToWindow(SDL_GetRenderer(m_Window), 400.0f, 300.0f, &x, &y);
        EXPECT_NEAR(x, (placement.area.left + placement.area.right) / 2, 1);
        EXPECT_NEAR(y, (placement.area.top + placement.area.bottom) / 2, 1);
        m_Display.Release();
    }
}

// The window keeps what it was shown: a present copies only the parts of
// the picture that changed, none when nothing did, and the whole picture
// again once the window was uncovered. The window's pixels are blackened
// behind the display's back to tell what a present copied.
TEST_F(SdlDisplay, APresentCopiesOnlyWhatChangedUntilTheWindowIsUncovered)
{
    ASSERT_TRUE(m_Display.Create());
    ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, false));
    ASSERT_TRUE(m_Display.CreateWindowedSurfaces(800, 600));
    DrawSeededPicture(m_Display, false);
    ASSERT_TRUE(m_Display.PresentWindowed());
    const std::vector<uint32_t> plain = ShownWhole(m_Window);
    DrawSeededPicture(m_Display, true);
    ASSERT_TRUE(m_Display.PresentWindowed());
    const std::vector<uint32_t> withSprite = ShownWhole(m_Window);
    ASSERT_FALSE(withSprite == plain);

    // The test relies on this surface and the renderer's target being the same pixels: what is
    // filled black through one shows up when the other is read.
    SDL_Surface* window = SDL_GetWindowSurface(m_Window);
    ASSERT_NE(window, nullptr);
    const auto blacken = [&] { ASSERT_EQ(SDL_FillRect(window, nullptr, 0), 0); };
    blacken();
    ASSERT_TRUE(m_Display.PresentWindowed());
    const std::vector<uint32_t> black(plain.size(), 0xFF000000u);
    EXPECT_TRUE(ShownWhole(m_Window) == black);

    // The lock declares a change anywhere, yet only the sprite's square differs from the picture
    // shown before, and only about that much may be copied.
    DrawSeededPicture(m_Display, false);
    ASSERT_TRUE(m_Display.PresentWindowed());
    const std::vector<uint32_t> spriteGone = ShownWhole(m_Window);
    for (int32_t y = 0; y < 600; y++)
        for (int32_t x = 0; x < 800; x++)
        {
            const size_t i = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
            // A ring of ten pixels round the square goes unchecked, so a copy may reach a little
            // past the sprite: (295, 210) may hold either colour, (289, 210) must still be black.
            const bool sprite = x >= 300 && x < 340 && y >= 200 && y < 240;
            if (sprite)
            {
                ASSERT_EQ(spriteGone[i], plain[i]) << x << "," << y;
            }
            else if (x < 290 || x >= 350 || y < 190 || y >= 250)
            {
                ASSERT_EQ(spriteGone[i], 0xFF000000u) << x << "," << y;
            }
        }

    blacken();
    SDL_Event uncovered = {};
    uncovered.type = SDL_WINDOWEVENT;
    uncovered.window.event = SDL_WINDOWEVENT_EXPOSED;
    uncovered.window.windowID = SDL_GetWindowID(m_Window);
    // An answer of 1 means the event was queued, 0 that it was filtered out. The test polls no
    // events itself, so the next present has to learn of this one without that.
    ASSERT_EQ(SDL_PushEvent(&uncovered), 1);
    ASSERT_TRUE(m_Display.PresentWindowed());
    EXPECT_TRUE(ShownWhole(m_Window) == plain);
}

// Full screen with a chain of three surfaces, each drawn whole once: a
// sprite drawn into one surface under a lock for its area alone is shown;
// the next two surfaces, not drawn on, show the picture without it again,
// and the first, shown again unchanged, brings it back.
TEST_F(SdlDisplay, DeclaredChangesShowEverySurfaceOfTheChainAsItIs)
{
    SetFullScreen(16);
    // Call the surfaces 1, 2 and 3. Three draws and flips leave the plain picture in each, with 1
    // as the back surface again, and the sprite goes into 1 alone. The flips in the last loop then
    // show 2 plain, 3 plain and 1 with the sprite.
    for (int32_t i = 0; i < 3; i++)
    {
        DrawSeededPicture(m_Display, false);
        ASSERT_TRUE(m_Display.Flip());
    }
    const std::vector<uint32_t> plain = ShownWhole(m_Window);

    const DisplayRect sprite = {300, 200, 340, 240};
    DrawSeededPicture(m_Display, true, &sprite);
    ASSERT_TRUE(m_Display.Flip());
    const std::vector<uint32_t> spriteShown = ShownWhole(m_Window);
    ASSERT_FALSE(spriteShown == plain);

    for (const std::vector<uint32_t>* expected : {&plain, &plain, &spriteShown})
    {
        ASSERT_TRUE(m_Display.Flip());
        EXPECT_TRUE(ShownWhole(m_Window) == *expected);
    }
}

// Only the parts of the window that changed are handed to the video system
// (on X, the pixels sent to the server): a sprite's square, and nothing for
// a picture like the last one.
TEST_F(SdlDisplay, APresentSendsTheWindowOnlyWhatChanged)
{
    ASSERT_TRUE(m_Display.Create());
    ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, false));
    ASSERT_TRUE(m_Display.CreateWindowedSurfaces(800, 600));
    DrawSeededPicture(m_Display, false);
    ASSERT_TRUE(m_Display.PresentWindowed());
    // The count runs on over all presents, so the later checks take differences. The first present
    // sends 800 * 600 = 480000 pixels; the sprite may add at most 40 * 40 = 1600.
    uint64_t sent = m_Display.GetPixelsSent();
    EXPECT_EQ(sent, 800u * 600u);

    DrawSeededPicture(m_Display, true);
    ASSERT_TRUE(m_Display.PresentWindowed());
    EXPECT_GT(m_Display.GetPixelsSent() - sent, 0u);
    EXPECT_LE(m_Display.GetPixelsSent() - sent, 40u * 40u);
    sent = m_Display.GetPixelsSent();

    // Drawing the same picture again locks and writes the whole surface, and still nothing may be
    // sent. The second present follows no drawing at all.
    DrawSeededPicture(m_Display, true);
    ASSERT_TRUE(m_Display.PresentWindowed());
    ASSERT_TRUE(m_Display.PresentWindowed());
    EXPECT_EQ(m_Display.GetPixelsSent(), sent);
}

TEST_F(SdlDisplay, WindowedPicturesAreSixteenBitInAWindowOfTheScreenSize)
{
    // Going full screen first gives the windowed placement something to undo: it has to leave full
    // screen and also bring the window from 800 x 600 to 640 x 480.
    ASSERT_TRUE(PlaceWindowFullScreen(m_Window));
    ASSERT_TRUE(PlaceWindowWindowed(m_Window, 640, 480));
    EXPECT_FALSE(IsWindowFullScreen(m_Window));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    EXPECT_EQ(m_Display.GetDesktopBitsPerPixel(), 16);
    ASSERT_TRUE(m_Display.Create());
    ASSERT_TRUE(m_Display.SetCooperativeLevel(m_Window, false));
    EXPECT_FALSE(IsWindowFullScreen(m_Window));
    ASSERT_TRUE(m_Display.CreateWindowedSurfaces(640, 480));
    EXPECT_TRUE(IsWindowShown(m_Window));
    DisplayPixelFormat format;
    ASSERT_TRUE(m_Display.GetPixelFormat(format));
    EXPECT_EQ(format.bitsPerPixel, 16u);
    EXPECT_TRUE(m_Display.PresentWindowed());
}

TEST_F(SdlDisplay, WithoutAWindowNoModeCanBeSet)
{
    // Create needs no window; the cooperative level is the first step that takes one, and it
    // refuses null.
    ASSERT_TRUE(m_Display.Create());
    EXPECT_FALSE(m_Display.SetCooperativeLevel(nullptr, true));
}

TEST_F(SdlDisplay, AfterTheVideoSystemShutsDownEveryCallDoesNothing)
{
    // The video system keeps a renderer whose window it destroyed.
    ScopedLeakCheckPause renderer;
    SetFullScreen(16);
    ASSERT_TRUE(m_Display.Flip());
    // SDL destroys the window here, so m_Window no longer points at a live one. Each call below
    // has to answer false rather than use it, and a second Release has to do nothing.
    SDL_Quit();

    DisplayLock lock;
    DisplayPicture picture;
    std::vector<DisplayMode> modes;
    EXPECT_FALSE(m_Display.LockBackSurface(lock));
    EXPECT_FALSE(m_Display.Flip());
    EXPECT_FALSE(m_Display.FillBackSurface({0, 0, 1, 1}, 0));
    EXPECT_FALSE(m_Display.GetLastPresented(picture));
    EXPECT_FALSE(m_Display.Create());
    EXPECT_FALSE(m_Display.EnumerateModes(true, modes));
    EXPECT_FALSE(PlaceWindowFullScreen(m_Window));
    m_Display.Release();
    m_Display.Release();
}

TEST_F(SdlDisplay, AWindowDestroyedUnderTheDisplayIsLetGo)
{
    {
        // The pause covers only the first mode, whose window is destroyed below before the device
        // is released. It ends with this block, ahead of the second SetFullScreen.
        ScopedLeakCheckPause renderer;
        SetFullScreen(16);
    }
    // The device is not released first and was last given this window. Flip has to notice the
    // loss, and the device then has to accept a new window through the usual calls with no Release
    // between.
    SDL_DestroyWindow(m_Window);
    EXPECT_FALSE(m_Display.Flip());
    WindowHandle again = CreateHiddenWindow("Vantrell Pellucine", 800, 600);
    ASSERT_NE(again, nullptr);
    m_Window = again;
    SetFullScreen(16);
    EXPECT_TRUE(m_Display.Flip());
}

TEST(DisplayDeviceChoice, TheSdlDisplayServesUntilAnotherIsInstalled)
{
    DisplayDevice& standard = GetDisplayDevice();
    EXPECT_NE(dynamic_cast<SdlDisplayDevice*>(&standard), nullptr);
    SdlDisplayDevice other;
    // SetDisplayDevice answers the device installed before, or null when the standard one was
    // serving. Installing null brings the standard one back, which has to happen before the local
    // device goes out of scope, or later calls could reach a destroyed object.
    EXPECT_EQ(SetDisplayDevice(&other), nullptr);
    EXPECT_EQ(&GetDisplayDevice(), &other);
    EXPECT_EQ(SetDisplayDevice(nullptr), &other);
    EXPECT_EQ(&GetDisplayDevice(), &standard);
}

} // namespace
