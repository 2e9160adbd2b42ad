#pragma once

#include <string>

#include "engine/core/strings/ref_string.h"

class CJButton;
class CJMessageBox;
class CJWindow;

// The toolkit's own message boxes (not the system's, which
// message_box_capture.h catches) as a test finds them among a window's
// children.

// The first open (not dying) box among the window's children, front first;
// null without one.
CJMessageBox* FrontMessageBox(CJWindow* parent);

// The box's message, as its label shows it (line breaks where it wrapped).
std::string MessageBoxText(CJMessageBox* box);
// The same as the label holds it, 8-bit or wide.
CString MessageBoxLabel(CJMessageBox* box);

// The window's button (a box's, a dialog's) whose caption holds the text;
// null without one.
CJButton* ButtonOf(CJWindow* window, const char* caption);
