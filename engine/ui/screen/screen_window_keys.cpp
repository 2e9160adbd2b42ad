// Where the keys go back to. The root notes, after every input and
// update, and the tree before a window opens in front, the last window of
// the focus chain: the places the person worked, newest first. A window
// opened in front that goes while it has the keys (a dialog closed, a box
// read, a menu used) hands them back to the newest of those places that
// still stands: shown, in this tree, outside the window that goes, not
// inside a menu (whose keys rest there only while it is open) and not
// behind a modal window. So the keys come back to the field a key opened
// a window from, whatever opened the window and however it closed, and
// through a chain of windows (a page that replaced the window it was
// opened from, a box shown as a window closed) to the first one still
// there.

#include "engine/ui/screen/screen_window.h"

namespace {

bool IsWithin(const CJWindow* window, const CJWindow* ancestor)
{
    for (const CJWindow* up = window; up != nullptr; up = up->GetParent())
        if (up == ancestor)
            return true;
    return false;
}

bool LiesInAMenu(const CJWindow* window)
{
    for (const CJWindow* up = window; up != nullptr; up = up->GetParent())
        if (up->HoldsKeysInPassing())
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

} // namespace

void CScreenWindow::NoteWhereTheKeysAre()
{
    CJWindow* leaf = FindFocusedLeaf();
    if (leaf == this || leaf->IsDying() || leaf == m_KeysWereAt[0].Get())
        return;
    // The place moves to the front; the oldest falls out.
    size_t last = KEYS_WERE_AT_COUNT - 1;
    for (size_t i = 1; i < KEYS_WERE_AT_COUNT; i++)
        if (m_KeysWereAt[i].Get() == leaf)
            last = i;
    for (size_t i = last; i > 0; i--)
        m_KeysWereAt[i].Set(m_KeysWereAt[i - 1].Get());
    m_KeysWereAt[0].Set(leaf);
}

bool CScreenWindow::GiveKeysBackFrom(const CJWindow* leaving)
{
    for (const CWindowWeakPointer<CJWindow>& noted : m_KeysWereAt)
    {
        CJWindow* place = noted.Get();
        if (place == nullptr || place->IsDying() || IsWithin(place, leaving) || !place->IsVisibleInTree() ||
            GetScreenWindowOf(place) != this || LiesInAMenu(place) || StandsBehindAModalWindow(place))
            continue;
        place->TakeFocusBelow(nullptr);
        return true;
    }
    return false;
}
