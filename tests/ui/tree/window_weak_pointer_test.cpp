/*
 * Checks that weak pointers follow the life of the window and not the call to Destroy. A window
 * keeps track of the pointers aimed at it and clears them when it is deleted, so a pointer that is
 * freed or retargeted first has to be taken off that record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/tree/deferred_destroy.h"
#include "engine/ui/tree/window_weak_pointer.h"
#include "tests/support/ui/window_test_tree.h"

TEST(WindowWeakPointer, EveryPointerToADeletedWindowBecomesNullOnceItIsDeleted)
{
    CWindowTestTree tree;
    CJWindow* parent = tree.AddProbe(&tree.Root(), "parent", CRect{0, 0, 100, 100});
    CJWindow* child = tree.AddProbe(parent, "child", CRect{10, 10, 20, 20});
    CWindowWeakPointer<CJWindow> toParent(parent);
    CWindowWeakPointer<CJWindow> toChild(child);
    // A second pointer to the same window, to show that deletion clears them all and not just one.
    CWindowWeakPointer<CJWindow> alsoToChild(child);
    {
        CDeferredDestroyScope scope;
        parent->Destroy();
        // Queued windows still stand until the scope ends.
        EXPECT_EQ(toParent.Get(), parent);
        EXPECT_EQ(toChild.Get(), child);
    }
    // Leaving the scope deletes the queued parent, and its child with it, though only the parent
    // was destroyed by name.
    EXPECT_FALSE(toParent);
    EXPECT_FALSE(toChild);
    EXPECT_EQ(alsoToChild.Get(), nullptr);
}

TEST(WindowWeakPointer, APointerGoneOrRetargetedLeavesTheWindowNothingToWriteTo)
{
    CWindowTestTree tree;
    CJWindow* first = tree.AddProbe(&tree.Root(), "first", CRect{0, 0, 10, 10});
    CJWindow* second = tree.AddProbe(&tree.Root(), "second", CRect{20, 0, 30, 10});
    CWindowWeakPointer<CJWindow> kept(first);
    auto gone = std::make_unique<CWindowWeakPointer<CJWindow>>(first);
    CWindowWeakPointer<CJWindow> moved(first);
    // Must leave the first window's record and join the second's, so that deleting the first does
    // not clear it.
    moved.Set(second);
    gone.reset();
    // Under the sanitizers a registration left behind would be written to
    // here, after its pointer was freed.
    first->Destroy();
    EXPECT_FALSE(kept);
    EXPECT_EQ(moved.Get(), second);
}
