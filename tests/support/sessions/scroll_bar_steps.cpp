#include "tests/support/sessions/scroll_bar_steps.h"

#include "engine/ui/controls/scroll_bar.h"
#include "tests/support/sessions/editor_session.h"
#include "tests/support/sessions/input_codes.h"

namespace {
// How far past the bar's end the thumb is dragged.
constexpr int32_t kPastTheEnd = 100;
// Passes between two steps, so that a press is no second click.
constexpr int32_t kApart = 30;
} // namespace

CJScrollBar* ScrollBarOf(const CJWindow& window, bool vertical)
{
    const CWindowScrollState* scroll = window.FindScrollState();
    if (scroll == nullptr)
        return nullptr;
    return dynamic_cast<CJScrollBar*>(vertical ? scroll->m_pVerticalBar : scroll->m_pHorizontalBar);
}

void DragThumbPastItsEnd(CGameSessionDriver& session, CJScrollBar& bar, bool toEnd)
{
    const CRect& thumb = bar.GetThumbRect();
    const CRect& at = bar.GetScreenRect();
    const CPoint from{at.left + (thumb.left + thumb.right) / 2, at.top + (thumb.top + thumb.bottom) / 2};
    const CPoint to = bar.IsVertical() ? CPoint{from.x, toEnd ? at.bottom + kPastTheEnd : at.top - kPastTheEnd}
                                       : CPoint{toEnd ? at.right + kPastTheEnd : at.left - kPastTheEnd, from.y};
    RunPasses(session, kApart);
    DragAt(session, from, to, kLeftButton);
}
