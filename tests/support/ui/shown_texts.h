#pragma once

#include <string>
#include <vector>

class CJWindow;

// Every text a window tree puts before a person, read from the toolkit's
// windows as they stand: each window's own text (a title, a caption, a
// label, a box's contents), each row of its lists and trees (folders,
// items, every column), each label of a grid of pictures, and the tooltip
// each window shows when the pointer rests on it. A text drawn on a window
// of its own is found wherever it stands, whichever window shows it, so a
// check over these finds a window it was never told of.
struct ShownText
{
    // The kind of window and which of its texts: "CPropertyWindow title",
    // "CJListBox row 3", "CJButton tooltip".
    std::string where;
    std::u16string text;
};

// The texts of the window and of every shown window below it. The
// tooltips are asked of each window as a pointer resting on it asks them,
// then put away, as a pointer moved off would.
std::vector<ShownText> TextsShownBy(CJWindow* root);

// The texts for a failure's message, a line each.
std::string ListedTexts(const std::vector<ShownText>& texts);
