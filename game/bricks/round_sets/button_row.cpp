/*
 * Works in two passes: the buttons are first sized and added to the parent, then measured and
 * spread horizontally.
 */
#include "game/bricks/round_sets/button_row.h"

#include <algorithm>

#include "engine/ui/controls/button.h"
#include "engine/ui/tree/placement_codes.h"

namespace {
// Under the previous sibling, at its left edge.
// Right of the previous sibling, tops aligned.
} // namespace

void AddButtonRow(CJWindow* parent, CJWindow* anchor, std::initializer_list<CJButton*> buttons, bool sameSize)
{
    int32_t widest = 0;
    for (CJButton* button : buttons)
        widest = std::max(widest, button->GetWidth());
    bool first = true;
    for (CJButton* button : buttons)
    {
        // Widths must be final before they are summed below, or the gaps would come out wrong.
        if (sameSize)
            button->SetSize(widest, button->GetHeight());
        parent->AddChild(button, first ? place::BELOW_ANCHOR : place::RIGHT_OF_PREVIOUS, first ? anchor : nullptr);
        first = false;
    }
    int32_t total = 0;
    for (CJButton* button : buttons)
        total += button->GetWidth();
    const int32_t count = static_cast<int32_t>(buttons.size());
    // Three buttons of 100 in a parent of 500 leave 200 for four gaps: 50 each, at x 50, 200 and
    // 350. Buttons too wide for the parent get no gap.
    const int32_t gap = std::max(0, (parent->GetWidth() - total) / (count + 1));
    int32_t x = gap;
    for (CJButton* button : buttons)
    {
        button->SetRectXYWH(x, button->GetRect().top, button->GetWidth(), button->GetHeight());
        x += button->GetWidth() + gap;
    }
}
