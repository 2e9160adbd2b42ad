#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/color/color.h"
#include "engine/core/settings/settings.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_format.h"
#include "engine/graphics/screen/screen_frame.h"
#include "engine/graphics/slides/frame_overlay.h"
#include "engine/graphics/slides/slide_show.h"
#include "engine/graphics/slides/slide_show_input.h"
#include "engine/platform/system/tick_counter.h"
#include "tests/support/files/scoped_temp_folder.h"
#include "tests/support/pictures/fake_display_device.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/quick_slide_shows.h"

namespace {

// Every reading of the clock moves it 10 ms on.
int64_t s_Now = 0;
int64_t ReadSteppingClock()
{
    s_Now += 10'000'000;
    return s_Now;
}

// Scripted input: a key press after a given pump, mouse presses latched
// as the runtime latches them (one waiting when the wait begins, one made
// in a given pump, let go or not), and the frame counter's advances.
struct ScriptedInput
{
    int keyAfterPumps = -1;
    uint32_t pressedAtStart = 0;
    int pressInPump = -1;
    int pumps = 0;
    int frames = 0;
};
ScriptedInput s_Input;

class SlideShowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPixelFormatTables("Palettes", "GamePalette");
        m_PreviousSettings = GetGeneralSettings().GetFileName();
        GetGeneralSettings().SetFileName((m_Temp.Path() + "Game.CFG").c_str());
        uint32_t width = 800;
        uint32_t height = 600;
        ASSERT_TRUE(GetScreenFrame()->SetScreenMode(width, height, 16, 16));

        m_PreviousInput = GetSlideShowInput();
        s_Input = ScriptedInput();
        CSlideShowInput& input = GetSlideShowInput();
        input.ClearKeyboard = []() {};
        input.TakeAnyPressedKey = []() { return s_Input.keyAfterPumps >= 0 && s_Input.pumps > s_Input.keyAfterPumps; };
        input.PumpEvents = []() {
            if (++s_Input.pumps == s_Input.pressInPump)
                s_Input.pressedAtStart |= 1;
        };
        input.TakeMouseButtonsPressed = []() -> uint32_t {
            const uint32_t pressed = s_Input.pressedAtStart;
            s_Input.pressedAtStart = 0;
            return pressed;
        };
        input.AdvanceFrameCounter = []() { s_Input.frames++; };
        m_PreviousClock = SetNanosecondClock(ReadSteppingClock);
    }

    void TearDown() override
    {
        SetNanosecondClock(m_PreviousClock);
        GetSlideShowInput() = m_PreviousInput;
        GetScreenFrame()->ReleaseDirectDraw();
        GetGeneralSettings().SetFileName(m_PreviousSettings.c_str());
    }

    // Milliseconds a wait took; the clock moves 10 ms between the end of
    // the previous wait and the start of the measure.
    uint32_t TimeWait(CSlideShow& show)
    {
        const uint32_t start = GetTickCount();
        show.WaitForDelay();
        return GetTickCount() - start;
    }

    static std::unique_ptr<CFrame> MakePicture(uint32_t width, uint32_t height)
    {
        auto picture = std::make_unique<CFrame>();
        picture->Create(width, height, 16);
        picture->Fill(ColorWhite);
        return picture;
    }

    ScopedTempFolder m_Temp;
    std::string m_PreviousSettings;
    FakeDisplayDevice m_Display;
    CSlideShowInput m_PreviousInput{};
    NanosecondClock m_PreviousClock = nullptr;
};

} // namespace

TEST_F(SlideShowTest, FirstWaitReturnsAtOnceThenTheDelayPasses)
{
    CSlideShow show;
    EXPECT_LT(TimeWait(show), 100u);
    EXPECT_NEAR(TimeWait(show), 3000, 30);
    EXPECT_GT(s_Input.pumps, 0);
}

TEST_F(SlideShowTest, KeyOrNewlyPressedButtonEndsTheWait)
{
    CSlideShow show;
    show.WaitForDelay();
    s_Input.keyAfterPumps = 5;
    EXPECT_LT(TimeWait(show), 200u);

    // A press made before the wait began (a button held since) does not
    // end it.
    s_Input = ScriptedInput();
    s_Input.pressedAtStart = 1;
    EXPECT_NEAR(TimeWait(show), 3000, 30);

    // A press while it waits does, whether or not the button is still down.
    s_Input = ScriptedInput();
    s_Input.pressedAtStart = 1;
    s_Input.pressInPump = 6;
    EXPECT_LT(TimeWait(show), 200u);
}

