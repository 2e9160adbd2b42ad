#include "tests/support/ui/toolkit_message_boxes.h"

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
    std::string text;
    for (CJWindow* part = box->GetFrontChild(); part != nullptr; part = part->GetNextSibling())
    {
        if (dynamic_cast<CJStaticText*>(part) != nullptr)
            text = part->GetText().GetText();
    }
    return text;
}
