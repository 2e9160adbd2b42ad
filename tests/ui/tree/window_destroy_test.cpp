/*
 * Builds small trees of probes, arms one through DestroyOn to destroy a window from inside a
 * handler, then drives a press, a key or an update pass and reads what happened from the tree's
 * call log. The log holds plain text entries, the probe's name followed by the call, and a
 * destructor is written as the name and ".~". The log is cleared once the tree is built, so that
 * what a test counts comes from its own act alone. The later tests open destroy scopes by hand, or
 * none, to pin when the queue fills and when it is emptied.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/ui/tree/deferred_destroy.h"
#include "tests/support/sessions/input_codes.h"
#include "tests/support/ui/window_test_tree.h"

// Windows destroyed by the very handlers that routing, hotkeys and updates
// are calling: deletion waits for the end of the outermost scope, so the
// walk never touches freed memory (the sanitizer build checks), and each
// window is deleted exactly once.

namespace {

int32_t Occurrences(const CallLog& log, const std::string& entry)
{
    return static_cast<int32_t>(std::count(log.begin(), log.end(), entry));
}

// Which window the handler destroys, seen from probe "a", the one whose handler runs.
enum class Victim
{
    Self,
    Parent,
    NextSibling,
    RootFront,
};

// One handler and one victim; victimName has to be the name of the probe that victim resolves to,
// as the test looks for its destructor in the log by that name.
struct DestroyCase
{
    const char* name;
    ProbeCall call;
    Victim victim;
    const char* victimName;
    std::function<void(CWindowTestTree&)> act;
};

TEST(WindowDestroy, HandlersDestroyWindowsOfTheTreeTheyAreCalledFrom)
{
    const DestroyCase cases[] =
        {
            {"itself in MouseDown", ProbeCall::MouseDown, Victim::Self, "a",
             [](CWindowTestTree& tree) { tree.Press(0, 50, 50); }},
            {"its parent in MouseUp", ProbeCall::MouseUp, Victim::Parent, "panel",
             [](CWindowTestTree& tree) {
        tree.Press(0, 50, 50);
        tree.Release(0, 50, 50);
             }},
            {"its next sibling in Update", ProbeCall::Update, Victim::NextSibling, "b",
             [](CWindowTestTree& tree) { tree.UpdateTree(); }},
            {"the root's front child in Hotkey", ProbeCall::Hotkey, Victim::RootFront, "panel",
             [](CWindowTestTree& tree) {
        // Alt is held around the letter so that it arrives as a hotkey; it is let go afterwards to
        // leave no key down.
        tree.HoldKey(kAltScan);
        tree.Type('q');
        tree.ReleaseKey(kAltScan);
             }},
                      };
    for (const DestroyCase& c : cases)
    {
        CWindowTestTree tree;
        CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 300, 300});
        CProbeWindow* a = tree.AddProbe(panel, "a", {0, 0, 100, 100});
        CProbeWindow* b = tree.AddProbe(panel, "b", {0, 100, 100, 200});
        // Added after the panel and so behind it: the root's front child stays "panel", which the
        // hotkey case relies on.
        tree.AddProbe(&tree.Root(), "other", {0, 0, 400, 400});
        CJWindow* victim = c.victim == Victim::Self          ? static_cast<CJWindow*>(a)
                           : c.victim == Victim::Parent      ? static_cast<CJWindow*>(panel)
                           : c.victim == Victim::NextSibling ? static_cast<CJWindow*>(b)
                                                             : tree.Root().GetFrontChild();
        a->DestroyOn(c.call, victim);
        // Building the tree logs calls too; without this they would be counted with those of the
        // act.
        tree.ClearLog();
        c.act(tree);

        const CallLog& log = tree.Log();
        std::string destructor = std::string(c.victimName) + ".~";
        EXPECT_EQ(Occurrences(log, destructor), 1) << c.name;
        // Nothing is routed after the deletion began: only the deletions
        // and the unlinking focus changes follow.
        auto deleted = std::find(log.begin(), log.end(), destructor);
        // The scan starts at the first destructor of whatever window, not at the victim's: a
        // destroyed parent takes its children along, and their entries may stand on either side of
        // its own.
        auto firstTeardown =
            std::find_if(log.begin(), log.end(), [](const std::string& entry) { return entry.ends_with(".~"); });
        for (auto entry = firstTeardown; entry != log.end(); ++entry)
            EXPECT_TRUE(entry->ends_with(".~") || entry->find("SetFocused") != std::string::npos)
                << c.name << ": " << *entry;
        EXPECT_NE(deleted, log.end()) << c.name;
        // The count is asked of the class, not of a tree, so a window left queued here would carry
        // over into the next case.
        EXPECT_EQ(CDeferredDestroyScope::GetQueuedCount(), 0) << c.name;
    }
}

// The point (50, 50) lies in both windows and the box is in front and modal. Once its own
// MouseDown has destroyed it, the same press has to go on to the window behind it, exactly once.
TEST(WindowDestroy, ADyingModalBoxStopsNoRoutingInTheSamePass)
{
    CWindowTestTree tree;
    CProbeWindow* box = tree.AddProbe(&tree.Root(), "box", {0, 0, 100, 100});
    tree.AddProbe(&tree.Root(), "behind", {0, 0, 200, 200});
    box->SetModal(true);
    box->DestroyOn(ProbeCall::MouseDown, box);
    tree.ClearLog();
    tree.Press(0, 50, 50);
    EXPECT_EQ(Occurrences(tree.Log(), "behind.MouseDown(0)"), 1);
    EXPECT_EQ(Occurrences(tree.Log(), "box.~"), 1);
}

TEST(WindowDestroy, DestroyInsideAScopeHidesQueuesOnceAndDeletesAtTheEnd)
{
    CWindowTestTree tree;
    CProbeWindow* panel = tree.AddProbe(&tree.Root(), "panel", {0, 0, 300, 300});
    CProbeWindow* child = tree.AddProbe(panel, "child", {0, 0, 10, 10});
    CProbeWindow* slider = tree.AddProbe(panel, "slider", {0, 20, 10, 30});
    slider->CaptureOnPress();
    // The press at (5, 25) falls inside the slider's 0 to 10 by 20 to 30, and button 0 shows as
    // bit 0 of the captured mask, the value 1.
    tree.Press(0, 5, 25);
    ASSERT_EQ(slider->GetCapturedButtons(), 1u);
    tree.ClearLog();
    {
        CDeferredDestroyScope outer;
        {
            // The end of this inner scope must delete nothing: the checks after it still use the
            // child and the slider.
            CDeferredDestroyScope inner;
            child->Destroy();
            slider->Destroy();
            child->Destroy();
        }
        // Three calls of Destroy but two windows queued, as the child's second call adds nothing.
        EXPECT_EQ(CDeferredDestroyScope::GetQueuedCount(), 2);
        EXPECT_TRUE(child->IsDying());
        EXPECT_FALSE(child->IsVisible());
        // The held button moves from the captured mask to the cancelled one, so the slider no
        // longer owns a press that is still down.
        EXPECT_EQ(slider->GetCapturedButtons(), 0u);
        EXPECT_EQ(slider->GetCancelledButtons(), 1u);
        // Hidden without a notice, and a dying window cannot be shown.
        child->Show(true, true);
        EXPECT_FALSE(child->IsVisible());
        EXPECT_EQ(Occurrences(tree.Log(), "child.OnShowChanged(0)"), 0);
        // The parent's destruction takes its queued children along.
        panel->Destroy();
        // The count falls from 2 to 1: the child and the slider leave the queue and the panel
        // alone stands for all three, otherwise they would be deleted twice.
        EXPECT_EQ(CDeferredDestroyScope::GetQueuedCount(), 1);
        EXPECT_EQ(Occurrences(tree.Log(), "child.~"), 0);
    }
    EXPECT_EQ(Occurrences(tree.Log(), "child.~"), 1);
    EXPECT_EQ(Occurrences(tree.Log(), "slider.~"), 1);
    EXPECT_EQ(Occurrences(tree.Log(), "panel.~"), 1);
    EXPECT_EQ(tree.Root().GetFrontChild(), nullptr);
}

TEST(WindowDestroy, OutsideAnyScopeDestroyDeletesAtOnce)
{
    CWindowTestTree tree;
    CProbeWindow* window = tree.AddProbe(&tree.Root(), "window", {0, 0, 10, 10});
    tree.ClearLog();
    window->Destroy();
    // The whole log is compared, so the order counts as well: the focus is taken off first, then
    // the destructor runs, all before Destroy returns. The pointer must not be used after that
    // call.
    EXPECT_EQ(tree.Log(), (CallLog{"window.SetFocused(0)", "window.~"}));
}
} // namespace
