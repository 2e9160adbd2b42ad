#pragma once

#include <vector>

class CJWindow;

// The choices of a window, as the keys go through them: each shown, enabled
// control that takes the keys, innermost (a panel of round buttons gives
// its buttons, not itself), and every button of a ring (each difficulty a
// choice of its own, not only the one ticked); none within a dialog that
// stands in the window, which has choices of its own. In reading order:
// the rows from the top, each from the left, as a person reads the window,
// whatever order the windows were raised in.
std::vector<CJWindow*> ChoicesInReadingOrder(CJWindow& window);

// The child the keys rest on once the window is linked into the tree: the
// one in front when it is a stop of the keys, else the first stop after it
// (a close box, a header or a label in front is passed over); the one in
// front when there is no stop; null without children.
CJWindow* ChildTheKeysOpenOn(CJWindow& window);

// The keys given to the choice after the one that holds them (before it,
// backward), round from the last to the first; from none, to the first (the
// last). False when the window has no choice.
bool StepToChoice(CJWindow& window, bool forward);