// Each step of a fade is drawn and presented once; the settled picture at
// its end four times, so that every surface of the flip chain holds it.
TEST_F(SlideShowTest, PictureIsCentredEachFadeStepPresentsOnceAndTheSettledPictureFillsTheChain)
{
    auto picture = MakePicture(320, 200);
    CSlideShow show;
    const int flipsBefore = m_Display.flips;
    show.ShowFrame(picture.get());
    const CRect& destination = show.GetDestinationRect();
    EXPECT_EQ(destination.left, 240);
    EXPECT_EQ(destination.top, 200);
    EXPECT_EQ(destination.right, 560);
    EXPECT_EQ(destination.bottom, 400);
    EXPECT_NE(ReadScreenPixel(240, 200), 0u);
    EXPECT_NE(ReadScreenPixel(559, 399), 0u);
    EXPECT_EQ(ReadScreenPixel(239, 200), 0u);
    EXPECT_EQ(ReadScreenPixel(560, 399), 0u);
    // The fade in took several steps, each one present and one frame, and
    // the settled picture one frame of four presents.
    EXPECT_GT(s_Input.frames, 2);
    EXPECT_EQ(m_Display.flips - flipsBefore, s_Input.frames + 3);
    EXPECT_EQ(GetScreenFrame()->GetFadeFactor(), 1.0f);
    EXPECT_EQ(show.GetCurrentSlide()->frame, picture.get());
    const uint32_t settled = ReadScreenPixel(400, 300);
    EXPECT_NE(settled, 0u);
    for (int surface = 0; surface < 3; surface++)
    {
        ASSERT_TRUE(GetScreenFrame()->Present());
        EXPECT_EQ(ReadScreenPixel(400, 300), settled) << "a surface of the chain holds an earlier step";
    }

    s_Input.frames = 0;
    const int flipsBeforeHide = m_Display.flips;
    show.Hide();
    EXPECT_EQ(show.GetCurrentSlide(), nullptr);
    EXPECT_EQ(GetScreenFrame()->GetFadeFactor(), 0.0f);
    EXPECT_GT(s_Input.frames, 2);
    EXPECT_EQ(m_Display.flips - flipsBeforeHide, s_Input.frames + 3);
    for (int surface = 0; surface < 3; surface++)
    {
        EXPECT_EQ(ReadScreenPixel(400, 300), 0u) << "a surface of the chain holds an earlier step";
        ASSERT_TRUE(GetScreenFrame()->Present());
    }
}

TEST_F(SlideShowTest, SlideWithoutPixelsIsDropped)
{
    CSlideShow show;
    show.Show(new CSlide{new CFrame, true}, nullptr, nullptr);
    EXPECT_EQ(show.GetCurrentSlide(), nullptr);
    show.Show(nullptr, nullptr, nullptr);
    EXPECT_EQ(show.GetCurrentSlide(), nullptr);
}

TEST_F(SlideShowTest, OverlaysAreDrawnOnACopyOfTheCallersPicture)
{
    auto picture = MakePicture(64, 32);
    picture->Fill(ColorBlack);
    // A set whose one block has no font to draw with draws no text, but the
    // copy is made all the same.
    CFrameOverlayOptions overlays;
    CSlideShow show;
    show.ShowFrame(picture.get(), &overlays);
    ASSERT_NE(show.GetCurrentSlide(), nullptr);
    EXPECT_NE(show.GetCurrentSlide()->frame, picture.get());
    EXPECT_TRUE(show.GetCurrentSlide()->owned);
    EXPECT_EQ(show.GetCurrentSlide()->frame->GetWidth(), 64);
    EXPECT_EQ(show.GetCurrentSlide()->frame->GetBitsPerPixel(), GetDisplayBitDepth());

    // Without a set the caller's picture itself is shown.
    show.ShowFrame(picture.get());
    EXPECT_EQ(show.GetCurrentSlide()->frame, picture.get());
    EXPECT_FALSE(show.GetCurrentSlide()->owned);
}

TEST_F(SlideShowTest, RunLengthPictureIsFatal)
{
    CFrame picture;
    picture.Create(4, 4, 16);
    picture.SetFormatWord(FRAME_DEPTH_16 | FRAME_ENCODING_RLE_ALPHA);
    CSlideShow show;
    EXPECT_EXIT(show.ShowFrame(&picture), testing::ExitedWithCode(255),
                "Fatal Error\nCSlideShow frames must not be compressed!");
    picture.SetFormatWord(FRAME_DEPTH_16);
}
