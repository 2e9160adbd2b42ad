/*
 * Puts the root window through awkward moments: windows destroyed while held, captured or named as
 * tooltip target, a screen that changes in height alone, and a tick counter that wraps. Each test
 * builds its own tree of probes, feeds input, and then looks mostly at the log for calls that must
 * be there or must be absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/app/input/mouse_state.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// A part without a window's name, such as "MouseMove", counts that call for all windows.
size_t CountContaining(const CallLog& log, const std::string& part)
{
    return static_cast<size_t>(std::count_if(
        log.begin(), log.end(), [&part](const std::string& e) { return e.find(part) != std::string::npos; }));
}

} // namespace

TEST(ScreenWindowFaults, ARepeatingWindowDestroyedWhileTheButtonIsHeldGetsNoMoreRepeats)
{
    CWindowTestTree tree;
    CProbeWindow* dialog = tree.AddProbe(&tree.Root(), "dialog", {0, 0, 200, 200});
    CProbeWindow* arrow = tree.AddProbe(dialog, "arrow", {0, 0, 20, 20});
    arrow->RepeatOnPress(10, 10);
    // Inside both the dialog and its arrow; the child gets the press.
    tree.FeedMove(5, 5);
    tree.FeedButton(0, true);
    tree.RunRootUpdate();
    ASSERT_EQ(CountContaining(tree.Log(), "arrow.MouseDown"), 1u);
    // The dialog closes while the arrow is held.
    dialog->Destroy();
    tree.ClearLog();
    // 250 ms in all, far beyond the 10 ms delay and interval, so a repeat timer left running would
    // show.
    for (int i = 0; i < 50; ++i)
    {
        tree.AdvanceClock(5);
        tree.RunRootUpdate();
    }
    EXPECT_EQ(CountContaining(tree.Log(), "MouseRepeat"), 0u);
}

TEST(ScreenWindowFaults, ADestroyedTooltipTargetIsForgottenAndTooltipsGoBackToTheBox)
{
    CWindowTestTree tree;
    CProbeWindow* button = tree.AddProbe(&tree.Root(), "button", {0, 0, 100, 20});
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 500, 800, 600});
    CProbeWindow* status = tree.AddProbe(panel, "status", {0, 80, 800, 100});
    tree.Root().SetTooltipTarget(status, true);
    // Takes the status line with it, so the root must drop its pointer to the target before the
    // next tooltip.
    panel->Destroy();
    tree.Root().SetTooltip(true, button, -1, CString("Quits the game"), 10, 10, 1);
    EXPECT_EQ(std::string(tree.Root().GetTooltipText().GetText()), "Quits the game");
}

TEST(ScreenWindowFaults, AModeChangeOfHeightAloneGivesTheRootItsNewRect)
{
    CWindowTestTree tree;
    tree.AddProbe(&tree.Root(), "low", {0, 540, 100, 580});
    // The width stays at 800, so a comparison of widths alone would miss the change. The window
    // "low" now lies wholly below the bottom edge at 500.
    tree.Frame().Create(800, 500, 16);
    tree.DrawTree();
    EXPECT_EQ(RectText(tree.Root().GetRect()), RectText({0, 0, 800, 500}));
    tree.ClearLog();
    tree.FeedMove(50, 555);
    tree.FeedButton(0, true);
    tree.RunRootUpdate();
    EXPECT_EQ(CountContaining(tree.Log(), "low.MouseDown"), 0u);
}

TEST(ScreenWindowFaults, RootDestructionWithACapturedWindowMovesNoPointerAndRoutesNoMove)
{
    CWindowTestTree tree;
    CFrame frame;
    frame.Create(320, 200, 16);
    // A second root over its own frame can be destroyed by itself, while the tree goes on
    // supplying the font, the log and the input.
    CScreenWindow* root = new CScreenWindow(frame, tree.Font());
    CProbeWindow* dragged = new CProbeWindow(root, "dragged", tree.Log());
    dragged->SetRect({0, 0, 100, 100});
    root->AddChild(dragged);
    CProbeWindow* other = new CProbeWindow(root, "other", tree.Log());
    other->SetRect({0, 0, 320, 200});
    root->AddChild(other);
    dragged->CaptureOnPress();
    {
        CDeferredDestroyScope scope;
        root->MouseDown(0, CPoint{10, 10});
    }
    ASSERT_EQ(dragged->GetCapturedButtons(), 1u);
    // Outside the dragged window but over the other one, so a move routed during destruction would
    // appear in the log. No update runs in between that could deliver it earlier.
    tree.FeedMove(250, 150);
    tree.ClearLog();
    {
        CDeferredDestroyScope scope;
        // The capture must be cancelled before the window goes. The destructor entries are looked
        // for after the scope has closed.
        root->Destroy();
    }
    EXPECT_EQ(GetMouseState().GetPosition().x, 250);
    EXPECT_EQ(GetMouseState().GetPosition().y, 150);
    EXPECT_EQ(CountContaining(tree.Log(), "MouseMove"), 0u);
    EXPECT_EQ(CountContaining(tree.Log(), "dragged.CancelCapture(1)"), 1u);
    EXPECT_EQ(CountContaining(tree.Log(), "dragged.~"), 1u);
    EXPECT_EQ(CountContaining(tree.Log(), "other.~"), 1u);
}

TEST(ScreenWindowFaults, RepeatsGoOnAcrossTheTickCountersWrap)
{
    CWindowTestTree tree;
    CProbeWindow* arrow = tree.AddProbe(&tree.Root(), "arrow", {0, 0, 20, 20});
    // A repeat fires once more than the delay or interval has passed. In steps of 5 ms that makes
    // 105 ms for the first and 55 ms between the later ones.
    arrow->RepeatOnPress(100, 50);
    // The tree's clock starts at one second: 300 ms before the wrap.
    tree.AdvanceClock(int64_t{1} << 32);
    tree.AdvanceClock(-1300);
    tree.FeedMove(5, 5);
    tree.FeedButton(0, true);
    tree.RunRootUpdate();
    tree.ClearLog();
    for (int i = 0; i < 100; ++i)
    {
        tree.AdvanceClock(5);
        tree.RunRootUpdate();
    }
    // Pressed at -300 ms, updated every 5 ms: repeats at -195, -140, -85,
    // -30, 25, 80, 135 and 190 ms. A plain unsigned comparison would fire at
    // every update once the next tick wrapped past zero.
    EXPECT_EQ(CountContaining(tree.Log(), "arrow.MouseRepeat"), 8u);
}
