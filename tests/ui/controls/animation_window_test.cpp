/*
 * Feeds time steps to animation windows and checks the frame they show, both by its number and by
 * the picture they blit into a recording frame, then their size and their way with the mouse. The
 * fixture makes a sequence for each window and keeps it in a list whose last entry belongs to the
 * newest window, which the tests rely on to find the expected frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/frames/frame.h"
#include "engine/graphics/sequences/sequence.h"
#include "engine/ui/controls/animation_window.h"
#include "tests/support/pictures/recording_frame.h"
#include "tests/support/pictures/sequence_fixtures.h"
#include "tests/support/ui/window_test_tree.h"

// Animation windows over sequences built in memory: frames 6 x 4 drawn one
// pixel right and two down of their hot spots, so every sequence's bounds
// run from (1, 2) to (7, 6).

namespace {
CSequence* MakeSequence(uint32_t frames, float fps)
{
    CSequence* sequence = new CSequence;
    sequence->SetFramesPerSecond(fps);
    for (uint32_t i = 0; i < frames; ++i)
        sequence->AddFrame(MakeTestFrame(6, 4, 1, 2), false, false);
    // The bounds are computed after the loop because they cover the frames added so far. With a
    // count of 0 the sequence stays empty, which one of the cases needs.
    sequence->ComputeBounds();
    return sequence;
}

// The source frames the window blits when drawn once.
std::vector<const CFrameInterface*> DrawnFrames(CJAnimationWindow& window)
{
    // The recording frame notes each blit with its source. Its bounds of 100 x 100 leave room for
    // the whole window, 7 x 6 at most here.
    CRecordingFrame frame;
    frame.bounds = CRect{0, 0, 100, 100};
    window.Draw(frame);
    std::vector<const CFrameInterface*> drawn;
    for (const CRecordingFrame::Call& call : frame.calls)
        drawn.push_back(call.source);
    return drawn;
}

class AnimationWindowTest : public testing::Test
{
protected:
    // The sequences belong to the fixture and not to the windows that show them. They go here,
    // before m_Tree is destroyed along with the fixture's members.
    void TearDown() override
    {
        for (CSequence* sequence : m_Sequences)
            delete sequence;
    }

    CJAnimationWindow* MakeWindow(uint32_t frames, float fps)
    {
        m_Sequences.push_back(MakeSequence(frames, fps));
        CJAnimationWindow* window = new CJAnimationWindow(&m_Tree.Root(), m_Sequences.back(), "animation");
        m_Tree.Root().AddChild(window);
        return window;
    }

    CWindowTestTree m_Tree;
    std::vector<CSequence*> m_Sequences;
};
} // namespace

TEST_F(AnimationWindowTest, UpdatesWrapThePositionIntoTheFramesInOneStep)
{
    // The position counts frames and the one shown is the nearest: a sixth of a second at 20
    // frames a second is 3.33, frame 3. 0.475 s is 9.5, which rounds to 10 and so to frame 0 of
    // the next loop. 100.26 s is 2005.2, which leaves 5.2 after whole loops of 10, and 0.1 s
    // backwards is -2, frame 8.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        uint32_t frames;
        float fps;
        std::vector<float> steps;
        uint32_t shown;
    };
    const Case cases[] = {
        {"a third of the loop", 10, 20.0f, {1.0f / 6.0f}, 3},
        {"0.475 s rounds up to the next loop", 10, 20.0f, {0.475f}, 0},
        {"half a second", 10, 20.0f, {0.5f}, 0},
        {"half a second in frames of the game", 10, 20.0f, std::vector<float>(30, 1.0f / 60.0f), 0},
        {"a long step in one update", 10, 20.0f, {100.26f}, 5},
        // 2^30 s at 20 frames a second: a loop less is the same float.
        {"a step too large to subtract a loop from", 10, 20.0f, {1073741824.0f}, 0},
        {"a step past the largest float", 10, 20.0f, {1e38f}, 0},
        {"a negative rate runs backwards", 10, -20.0f, {0.1f}, 8},
        {"a rate that is not a number", 10, nan, {0.1f, 0.2f}, 0},
        {"no frames", 0, 20.0f, {0.3f}, 0},
    };
    for (const Case& c : cases)
    {
        // A new window for each case, so that no position carries over from the one before.
        CJAnimationWindow* window = MakeWindow(c.frames, c.fps);
        for (float step : c.steps)
            window->Update(step);
        EXPECT_EQ(window->GetShownFrame(), c.shown) << c.what;
        EXPECT_TRUE(std::isfinite(window->GetPosition())) << c.what;
        // The position itself may lie as low as -0.5, since it is still rounded to frame 0: 9.5
        // less a loop of 10 is just that.
        EXPECT_GE(std::floor(window->GetPosition() + 0.5f), 0.0f) << c.what;
        const std::vector<const CFrameInterface*> drawn = DrawnFrames(*window);
        // Without frames the window still answers 0 as its shown frame, but must draw nothing.
        if (c.frames == 0)
            EXPECT_TRUE(drawn.empty()) << c.what;
        else
            EXPECT_EQ(drawn, (std::vector<const CFrameInterface*>{m_Sequences.back()->GetFrame(c.shown)})) << c.what;
    }
}

TEST_F(AnimationWindowTest, TheWindowIsAsLargeAsTheSequenceReachesRightAndDown)
{
    CJAnimationWindow* window = MakeWindow(3, 10.0f);
    CRect bounds{0, 0, 0, 0};
    m_Sequences.back()->GetBounds(bounds);
    EXPECT_EQ(RectText(bounds), RectText(CRect{1, 2, 7, 6}));
    // The size is the right and bottom edge of the bounds, not their extent: 7 and not 6 across,
    // because the window starts at the frames' hot spot and the pixel left of them counts too.
    EXPECT_EQ(window->GetWidth(), 7);
    EXPECT_EQ(window->GetHeight(), 6);
    EXPECT_FALSE(window->IsEnabled());
}

TEST_F(AnimationWindowTest, TheTooltipShowsOnHoverWhileClicksGoToTheWindowBehind)
{
    CProbeWindow* behind = m_Tree.AddProbe(&m_Tree.Root(), "behind", CRect{0, 0, 100, 100});
    // Built without MakeWindow, whose windows hang on the root; this one needs the probe as its
    // parent. The sequence still goes into the list, to be deleted with the others.
    CJAnimationWindow* window = new CJAnimationWindow(behind, m_Sequences.emplace_back(MakeSequence(4, 10.0f)), "a");
    behind->AddChild(window);
    window->MoveTo(10, 10);
    behind->SetHoverWithChildren(true);

    // The window covers 10 to 17 across and 10 to 16 down, so this point and the next lie on it
    // and not just on the probe behind.
    m_Tree.MoveMouse(12, 12);
    EXPECT_TRUE(m_Tree.Root().GetTooltipText().IsEmpty());
    // With its children's hovers included, the probe hears the one move twice.
    EXPECT_EQ(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "behind.OnHover(12,12)"), 2);

    window->SetTooltipText(CString("Spinning ring"));
    m_Tree.MoveMouse(13, 12);
    EXPECT_STREQ(m_Tree.Root().GetTooltipText().GetText(), "Spinning ring");

    m_Tree.ClearLog();
    m_Tree.Press(0, 13, 12);
    // The press lies on the animation, yet the probe behind gets it, once.
    EXPECT_EQ(std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "behind.MouseDown(0)"), 1);
}
