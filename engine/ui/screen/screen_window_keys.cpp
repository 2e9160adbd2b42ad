// Where the keys go back to. A window opened in front (a dialog, a box, a
// menu, a list) notes, as it opens, where the keys are, and with it the way
// back of the window holding that place (keys_way_back.h). When it goes
// while it has them (closed, read, used), it hands them to the first place
// of that way back that still stands: shown, in this tree, outside the
// window that goes, not in a menu bar (whose keys rest there only while
// its menu is open) and not behind a modal window. So the keys come back to
// the field a key opened a window from, whatever opened the window and
// however it closed, and through a chain of windows (a page that replaced
// the window it was opened from, a box over a dialog over a screen) to the
// first one still there; however many windows and clicks the chain holds,
// once the last window opened from the field closes, the field has them.
// A box raised within that place while they were in front of it has them
// instead: a box stands with the keys, whatever raised it.
//
// A press or a key often moves the keys before it opens a window: a click
// on a dialog's "Save" gives the button the keys, a press on a menu's
// title gives them to the menu bar. Where it moved them within one window,
// the window it opens gives them back to where they were before it, so
// that what is typed next goes where the person typed before; where it
// brought another window forward (a click on a dialog standing over the
// field), they stay in the window the person now works in.

#include "engine/ui/screen/screen_window.h"
#include "engine/ui/tree/keys_way_back.h"

namespace {

// The keys rest in a menu bar only while its menu is open; an open popup
// menu is a window like any other, where a submenu closed gives them back.
bool LiesInAMenuBar(const CJWindow* window)
{
    for (const CJWindow* up = window; up != nullptr; up = up->GetParent())
        if (up->HoldsKeysInPassing() && !up->IsOpenedInFront())
            return true;
    return false;
}

// A modal window shown in front of the window or of one above it.
bool StandsBehindAModalWindow(const CJWindow* window)
{
    for (const CJWindow* up = window; up->GetParent() != nullptr; up = up->GetParent())
        for (const CJWindow* before = up->GetParent()->GetFrontChild(); before != up; before = before->GetNextSibling())
            if (before->IsModal() && before->IsVisible() && !before->IsDying())
                return true;
    return false;
}

// The modal window shown in front within the place, the innermost where
// one stands in another; null when none stands there.
CJWindow* ModalWindowStandingIn(CJWindow* place)
{
    for (CJWindow* child = place->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsVisible() || child->IsDying())
            continue;
        if (CJWindow* inner = ModalWindowStandingIn(child))
            return inner;
        if (child->IsModal())
            return child;
    }
    return nullptr;
}

} // namespace

CJWindow* CScreenWindow::WhereTheKeysAreForAWindowOpening()
{
    CJWindow* now = FindFocusedLeaf();
    CJWindow* before = m_KeysBeforeInput.Get();
    if (before != nullptr && before != now && !before->IsDying() && before->IsVisibleInTree() &&
        GetScreenWindowOf(before) == this && WindowHoldingKeysAt(before) == WindowHoldingKeysAt(now))
        return before;
    return now != this ? now : nullptr;
}

bool CScreenWindow::GiveKeysBackFrom(const CJWindow* leaving)
{
    const CKeysWayBack* wayBack = leaving->GetKeysWayBack();
    if (wayBack == nullptr || m_TearingDown)
        return false;
    CJWindow* place = wayBack->FindFirst([&](CJWindow* window) {
        return window != this && !window->IsDying() && !IsInSubtree(window, leaving) && window->IsVisibleInTree() &&
               GetScreenWindowOf(window) == this && !LiesInAMenuBar(window) && !StandsBehindAModalWindow(window);
    });
    if (place == nullptr)
        return false;
    // A box raised from the leaving window (a browser's "Select" refused)
    // opened within the place while the keys were in front of it, and
    // stands there without them: it has them now, the place behind it never.
    if (CJWindow* box = ModalWindowStandingIn(place))
        box->GetParent()->BringToFront(box);
    else
        place->TakeFocusBelow(nullptr);
    return true;
}
