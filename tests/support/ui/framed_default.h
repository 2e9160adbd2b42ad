#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/dialogs/message_box.h"
#include "engine/ui/tree/toolkit_state.h"

// Whether the box shows the button Enter presses: the button with the keys
// in the box (OK until an arrow moved them) stands framed.
inline bool FramesTheButtonEnterPresses(const CJMessageBox& box)
{
    const CJWindow* front = box.GetFrontChild();
    const bool buttonHasTheKeys = front != nullptr && front->IsFocused() && dynamic_cast<const CJButton*>(front);
    return GetToolkitState().m_FocusOutline && buttonHasTheKeys;
}
