/*
 * Tests the cursor that CMouseState draws itself from a sequence of frames: its timing, the pixels
 * it leaves on a target and the rectangle it reports. The fixture fills a sequence with four
 * frames and shows the pointer at a fixed position. A test then attaches a sequence with
 * SetCursorAnimation, moves time on through AdvanceCursorAnimation and looks at the frame index,
 * the target or the rectangle.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/input/mouse_state.h"
#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"

namespace {

constexpr int32_t kFrameCount = 4;
// At 8 frames per second one frame lasts 0.125 s, which a float holds exactly, so steps land on
// whole positions without rounding.
constexpr float kFramesPerSecond = 8.0f;

// Four 4 x 3 frames with their hot spot one pixel in from the upper left,
// each filled with its own grey so a draw tells which frame it was.
class SoftwareCursor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Sequence.SetFramesPerSecond(kFramesPerSecond);
        for (int32_t i = 0; i < kFrameCount; i++)
        {
            CFrame* frame = new CFrame;
            frame->Create(4, 3, 32);
            frame->FillRect(CRect{0, 0, 4, 3}, FrameColour(i));
            frame->SetUpperLeftOffset(-1, -1);
            m_Sequence.AddFrame(frame, false, false);
        }
        m_Mouse.SetPositionFromSystem(10, 20);
        m_Mouse.ShowPointer();
    }

    static CColor FrameColour(int32_t index)
    {
        // Gives 40, 90, 140 and 190: distinct from each other and from the black that the targets
        // are filled with.
        const uint8_t grey = static_cast<uint8_t>(40 + 50 * index);
        return CColor(grey, grey, grey, 255);
    }

    void Advance(float seconds, int32_t steps = 1)
    {
        for (int32_t i = 0; i < steps; i++)
            m_Mouse.AdvanceCursorAnimation(seconds);
    }

    CSequence m_Sequence;
    CMouseState m_Mouse;
};

struct CursorTimingCase
{
    const char* name;
    bool loop;
    bool reverse;
    float seconds;
    int32_t steps;
    int32_t expectedFrame;
};

TEST_F(SoftwareCursor, RunsAtTheSequenceRateWrappingOrStopping)
{
    // Four steps of one frame each reach position 4, one past the last frame, which wraps to 0
    // when looping and stays at 3 otherwise. With no steps at all, the reversed case shows the
    // starting frame alone.
    const CursorTimingCase cases[] = {
        { "an eighth of a second is one frame", true, false, 0.125f, 1, 1 },
        { "looping wraps at half a second", true, false, 0.125f, 4, 0 },
        { "without looping it stays on the last frame", false, false, 0.125f, 4, 3 },
        { "reversed starts on the last frame", true, true, 0.0f, 0, 3 },
        { "reversed runs backward", true, true, 0.125f, 1, 2 },
    };
    for (const CursorTimingCase& c : cases)
    {
        // Detaching first keeps one case's position out of the next, since a forward start can
        // keep its place in the new sequence.
        m_Mouse.SetCursorAnimation(nullptr, true, false);
        m_Mouse.SetCursorAnimation(&m_Sequence, c.loop, c.reverse);
        Advance(c.seconds, c.steps);
        EXPECT_EQ(m_Mouse.GetCursorAnimation().GetFrameIndex(), c.expectedFrame) << c.name;
    }
}

TEST_F(SoftwareCursor, ARateThatIsNotAPositiveFiniteNumberDoesNotMoveIt)
{
    // A NaN or infinity let into the position would stick there, and a negative rate would run the
    // cursor backward.
    const float rates[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -8.0f,
                            0.0f };
    for (float rate : rates)
    {
        m_Sequence.SetFramesPerSecond(rate);
        m_Mouse.SetCursorAnimation(nullptr, true, false);
        m_Mouse.SetCursorAnimation(&m_Sequence, true, false);
        Advance(0.125f, 3);
        // Compared exactly, because the position must not change at all.
        EXPECT_EQ(m_Mouse.GetCursorAnimation().GetPosition(), 0.0f) << rate;
        // Needs no detaching first: a reversed start goes to the last frame, here 3, whatever the
        // position was.
        m_Mouse.SetCursorAnimation(&m_Sequence, true, true);
        Advance(0.125f, 3);
        EXPECT_EQ(m_Mouse.GetCursorAnimation().GetPosition(), 3.0f) << rate;
    }
}

TEST_F(SoftwareCursor, OneFrameNeverMoves)
{
    CSequence single;
    single.SetFramesPerSecond(kFramesPerSecond);
    CFrame* frame = new CFrame;
    frame->Create(2, 2, 32);
    single.AddFrame(frame, false, false);
    m_Mouse.SetCursorAnimation(&single, true, false);
    // Seven steps would be seven frames of movement in a longer sequence.
    Advance(0.125f, 7);
    EXPECT_EQ(m_Mouse.GetCursorAnimation().GetPosition(), 0.0f);
}

TEST_F(SoftwareCursor, DrawsTheCurrentFrameWithItsHotSpotAtThePointer)
{
    m_Mouse.SetCursorAnimation(&m_Sequence, true, false);
    // One frame's time, so the draw must show frame 1 with grey 90 and not the first frame.
    Advance(0.125f);
    CFrame target;
    target.Create(40, 40, 32);
    target.FillRect(CRect{0, 0, 40, 40}, CColor(0, 0, 0, 255));
    m_Mouse.DrawCursor(target);
    CColor colour;
    // The pointer is at (10, 20) and the frame's offset is -1, so the frame covers x 9 to 12 and y
    // 19 to 21. These two pixels are its opposite corners; the two after them lie just outside,
    // right and left.
    ASSERT_TRUE(target.GetPixel(9, 19, colour));
    EXPECT_EQ(colour.m_Red, FrameColour(1).m_Red);
    ASSERT_TRUE(target.GetPixel(12, 21, colour));
    EXPECT_EQ(colour.m_Red, FrameColour(1).m_Red);
    ASSERT_TRUE(target.GetPixel(13, 19, colour));
    EXPECT_EQ(colour.m_Red, 0);
    ASSERT_TRUE(target.GetPixel(8, 19, colour));
    EXPECT_EQ(colour.m_Red, 0);

    CRect rect{};
    ASSERT_TRUE(m_Mouse.GetCursorRect(rect));
    EXPECT_EQ(rect.left, 9);
    EXPECT_EQ(rect.top, 19);
    // Right and bottom are exclusive: 9 + 4 = 13 and 19 + 3 = 22.
    EXPECT_EQ(rect.right, 13);
    EXPECT_EQ(rect.bottom, 22);
}

TEST_F(SoftwareCursor, HiddenOrWithoutSequenceOrFrameItDrawsNothingAndHasNoRect)
{
    CFrame target;
    target.Create(40, 40, 32);
    target.FillRect(CRect{0, 0, 40, 40}, CColor(0, 0, 0, 255));
    CRect rect{};

    // Only the sequence is missing here, as the fixture has already shown the pointer. The steps
    // below take away one condition at a time in the same way.
    EXPECT_FALSE(m_Mouse.GetCursorRect(rect)) << "no sequence";
    m_Mouse.DrawCursor(target);

    m_Mouse.SetCursorAnimation(&m_Sequence, true, false);
    m_Mouse.HidePointer();
    EXPECT_FALSE(m_Mouse.GetCursorRect(rect)) << "hidden";
    m_Mouse.DrawCursor(target);

    CSequence empty;
    m_Mouse.ShowPointer();
    // The pointer is visible and a sequence is set, so only the lack of a frame can stop the
    // drawing.
    m_Mouse.SetCursorAnimation(&empty, true, false);
    EXPECT_FALSE(m_Mouse.GetCursorRect(rect)) << "no frame";
    m_Mouse.DrawCursor(target);

    CColor colour;
    // One look covers all three draws, since they share the target and the pixel under the pointer
    // would have turned grey if a frame had been drawn.
    ASSERT_TRUE(target.GetPixel(10, 20, colour));
    EXPECT_EQ(colour.m_Red, 0);
}

} // namespace
