/*
 * Checks how a window tree paints itself: the order of layers and siblings, the notice before a
 * first draw, skipping, clipping, opacity and the focus outline. Order and counts are read from
 * the log that the probe windows write into. Painted results are compared pixel by pixel with a
 * second frame on which the expected rectangle was filled directly, so the tests need no fixed
 * pixel values for blended colours.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/color/color.h"
#include "engine/graphics/frames/frame.h"
#include "engine/ui/tree/toolkit_state.h"
#include "tests/support/pictures/frame_pixels.h"
#include "tests/support/ui/window_test_tree.h"

namespace {

// Every pixel of the two frames, as (x, y) of the first that differs.
std::string FirstDifference(const CFrame& a, const CFrame& b)
{
    // The loops run over the size of the first frame, so the second must be at least as large;
    // DirectFill makes one of equal size.
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            if (ReadPixel(a, x, y) != ReadPixel(b, x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "none";
}

// A fresh black frame of the tree's size with one direct fill.
std::unique_ptr<CFrame> DirectFill(const CFrame& like, CRect rect, const CColor& colour)
{
    auto frame = std::make_unique<CFrame>();
    // 16 bits a pixel, so that the direct fill rounds its colours as the tree's frame does.
    frame->Create(like.GetWidth(), like.GetHeight(), 16);
    frame->FillRect(rect, colour);
    return frame;
}

// Counts exact matches only; entries with other arguments need a search by prefix.
size_t Count(const CallLog& log, const std::string& entry)
{
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

} // namespace

TEST(WindowDrawing, LayerOneDrawsAfterEveryLayerZeroSiblingAndEachLayerBackToFront)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* front = tree.AddProbe(&tree.Root(), "front", {0, 0, 10, 10});
    tree.AddProbe(&tree.Root(), "middle", {0, 0, 10, 10});
    tree.AddProbe(&tree.Root(), "back", {0, 0, 10, 10});
    front->SetLayer(1);
    tree.DrawTree();
    CallLog draws;
    // The log holds other calls too, so only the draws are kept and their order compared.
    std::copy_if(tree.Log().begin(), tree.Log().end(), std::back_inserter(draws),
                 [](const std::string& entry) { return entry.ends_with(".Draw"); });
    // Within layer 0 the window added later draws first and so lies further back.
    EXPECT_EQ(draws, (CallLog{"back.Draw", "middle.Draw", "front.Draw"}));
}

TEST(WindowDrawing, TheFirstDrawTellsEveryWindowOnceHiddenOnesTooAndTheNoticeNeverClimbs)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 40, 20});
    CProbeWindow* hidden = tree.AddProbe(panel, "hidden", {0, 0, 10, 10});
    tree.AddProbe(panel, "shown", {10, 0, 20, 10});
    hidden->Show(false, false);
    // Drops whatever building and hiding the windows has logged, leaving only what the draws
    // cause.
    tree.ClearLog();
    tree.DrawTree();
    // The second draw shows the difference: the notice stays at one, while the visible child is
    // painted again.
    tree.DrawTree();
    const CallLog& log = tree.Log();
    EXPECT_EQ(Count(log, "panel.OnCommand(?,2)"), 1u);
    EXPECT_EQ(Count(log, "hidden.OnCommand(?,2)"), 1u);
    EXPECT_EQ(Count(log, "shown.OnCommand(?,2)"), 1u);
    EXPECT_EQ(Count(log, "hidden.Draw"), 0u);
    EXPECT_EQ(Count(log, "shown.Draw"), 2u);
    // The notice went to each window alone: the panel heard only its own.
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("panel.OnCommand"); }),
        1);
}

TEST(WindowDrawing, WindowsWithNothingOnScreenAreSkipped)
{
    CWindowTestTree tree(64, 32);
    // The right and bottom edges are exclusive: a window ending at x = 0 covers no column of the
    // screen, while {0, 0, 1, 1} covers one pixel and is drawn.
    tree.AddProbe(&tree.Root(), "left", {-20, 0, 0, 10});
    tree.AddProbe(&tree.Root(), "above", {0, -20, 10, 0});
    tree.AddProbe(&tree.Root(), "on", {0, 0, 1, 1});
    tree.DrawTree();
    EXPECT_EQ(Count(tree.Log(), "left.Draw"), 0u);
    EXPECT_EQ(Count(tree.Log(), "above.Draw"), 0u);
    EXPECT_EQ(Count(tree.Log(), "on.Draw"), 1u);
}

TEST(WindowDrawing, AFadedChildWiderThanItsParentPaintsOnlyInsideTheParent)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* parent = tree.AddProbe(&tree.Root(), "parent", {10, 4, 40, 28});
    // Child coordinates count from the parent's corner, so this is (5, 6)-(70, 24) on the screen,
    // sticking out on both sides.
    CProbeWindow* child = tree.AddProbe(parent, "child", {-5, 2, 60, 20});
    child->SetOpacity(0.5f);
    child->Paint().fills = true;
    child->Paint().fill = CColor(255, 255, 255, 255);
    tree.DrawTree();
    // Cut to the parent's columns 10 to 40, with the rows 6 to 24 untouched. Half of 255 is 127.5,
    // which gives the alpha of 128.
    auto expected = DirectFill(tree.Frame(), {10, 6, 40, 24}, CColor(255, 255, 255, 128));
    EXPECT_EQ(FirstDifference(tree.Frame(), *expected), "none");
}

TEST(WindowDrawing, NestedHalfOpacitiesMultiply)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* outer = tree.AddProbe(&tree.Root(), "outer", {0, 0, 64, 32});
    CProbeWindow* inner = tree.AddProbe(outer, "inner", {4, 4, 20, 20});
    outer->SetOpacity(0.5f);
    inner->SetOpacity(0.5f);
    inner->Paint().fills = true;
    inner->Paint().fill = CColor(255, 255, 255, 255);
    tree.DrawTree();
    // 0.5 * 0.5 leaves a quarter: 255 / 4 is 63.75, rounded to 64. Applying only one of the two
    // opacities would give 128.
    auto expected = DirectFill(tree.Frame(), {4, 4, 20, 20}, CColor(255, 255, 255, 64));
    EXPECT_EQ(FirstDifference(tree.Frame(), *expected), "none");
}

TEST(WindowDrawing, AFocusedTabStopIsOutlinedInItsParentsColourOnlyAfterTabWasUsed)
{
    CWindowTestTree tree(64, 32);
    CProbeWindow* parent = tree.AddProbe(&tree.Root(), "parent", {10, 4, 40, 28});
    CProbeWindow* field = tree.AddProbe(parent, "field", {5, 5, 15, 15});
    field->SetTabStop(true);
    // The field has the focus without being asked to take it; without focus there would be no
    // outline to test.
    ASSERT_TRUE(field->IsFocused());
    CColor parentFocus(96, 86, 79, 255);

    // The flag is global toolkit state, set by hand here in place of a Tab key press.
    GetToolkitState().m_FocusOutline = false;
    tree.DrawTree();
    // The corner where the outline would start is still black.
    EXPECT_EQ(ReadPixel(tree.Frame(), 14, 8), 0u);

    GetToolkitState().m_FocusOutline = true;
    tree.DrawTree();
    // The field's rect grown by one, moved to the screen: (14, 8)-(26, 20).
    for (CPoint corner : {CPoint{14, 8}, CPoint{25, 8}, CPoint{14, 19}, CPoint{25, 19}})
        EXPECT_EQ(ReadPixel(tree.Frame(), corner.x, corner.y), parentFocus.m_Rgb565) << corner.x << "," << corner.y;
    // One pixel further in is still black, so the line is one pixel thick; (26, 20) lies just past
    // the exclusive edge.
    EXPECT_EQ(ReadPixel(tree.Frame(), 15, 9), 0u);
    EXPECT_EQ(ReadPixel(tree.Frame(), 26, 20), 0u);
}
