#pragma once

#include <string>
#include <vector>

class CFrameInterface;
class CJButton;
class CJMessageBox;
class CJWindow;
struct CRect;

// Whether the box shows the button Enter presses: the button with the keys
// in the box (OK until an arrow moved them) is the one the toolkit frames
// as the button Enter presses.
bool FramesTheButtonEnterPresses(const CJMessageBox& box);

// Whether the drawn picture shows the button with the frame of the button
// Enter presses: the outline around it and its own edge inside, two pixels
// wide, in its parent's focus colour. Pixels under the pointer are passed
// over, and a few covered otherwise (a tooltip) are borne.
bool ShowsEnterFrame(const CFrameInterface& picture, const CJButton& button);
// The same frame around the rectangle, in screen coordinates, drawn by the
// parent whose focus colour it takes.
bool ShowsEnterFrameAround(const CFrameInterface& picture, const CRect& rect, const CJWindow& parent);

// The shown buttons of the window's subtree that the picture frames so.
std::vector<const CJButton*> ButtonsShownWithEnterFrame(const CFrameInterface& picture, const CJWindow& window);
// Their captions, quoted, parted by commas: empty for none.
std::string FramedCaptions(const CFrameInterface& picture, const CJWindow& window);

// Empty when the picture frames the button the dialog's Enter presses and
// no other button of it alike (and none where Enter presses none); else
// what it shows instead, for a failure's message.
std::string EnterFrameFault(const CFrameInterface& picture, const CJWindow& dialog);

// A button's caption as a person reads it, in double quotes, without the
// blanks padding it.
std::string QuotedCaption(const CJButton& button);
