#pragma once

class CGameSessionDriver;
class CJScrollBar;
class CJWindow;

// Steps a person takes with a window's scroll bars.

// The window's vertical (or horizontal) scroll bar; null when it has none.
CJScrollBar* ScrollBarOf(const CJWindow& window, bool vertical);

// The bar's thumb pressed and dragged well past the bar's far end (toEnd)
// or its near end, and let go.
void DragThumbPastItsEnd(CGameSessionDriver& session, CJScrollBar& bar, bool toEnd);
