/*
 * Finds message boxes, their labels and buttons by walking a window's direct children front to
 * back and testing each one's class; nothing deeper is searched.
 */
#include "tests/support/ui/toolkit_message_boxes.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/static_text.h"
#include "engine/ui/dialogs/message_box.h"

CJMessageBox* FrontMessageBox(CJWindow* parent)
{
    for (CJWindow* child = parent->GetFrontChild(); child != nullptr; child = child->GetNextSibling())
    {
        auto* box = dynamic_cast<CJMessageBox*>(child);
        if (box != nullptr && !box->IsDying())
            return box;
    }
    return nullptr;
}

std::string MessageBoxText(CJMessageBox* box)
{
    return MessageBoxLabel(box).GetText();
}

CString MessageBoxLabel(CJMessageBox* box)
{
    CString text;
    for (CJWindow* part = box->GetFrontChild(); part != nullptr; part = part->GetNextSibling())
    {
        // The walk goes on after a match, so of several labels the rearmost gives the text; a box
        // without one gives an empty string.
        if (dynamic_cast<CJStaticText*>(part) != nullptr)
            text = part->GetText();
    }
    return text;
}

CJButton* ButtonOf(CJWindow* window, const char* caption)
{
    // A null window is allowed, so the result of FrontMessageBox can be passed straight in.
    for (CJWindow* part = window != nullptr ? window->GetFrontChild() : nullptr; part != nullptr;
         part = part->GetNextSibling())
    {
        auto* button = dynamic_cast<CJButton*>(part);
        if (button != nullptr && button->GetText().Find(caption) >= 0)
            return button;
    }
    return nullptr;
}
