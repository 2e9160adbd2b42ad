/*
 * Drives a vertical scroll bar inside a logging panel and checks its geometry, its value and the
 * change reports its parent receives. Input goes in through the window tree, and the results are
 * read from the bar, from the panel's log or from the scroll position of a target window. Later
 * tests cover the link in both directions: a window's content sets the bar's range, and the bar's
 * value moves the window. The last test draws the bar straight into a palette frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/frames/frame.h"
#include "engine/ui/controls/scroll_bar.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/pictures/grey_palette.h"
#include "tests/support/ui/window_test_tree.h"

// Scroll bars through the harness: presses, repeats on the manual clock,
// drags and the wheel; then the bars a window makes for itself when its
// content outgrows it.

namespace {

class ScrollBars : public testing::Test
{
protected:
    ScrollBars()
    {
        m_pPanel = m_Tree.AddProbe(&m_Tree.Root(), "panel", {0, 0, 400, 500});
        m_pBar = new CJScrollBar(m_pPanel, CJScrollBar::VERTICAL);
        m_pPanel->AddChild(m_pBar, 0, nullptr, CJWindow::DEFAULT_GAP, CJWindow::DEFAULT_GAP, CJWindow::PLACE_NO_GROWTH);
        // Cleared last, so that messages logged while the windows were set up do not count as
        // changes.
        m_Tree.ClearLog();
    }

    // Counts the change reports by matching log lines: code 1 sent to the panel is a change of
    // value, and the sender shows as a question mark.
    int64_t Changes() { return std::count(m_Tree.Log().begin(), m_Tree.Log().end(), "panel.OnCommand(?,1)"); }
    void Click(int32_t x, int32_t y)
    {
        m_Tree.Press(0, x, y);
        m_Tree.Release(0, x, y);
    }

    CWindowTestTree m_Tree;
    CProbeWindow* m_pPanel;
    CJScrollBar* m_pBar;
};

} // namespace

TEST_F(ScrollBars, AVerticalBarLaysOutItsTrackAndAProportionalThumb)
{
    EXPECT_EQ(RectText(m_pBar->GetRect()), "(0,0,15,415)");
    EXPECT_EQ(RectText(m_pBar->GetTrackRect()), "(0,15,15,400)");
    EXPECT_EQ(RectText(m_pBar->GetBackArrowRect()), "(0,0,15,15)");
    EXPECT_EQ(RectText(m_pBar->GetForwardArrowRect()), "(0,400,15,415)");
    EXPECT_EQ(RectText(m_pBar->GetThumbRect()), "(0,15,15,122)");
    m_pBar->SetValue(100.0f, true);
    // The thumb is 107 long in a track of 385, which leaves 278 pixels of travel for a range of
    // 1000. A value of 100 is 27.8 pixels, cut to 27, so the top goes from 15 to 42.
    EXPECT_EQ(RectText(m_pBar->GetThumbRect()), "(0,42,15,149)");
    // Passing true to SetValue sets the value silently; the tests rely on this to prepare a value
    // without adding to the count.
    EXPECT_EQ(Changes(), 0);
    // A huge range keeps the thumb at its shortest.
    m_pBar->SetRange(0.0f, 1.0e9f);
    EXPECT_EQ(m_pBar->GetThumbRect().bottom - m_pBar->GetThumbRect().top, 4);
}

TEST_F(ScrollBars, ArrowsTrackAndWheelStepTheValueAndReportEachChange)
{
    m_pBar->SetValue(500.0f, true);
    const struct
    {
        const char* what;
        int32_t x;
        int32_t y;
        int32_t wheel;
        // The rows run in order and each starts from the value the row before it left: an arrow
        // moves by 1, the track by 10 and the wheel by 12. Turning the wheel up lowers the value.
        float expected;
    } steps[] = {
        {"back arrow", 7, 7, 0, 499.0f},    {"forward arrow", 7, 407, 0, 500.0f}, {"track before", 7, 20, 0, 490.0f},
        {"track after", 7, 395, 0, 500.0f}, {"wheel up", 7, 200, 1, 488.0f},      {"wheel down", 7, 200, -1, 500.0f},
    };
    int64_t changes = 0;
    for (const auto& step : steps)
    {
        if (step.wheel != 0)
        {
            // The pointer is put over the bar first, because the wheel event itself carries no
            // position.
            m_Tree.MoveMouse(step.x, step.y);
            m_Tree.Wheel(step.wheel);
        }
        else
            Click(step.x, step.y);
        EXPECT_EQ(m_pBar->GetValue(), step.expected) << step.what;
        EXPECT_EQ(Changes(), ++changes) << step.what;
    }
    // At the end of the range nothing changes and nothing is reported.
    m_pBar->SetValue(1000.0f, true);
    Click(7, 407);
    EXPECT_EQ(m_pBar->GetValue(), 1000.0f);
    EXPECT_EQ(Changes(), changes);
}

TEST_F(ScrollBars, HoldingTheTrackPagesUntilTheThumbIsUnderThePointer)
{
    // Move, button and update are fed one by one instead of through Press, so that the button
    // stays down while the clock advances.
    m_Tree.FeedMove(7, 300);
    m_Tree.FeedButton(0, true);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(m_pBar->GetValue(), 10.0f);
    // The thumb's lower edge has to travel from 122 to past 300, about 65 pages of 10. The 200
    // ticks are far more than that, so a thumb that failed to stop would run on to 1000.
    for (int32_t tick = 0; tick < 200; ++tick)
    {
        m_Tree.AdvanceClock(50);
        m_Tree.RunRootUpdate();
    }
    // The thumb stops over the pointer.
    EXPECT_LE(m_pBar->GetThumbRect().top, 300);
    EXPECT_GT(m_pBar->GetThumbRect().bottom, 300);
    EXPECT_EQ(m_pBar->GetPressedPart(), CJScrollBar::PART_THUMB);
    float stopped = m_pBar->GetValue();
    EXPECT_LT(stopped, 1000.0f);
    m_Tree.FeedButton(0, false);
    m_Tree.RunRootUpdate();
    EXPECT_EQ(m_pBar->GetPressedPart(), CJScrollBar::PART_NONE);
}

TEST_F(ScrollBars, DraggingTheThumbMovesTheValueByPixelsPerUnit)
{
    float perUnit = m_pBar->GetPixelsPerUnit();
    ASSERT_GT(perUnit, 0.0f);
    // Pixel 30 lies within the thumb, which spans 15 to 122 at value 0, so the press takes hold of
    // it without paging.
    m_Tree.Press(0, 7, 30);
    EXPECT_EQ(m_pBar->GetValue(), 0.0f);
    m_Tree.MoveMouse(7, 40);
    EXPECT_FLOAT_EQ(m_pBar->GetValue(), 10.0f / perUnit);
    // Twenty pixels above the press would give a negative value, which is held at the minimum of
    // 0.
    m_Tree.MoveMouse(7, 10);
    EXPECT_EQ(m_pBar->GetValue(), 0.0f);
    m_Tree.Release(0, 7, 10);
    // One report for each of the two moves; neither the press nor the release adds one.
    EXPECT_EQ(Changes(), 2);
}

TEST_F(ScrollBars, EmptyAndReversedRangesCoverTheTrackAndDragNowhere)
{
    for (float maximum : {0.0f, -5.0f})
    {
        m_pBar->SetRange(0.0f, maximum);
        EXPECT_EQ(RectText(m_pBar->GetThumbRect()), RectText(m_pBar->GetTrackRect())) << maximum;
        // A drag divides pixels by this number, so zero has to mean that dragging does nothing.
        // Otherwise an empty range would lead to a division by zero.
        EXPECT_EQ(m_pBar->GetPixelsPerUnit(), 0.0f);
        m_Tree.DrawTree();
        m_Tree.Press(0, 7, 200);
        m_Tree.MoveMouse(7, 260);
        m_Tree.Release(0, 7, 260);
        m_Tree.MoveMouse(7, 200);
        m_Tree.Wheel(-1);
        EXPECT_EQ(m_pBar->GetValue(), 0.0f) << maximum;
    }
    // A bar on no room at all: the track is empty.
    m_pBar->SetRange(0.0f, 100.0f);
    // Two arrows of 15 need 30 pixels, more than the 20 given, so nothing is left for the track
    // although the range itself is valid.
    m_pBar->SetSize(15, 20);
    EXPECT_EQ(m_pBar->GetPixelsPerUnit(), 0.0f);
    m_Tree.DrawTree();
    EXPECT_EQ(Changes(), 0);
}

TEST_F(ScrollBars, SyncingFromAWindowThatFitsGivesAnEmptyRangeAndScrollsAShrunkWindowBack)
{
    CProbeWindow* target = m_Tree.AddProbe(&m_Tree.Root(), "target", {500, 0, 700, 100});
    target->SetContentSize(200, 300);
    target->SetScrollY(150);
    m_pBar->SyncFromTarget(target);
    // The range is what does not fit: 300 of content less 100 of window gives 200. The page is the
    // window's height.
    EXPECT_EQ(m_pBar->GetMaximum(), 200.0f);
    EXPECT_EQ(m_pBar->GetValue(), 150.0f);
    EXPECT_EQ(m_pBar->GetPage(), 100.0f);
    EXPECT_EQ(m_pBar->GetSmallStep(), 10.0f);

    // Taller: the content's end would show empty space below it.
    target->SetSize(200, 250);
    m_pBar->SyncFromTarget(target);
    // Now 300 less 250 leaves a maximum of 50, so the sync also writes to the target and pulls its
    // scroll back from 150.
    EXPECT_EQ(target->FindScrollState()->m_ScrollY, 50);
    EXPECT_EQ(m_pBar->GetValue(), 50.0f);

    target->SetSize(200, 400);
    m_pBar->SyncFromTarget(target);
    EXPECT_EQ(m_pBar->GetMinimum(), 0.0f);
    EXPECT_EQ(m_pBar->GetMaximum(), 0.0f);
    EXPECT_EQ(m_pBar->GetValue(), 0.0f);
    EXPECT_EQ(target->FindScrollState()->m_ScrollY, 0);
    // The value went from 0 to 150, 50 and 0 over the three syncs, yet the panel heard of one
    // change.
    EXPECT_EQ(Changes(), 1);
}

TEST_F(ScrollBars, AValueChangeMovesTheTarget)
{
    CProbeWindow* target = m_Tree.AddProbe(&m_Tree.Root(), "target", {500, 0, 700, 100});
    target->SetContentSize(200, 1100);
    m_pBar->SetTarget(target);
    Click(7, 407);
    EXPECT_EQ(target->FindScrollState()->m_ScrollY, 1);
    m_pBar->SetValue(40.5f, false);
    // The window scrolls by whole pixels, so the fraction of 40.5 is dropped.
    EXPECT_EQ(target->FindScrollState()->m_ScrollY, 40);
}

TEST(AutomaticScrollBars, ContentOutgrowingAWindowBringsBarsAndShrinkingTakesThemAway)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", {0, 0, 200, 100});
    CProbeWindow* child = tree.AddProbe(window, "child", {10, 10, 30, 30});
    window->EnableScrollBars(true);
    window->SetContentSize(200, 100);
    EXPECT_EQ(window->FindScrollState()->m_pVerticalBar, nullptr);

    window->SetContentSize(150, 300);
    const CWindowScrollState* scroll = window->FindScrollState();
    ASSERT_NE(scroll->m_pVerticalBar, nullptr);
    EXPECT_EQ(scroll->m_pHorizontalBar, nullptr);
    EXPECT_EQ(RectText(scroll->m_pVerticalBar->GetRect()), "(185,0,200,100)");
    CJScrollBar* vertical = static_cast<CJScrollBar*>(scroll->m_pVerticalBar);
    EXPECT_EQ(vertical->GetMaximum(), 200.0f);
    EXPECT_EQ(vertical->GetTarget(), window);

    window->SetContentSize(400, 300);
    ASSERT_NE(scroll->m_pHorizontalBar, nullptr);
    // With both bars showing, each gives up 15 pixels at the shared corner: the vertical one ends
    // at 85, the horizontal one at 185.
    EXPECT_EQ(RectText(scroll->m_pVerticalBar->GetRect()), "(185,0,200,85)");
    EXPECT_EQ(RectText(scroll->m_pHorizontalBar->GetRect()), "(0,85,185,100)");
    tree.DrawTree();

    // Scrolled, the bars stay in view; the child moves up and left.
    window->SetScrollPosition(30, 50);
    // Bar rectangles are kept in scrolled coordinates, so staying in place on screen means adding
    // the scroll: 185 + 30 and 0 + 50.
    EXPECT_EQ(RectText(scroll->m_pVerticalBar->GetRect()), "(215,50,230,135)");
    EXPECT_EQ(child->GetScreenRect().top, 10 - 50);
    EXPECT_EQ(vertical->GetValue(), 50.0f);

    window->SetContentSize(100, 50);
    // The scroll state must outlive its bars, since the reset position is still read from it.
    scroll = window->FindScrollState();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->m_pVerticalBar, nullptr);
    EXPECT_EQ(scroll->m_pHorizontalBar, nullptr);
    EXPECT_EQ(scroll->m_ScrollY, 0);
    EXPECT_EQ(scroll->m_ScrollX, 0);
    // Laid out for the reset scroll at once.
    EXPECT_EQ(RectText(child->GetScreenRect()), "(10,10,30,30)");
    tree.UpdateTree();
    tree.DrawTree();
}

TEST_F(ScrollBars, OnAnEightBitFrameTheTrackDarkensThroughThePalette)
{
    m_pBar->SetRectXYWH(0, 0, 15, 200);
    m_pBar->SetRange(0.0f, 1000.0f);
    m_pBar->SetValue(0.0f, true);
    // The grey palette has to be in place before the expected table is built, because the table is
    // computed from the current palette.
    ScopedGreyPalette grey;
    CColorTable dark;
    dark.BuildLightnessRemap(GetCurrentPalette(), 80, 0, 256, 0, 256, 0);
    CFrame frame;
    frame.Create(15, 200, 8);
    frame.FillBytes(100);
    m_pBar->Draw(frame);
    // Below the thumb, inside the track's bevel.
    const CRect& track = m_pBar->GetTrackRect();
    // These two checks keep the last one meaningful: the sampled point must lie below the thumb,
    // and the remap must change index 100, or an undrawn background would pass.
    ASSERT_LT(m_pBar->GetThumbRect().bottom, track.bottom - 10);
    ASSERT_NE(dark.GetData()[100], 100);
    EXPECT_EQ(ReadPixel(frame, 7, track.bottom - 8), dark.GetData()[100]);
}
