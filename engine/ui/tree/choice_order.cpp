/*
 * Works out which controls the keys can step through and moves the focus among them. The tree is
 * searched afresh at each step and the result sorted by screen position, so no list has to be kept
 * up to date as windows open, close or move. The window's rectangles on screen must therefore be
 * current when a step is taken.
 */
#include "engine/ui/tree/choice_order.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/dialog.h"
#include "engine/ui/tree/toolkit_state.h"
#include "engine/ui/tree/window.h"

namespace {

// A button in a ring counts even when it is no tab stop itself, so the keys can reach each button
// of the ring.
bool IsChoice(const CJWindow& window)
{
    const auto* button = dynamic_cast<const CJButton*>(&window);
    return window.IsTabStop() || (button != nullptr && button->GetNextInRing() != nullptr);
}

// Whether some choice was found within the window.
bool CollectChoices(CJWindow& window, std::vector<CJWindow*>& choices)
{
    bool found = false;
    for (CJWindow* child = window.GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Skipping a child skips all it contains, so an enabled button in a hidden panel is not
        // offered.
        if (!child->IsVisible() || child->IsDying() || !child->IsEnabled() || dynamic_cast<CJDialog*>(child) != nullptr)
            continue;
        // The child's contents are searched first, and the child itself is added only when they
        // gave nothing; a panel and its buttons are never both in the list.
        if (CollectChoices(*child, choices))
            found = true;
        else if (IsChoice(*child))
        {
            choices.push_back(child);
            found = true;
        }
    }
    return found;
}

bool ReadsBefore(const CJWindow* one, const CJWindow* other)
{
    const CRect& a = one->GetScreenRect();
    const CRect& b = other->GetScreenRect();
    // Rows are told apart by the exact top: a control at top 40 comes before one at 41, even if it
    // lies further right.
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

// The choice that holds the keys now, or holds the control that has them;
// choices.end() when none does.
std::vector<CJWindow*>::const_iterator ChoiceWithTheKeys(CJWindow& window, const std::vector<CJWindow*>& choices)
{
    // Climbs from the focused leaf because the focus may sit on a part inside a choice, and ends
    // below the window itself. The iterator returned points into the caller's list, which must
    // stay unchanged while it is used.
    for (const CJWindow* up = window.FindFocusedLeaf(); up != nullptr && up != &window; up = up->GetParent())
    {
        const auto found = std::find(choices.begin(), choices.end(), up);
        if (found != choices.end())
            return found;
    }
    return choices.end();
}

} // namespace

std::vector<CJWindow*> ChoicesInReadingOrder(CJWindow& window)
{
    std::vector<CJWindow*> choices;
    CollectChoices(window, choices);
    // Stable, so controls with the same top and left keep the front-to-back order in which they
    // were collected.
    std::stable_sort(choices.begin(), choices.end(), ReadsBefore);
    return choices;
}

CJWindow* ChildTheKeysOpenOn(CJWindow& window)
{
    CJWindow* front = window.GetFrontChild();
    if (front == nullptr || (front->IsVisible() && front->IsTabStop()))
        return front;
    // Reached when the front child is hidden or is no tab stop.
    CJWindow* stop = front->NextTabStop();
    return stop != nullptr ? stop : front;
}

bool StepToChoice(CJWindow& window, bool forward)
{
    const std::vector<CJWindow*> choices = ChoicesInReadingOrder(window);
    if (choices.empty())
        return false;
    const auto holding = ChoiceWithTheKeys(window, choices);
    const size_t count = choices.size();
    size_t next = forward ? 0 : count - 1;
    if (holding != choices.end())
    {
        const size_t at = static_cast<size_t>(holding - choices.begin());
        // Adding the count before taking one away keeps the unsigned number from wrapping below
        // zero. With three choices, backward from 0 gives 2 and forward from 2 gives 0.
        next = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    GetToolkitState().m_FocusOutline = true;
    choices[next]->TakeFocusBelow(&window);
    return true;
}
