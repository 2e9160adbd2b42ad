#pragma once

#include <string>

#include "editor/properties/editors/object_reference_editor.h"
#include "engine/ui/controls/button.h"

// The captions of a reference editor's buttons in their order on the row,
// joined by blanks: what the list offered it.
inline std::string ReferenceButtonCaptions(const CObjectReferenceEditor* editor)
{
    std::string out;
    for (const CJButton* button : {editor->GetEditButton(), editor->GetActionButton(), editor->GetBrowseButton(),
                                   editor->GetNewButton()})
        if (button != nullptr)
            out += (out.empty() ? "" : " ") + std::string(button->GetText().GetText());
    return out;
}
